#!/usr/bin/env python3
"""Writes the special levels' screen pictures: the throw level's miss marks
(assets/Sprites/Happy) and the timer bars, fire buttons, badges and icons of
the special screens (assets/Sprites/BonusScreens).

Run from the repository root: python3 tools/art/bonus_screens_art.py
Bars and badges are white or light so the layout tints them per level kind.
"""
import math
import os

from artkit import svg, star, INK, ACCENT, DANGER

HAPPY = os.path.join("assets", "Sprites", "Happy")
SCREENS = os.path.join("assets", "Sprites", "BonusScreens")



BOTTLE = ("M 40 14 L 56 14 L 56 36 C 56 44 68 48 68 60 L 68 84 Q 68 88 64 88 L 32 88 Q 28 88 28 84 "
          "L 28 60 C 28 48 40 44 40 36 Z")


def miss_empty():
    # A slot still open: a pale disc with the outline of a bottle.
    body = (f'<circle cx="48" cy="48" r="42" fill="#FFFFFF" fill-opacity="0.9" stroke="{INK}" stroke-width="6"/>\n'
            f'<path d="{BOTTLE}" transform="translate(0 -3)" fill="#C9CCD6" stroke="#8A90A6" stroke-width="4" '
            'stroke-linejoin="round"/>\n')
    return svg(96, 96, body)


def miss_taken():
    # A bottle that got away: a red disc with a white cross, readable without colour.
    body = (f'<circle cx="48" cy="48" r="42" fill="{DANGER}" stroke="#7A1010" stroke-width="6"/>\n'
            '<ellipse cx="34" cy="26" rx="14" ry="7" fill="#FFFFFF" opacity="0.35"/>\n'
            '<path d="M 30 30 L 66 66 M 66 30 L 30 66" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round"/>\n')
    return svg(96, 96, body)


def bar_frame():
    # The track of a timer or life bar (sliced: the round ends keep their size).
    body = (f'<rect x="0" y="0" width="120" height="56" rx="28" fill="{INK}"/>\n'
            '<rect x="6" y="6" width="108" height="44" rx="22" fill="#3B2C5A"/>\n')
    return svg(120, 56, body)


def bar_fill():
    # The filling, white with one highlight stripe; the layout gives it its colour.
    body = ('<rect x="0" y="0" width="400" height="44" rx="22" fill="#FFFFFF"/>\n'
            '<rect x="14" y="7" width="372" height="9" rx="4.5" fill="#FFFFFF" opacity="0.55"/>\n'
            '<rect x="0" y="30" width="400" height="14" rx="7" fill="#000000" opacity="0.12"/>\n')
    return svg(400, 44, body)


def clock():
    body = (f'<circle cx="48" cy="52" r="38" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>\n'
            f'<rect x="40" y="4" width="16" height="12" rx="4" fill="{INK}"/>\n'
            f'<path d="M 48 52 L 48 28 M 48 52 L 64 62" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>\n'
            '<ellipse cx="34" cy="34" rx="10" ry="6" fill="#C9CCD6" opacity="0.7"/>\n')
    return svg(96, 96, body)


