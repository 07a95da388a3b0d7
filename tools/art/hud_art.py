#!/usr/bin/env python3
"""Writes the level HUD's pictures (assets/Sprites/UI/Hud): buttons, prop icons,
combo badges, panels, pop-up frames, toggles, the bullet icon, the gift box and
the particles of the crazy and freeze props.

Run from the repository root: python3 tools/art/hud_art.py
Buttons and panels are white with the dark outline, so an Image colour tints the
face and the outline stays dark. Icons carry their own colours, and every on/off
pair differs in shape (a cross or a slash), never in colour alone.
"""
import math
import os

from artkit import svg, star, highlight, INK, ACCENT, DANGER, SUCCESS, BLUE, PINK

OUT = os.path.join("assets", "Sprites", "UI", "Hud")

ORANGE = "#FF7A1A"
DUSK = "#3B2C5A"


# --- buttons and panels (white, tinted by the Image colour) -------------------------

def button_wide():
    # Sliced with 32 px borders: the outline and the rounded corners keep their size.
    body = (f'<rect x="3" y="3" width="90" height="90" rx="24" fill="{INK}"/>\n'
            '<rect x="9" y="9" width="78" height="72" rx="18" fill="#FFFFFF"/>\n'
            '<rect x="9" y="66" width="78" height="15" rx="7" fill="#000000" opacity="0.12"/>\n'
            + highlight(18, 14, 60, 10))
    return svg(96, 96, body)


def button_round():
    body = (f'<circle cx="90" cy="90" r="86" fill="{INK}"/>\n'
            '<circle cx="90" cy="88" r="78" fill="#FFFFFF"/>\n'
            '<path d="M 18 104 A 78 78 0 0 0 162 104 A 80 70 0 0 1 18 104 Z" fill="#000000" opacity="0.12"/>\n'
            '<ellipse cx="66" cy="42" rx="30" ry="12" fill="#FFFFFF" opacity="0.6" '
            'transform="rotate(-25 66 42)"/>\n')
    return svg(180, 180, body)


def panel():
    # Pop-up frame: sliced, 40 px borders.
    body = (f'<rect x="0" y="0" width="120" height="120" rx="30" fill="{INK}"/>\n'
            '<rect x="6" y="6" width="108" height="108" rx="24" fill="#FFFFFF"/>\n'
            '<rect x="18" y="14" width="84" height="8" rx="4" fill="#E6E8F0"/>\n')
    return svg(120, 120, body)


def bar():
    # Dark translucent strip behind the corner counters; sliced, 30 px borders.
    body = f'<rect x="0" y="0" width="90" height="90" rx="28" fill="{INK}" fill-opacity="0.72"/>\n'
    return svg(90, 90, body)


def toast():
    # A pill with a light rim; sliced, 44 px borders.
    body = (f'<rect x="0" y="0" width="100" height="100" rx="48" fill="{INK}"/>\n'
            '<rect x="6" y="6" width="88" height="88" rx="42" fill="#2B3160"/>\n'
            f'<rect x="20" y="12" width="60" height="8" rx="4" fill="#FFFFFF" opacity="0.25"/>\n')
    return svg(100, 100, body)


def ribbon():
    # Title ribbon over a pop-up; the folded ends say "title" without colour.
    body = (f'<path d="M 10 40 L 70 40 L 70 130 L 10 130 L 36 85 Z" fill="#C99A12" stroke="{INK}" '
            'stroke-width="6" stroke-linejoin="round"/>\n'
            f'<path d="M 630 40 L 570 40 L 570 130 L 630 130 L 604 85 Z" fill="#C99A12" stroke="{INK}" '
            'stroke-width="6" stroke-linejoin="round"/>\n'
            f'<rect x="50" y="14" width="540" height="104" rx="20" fill="{ACCENT}" stroke="{INK}" '
            'stroke-width="6"/>\n'
            + highlight(72, 24, 496, 14))
    return svg(640, 140, body)


def card():
    # The level-transition card: a ticket with notches.
    notch = 28
    body = (f'<path d="M 30 6 L 690 6 Q 714 6 714 30 L 714 {230 - notch} A {notch} {notch} 0 0 0 714 {230 + notch} '
            f'L 714 434 Q 714 458 690 458 L 30 458 Q 6 458 6 434 L 6 {230 + notch} '
            f'A {notch} {notch} 0 0 0 6 {230 - notch} L 6 30 Q 6 6 30 6 Z" fill="#FFFFFF" stroke="{INK}" '
            'stroke-width="6"/>\n'
            f'<path d="M 30 6 L 690 6 Q 714 6 714 30 L 714 96 L 6 96 L 6 30 Q 6 6 30 6 Z" fill="{ACCENT}" '
            f'stroke="{INK}" stroke-width="6"/>\n'
            + highlight(40, 18, 640, 14))
    return svg(720, 464, body)


