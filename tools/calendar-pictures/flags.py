import os
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "flags")
def svg(w, h, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body + '</svg>\n')
flags = {}
# Nordic crosses: the cross's centre is set towards the hoist.
flags["FLAGSE"] = svg(16, 10, '<rect width="16" height="10" fill="#006aa7"/>\n'
    '<rect x="5" width="2" height="10" fill="#fecc00"/>\n<rect y="4" width="16" height="2" fill="#fecc00"/>\n')
flags["FLAGNO"] = svg(22, 16, '<rect width="22" height="16" fill="#ba0c2f"/>\n'
    '<rect x="6" width="4" height="16" fill="#fff"/>\n<rect y="6" width="22" height="4" fill="#fff"/>\n'
    '<rect x="7" width="2" height="16" fill="#00205b"/>\n<rect y="7" width="22" height="2" fill="#00205b"/>\n')
flags["FLAGDK"] = svg(37, 28, '<rect width="37" height="28" fill="#c8102e"/>\n'
    '<rect x="12" width="4" height="28" fill="#fff"/>\n<rect y="12" width="37" height="4" fill="#fff"/>\n')
flags["FLAGFI"] = svg(18, 11, '<rect width="18" height="11" fill="#fff"/>\n'
    '<rect x="5" width="3" height="11" fill="#002f6c"/>\n<rect y="4" width="18" height="3" fill="#002f6c"/>\n')
# Tricolours.
flags["FLAGDE"] = svg(5, 3, '<rect width="5" height="1" fill="#000"/>\n'
    '<rect y="1" width="5" height="1" fill="#dd0000"/>\n<rect y="2" width="5" height="1" fill="#ffce00"/>\n')
flags["FLAGFR"] = svg(3, 2, '<rect width="1" height="2" fill="#002395"/>\n'
    '<rect x="1" width="1" height="2" fill="#fff"/>\n<rect x="2" width="1" height="2" fill="#ed2939"/>\n')
flags["FLAGBE"] = svg(3, 2, '<rect width="1" height="2" fill="#000"/>\n'
    '<rect x="1" width="1" height="2" fill="#fdda24"/>\n<rect x="2" width="1" height="2" fill="#ef3340"/>\n')
# United States: 13 stripes, 50 stars in rows of six and five; units of 1/100 of the hoist.
import math
def star(cx, cy, r):
    pts = []
    for k in range(10):
        rad = r if k % 2 == 0 else r * 0.382
        a = -math.pi / 2 + k * math.pi / 5
        pts.append(f"{cx + rad * math.cos(a):.2f},{cy + rad * math.sin(a):.2f}")
    return "M" + " L".join(pts) + "Z"
stripe = 100 / 13
body = '<rect width="190" height="100" fill="#fff"/>\n'
body += "".join(f'<rect y="{2 * i * stripe:.3f}" width="190" height="{stripe:.3f}" fill="#b22234"/>\n' for i in range(7))
body += f'<rect width="76" height="{7 * stripe:.3f}" fill="#3c3b6e"/>\n'
stars = []
for row in range(9):
    y = 5.4 * (row + 1)
    for col in range(6 if row % 2 == 0 else 5):
        x = 6.33 * (2 * col + 1 + (row % 2))
        stars.append(star(x, y, 3.08))
body += '<path fill="#fff" d="' + " ".join(stars) + '"/>\n'
flags["FLAGUS"] = svg(190, 100, body)
# United Kingdom: the saltires counterchanged, the red one on the clockwise side of each arm.
body = ('<defs><clipPath id="clockwise"><path d="M30,15 L60,15 L60,30 Z M30,15 L30,30 L0,30 Z '
        'M30,15 L0,15 L0,0 Z M30,15 L30,0 L60,0 Z"/></clipPath></defs>\n'
        '<rect width="60" height="30" fill="#012169"/>\n'
        '<path d="M0,0 L60,30 M60,0 L0,30" stroke="#fff" stroke-width="6"/>\n'
        '<path d="M0,0 L60,30 M60,0 L0,30" stroke="#c8102e" stroke-width="4" clip-path="url(#clockwise)"/>\n'
        '<path d="M30,0 V30 M0,15 H60" stroke="#fff" stroke-width="10"/>\n'
        '<path d="M30,0 V30 M0,15 H60" stroke="#c8102e" stroke-width="6"/>\n')
flags["FLAGUK"] = svg(60, 30, body)
os.makedirs(out, exist_ok=True)
for name, text in flags.items():
    open(os.path.join(out, name + ".svg"), "w").write(text)
print(len(flags))