def fire_button(side):
    # A round trigger pad: a crosshair and a chevron pointing to its gun's side.
    colour = "#3FA9F5" if side == "left" else "#FF5D8F"
    dark = "#1A4F7A" if side == "left" else "#7A2040"
    chevron = ("M 74 84 L 44 120 L 74 156" if side == "left" else "M 166 84 L 196 120 L 166 156")
    body = (f'<circle cx="120" cy="120" r="112" fill="{dark}"/>\n'
            f'<circle cx="120" cy="114" r="104" fill="{colour}" stroke="{dark}" stroke-width="6"/>\n'
            '<ellipse cx="86" cy="62" rx="40" ry="18" fill="#FFFFFF" opacity="0.35"/>\n'
            '<circle cx="120" cy="114" r="40" fill="none" stroke="#FFFFFF" stroke-width="12"/>\n'
            '<path d="M 120 56 L 120 84 M 120 144 L 120 172 M 62 114 L 90 114 M 150 114 L 178 114" '
            'stroke="#FFFFFF" stroke-width="12" stroke-linecap="round"/>\n'
            '<circle cx="120" cy="114" r="10" fill="#FFFFFF"/>\n'
            f'<path d="{chevron}" transform="translate(0 -6)" fill="none" stroke="{ACCENT}" stroke-width="14" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return svg(240, 240, body)


def burst():
    # The hit pop-up's badge: a light star burst, tinted by the layout.
    body = (f'<path d="{star(80, 80, 76, 56, 14)}" fill="#FFFFFF" stroke="{INK}" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            '<circle cx="80" cy="80" r="44" fill="#FFF6D0"/>\n'
            '<ellipse cx="62" cy="56" rx="16" ry="8" fill="#FFFFFF" opacity="0.9"/>\n')
    return svg(160, 160, body)


def ribbon():
    # The intro's title ribbon (sliced across its middle).
    body = (f'<path d="M 0 30 L 40 30 L 40 110 L 0 110 L 18 70 Z" fill="#C23A66" stroke="{INK}" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            f'<path d="M 240 30 L 200 30 L 200 110 L 240 110 L 222 70 Z" fill="#C23A66" stroke="{INK}" '
            'stroke-width="6" stroke-linejoin="round"/>\n'
            f'<rect x="26" y="10" width="188" height="100" rx="24" fill="#FF5D8F" stroke="{INK}" stroke-width="6"/>\n'
            '<rect x="44" y="22" width="152" height="14" rx="7" fill="#FFFFFF" opacity="0.4"/>\n')
    return svg(240, 120, body)


def heart():
    body = ('<path d="M 48 86 C 20 66 6 50 6 32 C 6 18 18 8 30 8 C 38 8 44 12 48 20 C 52 12 58 8 66 8 '
            'C 78 8 90 18 90 32 C 90 50 76 66 48 86 Z" fill="#FF3B3B" stroke="#7A1010" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            '<ellipse cx="28" cy="28" rx="10" ry="6" fill="#FFFFFF" opacity="0.6"/>\n')
    return svg(96, 96, body)


def bottle_icon():
    body = (f'<path d="{BOTTLE}" fill="#3FCF6E" fill-opacity="0.85" stroke="#1E6B38" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            '<path d="M 34 60 C 35 52 39 48 42 47 L 42 80 L 34 80 Z" fill="#FFFFFF" opacity="0.7"/>\n')
    return svg(96, 96, body)


def star_icon():
    body = (f'<path d="{star(48, 50, 42, 18, 5)}" fill="{ACCENT}" stroke="#8A5A00" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            '<ellipse cx="38" cy="38" rx="8" ry="5" fill="#FFFFFF" opacity="0.7"/>\n')
    return svg(96, 96, body)


def shots_icon():
    # Shots left: a brass round standing up.
    body = ('<path d="M 34 30 Q 34 8 48 6 Q 62 8 62 30 L 62 84 Q 62 90 56 90 L 40 90 Q 34 90 34 84 Z" '
            'fill="#F5A623" stroke="#7A4A25" stroke-width="6" stroke-linejoin="round"/>\n'
            '<rect x="30" y="62" width="36" height="10" rx="3" fill="#7A4A25"/>\n'
            '<path d="M 41 22 Q 42 14 46 12 L 45 56 L 41 56 Z" fill="#FFFFFF" opacity="0.7"/>\n')
    return svg(96, 96, body)


def target_icon():
    body = ('<circle cx="48" cy="48" r="42" fill="#FFFFFF" stroke="#7A1010" stroke-width="6"/>\n'
            '<circle cx="48" cy="48" r="30" fill="#FF3B3B"/>\n'
            '<circle cx="48" cy="48" r="18" fill="#FFFFFF"/>\n'
            '<circle cx="48" cy="48" r="8" fill="#FF3B3B"/>\n')
    return svg(96, 96, body)


def main():
    os.makedirs(HAPPY, exist_ok=True)
    os.makedirs(SCREENS, exist_ok=True)
    for name, text in (("fun_icon_miss01", miss_empty()), ("fun_icon_miss02", miss_taken())):
        with open(os.path.join(HAPPY, name + ".svg"), "w") as f:
            f.write(text)
    for name, text in (("bar_frame", bar_frame()), ("bar_fill", bar_fill()), ("clock", clock()),
                       ("fire_left", fire_button("left")), ("fire_right", fire_button("right")),
                       ("burst", burst()), ("ribbon", ribbon()), ("heart", heart()),
                       ("bottle", bottle_icon()), ("star", star_icon()), ("shots", shots_icon()),
                       ("target", target_icon())):
        with open(os.path.join(SCREENS, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