def gameover_panel():
    # Game-over frame: a red crown band and a cracked-glass mark in the corner.
    body = (f'<rect x="6" y="6" width="788" height="908" rx="36" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>\n'
            f'<path d="M 42 6 L 758 6 Q 794 6 794 42 L 794 200 L 6 200 L 6 42 Q 6 6 42 6 Z" fill="{DANGER}" '
            f'stroke="{INK}" stroke-width="6"/>\n'
            '<path d="M 700 40 L 730 86 L 712 120 L 748 164" fill="none" stroke="#FFFFFF" stroke-width="6" '
            'stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>\n'
            '<path d="M 730 86 L 764 96" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" '
            'opacity="0.8"/>\n'
            + highlight(40, 20, 600, 16))
    return svg(800, 920, body)


def slider_back():
    body = (f'<rect x="0" y="0" width="64" height="40" rx="20" fill="{INK}"/>\n'
            '<rect x="6" y="6" width="52" height="28" rx="14" fill="#2B3160"/>\n')
    return svg(64, 40, body)


def slider_fill():
    body = (f'<rect x="0" y="0" width="64" height="28" rx="14" fill="{ACCENT}"/>\n'
            '<rect x="8" y="4" width="48" height="6" rx="3" fill="#FFFFFF" opacity="0.6"/>\n')
    return svg(64, 28, body)


def backdrop_glow():
    # The burst behind the intro's title and the first-hit marker.
    body = (f'<path d="{star(200, 200, 196, 120, 16)}" fill="{ACCENT}" opacity="0.9"/>\n'
            f'<path d="{star(200, 200, 150, 96, 16, 0.1)}" fill="#FFE9A8"/>\n'
            '<circle cx="200" cy="200" r="92" fill="#FFF6D0"/>\n')
    return svg(400, 400, body)


# --- icons (own colours, drawn to sit on a round button) ----------------------------

def icon_bomb():
    body = (f'<path d="M 84 30 Q 96 12 112 16" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
            f'<path d="{star(114, 16, 15, 6, 6)}" fill="{ACCENT}" stroke="{ORANGE}" stroke-width="3" '
            'stroke-linejoin="round"/>\n'
            f'<rect x="66" y="26" width="28" height="20" rx="5" fill="#5A6270" stroke="{INK}" stroke-width="6" '
            'transform="rotate(35 80 36)"/>\n'
            f'<circle cx="62" cy="74" r="44" fill="#2B2B2B" stroke="{INK}" stroke-width="6"/>\n'
            '<ellipse cx="46" cy="58" rx="14" ry="8" fill="#FFFFFF" opacity="0.7" transform="rotate(-35 46 58)"/>\n')
    return svg(128, 128, body)


def icon_laser():
    # A crosshair with a beam through it: a ring with ticks, not a blob.
    body = (f'<path d="M 64 4 L 64 124" stroke="{DANGER}" stroke-width="8" stroke-linecap="round" opacity="0.5"/>\n'
            f'<circle cx="64" cy="64" r="40" fill="none" stroke="{INK}" stroke-width="16"/>\n'
            f'<circle cx="64" cy="64" r="40" fill="none" stroke="{DANGER}" stroke-width="8"/>\n'
            f'<path d="M 64 10 L 64 36 M 64 92 L 64 118 M 10 64 L 36 64 M 92 64 L 118 64" stroke="{INK}" '
            'stroke-width="14" stroke-linecap="round"/>\n'
            f'<path d="M 64 12 L 64 34 M 64 94 L 64 116 M 12 64 L 34 64 M 94 64 L 116 64" stroke="{DANGER}" '
            'stroke-width="6" stroke-linecap="round"/>\n'
            f'<circle cx="64" cy="64" r="10" fill="{DANGER}" stroke="{INK}" stroke-width="5"/>\n')
    return svg(128, 128, body)


