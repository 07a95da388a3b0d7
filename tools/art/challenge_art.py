#!/usr/bin/env python3
"""Writes the challenge HUD's and the result panel's pictures (assets/Sprites/UI/Challenge):
the win and loss dressings of the panel (centre picture, ribbon, decoration), the
rays behind them, the star burst, the goal button's target, the buttons' icons and
the health bar's segment.

Run from the repository root: python3 tools/art/challenge_art.py
The win and the loss differ in shape as well as colour: a cup and a broken bottle,
a ribbon with raised ends and one with drooping ends, confetti and falling shards.
"""
import math
import os

from artkit import svg, star, INK, ACCENT, DANGER

OUT = os.path.join("assets", "Sprites", "UI", "Challenge")

SUCCESS = "#3FCF6E"
GREEN = "#3FCF6E"
GREY = "#B0B7C3"
DARK_GREY = "#5A6270"
BLUE = "#3FA9F5"
PINK = "#FF5D8F"
WOOD = "#C98A4B"


def highlight(x, y, w, h):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{h / 2:.1f}" fill="#FFFFFF" opacity="0.55"/>\n'


# --- the result panel ------------------------------------------------------------------

def rays():
    # Sixteen soft wedges; the panel turns them slowly behind the centre picture.
    body = ""
    for i in range(16):
        a0 = math.radians(i * 22.5 - 5)
        a1 = math.radians(i * 22.5 + 5)
        r = 300
        body += (f'<path d="M 300 300 L {300 + r * math.cos(a0):.1f} {300 + r * math.sin(a0):.1f} '
                 f'L {300 + r * math.cos(a1):.1f} {300 + r * math.sin(a1):.1f} Z" fill="{ACCENT}" '
                 'opacity="0.34"/>\n')
    body += f'<circle cx="300" cy="300" r="120" fill="#FFE9A8" opacity="0.55"/>\n'
    return svg(600, 600, body)


def win_center():
    # A gold cup holding a green bottle: the level is won.
    body = (f'<path d="M 88 46 L 172 46 L 172 104 C 172 142 152 162 130 162 C 108 162 88 142 88 104 Z" '
            f'fill="{ACCENT}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<path d="M 88 62 C 52 62 54 116 90 118 M 172 62 C 208 62 206 116 170 118" fill="none" '
            f'stroke="{INK}" stroke-width="8"/>\n'
            f'<rect x="118" y="160" width="24" height="26" fill="{ACCENT}" stroke="{INK}" stroke-width="6"/>\n'
            f'<rect x="86" y="184" width="88" height="26" rx="8" fill="{WOOD}" stroke="{INK}" stroke-width="6"/>\n'
            f'<path d="{star(130, 100, 30, 13, 5)}" fill="#FFFFFF" stroke="{INK}" stroke-width="4" '
            'stroke-linejoin="round"/>\n'
            + highlight(98, 56, 14, 40))
    return svg(260, 220, body)


def lose_center():
    # A green bottle broken in two: the jagged base stands, the neck with its cork has
    # fallen over beside it.
    glass = f'fill="{GREEN}" fill-opacity="0.85" stroke="{INK}" stroke-width="6" stroke-linejoin="round"'
    base = ('M 70 206 L 70 120 L 88 104 L 100 122 L 116 98 L 132 120 L 148 100 L 162 118 L 174 104 '
            'L 190 120 L 190 206 Q 190 214 182 214 L 78 214 Q 70 214 70 206 Z')
    # The neck lies on its side: shoulder on the left, cork on the right.
    neck = ('M 150 196 L 166 172 L 178 180 L 188 168 L 196 178 L 206 172 L 214 184 L 214 186 '
            'L 238 186 L 238 206 L 214 206 L 150 206 Z')
    body = (f'<path d="{base}" {glass}/>\n'
            f'<rect x="78" y="196" width="104" height="10" rx="4" fill="#1F7A40"/>\n'
            '<path d="M 84 132 L 84 192" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.7"/>\n'
            '<path d="M 118 132 L 132 152 L 122 170 L 136 186" stroke="#FFFFFF" stroke-width="4" fill="none" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'<g transform="translate(0 -10)"><path d="M 192 204 L 192 184 L 232 184 L 232 204 Z" {glass}/>\n'
            f'<rect x="232" y="182" width="20" height="24" rx="5" fill="{WOOD}" stroke="{INK}" stroke-width="5"/>\n'
            f'<path d="M 192 184 L 180 176 L 186 190 L 176 196 L 192 204 Z" {glass}/></g>\n'
            f'<path d="M 36 210 L 48 196 L 54 212 Z M 22 200 L 30 192 L 34 204 Z" {glass}/>\n')
    return svg(260, 220, body)


def ribbon(fill, fold, droop):
    # The panel's title ribbon: ends raised for a win, drooping for a loss.
    dy = 26 if droop else -26
    body = (f'<path d="M 14 {70 + dy} L 90 {70 + dy} L 90 {150 + dy} L 14 {150 + dy} L 44 {110 + dy} Z" '
            f'fill="{fold}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<path d="M 786 {70 + dy} L 710 {70 + dy} L 710 {150 + dy} L 786 {150 + dy} L 756 {110 + dy} Z" '
            f'fill="{fold}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<path d="M 60 {40 + dy * 0.4:.0f} Q 400 {40 - dy:.0f} 740 {40 + dy * 0.4:.0f} L 740 '
            f'{150 + dy * 0.4:.0f} Q 400 {150 - dy:.0f} 60 {150 + dy * 0.4:.0f} Z" fill="{fill}" stroke="{INK}" '
            'stroke-width="6" stroke-linejoin="round"/>\n'
            + highlight(110, 56 - (10 if not droop else -6), 580, 14))
    return svg(800, 210, body)


