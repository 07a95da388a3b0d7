#!/usr/bin/env python3
"""Writes the main menu's pictures (assets/Sprites/Menu): the dusk background with
the fair's wheel, the title lettering, the buttons and their icons, the bullet
hole a tap leaves and the nine frames of the smoke curling out of the title.

Run from the repository root: python3 tools/art/menu_art.py
"""
import math
import os
import random

from artkit import svg, INK, ACCENT

OUT = os.path.join("assets", "Sprites", "Menu")

WHITE = "#FFFFFF"


def bottle(x, y, h, colour, turn):
    # A slim silhouette riding on the wheel, neck outwards.
    w = h * 0.36
    body = (f'<g transform="translate({x:.1f} {y:.1f}) rotate({turn:.1f})">'
            f'<path d="M {-w * 0.22:.1f} {-h * 0.5:.1f} L {w * 0.22:.1f} {-h * 0.5:.1f} '
            f'L {w * 0.22:.1f} {-h * 0.2:.1f} C {w * 0.5:.1f} {-h * 0.12:.1f} {w * 0.5:.1f} {-h * 0.05:.1f} '
            f'{w * 0.5:.1f} {h * 0.05:.1f} L {w * 0.5:.1f} {h * 0.5:.1f} L {-w * 0.5:.1f} {h * 0.5:.1f} '
            f'L {-w * 0.5:.1f} {h * 0.05:.1f} C {-w * 0.5:.1f} {-h * 0.05:.1f} {-w * 0.5:.1f} {-h * 0.12:.1f} '
            f'{-w * 0.22:.1f} {-h * 0.2:.1f} Z" fill="{colour}" fill-opacity="0.85" stroke="{INK}" '
            'stroke-width="5" stroke-linejoin="round"/>'
            f'<rect x="{-w * 0.34:.1f}" y="{h * 0.0:.1f}" width="{w * 0.14:.1f}" height="{h * 0.38:.1f}" '
            f'rx="{w * 0.07:.1f}" fill="{WHITE}" opacity="0.7"/></g>\n')
    return body


def background():
    # 1300 x 3000 with the reference screen in the middle, so a taller or wider
    # screen sees the sky and the counter to its edges.
    w, h = 1080, 1920
    ox, oy = 110, 540
    rnd = random.Random(7)
    parts = ['<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#1B1F3B"/><stop offset="1" stop-color="#3B2C5A"/>'
             '</linearGradient></defs>\n',
             f'<rect x="0" y="0" width="{w + 2 * ox}" height="{h + 2 * oy}" fill="url(#sky)"/>\n',
             f'<g transform="translate({ox} {oy})">\n']
    # Slow shapes drifting in the dusk.
    for cx, cy, r in ((140, 980, 260), (960, 1240, 300), (560, 1580, 360), (900, 620, 180), (120, 300, 150)):
        parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#4A3B70" opacity="0.35"/>\n')
    # Stars.
    for _ in range(46):
        x, y, r = rnd.uniform(20, w - 20), rnd.uniform(20, 900), rnd.uniform(2, 5)
        parts.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#FFE9A8" opacity="{rnd.uniform(0.3, 0.8):.2f}"/>\n')
    # The fair's wheel behind the title, dimmed so the words stay in front.
    cx, cy, r = 540, 520, 330
    wheel = [f'<circle cx="{cx}" cy="{cy}" r="{r + 26}" fill="#7A4A25" stroke="{INK}" stroke-width="6"/>\n',
             f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#C98A4B"/>\n',
             f'<circle cx="{cx}" cy="{cy}" r="{r - 40}" fill="none" stroke="#FFE9A8" stroke-width="8" opacity="0.8"/>\n']
    for i in range(12):
        a = math.radians(i * 30)
        wheel.append(f'<line x1="{cx}" y1="{cy}" x2="{cx + (r - 40) * math.cos(a):.1f}" '
                     f'y2="{cy + (r - 40) * math.sin(a):.1f}" stroke="#7A4A25" stroke-width="10"/>\n')
    for i in range(24):
        a = math.radians(i * 15)
        wheel.append(f'<circle cx="{cx + (r + 13) * math.cos(a):.1f}" cy="{cy + (r + 13) * math.sin(a):.1f}" '
                     f'r="8" fill="#FFE9A8"/>\n')
    colours = ["#3FCF6E", "#3FA9F5", "#F5A623", "#FF5D8F", "#3FCF6E", "#7FE3FF", "#F5A623", "#3FA9F5"]
    for i, colour in enumerate(colours):
        a = math.radians(i * 45 + 20)
        bx, by = cx + (r - 110) * math.cos(a), cy + (r - 110) * math.sin(a)
        wheel.append(bottle(bx, by, 120, colour, math.degrees(a) + 90))
    wheel.append(f'<circle cx="{cx}" cy="{cy}" r="46" fill="#7A4A25" stroke="{INK}" stroke-width="6"/>\n')
    parts.append('<g opacity="0.42">' + "".join(wheel) + '</g>\n')
    # Bunting across the top.
    flags = ["#FFD23F", "#FF5D8F", "#3FA9F5", "#3FCF6E", "#F5A623"]
    parts.append(f'<path d="M -20 70 Q 540 200 1100 70" fill="none" stroke="#FFE9A8" stroke-width="5" opacity="0.8"/>\n')
    for i in range(13):
        t = i / 12
        x = -20 + 1120 * t
        y = (1 - t) ** 2 * 70 + 2 * (1 - t) * t * 200 + t * t * 70
        parts.append(f'<path d="M {x - 30:.0f} {y:.0f} L {x + 30:.0f} {y:.0f} L {x:.0f} {y + 62:.0f} Z" '
                     f'fill="{flags[i % len(flags)]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round" '
                     'opacity="0.9"/>\n')
    # Stars above the reference screen too, for tall phones.
    for _ in range(24):
        x, y, r = rnd.uniform(-100, w + 100), rnd.uniform(-520, 0), rnd.uniform(2, 5)
        parts.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#FFE9A8" opacity="{rnd.uniform(0.3, 0.8):.2f}"/>\n')
    # The counter the player leans on, at the bottom, down to the tallest screen's edge.
    parts.append(f'<path d="M {-ox} 1800 L {w + ox} 1800 L {w + ox} {h + oy} L {-ox} {h + oy} Z" fill="#2A2248"/>\n')
    parts.append(f'<rect x="{-ox}" y="1792" width="{w + 2 * ox}" height="16" fill="#7A4A25"/>\n')
    for row in range(4):
        for x in range(-120, 1200, 120):
            parts.append(f'<rect x="{x + 10}" y="{1830 + row * 100}" width="100" height="70" rx="14" '
                         'fill="#3B2C5A"/>\n')
    parts.append('</g>\n')
    return svg(w + 2 * ox, h + 2 * oy, "".join(parts))