def bullet_shape(x, y, s=1.0):
    # A standing cartridge, 36 x 96 at s = 1, top left at (x, y).
    def p(px, py):
        return f"{x + px * s:.1f} {y + py * s:.1f}"
    return (f'<path d="M {p(4, 40)} C {p(4, 14)} {p(18, 0)} {p(18, 0)} C {p(18, 0)} {p(32, 14)} {p(32, 40)} Z" '
            f'fill="#E07A3A" stroke="{INK}" stroke-width="{5 * s:.1f}" stroke-linejoin="round"/>\n'
            f'<rect x="{x + 2 * s:.1f}" y="{y + 40 * s:.1f}" width="{32 * s:.1f}" height="{54 * s:.1f}" '
            f'rx="{4 * s:.1f}" fill="#F5A623" stroke="{INK}" stroke-width="{5 * s:.1f}"/>\n'
            f'<rect x="{x + 9 * s:.1f}" y="{y + 46 * s:.1f}" width="{6 * s:.1f}" height="{40 * s:.1f}" '
            f'rx="{3 * s:.1f}" fill="#FFFFFF" opacity="0.7"/>\n')


def icon_bullet():
    return svg(48, 104, bullet_shape(6, 4, 1.0))


def infinity_path(cx, cy, w, h):
    return (f"M {cx} {cy} C {cx - w * 0.25} {cy - h} {cx - w * 0.5} {cy - h} {cx - w * 0.5} {cy} "
            f"C {cx - w * 0.5} {cy + h} {cx - w * 0.25} {cy + h} {cx} {cy} "
            f"C {cx + w * 0.25} {cy - h} {cx + w * 0.5} {cy - h} {cx + w * 0.5} {cy} "
            f"C {cx + w * 0.5} {cy + h} {cx + w * 0.25} {cy + h} {cx} {cy} Z")


def icon_infinite():
    body = (bullet_shape(22, 6, 0.8) + bullet_shape(48, 2, 0.8) + bullet_shape(74, 6, 0.8)
            + f'<path d="{infinity_path(64, 100, 100, 20)}" fill="none" stroke="{INK}" stroke-width="18" '
              'stroke-linejoin="round"/>\n'
            + f'<path d="{infinity_path(64, 100, 100, 20)}" fill="none" stroke="{ACCENT}" stroke-width="8" '
              'stroke-linejoin="round"/>\n')
    return svg(128, 128, body)


def icon_gift():
    body = (f'<rect x="18" y="58" width="92" height="62" rx="8" fill="{PINK}" stroke="{INK}" stroke-width="6"/>\n'
            f'<rect x="10" y="40" width="108" height="26" rx="8" fill="{PINK}" stroke="{INK}" stroke-width="6"/>\n'
            f'<rect x="54" y="40" width="20" height="80" fill="{ACCENT}" stroke="{INK}" stroke-width="6"/>\n'
            f'<path d="M 64 40 C 40 12 20 28 34 40 Z M 64 40 C 88 12 108 28 94 40 Z" fill="{ACCENT}" '
            f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
            + highlight(26, 70, 22, 8))
    return svg(128, 128, body)


def gift_box():
    # The gift pop-up's big present, lid lifted a little, sparkles around.
    body = (f'<path d="{star(30, 40, 18, 7, 4)}" fill="{ACCENT}"/>\n'
            f'<path d="{star(226, 64, 14, 5, 4)}" fill="{ACCENT}"/>\n'
            f'<path d="{star(214, 200, 10, 4, 4)}" fill="#FFFFFF"/>\n'
            f'<rect x="44" y="120" width="168" height="116" rx="12" fill="{PINK}" stroke="{INK}" stroke-width="6"/>\n'
            '<rect x="44" y="200" width="168" height="36" rx="12" fill="#000000" opacity="0.12"/>\n'
            f'<rect x="112" y="120" width="32" height="116" fill="{ACCENT}" stroke="{INK}" stroke-width="6"/>\n'
            f'<g transform="rotate(-8 128 100)">'
            f'<rect x="30" y="82" width="196" height="44" rx="12" fill="{PINK}" stroke="{INK}" stroke-width="6"/>\n'
            f'<rect x="112" y="82" width="32" height="44" fill="{ACCENT}" stroke="{INK}" stroke-width="6"/>\n'
            f'<path d="M 128 82 C 84 30 52 60 78 82 Z M 128 82 C 172 30 204 60 178 82 Z" fill="{ACCENT}" '
            f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
            + highlight(44, 92, 50, 10) + '</g>\n'
            + highlight(56, 132, 40, 10))
    return svg(256, 256, body)


