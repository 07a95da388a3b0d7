#!/usr/bin/env python3
"""Writes the wheel and bottle pictures (assets/Sprites/Arena) from the palette.

Run from the repository root: python3 tools/art/arena_art.py
Each bottle kind has its own outline as well as its own colour, so the kinds stay
apart for colour-blind players; marks are white and read at 64 px tall.
"""
import math
import os

from artkit import svg

OUT = os.path.join("assets", "Sprites", "Arena")


def darker(hex_colour, f=0.55):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


# Outlines on a 90 x 150 canvas, neck up (local +y is away from the wheel's centre).
SHAPES = {
    # slim wine bottle: long neck, narrow shoulders
    "wine": "M 38 10 L 52 10 L 52 50 C 52 60 64 66 64 80 L 64 138 Q 64 144 58 144 L 32 144 Q 26 144 26 138 "
            "L 26 80 C 26 66 38 60 38 50 Z",
    # round flask: a ball with a short neck
    "flask": "M 37 12 L 53 12 L 53 46 C 74 52 84 70 84 94 C 84 124 66 144 45 144 C 24 144 6 124 6 94 "
             "C 6 70 16 52 37 46 Z",
    # thick squat jug: wide and low, short wide neck
    "jug": "M 30 40 L 60 40 L 60 58 C 80 62 86 76 86 96 L 86 134 Q 86 144 76 144 L 14 144 Q 4 144 4 134 "
           "L 4 96 C 4 76 10 62 30 58 Z",
    # armoured bottle: straight square-shouldered body
    "armour": "M 35 14 L 55 14 L 55 40 L 76 52 L 76 140 Q 76 144 72 144 L 18 144 Q 14 144 14 140 L 14 52 "
              "L 35 40 Z",
    # gift: a tapered bottle wearing a bow
    "gift": "M 36 24 L 54 24 L 54 56 C 54 64 72 70 72 88 L 72 138 Q 72 144 66 144 L 24 144 Q 18 144 18 138 "
            "L 18 88 C 18 70 36 64 36 56 Z",
    # speed-up: a cone that widens to the base
    "cone": "M 38 12 L 52 12 L 52 48 L 80 136 Q 82 144 74 144 L 16 144 Q 8 144 10 136 L 38 48 Z",
    # death: a six-sided poison phial, pointed shoulders and a pinched waist
    "poison": "M 37 10 L 53 10 L 53 38 L 80 58 L 70 92 L 80 128 L 66 144 L 24 144 L 10 128 L 20 92 L 10 58 "
              "L 37 38 Z",
    # slow-down: a tall bottle with a round shoulder and a wide flat base
    "frost": "M 36 12 L 54 12 L 54 40 C 76 44 80 60 80 76 L 80 138 Q 80 144 74 144 L 16 144 Q 10 144 10 138 "
             "L 10 76 C 10 60 14 44 36 40 Z",
}

KINDS = {
    # sprite name: (shape, colour, neck top y, mark)
    "bottle_green": ("wine", "#3FCF6E", 10, None),
    "bottle_blue": ("flask", "#3FA9F5", 12, None),
    "bottle_amber": ("jug", "#F5A623", 40, "handle"),
    "bottle_armour": ("armour", "#B0B7C3", 14, "bands"),
    "bottle_gift": ("gift", "#FF5D8F", 24, "bow"),
    "bottle_fast": ("cone", "#FF7A1A", 12, "bolt"),
    "bottle_slow": ("frost", "#7FE3FF", 12, "flake"),
    "bottle_death": ("poison", "#2B2B2B", 10, "skull"),
}

CRACKS = [
    # first crack: one branching line
    '<path d="M 30 96 L 44 106 L 40 118 M 44 106 L 58 100" fill="none" stroke="#FFFFFF" stroke-width="4" '
    'stroke-linecap="round" stroke-linejoin="round" stroke-opacity="0.95"/>\n',
    # second: a star of cracks
    '<path d="M 45 86 L 30 74 M 45 86 L 62 78 M 45 86 L 36 110 L 26 124 M 45 86 L 58 112 L 66 126 '
    'M 36 110 L 48 118" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" '
    'stroke-linejoin="round" stroke-opacity="0.95"/>\n',
]