# Letters as strokes on a 100 x 160 box; drawn thick with round ends they make a
# rounded bold face without needing a font in the picture.
LETTERS = {
    "Z": "M 0 0 L 100 0 L 0 160 L 100 160",
    "A": "M 0 160 L 50 0 L 100 160 M 22 104 L 78 104",
    "N": "M 0 160 L 0 0 L 100 160 L 100 0",
    "T": "M 0 0 L 100 0 M 50 0 L 50 160",
    "R": "M 0 160 L 0 0 L 56 0 C 112 0 112 86 56 86 L 0 86 M 44 86 L 100 160",
    "O": "M 50 0 C 117 0 117 160 50 160 C -17 160 -17 0 50 0 Z",
    "P": "M 0 160 L 0 0 L 56 0 C 112 0 112 92 56 92 L 0 92",
    "E": "M 100 0 L 0 0 L 0 160 L 100 160 M 0 80 L 78 80",
}


def title():
    word = "ZANTROPE"
    advance, stroke = 150, 32
    pad = 40
    w = pad * 2 + advance * (len(word) - 1) + 100
    h = 300
    top = 70
    layers = {"shadow": [], "outline": [], "fill": [], "shine": []}
    hole = None
    for i, ch in enumerate(word):
        x = pad + i * advance
        # A small bounce along the word, like letters hung at a fair.
        y = top + (8 if i % 2 else -8)
        d = LETTERS[ch]
        g = f'transform="translate({x} {y})"'
        layers["shadow"].append(f'<path {g} d="{d}"/>')
        layers["outline"].append(f'<path {g} d="{d}"/>')
        layers["fill"].append(f'<path {g} d="{d}"/>')
        layers["shine"].append(f'<path transform="translate({x - 5} {y - 6})" d="{d}"/>')
        if ch == "O":
            hole = (x + 50, y + 80)
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    body = (f'<g {common} stroke="#0E1024" stroke-width="{stroke + 14}" opacity="0.55" '
            f'transform="translate(8 12)">' + "".join(layers["shadow"]) + '</g>\n'
            f'<g {common} stroke="{INK}" stroke-width="{stroke + 14}">' + "".join(layers["outline"]) + '</g>\n'
            f'<g {common} stroke="{ACCENT}" stroke-width="{stroke}">' + "".join(layers["fill"]) + '</g>\n'
            f'<g {common} stroke="#FFF6D0" stroke-width="7" opacity="0.8">' + "".join(layers["shine"]) + '</g>\n')
    # The bullet that went through the O.
    hx, hy = hole
    body += bullet_hole_shape(hx, hy, 26)
    return svg(w, h, body)