def icon_gear():
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append(f'<rect x="54" y="6" width="20" height="28" rx="5" fill="#FFFFFF" stroke="{INK}" '
                     f'stroke-width="6" transform="rotate({math.degrees(a):.0f} 64 64)"/>\n')
    body = ("".join(teeth)
            + f'<circle cx="64" cy="64" r="40" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>\n'
            + '<circle cx="64" cy="64" r="36" fill="#FFFFFF"/>\n'
            + f'<circle cx="64" cy="64" r="16" fill="{DUSK}" stroke="{INK}" stroke-width="6"/>\n')
    return svg(128, 128, body)


def icon_close():
    body = (f'<path d="M 30 30 L 98 98 M 98 30 L 30 98" stroke="{INK}" stroke-width="30" stroke-linecap="round"/>\n'
            '<path d="M 30 30 L 98 98 M 98 30 L 30 98" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"/>\n')
    return svg(128, 128, body)


def icon_home():
    body = (f'<path d="M 64 14 L 116 60 L 102 60 L 102 112 L 26 112 L 26 60 L 12 60 Z" fill="#FFFFFF" '
            f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<rect x="52" y="74" width="24" height="38" rx="4" fill="{DUSK}" stroke="{INK}" stroke-width="5"/>\n')
    return svg(128, 128, body)


def icon_sliders():
    body = ""
    for y, knob in ((30, 82), (64, 40), (98, 70)):
        body += (f'<path d="M 16 {y} L 112 {y}" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>\n'
                 f'<path d="M 16 {y} L 112 {y}" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>\n'
                 f'<circle cx="{knob}" cy="{y}" r="13" fill="{ACCENT}" stroke="{INK}" stroke-width="6"/>\n')
    return svg(128, 128, body)


def speaker():
    return (f'<path d="M 14 48 L 38 48 L 66 22 L 66 106 L 38 80 L 14 80 Z" fill="#FFFFFF" stroke="{INK}" '
            'stroke-width="6" stroke-linejoin="round"/>\n')


def icon_sound(on):
    body = speaker()
    if on:
        body += (f'<path d="M 80 46 Q 92 64 80 82 M 94 32 Q 116 64 94 96" fill="none" stroke="{INK}" '
                 'stroke-width="14" stroke-linecap="round"/>\n'
                 '<path d="M 80 46 Q 92 64 80 82 M 94 32 Q 116 64 94 96" fill="none" stroke="#FFFFFF" '
                 'stroke-width="5" stroke-linecap="round"/>\n')
    else:
        body += (f'<path d="M 82 44 L 118 84 M 118 44 L 82 84" stroke="{INK}" stroke-width="18" '
                 'stroke-linecap="round"/>\n'
                 f'<path d="M 82 44 L 118 84 M 118 44 L 82 84" stroke="{DANGER}" stroke-width="8" '
                 'stroke-linecap="round"/>\n')
    return svg(128, 128, body)


def icon_music(on):
    body = (f'<path d="M 44 30 L 104 16 L 104 86" fill="none" stroke="{INK}" stroke-width="14" '
            'stroke-linejoin="round"/>\n'
            f'<path d="M 44 30 L 44 98" stroke="{INK}" stroke-width="14"/>\n'
            '<path d="M 44 30 L 104 16 L 104 86 M 44 30 L 44 98" fill="none" stroke="#FFFFFF" stroke-width="4" '
            'stroke-linejoin="round"/>\n'
            f'<ellipse cx="32" cy="100" rx="18" ry="14" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>\n'
            f'<ellipse cx="92" cy="88" rx="18" ry="14" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>\n')
    if not on:
        body += (f'<path d="M 14 14 L 114 114" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>\n'
                 f'<path d="M 14 14 L 114 114" stroke="{DANGER}" stroke-width="9" stroke-linecap="round"/>\n')
    return svg(128, 128, body)


def icon_trophy():
    body = (f'<path d="M 34 18 L 94 18 L 94 50 C 94 72 80 84 64 84 C 48 84 34 72 34 50 Z" fill="{ACCENT}" '
            f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<path d="M 34 28 C 10 28 12 60 36 62 M 94 28 C 118 28 116 60 92 62" fill="none" stroke="{INK}" '
            'stroke-width="6"/>\n'
            f'<rect x="54" y="84" width="20" height="18" fill="{ACCENT}" stroke="{INK}" stroke-width="6"/>\n'
            f'<rect x="36" y="100" width="56" height="16" rx="5" fill="#C98A4B" stroke="{INK}" stroke-width="6"/>\n'
            + highlight(44, 26, 12, 30))
    return svg(128, 128, body)


def icon_challenge():
    # Crossed-target mark for the challenge offer.
    body = (f'<circle cx="64" cy="64" r="52" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>\n'
            f'<circle cx="64" cy="64" r="36" fill="{DANGER}" stroke="{INK}" stroke-width="5"/>\n'
            f'<circle cx="64" cy="64" r="20" fill="#FFFFFF" stroke="{INK}" stroke-width="5"/>\n'
            f'<circle cx="64" cy="64" r="7" fill="{DANGER}"/>\n')
    return svg(128, 128, body)


# --- combo badges, named by the band they show; they grow with the band -------------

def shield(cx, top, w, h):
    return (f"M {cx - w / 2} {top + 10} Q {cx} {top - 8} {cx + w / 2} {top + 10} L {cx + w / 2} {top + h * 0.5} "
            f"C {cx + w / 2} {top + h * 0.8} {cx + w * 0.2} {top + h * 0.92} {cx} {top + h} "
            f"C {cx - w * 0.2} {top + h * 0.92} {cx - w / 2} {top + h * 0.8} {cx - w / 2} {top + h * 0.5} Z")


def badge(rank):
    """rank 1..6: plate, then stars, wings, a crown, rays and a second crown ring."""
    colours = {1: ("#B0B7C3", "#E6E8F0"), 2: (SUCCESS, "#9FF0BA"), 3: (BLUE, "#A8DDFF"),
               4: (ORANGE, "#FFC08F"), 5: (PINK, "#FFC2D6"), 6: (ACCENT, "#FFF3B0")}
    fill, light = colours[rank]
    w, h = 256, 256
    cx = 128
    body = ""
    if rank == 5:  # rays behind
        body += f'<path d="{star(cx, 128, 126, 70, 12)}" fill="{ACCENT}" opacity="0.85"/>\n'
    if rank == 6:  # a double crown of rays and a halo
        body += (f'<path d="{star(cx, 128, 128, 78, 16)}" fill="{ORANGE}" stroke="{INK}" stroke-width="4" '
                 'stroke-linejoin="round"/>\n'
                 f'<path d="{star(cx, 128, 114, 84, 16, 0.2)}" fill="{ACCENT}"/>\n'
                 f'<circle cx="{cx}" cy="128" r="84" fill="none" stroke="#FFFFFF" stroke-width="8" opacity="0.9"/>\n')
    if rank >= 3:  # wings
        for side in (-1, 1):
            x0 = cx + side * 58
            tip = cx + side * (122 if rank >= 4 else 108)
            body += (f'<path d="M {x0} 86 Q {tip} 70 {tip} 110 Q {cx + side * 100} 112 {cx + side * 92} 124 '
                     f'Q {cx + side * 110} 136 {cx + side * 96} 150 Q {cx + side * 80} 150 {x0} 140 Z" '
                     f'fill="#FFFFFF" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n')
    sw, sh, top = (130, 150, 58) if rank < 4 else (140, 160, 60)
    if rank == 1:
        # a bronze medal on two ribbon tails, a bullseye struck in it
        for side, colour in ((-1, DANGER), (1, BLUE)):
            x = cx + side * 30
            body += (f'<path d="M {x - 22} 150 L {x + 22} 150 L {x + 22 + side * 6} 232 L {x + side * 6} 214 '
                     f'L {x - 22 + side * 6} 232 Z" fill="{colour}" stroke="{INK}" stroke-width="6" '
                     'stroke-linejoin="round"/>\n')
        body += (f'<circle cx="{cx}" cy="118" r="70" fill="#C98A4B" stroke="{INK}" stroke-width="6"/>\n'
                 f'<circle cx="{cx}" cy="118" r="54" fill="none" stroke="#FFE9A8" stroke-width="6"/>\n'
                 f'<circle cx="{cx}" cy="118" r="34" fill="#FFFFFF" stroke="{INK}" stroke-width="5"/>\n'
                 f'<circle cx="{cx}" cy="118" r="18" fill="{DANGER}" stroke="{INK}" stroke-width="4"/>\n'
                 f'<circle cx="{cx}" cy="118" r="6" fill="#FFFFFF"/>\n'
                 f'<path d="M {cx - 52} 92 Q {cx - 40} 66 {cx - 12} 58" fill="none" stroke="#FFFFFF" '
                 'stroke-width="8" stroke-linecap="round" opacity="0.7"/>\n')
    else:
        body += (f'<path d="{shield(cx, top, sw, sh)}" fill="{fill}" stroke="{INK}" stroke-width="6" '
                 'stroke-linejoin="round"/>\n'
                 f'<path d="{shield(cx, top + 16, sw - 34, sh - 34)}" fill="none" stroke="{light}" '
                 'stroke-width="6"/>\n'
                 f'<rect x="{cx - sw / 2 + 16}" y="{top + 16}" width="40" height="10" rx="5" fill="#FFFFFF" '
                 'opacity="0.6"/>\n')
    # stars on the plate: one more per band up to three
    n = {1: 0, 2: 1, 3: 2, 4: 3, 5: 3, 6: 3}[rank]
    spots = {1: [(cx, 128)], 2: [(cx - 26, 128), (cx + 26, 128)], 3: [(cx - 34, 136), (cx, 118), (cx + 34, 136)]}
    for x, y in spots.get(n, []):
        r = 22 if n < 3 else 19
        body += (f'<path d="{star(x, y, r, r * 0.45, 5)}" fill="#FFFFFF" stroke="{INK}" stroke-width="4" '
                 'stroke-linejoin="round"/>\n')
    if rank >= 4:  # crown on top
        crown_fill = ACCENT if rank < 6 else "#FFFFFF"
        body += (f'<path d="M {cx - 44} 58 L {cx - 50} 18 L {cx - 22} 40 L {cx} 8 L {cx + 22} 40 L {cx + 50} 18 '
                 f'L {cx + 44} 58 Z" fill="{crown_fill}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
                 f'<circle cx="{cx}" cy="44" r="7" fill="{DANGER if rank < 6 else BLUE}"/>\n')
    if rank == 6:  # a gem at the tip of the shield
        body += (f'<path d="M {cx} 190 L {cx + 16} 206 L {cx} 222 L {cx - 16} 206 Z" fill="{BLUE}" stroke="{INK}" '
                 'stroke-width="5" stroke-linejoin="round"/>\n')
    # Higher bands are drawn bigger on the same canvas, so the badge grows with the combo.
    scale = 0.72 + 0.056 * rank
    body = f'<g transform="translate({cx} 128) scale({scale:.3f}) translate(-{cx} -128)">\n{body}</g>\n'
    return svg(w, h, body)


BADGES = ["badge_hits", "badge_good", "badge_cool", "badge_great", "badge_unbelievable", "badge_godlike"]


# --- particles ---------------------------------------------------------------------

def flame():
    body = (f'<path d="M 16 2 C 22 10 30 16 30 22 C 30 28 24 31 16 31 C 8 31 2 28 2 22 C 2 16 10 12 16 2 Z" '
            f'fill="{ORANGE}"/>\n'
            f'<path d="M 16 12 C 20 16 24 20 24 24 C 24 28 20 29 16 29 C 12 29 8 28 8 24 C 8 20 12 16 16 12 Z" '
            f'fill="{ACCENT}"/>\n')
    return svg(32, 32, body)


def snowflake():
    arms = ""
    for i in range(3):
        arms += (f'<path d="M 16 2 L 16 30 M 16 8 L 12 4 M 16 8 L 20 4 M 16 24 L 12 28 M 16 24 L 20 28" '
                 f'stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" transform="rotate({i * 60} 16 16)"/>\n')
    return svg(32, 32, arms)


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "button_wide": button_wide(), "button_round": button_round(), "panel": panel(), "bar": bar(),
        "toast": toast(), "ribbon": ribbon(), "card": card(), "gameover": gameover_panel(),
        "slider_back": slider_back(), "slider_fill": slider_fill(), "burst": backdrop_glow(),
        "icon_bomb": icon_bomb(), "icon_laser": icon_laser(), "icon_infinite": icon_infinite(),
        "icon_bullet": icon_bullet(), "icon_gift": icon_gift(), "gift_box": gift_box(),
        "icon_settings": icon_gear(), "icon_close": icon_close(), "icon_home": icon_home(),
        "icon_more": icon_sliders(), "icon_trophy": icon_trophy(), "icon_challenge": icon_challenge(),
        "sound_on": icon_sound(True), "sound_off": icon_sound(False),
        "music_on": icon_music(True), "music_off": icon_music(False),
        "flame": flame(), "snowflake": snowflake(),
    }
    for rank, name in enumerate(BADGES, start=1):
        pictures[name] = badge(rank)
    for name, text in pictures.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
