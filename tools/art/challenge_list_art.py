#!/usr/bin/env python3
"""Writes the challenge list's pictures (assets/Sprites/ChallengeList): a tile per mode,
open and passed, the lock and the passed tick of a level, the chapter ribbons, the
chapter badge with the rays behind its entrance, and the page dots.

Run from the repository root: python3 tools/art/challenge_list_art.py
"""
import math
import os

from artkit import svg, star, INK, ACCENT

OUT = os.path.join("assets", "Sprites", "ChallengeList")

WHITE = "#FFFFFF"
SUCCESS = "#3FCF6E"

# Mode digit -> (tile colour, darker base). Told apart by their white marks as well.
MODES = {
    1: ("#FF5D8F", "#C23A67"),  # ChoseHit: the named bottles
    2: ("#3FCF6E", "#249A4C"),  # Accurate: thrown green glass
    3: ("#FF7A1A", "#C25208"),  # Continue: every hit a combo
    4: ("#3FA9F5", "#1F77B8"),  # Chaos: two wheels, few bullets
    5: ("#8A93A3", "#5A6270"),  # Fort: the fort jar against the clock
}

# One ribbon colour per chapter; the word on it is a localised text.
CHAPTERS = ["#FF5D8F", "#3FA9F5", "#3FCF6E", "#F5A623", "#9B6BFF", "#FF7A1A", "#2EC4B6", "#E84855"]

MARK = f'fill="none" stroke="{WHITE}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"'


def bottle_path(cx, cy, h):
    w = h * 0.42
    return (f'M {cx - w * 0.2:.1f} {cy - h * 0.5:.1f} L {cx + w * 0.2:.1f} {cy - h * 0.5:.1f} '
            f'L {cx + w * 0.2:.1f} {cy - h * 0.18:.1f} C {cx + w * 0.5:.1f} {cy - h * 0.1:.1f} '
            f'{cx + w * 0.5:.1f} {cy:.1f} {cx + w * 0.5:.1f} {cy + h * 0.08:.1f} L {cx + w * 0.5:.1f} {cy + h * 0.5:.1f} '
            f'L {cx - w * 0.5:.1f} {cy + h * 0.5:.1f} L {cx - w * 0.5:.1f} {cy + h * 0.08:.1f} '
            f'C {cx - w * 0.5:.1f} {cy:.1f} {cx - w * 0.5:.1f} {cy - h * 0.1:.1f} {cx - w * 0.2:.1f} {cy - h * 0.18:.1f} Z')


def mode_mark(mode):
    if mode == 1:  # a bottle under the cross hairs
        return (f'<path d="{bottle_path(120, 124, 110)}" fill="{WHITE}" opacity="0.9"/>\n'
                f'<circle cx="120" cy="124" r="62" {MARK}/>\n'
                f'<path d="M 120 44 L 120 78 M 120 170 L 120 204 M 40 124 L 74 124 M 166 124 L 200 124" {MARK}/>\n')
    if mode == 2:  # a bottle thrown along its arc
        return (f'<path d="M 44 176 C 70 70 150 50 196 92" {MARK} stroke-dasharray="4 26"/>\n'
                f'<g transform="rotate(24 150 120)"><path d="{bottle_path(150, 120, 104)}" fill="{WHITE}"/></g>\n')
    if mode == 3:  # three links, unbroken
        links = "".join(f'<rect x="{30 + i * 56}" y="98" width="76" height="48" rx="24" {MARK}/>\n' for i in range(3))
        return links + f'<path d="{star(120, 62, 24, 10, 5)}" fill="{WHITE}"/>\n'
    if mode == 4:  # two wheels and the bullets left
        bullets = "".join(f'<rect x="{150 + i * 22}" y="150" width="14" height="44" rx="7" fill="{WHITE}"/>\n'
                          for i in range(3))
        return (f'<circle cx="102" cy="110" r="66" {MARK}/>\n<circle cx="102" cy="110" r="30" {MARK}/>\n'
                f'<circle cx="102" cy="110" r="8" fill="{WHITE}"/>\n' + bullets)
    # the fort jar with its rivets, and the clock
    rivets = "".join(f'<circle cx="{78 + i * 28}" cy="150" r="6" fill="{MODES[5][1]}"/>\n' for i in range(4))
    return (f'<path d="M 70 82 L 150 82 L 158 100 C 182 118 182 186 160 200 L 60 200 C 38 186 38 118 62 100 Z" '
            f'fill="{WHITE}"/>\n' + rivets +
            f'<circle cx="176" cy="70" r="34" fill="{MODES[5][0]}" stroke="{WHITE}" stroke-width="10"/>\n'
            f'<path d="M 176 52 L 176 70 L 190 80" fill="none" stroke="{WHITE}" stroke-width="8" stroke-linecap="round"/>\n')


def tile(mode, passed):
    fill, base = MODES[mode]
    rim = ACCENT if passed else INK
    body = (f'<rect x="3" y="3" width="234" height="234" rx="30" fill="{rim}"/>\n'
            f'<rect x="11" y="11" width="218" height="218" rx="24" fill="{base}"/>\n'
            f'<rect x="11" y="11" width="218" height="204" rx="24" fill="{fill}"/>\n'
            f'<rect x="30" y="22" width="120" height="12" rx="6" fill="{WHITE}" opacity="0.45"/>\n'
            # The mark keeps to the upper part: the level's number sits below it.
            + '<g transform="translate(120 90) scale(0.72) translate(-120 -124)">' + mode_mark(mode) + '</g>\n')
    if passed:
        body += (f'<rect x="3" y="3" width="234" height="234" rx="30" fill="none" stroke="{INK}" stroke-width="3"/>\n'
                 f'<path d="{star(42, 42, 26, 11, 5)}" fill="{ACCENT}" stroke="{INK}" stroke-width="4" '
                 'stroke-linejoin="round"/>\n')
    return svg(240, 240, body)