def mark(kind, colour):
    if kind == "handle":
        return (f'<path d="M 86 80 C 100 80 100 116 84 118" fill="none" stroke="{darker(colour)}" '
                'stroke-width="8" stroke-linecap="round"/>\n')
    if kind == "bands":
        band = "#5A6270"
        out = ""
        for y in (62, 96, 128):
            out += f'<rect x="14" y="{y}" width="62" height="12" fill="{band}"/>\n'
            for x in (22, 45, 68):
                out += f'<circle cx="{x}" cy="{y + 6}" r="3" fill="#FFFFFF"/>\n'
        return out
    if kind == "bow":
        return ('<path d="M 45 108 C 30 92 18 98 22 112 C 26 124 38 118 45 108 C 52 118 64 124 68 112 '
                'C 72 98 60 92 45 108 Z" fill="#FFD23F" stroke="#8A6A00" stroke-width="4" stroke-linejoin="round"/>\n'
                '<path d="M 40 110 L 32 134 M 50 110 L 58 134" stroke="#FFD23F" stroke-width="7" stroke-linecap="round"/>\n'
                '<circle cx="45" cy="108" r="6" fill="#FFFFFF"/>\n')
    if kind == "bolt":
        return ('<path d="M 50 74 L 32 106 L 46 106 L 38 134 L 60 98 L 46 98 L 54 74 Z" fill="#FFFFFF" '
                'stroke="#7A3300" stroke-width="3" stroke-linejoin="round"/>\n')
    if kind == "flake":
        out = '<g stroke="#FFFFFF" stroke-width="5" stroke-linecap="round">\n'
        cx, cy, r = 45, 104, 22
        for i in range(3):
            a = math.radians(90 + 60 * i)
            dx, dy = r * math.cos(a), r * math.sin(a)
            out += f'<line x1="{cx - dx:.1f}" y1="{cy - dy:.1f}" x2="{cx + dx:.1f}" y2="{cy + dy:.1f}"/>\n'
        out += '</g>\n'
        return out
    if kind == "skull":
        red = "#FF3B3B"
        return (f'<path d="M 45 70 C 30 70 24 80 24 92 C 24 100 28 104 32 106 L 32 114 L 58 114 L 58 106 '
                f'C 62 104 66 100 66 92 C 66 80 60 70 45 70 Z" fill="{red}"/>\n'
                '<circle cx="37" cy="92" r="6" fill="#2B2B2B"/>\n<circle cx="53" cy="92" r="6" fill="#2B2B2B"/>\n'
                '<path d="M 45 98 L 41 105 L 49 105 Z" fill="#2B2B2B"/>\n'
                f'<path d="M 22 120 L 68 138 M 68 120 L 22 138" stroke="{red}" stroke-width="7" '
                'stroke-linecap="round"/>\n')
    return ""


def bottle(shape, colour, neck, mark_kind, cracks=0, with_cap=True):
    outline = darker(colour)
    body = (f'<path d="{SHAPES[shape]}" fill="{colour}" fill-opacity="0.85" stroke="{outline}" '
            'stroke-width="6" stroke-linejoin="round"/>\n')
    body += f'<rect x="22" y="128" width="46" height="12" rx="5" fill="{outline}" fill-opacity="0.7"/>\n'
    body += mark(mark_kind, colour)
    # one soft highlight stripe on the left
    body += '<rect x="30" y="72" width="7" height="40" rx="3.5" fill="#FFFFFF" fill-opacity="0.75"/>\n'
    for c in CRACKS[:cracks]:
        body += c
    if with_cap:
        body += (f'<rect x="{33}" y="{neck - 8}" width="24" height="12" rx="4" fill="#C98A4B" '
                 'stroke="#7A4A25" stroke-width="3"/>\n')
    return svg(90, 150, body)