def win_fly():
    # Confetti and little stars around the cup.
    bits = [(60, 80, ACCENT, 20), (150, 40, PINK, -30), (660, 60, BLUE, 35), (740, 120, SUCCESS, -10),
            (90, 260, BLUE, 40), (720, 280, PINK, 15), (40, 180, SUCCESS, -40), (770, 200, ACCENT, 60)]
    body = ""
    for x, y, c, a in bits:
        body += (f'<rect x="{x - 14}" y="{y - 7}" width="28" height="14" rx="4" fill="{c}" stroke="{INK}" '
                 f'stroke-width="3" transform="rotate({a} {x} {y})"/>\n')
    for x, y, r in [(220, 30, 22), (590, 30, 18), (30, 330, 16), (780, 340, 20)]:
        body += (f'<path d="{star(x, y, r, r * 0.45, 5)}" fill="{ACCENT}" stroke="{INK}" stroke-width="3" '
                 'stroke-linejoin="round"/>\n')
    return svg(810, 370, body)


def lose_fly():
    # Grey shards falling either side.
    body = ""
    for x, y, a in [(70, 90, 10), (130, 220, -30), (60, 320, 45), (740, 80, -20), (690, 210, 30),
                    (760, 320, -50)]:
        body += (f'<path d="M {x} {y - 20} L {x + 16} {y + 12} L {x - 12} {y + 18} Z" fill="{GREY}" '
                 f'fill-opacity="0.9" stroke="{INK}" stroke-width="3" stroke-linejoin="round" '
                 f'transform="rotate({a} {x} {y})"/>\n')
    return svg(810, 370, body)


def star_burst():
    body = (f'<path d="M 64 4 Q 72 56 124 64 Q 72 72 64 124 Q 56 72 4 64 Q 56 56 64 4 Z" fill="#FFFFFF" '
            f'stroke="{ACCENT}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'<circle cx="64" cy="64" r="10" fill="{ACCENT}"/>\n')
    return svg(128, 128, body)


# --- icons -----------------------------------------------------------------------------

def icon_next():
    body = (f'<path d="M 20 44 L 64 44 L 64 18 L 112 64 L 64 110 L 64 84 L 20 84 Z" fill="#FFFFFF" '
            f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n')
    return svg(128, 128, body)


def icon_replay():
    # Three quarters of a circle, the arrow head at its open end, pointing on round.
    cx, cy, r = 64, 66, 38
    a0, a1 = math.radians(-60), math.radians(210)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = f"M {x0:.1f} {y0:.1f} A {r} {r} 0 1 1 {x1:.1f} {y1:.1f}"
    # The head sits on the start of the arc and points against the drawing direction.
    tx, ty = math.cos(a0 - math.pi / 2), math.sin(a0 - math.pi / 2)
    nx, ny = math.cos(a0), math.sin(a0)
    tip = (x0 + tx * 24, y0 + ty * 24)
    left = (x0 + nx * 20, y0 + ny * 20)
    right = (x0 - nx * 20, y0 - ny * 20)
    head = (f"M {tip[0]:.1f} {tip[1]:.1f} L {left[0]:.1f} {left[1]:.1f} L {right[0]:.1f} {right[1]:.1f} Z")
    body = (f'<path d="{arc}" fill="none" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>\n'
            f'<path d="{arc}" fill="none" stroke="#FFFFFF" stroke-width="13" stroke-linecap="round"/>\n'
            f'<path d="{head}" fill="#FFFFFF" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n')
    return svg(128, 128, body)


def icon_video():
    # A screen with a play mark: skipping is paid with a video.
    body = (f'<rect x="10" y="24" width="108" height="80" rx="14" fill="#FFFFFF" stroke="{INK}" '
            'stroke-width="6"/>\n'
            f'<path d="M 52 44 L 84 64 L 52 84 Z" fill="{DANGER}" stroke="{INK}" stroke-width="5" '
            'stroke-linejoin="round"/>\n')
    return svg(128, 128, body)


def icon_target():
    # The goal button: a target with a dart.
    body = (f'<circle cx="64" cy="64" r="52" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>\n'
            f'<circle cx="64" cy="64" r="34" fill="{DANGER}" stroke="{INK}" stroke-width="5"/>\n'
            f'<circle cx="64" cy="64" r="15" fill="#FFFFFF" stroke="{INK}" stroke-width="5"/>\n'
            f'<path d="M 66 62 L 112 16" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
            f'<path d="M 100 14 L 116 12 L 114 28" fill="{ACCENT}" stroke="{INK}" stroke-width="4" '
            'stroke-linejoin="round"/>\n')
    return svg(128, 128, body)


def heath_segment():
    # One hit of the fort bottle's health bar.
    body = (f'<rect x="3" y="3" width="42" height="58" rx="10" fill="{DANGER}" stroke="{INK}" stroke-width="6"/>\n'
            + highlight(11, 10, 10, 30))
    return svg(48, 64, body)


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "rays": rays(), "win_center": win_center(), "lose_center": lose_center(),
        "win_ribbon": ribbon(ACCENT, "#C99A12", False), "lose_ribbon": ribbon(GREY, DARK_GREY, True),
        "win_fly": win_fly(), "lose_fly": lose_fly(), "star": star_burst(),
        "icon_next": icon_next(), "icon_replay": icon_replay(), "icon_video": icon_video(),
        "icon_target": icon_target(), "heath_segment": heath_segment(),
    }
    for name, text in pictures.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
