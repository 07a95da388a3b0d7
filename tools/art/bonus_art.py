#!/usr/bin/env python3
"""Writes the double-gun level's target pictures (assets/Sprites/BonusTargets).

Run from the repository root: python3 tools/art/bonus_art.py
Eight big carnival targets, each with its own outline and colour so they stay
apart for colour-blind players; one dark outline and one soft highlight each.
"""
import math
import os

OUT = os.path.join("assets", "Sprites", "BonusTargets")
SIZE = 220
C = SIZE / 2


def darker(hex_colour, f=0.5):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n' + body + "</svg>\n")


def outline(colour):
    return f'stroke="{darker(colour)}" stroke-width="6" stroke-linejoin="round"'


def highlight(x, y, w, h, turn=-30):
    return (f'<ellipse cx="{x}" cy="{y}" rx="{w}" ry="{h}" fill="#FFFFFF" fill-opacity="0.7" '
            f'transform="rotate({turn} {x} {y})"/>\n')


def polygon(points, radius, inner=None, turn=0.0):
    pts = []
    n = points * (2 if inner else 1)
    for i in range(n):
        r = inner if inner and i % 2 else radius
        a = 2 * math.pi * i / n + turn - math.pi / 2
        pts.append(f"{C + r * math.cos(a):.1f} {C + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def bullseye():
    red = "#FF3B3B"
    body = f'<circle cx="{C}" cy="{C}" r="100" fill="{red}" {outline(red)}/>\n'
    for r, colour in ((76, "#FFFFFF"), (52, red), (28, "#FFFFFF"), (10, red)):
        body += f'<circle cx="{C}" cy="{C}" r="{r}" fill="{colour}"/>\n'
    return body + highlight(72, 62, 22, 10)


def can():
    blue = "#3FA9F5"
    body = (f'<path d="M 50 34 L 170 34 L 170 186 Q 170 200 156 200 L 64 200 Q 50 200 50 186 Z" fill="{blue}" '
            f'{outline(blue)}/>\n')
    body += f'<ellipse cx="{C}" cy="34" rx="60" ry="14" fill="#D8E6F0" {outline("#B0B7C3")}/>\n'
    body += '<rect x="50" y="92" width="120" height="44" fill="#FFFFFF" fill-opacity="0.9"/>\n'
    body += f'<path d="{polygon(5, 18, 8)}" transform="translate(0 4)" fill="{blue}"/>\n'
    return body + '<rect x="62" y="48" width="10" height="130" rx="5" fill="#FFFFFF" fill-opacity="0.6"/>\n'


def star():
    yellow = "#FFD23F"
    body = f'<path d="{polygon(5, 104, 46)}" fill="{yellow}" {outline(yellow)}/>\n'
    body += f'<circle cx="{C}" cy="{C + 6}" r="24" fill="#FFFFFF" fill-opacity="0.85"/>\n'
    return body + highlight(86, 70, 14, 7)


def barrel():
    wood = "#C98A4B"
    body = (f'<path d="M 60 16 L 160 16 C 188 60 188 160 160 204 L 60 204 C 32 160 32 60 60 16 Z" '
            f'fill="{wood}" {outline(wood)}/>\n')
    for y in (52, 168):
        body += f'<path d="M 44 {y} L 176 {y}" stroke="#5A6270" stroke-width="14"/>\n'
        for x in (70, 110, 150):
            body += f'<circle cx="{x}" cy="{y}" r="4" fill="#FFFFFF"/>\n'
    for x in (90, 130):
        body += f'<path d="M {x} 22 Q {x + (x - 110) * 0.3} 110 {x} 198" stroke="#7A4A25" stroke-width="4" fill="none"/>\n'
    return body + '<rect x="58" y="70" width="10" height="80" rx="5" fill="#FFFFFF" fill-opacity="0.55"/>\n'


def balloon():
    pink = "#FF5D8F"
    body = (f'<path d="M 110 180 C 40 170 22 110 30 78 C 40 34 80 14 110 14 C 140 14 180 34 190 78 '
            f'C 198 110 180 170 110 180 Z" fill="{pink}" {outline(pink)}/>\n')
    body += f'<path d="M 100 178 L 120 178 L 114 194 L 106 194 Z" fill="{pink}" {outline(pink)}/>\n'
    body += '<path d="M 110 196 Q 100 206 112 214" stroke="#FFFFFF" stroke-width="4" fill="none"/>\n'
    return body + highlight(70, 62, 20, 34, 25)


def shield():
    grey = "#B0B7C3"
    body = f'<path d="{polygon(8, 104, turn=math.pi / 8)}" fill="{grey}" {outline(grey)}/>\n'
    body += f'<path d="{polygon(8, 70, turn=math.pi / 8)}" fill="#5A6270"/>\n'
    body += f'<circle cx="{C}" cy="{C}" r="32" fill="{grey}"/>\n'
    for i in range(8):
        a = 2 * math.pi * i / 8
        body += f'<circle cx="{C + 88 * math.cos(a):.1f}" cy="{C + 88 * math.sin(a):.1f}" r="6" fill="#FFFFFF"/>\n'
    return body + highlight(96, 92, 12, 6)


def pot():
    amber = "#F5A623"
    body = (f'<path d="M 78 20 L 142 20 L 142 46 C 196 64 204 112 190 150 C 176 190 146 204 110 204 '
            f'C 74 204 44 190 30 150 C 16 112 24 64 78 46 Z" fill="{amber}" {outline(amber)}/>\n')
    body += f'<rect x="68" y="12" width="84" height="20" rx="8" fill="{darker(amber, 0.75)}" {outline(amber)}/>\n'
    body += '<path d="M 40 120 Q 110 150 180 120" stroke="#FFFFFF" stroke-width="10" fill="none" stroke-linecap="round"/>\n'
    return body + '<rect x="52" y="76" width="10" height="50" rx="5" fill="#FFFFFF" fill-opacity="0.6"/>\n'


def gem():
    cyan = "#7FE3FF"
    body = (f'<path d="M 60 30 L 160 30 L 206 84 L 110 206 L 14 84 Z" fill="{cyan}" {outline(cyan)}/>\n')
    body += (f'<path d="M 14 84 L 206 84 M 60 30 L 84 84 L 110 206 L 136 84 L 160 30 M 84 84 L 110 30 L 136 84" '
             f'fill="none" stroke="{darker(cyan, 0.6)}" stroke-width="4" stroke-linejoin="round"/>\n')
    return body + '<path d="M 66 40 L 100 40 L 80 74 Z" fill="#FFFFFF" fill-opacity="0.75"/>\n'


TARGETS = [bullseye, can, star, barrel, balloon, shield, pot, gem]


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, draw in enumerate(TARGETS):
        with open(os.path.join(OUT, f"target{i}.svg"), "w") as f:
            f.write(svg(draw()))


if __name__ == "__main__":
    main()