def fort(cracks):
    body = ('<path d="M 50 20 L 110 20 L 110 44 C 150 56 156 90 156 120 L 156 196 Q 156 212 140 212 L 20 212 '
            'Q 4 212 4 196 L 4 120 C 4 90 10 56 50 44 Z" fill="#8E939B" stroke="#3E434B" stroke-width="6" '
            'stroke-linejoin="round"/>\n')
    body += '<rect x="4" y="100" width="152" height="14" fill="#5A6270"/>\n'
    body += '<rect x="4" y="170" width="152" height="14" fill="#5A6270"/>\n'
    for y in (107, 177):
        for x in (22, 56, 104, 138):
            body += f'<circle cx="{x}" cy="{y}" r="4.5" fill="#FFFFFF"/>\n'
    body += '<rect x="34" y="124" width="10" height="40" rx="5" fill="#FFFFFF" fill-opacity="0.6"/>\n'
    crack_lines = [
        "M 60 60 L 76 78 L 70 96",
        "M 120 126 L 104 140 L 112 160 M 104 140 L 90 146",
        "M 40 190 L 60 168 L 84 176 L 100 160 M 60 168 L 56 150",
    ]
    for c in crack_lines[:cracks]:
        body += (f'<path d="{c}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" '
                 'stroke-linejoin="round"/>\n')
    return svg(160, 216, body)


def cap():
    return svg(32, 20, '<rect x="4" y="4" width="24" height="12" rx="4" fill="#C98A4B" stroke="#7A4A25" '
                       'stroke-width="3"/>\n')


def shard(colour):
    return svg(24, 24, f'<path d="M 3 20 L 12 2 L 21 16 Z" fill="{colour}" fill-opacity="0.9" '
                       'stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>\n')