def bullet_hole_shape(cx, cy, r):
    cracks = []
    for i, a in enumerate(range(0, 360, 45)):
        rad = math.radians(a + 12)
        length = r * (1.9 if i % 2 else 1.5)
        cracks.append(f'M {cx + r * 0.7 * math.cos(rad):.1f} {cy + r * 0.7 * math.sin(rad):.1f} '
                      f'L {cx + length * math.cos(rad):.1f} {cy + length * math.sin(rad):.1f}')
    return (f'<path d="{" ".join(cracks)}" stroke="{WHITE}" stroke-width="{max(3, r * 0.16):.1f}" '
            'stroke-linecap="round" opacity="0.9"/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#5A6270" stroke="{INK}" stroke-width="{max(3, r * 0.2):.1f}"/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.62:.1f}" fill="#0E1024"/>\n'
            f'<circle cx="{cx - r * 0.35:.1f}" cy="{cy - r * 0.35:.1f}" r="{r * 0.18:.1f}" fill="{WHITE}" opacity="0.6"/>\n')


def bullet_hole():
    return svg(128, 128, bullet_hole_shape(64, 64, 32))


def chip():
    return svg(24, 24, f'<path d="M 3 20 L 12 3 L 21 17 Z" fill="#FFE9A8" stroke="{INK}" stroke-width="3" '
                       'stroke-linejoin="round"/>\n')


def smoke(frame):
    # Puffs leave the hole at the bottom, rise, swell and thin out; the last frame is nearly gone.
    w, h = 200, 320
    t = frame / 8
    body = []
    for k in range(4):
        life = t * 1.3 - k * 0.18
        if life <= 0 or life >= 1.15:
            continue
        y = h - 30 - life * (h - 90)
        x = w / 2 + math.sin(life * 5 + k) * 26
        r = 18 + life * 46
        alpha = max(0.0, 0.95 * (1 - life * 0.85)) if life < 1 else 0.06
        body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#E8E4F0" opacity="{alpha:.2f}"/>\n')
        body.append(f'<circle cx="{x - r * 0.3:.1f}" cy="{y - r * 0.3:.1f}" r="{r * 0.35:.1f}" fill="{WHITE}" '
                    f'opacity="{alpha * 0.6:.2f}"/>\n')
    if not body:
        body.append(f'<circle cx="{w / 2}" cy="{h - 30}" r="1" fill="#E8E4F0" opacity="0"/>\n')
    return svg(w, h, "".join(body))


def button(fill, shade):
    # Nine-sliced: 36 px corners keep the 24 px radius and the 6 px outline at any size.
    return svg(96, 96, f'<rect x="0" y="0" width="96" height="96" rx="30" fill="{INK}"/>\n'
                       f'<rect x="6" y="6" width="84" height="84" rx="24" fill="{shade}"/>\n'
                       f'<rect x="6" y="6" width="84" height="76" rx="24" fill="{fill}"/>\n'
                       f'<rect x="18" y="14" width="60" height="10" rx="5" fill="{WHITE}" opacity="0.55"/>\n')


def round_button():
    return svg(160, 160, f'<circle cx="80" cy="80" r="77" fill="{INK}"/>\n'
                         '<circle cx="80" cy="80" r="71" fill="#C9CCD6"/>\n'
                         f'<circle cx="80" cy="75" r="71" fill="{WHITE}"/>\n'
                         f'<path d="M 34 52 C 48 28 74 18 100 22" fill="none" stroke="#E7E9F0" stroke-width="10" '
                         'stroke-linecap="round"/>\n')


def icon(body):
    return svg(120, 120, body)