def lock():
    return svg(120, 140, f'<path d="M 32 62 L 32 44 C 32 10 88 10 88 44 L 88 62" fill="none" stroke="{INK}" '
                         'stroke-width="26" stroke-linecap="round"/>\n'
                         f'<path d="M 32 62 L 32 44 C 32 10 88 10 88 44 L 88 62" fill="none" stroke="#C9CCD6" '
                         'stroke-width="14" stroke-linecap="round"/>\n'
                         f'<rect x="8" y="56" width="104" height="78" rx="18" fill="{INK}"/>\n'
                         f'<rect x="14" y="62" width="92" height="66" rx="14" fill="{ACCENT}"/>\n'
                         f'<rect x="14" y="62" width="92" height="14" rx="7" fill="{WHITE}" opacity="0.5"/>\n'
                         f'<circle cx="60" cy="92" r="10" fill="{INK}"/><rect x="55" y="96" width="10" height="20" '
                         f'rx="5" fill="{INK}"/>\n')


def tick():
    return svg(96, 96, f'<circle cx="48" cy="48" r="45" fill="{INK}"/>\n<circle cx="48" cy="48" r="39" fill="{SUCCESS}"/>\n'
                       f'<path d="M 27 50 L 42 65 L 70 33" fill="none" stroke="{WHITE}" stroke-width="11" '
                       'stroke-linecap="round" stroke-linejoin="round"/>\n')


def ribbon(colour):
    # Tails behind, the band in front, a darker fold under it.
    w, h = 760, 180
    shade = 'fill="#000000" fill-opacity="0.2"'
    body = (f'<path d="M 20 70 L 110 70 L 110 160 L 20 160 L 52 115 Z" fill="{colour}" stroke="{INK}" '
            'stroke-width="6" stroke-linejoin="round"/>\n'
            f'<path d="M 740 70 L 650 70 L 650 160 L 740 160 L 708 115 Z" fill="{colour}" stroke="{INK}" '
            'stroke-width="6" stroke-linejoin="round"/>\n'
            f'<path d="M 110 160 L 150 140 L 150 160 Z M 650 160 L 610 140 L 610 160 Z" {shade}/>\n'
            f'<rect x="80" y="26" width="600" height="124" rx="24" fill="{INK}"/>\n'
            f'<rect x="86" y="32" width="588" height="112" rx="20" fill="{colour}"/>\n'
            f'<rect x="86" y="118" width="588" height="26" rx="13" {shade}/>\n'
            f'<rect x="110" y="42" width="260" height="12" rx="6" fill="{WHITE}" opacity="0.5"/>\n')
    return svg(w, h, body)


def badge():
    tails = (f'<path d="M 70 130 L 40 214 L 74 200 L 92 230 L 114 150 Z" fill="#E84855" stroke="{INK}" '
             'stroke-width="6" stroke-linejoin="round"/>\n'
             f'<path d="M 150 130 L 180 214 L 146 200 L 128 230 L 106 150 Z" fill="#E84855" stroke="{INK}" '
             'stroke-width="6" stroke-linejoin="round"/>\n')
    return svg(220, 240, tails +
               f'<circle cx="110" cy="100" r="86" fill="{INK}"/>\n<circle cx="110" cy="100" r="79" fill="#C99A12"/>\n'
               f'<circle cx="110" cy="96" r="74" fill="{ACCENT}"/>\n'
               f'<circle cx="110" cy="96" r="58" fill="none" stroke="#FFF3B0" stroke-width="6"/>\n'
               f'<path d="{star(110, 98, 44, 19, 5)}" fill="{WHITE}" stroke="#C99A12" stroke-width="4" '
               'stroke-linejoin="round"/>\n'
               f'<path d="M 56 60 C 70 40 92 30 114 30" fill="none" stroke="{WHITE}" stroke-width="8" '
               'stroke-linecap="round" opacity="0.7"/>\n')


def rays():
    parts = []
    for i in range(12):
        a0, a1 = math.radians(i * 30 - 6), math.radians(i * 30 + 6)
        parts.append(f'<path d="M 300 300 L {300 + 300 * math.cos(a0):.1f} {300 + 300 * math.sin(a0):.1f} '
                     f'L {300 + 300 * math.cos(a1):.1f} {300 + 300 * math.sin(a1):.1f} Z" fill="#FFE9A8" opacity="0.55"/>\n')
    return svg(600, 600, "".join(parts))


def dot(on):
    if on:
        return svg(48, 48, f'<circle cx="24" cy="24" r="21" fill="{INK}"/><circle cx="24" cy="24" r="16" fill="{ACCENT}"/>\n')
    return svg(48, 48, f'<circle cx="24" cy="24" r="15" fill="{INK}" opacity="0.35"/>\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {"lock": lock(), "tick": tick(), "badge": badge(), "rays": rays(), "dot_on": dot(True),
             "dot_off": dot(False)}
    for mode in MODES:
        files[f"mode_{mode}"] = tile(mode, False)
        files[f"mode_{mode}_passed"] = tile(mode, True)
    for i, colour in enumerate(CHAPTERS, start=1):
        files[f"chapter_{i}"] = ribbon(colour)
    for name, text in files.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
