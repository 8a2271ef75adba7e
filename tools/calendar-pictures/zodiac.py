import os
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "zodiac")
# Badge colours by the sign's element: fire, earth, air, water.
fire, earth, air, water = ("#d9480f", "#8a3206"), ("#5c940d", "#2b4a06"), ("#e0a800", "#8a6500"), ("#1c7ed6", "#0b4a8a")
signs = {
    "CAPRICORN": (earth, "M9 13 L15 33 L21 13 C23 9 27 11 27 18 V31 C27 37 35 38 37 33 C39 27 31 25 29 30 C27 36 22 39 17 38"),
    "AQUARIUS": (air, "M9 21 L14.5 15.5 L20 21 L25.5 15.5 L31 21 L36.5 15.5 L39 18 M9 32 L14.5 26.5 L20 32 L25.5 26.5 L31 32 L36.5 26.5 L39 29"),
    "PISCES": (water, "M14 10 C22 16 22 32 14 38 M34 10 C26 16 26 32 34 38 M13 24 H35"),
    "AIRES": (fire, "M24 39 V21 C24 11 14 7 11 13 C9 17 12 21 16 20 M24 21 C24 11 34 7 37 13 C39 17 36 21 32 20"),
    "TAURUS": (earth, "M11 10 C13 19 35 19 37 10 M24 21 A8 8 0 1 0 24.01 21 Z"),
    "GEMINI": (air, "M18 14 V34 M30 14 V34 M11 11 Q24 17 37 11 M11 37 Q24 31 37 37"),
    "CANCER": (water, "M12 20 A4.5 4.5 0 1 0 21 20 A4.5 4.5 0 1 0 12 20 M16.5 15.5 C24 10 34 11 38 17 "
                      "M27 28 A4.5 4.5 0 1 0 36 28 A4.5 4.5 0 1 0 27 28 M31.5 32.5 C24 38 14 37 10 31"),
    "LEO": (fire, "M11 30 A5 5 0 1 0 21 30 A5 5 0 1 0 11 30 M21 30 C22 22 15 17 21 11 C27 5 37 11 32 20 C28 27 29 37 38 36"),
    "VIRGO": (earth, "M10 14 V36 M10 19 C10 13 18 13 18 19 V36 M18 19 C18 13 26 13 26 19 V31 C26 38 33 40 37 33 "
                     "M26 30 C30 24 38 26 35 33 C33 37 29 39 27 40"),
    "LIBRA": (air, "M9 36 H39 M9 29 H17 C13 24 15 14 24 14 C33 14 35 24 31 29 H39"),
    "SCORPIO": (water, "M9 14 V34 M9 19 C9 13 17 13 17 19 V34 M17 19 C17 13 25 13 25 19 V31 C25 36 30 37 37 33 "
                       "M32 30.5 L37 33 L36 27.5"),
    "SAGITTARIUS": (fire, "M12 36 L36 12 M25 12 H36 V23 M16 23 L25 32"),
}
for name, ((light, dark), glyph) in signs.items():
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">\n'
            '<defs><radialGradient id="badge" cx="0.35" cy="0.3" r="0.8">'
            f'<stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>'
            '</radialGradient></defs>\n'
            f'<circle cx="24" cy="24" r="22.5" fill="{light}" stroke="{dark}" stroke-width="1.5"/>\n'
            '<circle cx="24" cy="24" r="22" fill="url(#badge)"/>\n'
            f'<path d="{glyph}" fill="none" stroke="#fff" stroke-width="3.2" stroke-linecap="round" stroke-linejoin="round"/>\n'
            '</svg>\n')
    open(os.path.join(out, name + ".svg"), "w").write(text)
print(len(signs))