def icons():
    ink = f'fill="{INK}"'
    line = f'fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"'
    speaker = f'<path d="M 14 46 L 34 46 L 58 24 L 58 96 L 34 74 L 14 74 Z" {ink} stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    note = (f'<path d="M 46 86 L 46 22 L 98 12 L 98 76" {line}/>'
            f'<ellipse cx="34" cy="88" rx="16" ry="12" {ink}/><ellipse cx="86" cy="78" rx="16" ry="12" {ink}/>')
    phone = (f'<rect x="36" y="12" width="48" height="96" rx="10" {ink}/>'
             f'<rect x="43" y="24" width="34" height="62" rx="4" fill="{WHITE}"/>'
             f'<circle cx="60" cy="97" r="5" fill="{WHITE}"/>')
    gear = []
    for i in range(8):
        a = math.radians(i * 45)
        gear.append(f'<rect x="52" y="8" width="16" height="26" rx="4" {ink} transform="rotate({i * 45} 60 60)"/>')
    star_pts = []
    for i in range(10):
        r = 52 if i % 2 == 0 else 22
        a = math.pi * i / 5 - math.pi / 2
        star_pts.append(f"{60 + r * math.cos(a):.1f} {62 + r * math.sin(a):.1f}")
    return {
        "icon_play": icon(f'<path d="M 36 18 L 100 60 L 36 102 Z" {ink} stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>'),
        "icon_continue": icon(f'<path d="M 96 60 A 36 36 0 1 1 78 29" {line}/>'
                              f'<path d="M 64 14 L 92 22 L 80 48 Z" {ink} stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'),
        "icon_challenge": icon(f'<circle cx="60" cy="60" r="44" {line}/><circle cx="60" cy="60" r="22" {line}/>'
                               f'<circle cx="60" cy="60" r="7" {ink}/>'),
        "icon_settings": icon("".join(gear) + f'<circle cx="60" cy="60" r="34" {ink}/>'
                              f'<circle cx="60" cy="60" r="14" fill="{WHITE}"/>'),
        "icon_leaderboard": icon(f'<path d="M 32 16 L 88 16 L 88 46 C 88 64 76 74 60 74 C 44 74 32 64 32 46 Z" {ink}/>'
                                 f'<path d="M 32 26 L 14 26 C 14 46 22 54 34 56 M 88 26 L 106 26 C 106 46 98 54 86 56" '
                                 f'fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                                 f'<rect x="52" y="72" width="16" height="18" {ink}/>'
                                 f'<rect x="32" y="90" width="56" height="16" rx="5" {ink}/>'
                                 f'<path d="M 48 28 L 48 46" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" opacity="0.7"/>'),
        "icon_rate": icon(f'<path d="M {" L ".join(star_pts)} Z" {ink} stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'),
        "icon_sound_on": icon(speaker + f'<path d="M 74 42 C 84 52 84 68 74 78 M 86 28 C 104 46 104 74 86 92" {line}/>'),
        "icon_sound_off": icon(speaker + f'<path d="M 74 44 L 104 76 M 104 44 L 74 76" {line}/>'),
        "icon_music_on": icon(note),
        "icon_music_off": icon(f'<g opacity="0.45">{note}</g><path d="M 16 16 L 104 104" stroke="#FF3B3B" '
                               'stroke-width="12" stroke-linecap="round"/>'),
        "icon_vibrate_on": icon(phone + f'<path d="M 18 40 L 10 50 L 18 60 L 10 70 L 18 80 M 102 40 L 110 50 L 102 60 '
                                f'L 110 70 L 102 80" fill="none" stroke="{INK}" stroke-width="7" '
                                'stroke-linecap="round" stroke-linejoin="round"/>'),
        "icon_vibrate_off": icon(f'<g opacity="0.45">{phone}</g><path d="M 16 16 L 104 104" stroke="#FF3B3B" '
                                 'stroke-width="12" stroke-linecap="round"/>'),
        "icon_more": icon(f'<path d="M 22 34 L 98 34 M 22 60 L 98 60 M 22 86 L 98 86" {line}/>'
                          f'<circle cx="42" cy="34" r="11" {ink}/><circle cx="78" cy="60" r="11" {ink}/>'
                          f'<circle cx="54" cy="86" r="11" {ink}/>'),
        "icon_close": icon(f'<path d="M 30 30 L 90 90 M 90 30 L 30 90" {line}/>'),
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        "background": background(),
        "title": title(),
        "bullet_hole": bullet_hole(),
        "chip": chip(),
        "button_play": button(ACCENT, "#C99A12"),
        "button_plain": button(WHITE, "#C9CCD6"),
        "round_button": round_button(),
    }
    files.update(icons())
    for i in range(9):
        files[f"smoke_{i}"] = smoke(i)
    for name, text in files.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