def wheel(r_px, iced):
    size = 2 * r_px + 20
    c = size / 2
    wood, rim = ("#BFE6F5", "#5E8FB0") if iced else ("#C98A4B", "#7A4A25")
    ring = "#FFFFFF" if iced else "#FFE9A8"
    body = f'<circle cx="{c}" cy="{c}" r="{r_px}" fill="{rim}"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="{r_px * 0.9:.1f}" fill="{wood}" stroke="{rim}" stroke-width="6"/>\n'
    # twelve spokes of darker wood, one per slot
    for i in range(12):
        a = math.radians(90 + 30 * i)
        x2, y2 = c + r_px * 0.86 * math.cos(a), c - r_px * 0.86 * math.sin(a)
        body += (f'<line x1="{c}" y1="{c}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{rim}" stroke-width="{max(4, r_px // 40)}" '
                 'stroke-opacity="0.45"/>\n')
    for i in range(24):
        a = math.radians(7.5 + 15 * i)
        x, y = c + r_px * 0.955 * math.cos(a), c - r_px * 0.955 * math.sin(a)
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{max(5, r_px // 45)}" fill="{ring}"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="{r_px * 0.14:.1f}" fill="{rim}" stroke="{ring}" stroke-width="6"/>\n'
    # one soft highlight
    body += (f'<path d="M {c - r_px * 0.7:.1f} {c - r_px * 0.2:.1f} A {r_px * 0.75:.1f} {r_px * 0.75:.1f} 0 0 1 '
             f'{c - r_px * 0.2:.1f} {c - r_px * 0.7:.1f}" fill="none" stroke="#FFFFFF" stroke-width="12" '
             'stroke-opacity="0.35" stroke-linecap="round"/>\n')
    if iced:
        for i in range(6):
            a = math.radians(20 + 60 * i)
            x, y = c + r_px * 0.55 * math.cos(a), c - r_px * 0.55 * math.sin(a)
            s = r_px * 0.08
            body += (f'<path d="M {x - s:.1f} {y:.1f} L {x + s:.1f} {y:.1f} M {x:.1f} {y - s:.1f} L {x:.1f} {y + s:.1f}" '
                     'stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.8"/>\n')
    return svg(int(size), int(size), body)


# The backdrop and the frost reach past the reference screen, so a zoomed-out or a
# taller screen sees them to its edges: 1300 x 3000, the reference screen at REF.
BACK_W, BACK_H = 1300, 3000
REF = (110, 540)


def frost_overlay():
    body = (f'<defs><radialGradient id="f" cx="{540 + REF[0]}" cy="{960 + REF[1]}" r="1300" '
            'gradientUnits="userSpaceOnUse">'
            '<stop offset="0.5" stop-color="#7FE3FF" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#DFF8FF" stop-opacity="0.85"/></radialGradient></defs>\n'
            f'<rect width="{BACK_W}" height="{BACK_H}" fill="url(#f)"/>\n<g transform="translate({REF[0]} {REF[1]})">\n')
    for (x, y) in ((60, 120), (1020, 220), (40, 1700), (1040, 1780), (100, 960), (980, 1100)):
        body += (f'<path d="M {x - 40} {y} L {x + 40} {y} M {x} {y - 40} L {x} {y + 40} M {x - 28} {y - 28} '
                 f'L {x + 28} {y + 28} M {x - 28} {y + 28} L {x + 28} {y - 28}" stroke="#FFFFFF" stroke-width="8" '
                 'stroke-linecap="round" stroke-opacity="0.8"/>\n')
    return svg(BACK_W, BACK_H, body + '</g>\n')


def background():
    body = ('<defs><linearGradient id="d" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1B1F3B"/>'
            '<stop offset="1" stop-color="#3B2C5A"/></linearGradient></defs>\n'
            f'<rect width="{BACK_W}" height="{BACK_H}" fill="url(#d)"/>\n<g transform="translate({REF[0]} {REF[1]})">\n')
    for (x, y, r) in ((160, 300, 200), (930, 620, 260), (120, 1380, 240), (900, 1650, 180), (820, -260, 220),
                      (180, -420, 160)):
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#4A3B70" fill-opacity="0.45"/>\n'
    # The fair's bunting hangs above the reference screen: tall screens see it over
    # the HUD, and it never runs through the HUD's boxes.
    for i in range(15):
        x = -85 + i * 90
        colour = ["#FFD23F", "#FF5D8F", "#3FA9F5"][i % 3]
        body += f'<path d="M {x - 40} -270 L {x + 40} -270 L {x} -200 Z" fill="{colour}" fill-opacity="0.7"/>\n'
    body += '<path d="M -130 -270 L 1210 -270" stroke="#FFE9A8" stroke-width="6"/>\n'
    # the counter the gun rests on, down to the bottom of the tallest screen
    body += ('<rect x="-140" y="1700" width="1360" height="800" rx="24" fill="#7A4A25" stroke="#4A2A12" '
             'stroke-width="6"/>\n<rect x="-140" y="1700" width="1360" height="30" fill="#C98A4B"/>\n')
    for i in range(8):
        x = -60 + i * 180
        body += f'<rect x="{x}" y="1800" width="8" height="640" fill="#4A2A12" fill-opacity="0.5"/>\n'
    return svg(BACK_W, BACK_H, body + '</g>\n')


def main():
    os.makedirs(OUT, exist_ok=True)

    def write(name, text):
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)

    for name, (shape, colour, neck, m) in KINDS.items():
        write(name, bottle(shape, colour, neck, m))
        write(name + "_open", bottle(shape, colour, neck, m, with_cap=False))
        for n in (1, 2):
            write(f"{name}_crack{n}", bottle(shape, colour, neck, m, cracks=n, with_cap=False))
        write("shard_" + name.split("_")[1], shard(colour))
    for n in range(4):
        write(f"fort_crack{n}" if n else "fort", fort(n))
    write("cap", cap())
    write("wheel_big", wheel(470, False))
    write("wheel_big_ice", wheel(470, True))
    write("wheel_small", wheel(160, False))
    write("wheel_small_ice", wheel(160, True))
    write("frost", frost_overlay())
    write("background", background())
    write("spark", svg(32, 32, '<path d="M 16 0 L 19 13 L 32 16 L 19 19 L 16 32 L 13 19 L 0 16 L 13 13 Z" '
                               'fill="#FFFFFF"/>\n'))


if __name__ == "__main__":
    main()
