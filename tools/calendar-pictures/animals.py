import os
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "animals")
K = "#2b2b2b"  # eyes and outlines
def eye(x, y, r=1.8):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{K}"/><circle cx="{x + r * 0.35:.2f}" cy="{y - r * 0.35:.2f}" r="{r * 0.35:.2f}" fill="#fff"/>'
animals = {
"RAT": f'''
<path d="M12 35 C4 33 4 24 11 24" fill="none" stroke="#d98b94" stroke-width="2" stroke-linecap="round"/>
<ellipse cx="22" cy="31" rx="12" ry="8.5" fill="#8e8e9c"/>
<path d="M28 23 C35 23 41 28 43 32 C40 35 33 36 28 35 Z" fill="#8e8e9c"/>
<circle cx="30" cy="22" r="5" fill="#8e8e9c"/><circle cx="30" cy="22" r="2.8" fill="#e8a3aa"/>
<ellipse cx="17" cy="39.5" rx="3" ry="1.5" fill="#d98b94"/><ellipse cx="29" cy="39.5" rx="3" ry="1.5" fill="#d98b94"/>
{eye(35.5, 27.5, 1.5)}<circle cx="43" cy="32" r="1.5" fill="#d9687a"/>
<path d="M40 33 L46 31 M40 34 L46 35" stroke="{K}" stroke-width="0.6"/>''',
"OX": f'''
<path d="M15 15 C8 14 5 9 7 4 C9 9 13 11 19 12 Z" fill="#efe3c8" stroke="#a08a5c" stroke-width="0.8"/>
<path d="M33 15 C40 14 43 9 41 4 C39 9 35 11 29 12 Z" fill="#efe3c8" stroke="#a08a5c" stroke-width="0.8"/>
<ellipse cx="10" cy="21" rx="5" ry="2.6" fill="#7a4a22" transform="rotate(-20 10 21)"/>
<ellipse cx="38" cy="21" rx="5" ry="2.6" fill="#7a4a22" transform="rotate(20 38 21)"/>
<path d="M16 11 H32 C36 11 37 16 36 22 L33 34 H15 L12 22 C11 16 12 11 16 11 Z" fill="#8b5a2b"/>
<path d="M20 11 C22 15 26 15 28 11 Z" fill="#6b4220"/>
<ellipse cx="24" cy="35" rx="10" ry="7" fill="#e3b98f"/>
<ellipse cx="20" cy="35" rx="1.8" ry="2.4" fill="#6b4220"/><ellipse cx="28" cy="35" rx="1.8" ry="2.4" fill="#6b4220"/>
{eye(18.5, 21)}{eye(29.5, 21)}''',
"TIGER": f'''
<circle cx="13" cy="13" r="5.5" fill="#f08c00"/><circle cx="13" cy="13" r="2.8" fill="{K}"/>
<circle cx="35" cy="13" r="5.5" fill="#f08c00"/><circle cx="35" cy="13" r="2.8" fill="{K}"/>
<circle cx="24" cy="26" r="15.5" fill="#f08c00"/>
<ellipse cx="19" cy="32.5" rx="6.5" ry="5.5" fill="#fff"/><ellipse cx="29" cy="32.5" rx="6.5" ry="5.5" fill="#fff"/>
<path d="M24 11 V17 M19 12 L21 17 M29 12 L27 17 M8.5 23 L14 24.5 M8.5 28 L13.5 28 M39.5 23 L34 24.5 M39.5 28 L34.5 28"
 stroke="{K}" stroke-width="2" stroke-linecap="round"/>
{eye(18, 23.5)}{eye(30, 23.5)}
<path d="M21.5 28.5 H26.5 L24 31.5 Z" fill="#e8677a"/>
<path d="M24 31.5 V33.5 M24 33.5 C22.5 35 20.5 35 20 34 M24 33.5 C25.5 35 27.5 35 28 34" fill="none" stroke="{K}" stroke-width="0.9"/>''',
"RABBIT": f'''
<ellipse cx="18" cy="13" rx="4.5" ry="11" fill="#ddd5c8" transform="rotate(-8 18 13)"/>
<ellipse cx="18" cy="13" rx="2.2" ry="8" fill="#f2b8c0" transform="rotate(-8 18 13)"/>
<ellipse cx="30" cy="13" rx="4.5" ry="11" fill="#ddd5c8" transform="rotate(8 30 13)"/>
<ellipse cx="30" cy="13" rx="2.2" ry="8" fill="#f2b8c0" transform="rotate(8 30 13)"/>
<circle cx="24" cy="31" r="12.5" fill="#eee8de" stroke="#c9bfae" stroke-width="1"/>
{eye(19, 29)}{eye(29, 29)}
<path d="M22.3 33 H25.7 L24 35 Z" fill="#e8677a"/>
<path d="M24 35 V36.5 M24 36.5 C22.5 38 21 37.5 20.5 36.5 M24 36.5 C25.5 38 27 37.5 27.5 36.5" fill="none" stroke="{K}" stroke-width="0.9"/>
<rect x="22.6" y="37" width="2.8" height="2.4" fill="#fff" stroke="#c9bfae" stroke-width="0.5"/>''',
"DRAGON": f'''
<path d="M17 14 L12 4 M14.5 9 L9 8 M31 14 L36 4 M33.5 9 L39 8" stroke="#c9a227" stroke-width="2.4" stroke-linecap="round"/>
<path d="M20 12 L22 6 L24 11 L26 6 L28 12 Z" fill="#fab005"/>
<path d="M12 19 C12 10 36 10 36 19 L38 30 C38 38 10 38 10 30 Z" fill="#2f9e44"/>
<path d="M13 17 C16 14 20 15 22 17 M35 17 C32 14 28 15 26 17" fill="none" stroke="#1b5e20" stroke-width="1.6" stroke-linecap="round"/>
<circle cx="18" cy="21" r="3.6" fill="#fff"/><circle cx="30" cy="21" r="3.6" fill="#fff"/>
{eye(18.5, 21.5, 1.8)}{eye(29.5, 21.5, 1.8)}
<ellipse cx="24" cy="31" rx="10" ry="5.8" fill="#8ce99a"/>
<ellipse cx="20.5" cy="29" rx="1.4" ry="1" fill="#1b5e20"/><ellipse cx="27.5" cy="29" rx="1.4" ry="1" fill="#1b5e20"/>
<path d="M17 33 C21 35.5 27 35.5 31 33" fill="none" stroke="#1b5e20" stroke-width="1.1"/>
<path d="M20.5 34.3 L21.3 36.2 L22.2 34.6 M25.8 34.6 L26.7 36.2 L27.5 34.3" fill="#fff" stroke="#fff" stroke-width="0.6"/>
<path d="M14 30 C6 29 4 36 9 41 M34 30 C42 29 44 36 39 41" fill="none" stroke="#e03131" stroke-width="1.8" stroke-linecap="round"/>''',
"SNAKE": f'''
<path d="M9 39 C9 30 38 35 36 26 C34 18 12 24 14 16 C15 11 20 9 25 10.5" fill="none" stroke="#37b24d" stroke-width="7" stroke-linecap="round"/>
<path d="M9 39 C9 30 38 35 36 26 C34 18 12 24 14 16 C15 11 20 9 25 10.5" fill="none" stroke="#2b8a3e" stroke-width="3" stroke-dasharray="2 4" stroke-linecap="round"/>
<ellipse cx="29" cy="10.5" rx="6.5" ry="4.6" fill="#40c057"/>
{eye(31, 9, 1.4)}
<path d="M35.3 11.5 L40 12 M40 12 L42.5 10.3 M40 12 L42.5 13.8" fill="none" stroke="#e03131" stroke-width="1" stroke-linecap="round"/>''',
"HORSE": f'''
<path d="M15 42 L17 25 C17 15 23 8 30 8 L32 3 L34.5 8.5 C38.5 11.5 42 19 42 25 C42 29.5 38.5 31 35 29 L30.5 26 C29 31.5 29 37 31 42 Z" fill="#a0522d"/>
<path d="M30 8 C21 8 15 16 15 26 L13 42 L17.5 42 L18.5 27 C19 19 23 12 30.5 10.5 Z" fill="#4a2511"/>
<ellipse cx="38.5" cy="25" rx="4" ry="3.8" fill="#7b3f1e"/>
<ellipse cx="40" cy="24.5" rx="0.9" ry="1.3" fill="{K}"/>
{eye(32.5, 16, 1.7)}''',
"GOAT": f'''
<path d="M19 14 C16 5 8 5 6.5 13 M29 14 C32 5 40 5 41.5 13" fill="none" stroke="#8d6e4a" stroke-width="4" stroke-linecap="round"/>
<ellipse cx="10" cy="20" rx="6" ry="2.6" fill="#e6dccb" stroke="#b9a88f" stroke-width="0.8" transform="rotate(-20 10 20)"/>
<ellipse cx="38" cy="20" rx="6" ry="2.6" fill="#e6dccb" stroke="#b9a88f" stroke-width="0.8" transform="rotate(20 38 20)"/>
<path d="M21 36 L24 45.5 L27 36 Z" fill="#d8ccb8"/>
<path d="M15 14 C15 9.5 33 9.5 33 14 L30 34 C29 38.5 19 38.5 18 34 Z" fill="#f2ebdf" stroke="#b9a88f" stroke-width="1"/>
<ellipse cx="19.5" cy="21" rx="2.6" ry="1.9" fill="#e5a50a"/><rect x="18" y="20.5" width="3" height="1" fill="{K}"/>
<ellipse cx="28.5" cy="21" rx="2.6" ry="1.9" fill="#e5a50a"/><rect x="27" y="20.5" width="3" height="1" fill="{K}"/>
<ellipse cx="22" cy="32" rx="1" ry="1.5" fill="#8d6e4a"/><ellipse cx="26" cy="32" rx="1" ry="1.5" fill="#8d6e4a"/>''',
"MONKEY": f'''
<circle cx="9" cy="24" r="6" fill="#8b5a2b"/><circle cx="9" cy="24" r="3.5" fill="#f1c27d"/>
<circle cx="39" cy="24" r="6" fill="#8b5a2b"/><circle cx="39" cy="24" r="3.5" fill="#f1c27d"/>
<circle cx="24" cy="24" r="15" fill="#8b5a2b"/>
<circle cx="19" cy="21" r="6" fill="#f1c27d"/><circle cx="29" cy="21" r="6" fill="#f1c27d"/>
<ellipse cx="24" cy="30" rx="9.5" ry="7.5" fill="#f1c27d"/>
{eye(19, 21)}{eye(29, 21)}
<ellipse cx="22.5" cy="27.5" rx="0.9" ry="1.2" fill="#6b4220"/><ellipse cx="25.5" cy="27.5" rx="0.9" ry="1.2" fill="#6b4220"/>
<path d="M18.5 31.5 C21.5 35.5 26.5 35.5 29.5 31.5" fill="none" stroke="#6b4220" stroke-width="1.3" stroke-linecap="round"/>''',
"ROOSTER": f'''
<path d="M16 30 C7 25 6 14 12 9 C12 17 16 22 20 26 Z" fill="#2b8a3e"/>
<path d="M16 32 C6 32 4 22 7 16 C9 24 14 27 20 28 Z" fill="#1864ab"/>
<ellipse cx="24" cy="31" rx="11" ry="9" fill="#d9480f"/>
<ellipse cx="22" cy="31" rx="6.5" ry="4.5" fill="#a63a0c"/>
<path d="M27 29 C25 21 27 13 32 11.5 C36.5 10.5 38.5 14.5 37.5 18.5 C36.5 22 34 26 34.5 31 Z" fill="#f08c00"/>
<path d="M29 12 C28.5 7.5 31 7 31.5 9.5 C31.5 6 34.5 6 34.5 9 C35 6 38 7 36.5 11.5 Z" fill="#e03131"/>
<path d="M37 13.5 L42.5 15.8 L37 18 Z" fill="#fab005"/>
<ellipse cx="37" cy="20.5" rx="1.6" ry="2.6" fill="#e03131"/>
{eye(34, 14.3, 1.4)}
<path d="M22 39 V45 M27 39 V45 M20 45 H24 M25 45 H29" stroke="#e8a200" stroke-width="1.8" stroke-linecap="round"/>''',
"DOG": f'''
<circle cx="24" cy="25" r="13" fill="#d9a066"/>
<path d="M14 14 C6 14 4.5 28 8.5 35 C12 35 14.5 28 15 21 Z" fill="#7a4a22"/>
<path d="M34 14 C42 14 43.5 28 39.5 35 C36 35 33.5 28 33 21 Z" fill="#7a4a22"/>
<ellipse cx="24" cy="31" rx="8.5" ry="6.5" fill="#f3d9b1"/>
<ellipse cx="24" cy="36.5" rx="2.2" ry="2.6" fill="#e8677a"/>
<ellipse cx="24" cy="28" rx="3.6" ry="2.6" fill="{K}"/>
<path d="M24 30.5 V33 M24 33 C22 35 20 35 19 34 M24 33 C26 35 28 35 29 34" fill="none" stroke="{K}" stroke-width="1"/>
{eye(19, 21.5)}{eye(29, 21.5)}''',
"PIG": f'''
<path d="M11.5 17 L13 5.5 L21.5 12 Z M36.5 17 L35 5.5 L26.5 12 Z" fill="#f4a3b5" stroke="#d9798f" stroke-width="1" stroke-linejoin="round"/>
<circle cx="24" cy="26" r="14.5" fill="#f8b4c4" stroke="#d9798f" stroke-width="1"/>
<ellipse cx="15" cy="30" rx="3" ry="2" fill="#f48aa4" opacity="0.6"/><ellipse cx="33" cy="30" rx="3" ry="2" fill="#f48aa4" opacity="0.6"/>
<ellipse cx="24" cy="31" rx="7.5" ry="5.5" fill="#f48aa4" stroke="#d9798f" stroke-width="1"/>
<ellipse cx="21.5" cy="31" rx="1.4" ry="2.1" fill="#b8506a"/><ellipse cx="26.5" cy="31" rx="1.4" ry="2.1" fill="#b8506a"/>
{eye(18, 22)}{eye(30, 22)}''',
}
os.makedirs(out, exist_ok=True)
for name, body in animals.items():
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">\n'
            '<circle cx="24" cy="24" r="23" fill="#fff4dc" stroke="#d9a54a" stroke-width="1.2"/>'
            + body + '\n</svg>\n')
    open(os.path.join(out, name + ".svg"), "w").write(text)
print(len(animals))
