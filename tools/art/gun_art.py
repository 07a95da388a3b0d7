#!/usr/bin/env python3
"""Writes the eight guns (assets/Sprites/guns) from one point of view.

Run from the repository root: python3 tools/art/gun_art.py
Every gun is seen from behind and a little below, at the bottom centre of the
screen, on the same 300 x 400 canvas and at the same scale: the part the player
holds is near and wide at the bottom, the barrel runs away up the middle and
narrows to its muzzle, whose tip sits where the gun's template puts the muzzle.
Each keeps its own outline: a chunky pistol, a pump shotgun, three long rifles
with different stocks and sights, an assault rifle with its carry handle, a
drum-fed submachine gun and a six-barrel rotary gun.
"""
import math
import os

from artkit import svg, INK, ACCENT

OUT = os.path.join("assets", "Sprites", "guns")
W, H = 300, 400
CX = W / 2
STEEL, DARK, LIGHT = "#5A6270", "#3A404C", "#B0B7C3"
WOOD, WOOD_DARK = "#C98A4B", "#7A4A25"
OLIVE = "#6B7A4A"
LINE = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"'


def taper(top, bottom, w_top, w_bottom, fill, extra=""):
    """A piece centred on the gun's line, w_top wide at y=top and w_bottom at y=bottom."""
    return (f'<path d="M {CX - w_top / 2:.1f} {top} L {CX + w_top / 2:.1f} {top} L {CX + w_bottom / 2:.1f} {bottom} '
            f'L {CX - w_bottom / 2:.1f} {bottom} Z" fill="{fill}" {LINE} {extra}/>\n')


def box(x, y, w, h, fill, r=10):
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r}" fill="{fill}" {LINE}/>\n'


def tip(y):
    # The muzzle's glint: where the bullet leaves.
    return f'<rect x="{CX - 9}" y="{y}" width="18" height="16" rx="5" fill="{ACCENT}" {LINE}/>\n'


def shine(x0, y0, x1, y1, w=10):
    return (f'<path d="M {x0} {y0} L {x1} {y1}" stroke="#FFFFFF" stroke-width="{w}" stroke-linecap="round" '
            'opacity="0.45"/>\n')


def pistol():
    b = taper(250, 400, 96, 130, DARK)                         # the grip, near the player
    b += box(CX - 84, 96, 168, 150, STEEL, 30)                 # the slide's back, wide and chunky
    b += box(CX - 62, 118, 124, 106, "#4A505C", 20)            # its rear plate
    for k in range(5):                                        # the serrations
        x = CX - 44 + k * 22
        b += f'<path d="M {x} 132 L {x} 208" stroke="{INK}" stroke-width="5" stroke-linecap="round" opacity="0.6"/>\n'
    b += box(CX - 18, 224, 36, 34, DARK, 8)                    # the hammer
    b += box(CX - 60, 66, 30, 36, DARK, 6) + box(CX + 30, 66, 30, 36, DARK, 6)  # the rear sight's posts
    b += box(CX - 10, 52, 20, 50, STEEL, 5)                    # the front sight between them
    b += tip(40)
    b += shine(CX - 66, 112, CX - 66, 230)
    return b


def shotgun():
    b = taper(300, 400, 150, 210, WOOD)                        # the broad stock
    b += taper(262, 320, 120, 140, STEEL)                      # the receiver
    b += taper(150, 250, 96, 120, WOOD)                        # the pump
    for k in range(5):
        y = 162 + k * 18
        b += f'<path d="M {CX - 44 + k} {y} L {CX + 44 - k} {y}" stroke="{WOOD_DARK}" stroke-width="6"/>\n'
    b += taper(36, 150, 34, 54, STEEL)                         # the barrel
    b += taper(60, 150, 24, 40, DARK, 'transform="translate(0 8)"')  # the tube under it
    b += tip(20)
    b += shine(CX - 50, 170, CX - 44, 236, 8)
    return b


def rifle(stock, fore, scope, extra=""):
    """A long rifle: stock at the bottom, a thin barrel to the top, its own sight."""
    b = stock
    b += taper(150, 290, 70, 110, fore)                        # the fore-end
    b += taper(8, 160, 18, 34, DARK)                           # the long barrel
    b += scope + extra
    return b


def awm():
    # Thumbhole stock in olive, a big scope whose eyepiece faces the player.
    stock = (taper(280, 400, 130, 190, OLIVE)
             + f'<ellipse cx="{CX}" cy="338" rx="30" ry="24" fill="{INK}"/>\n')
    scope = (box(CX - 20, 150, 40, 70, DARK, 8)
             + f'<circle cx="{CX}" cy="150" r="54" fill="{DARK}" {LINE}/>\n'
             + f'<circle cx="{CX}" cy="150" r="36" fill="#3FA9F5" {LINE}/>\n'
             + f'<path d="M {CX - 36} 150 L {CX + 36} 150 M {CX} 114 L {CX} 186" stroke="{INK}" stroke-width="3"/>\n'
             + shine(CX - 18, 130, CX - 6, 122, 8))
    return rifle(stock, OLIVE, scope, tip(5))


def kar98():
    # A full wooden stock, a small scope and the bolt's knob out to the right.
    stock = taper(270, 400, 120, 176, WOOD)
    bolt = (f'<path d="M {CX + 40} 250 L {CX + 96} 236" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>\n'
            f'<path d="M {CX + 40} 250 L {CX + 96} 236" stroke="{LIGHT}" stroke-width="6" stroke-linecap="round"/>\n'
            f'<circle cx="{CX + 100}" cy="235" r="14" fill="{LIGHT}" {LINE}/>\n')
    scope = (f'<circle cx="{CX}" cy="170" r="34" fill="{DARK}" {LINE}/>\n'
             f'<circle cx="{CX}" cy="170" r="20" fill="#7FE3FF" {LINE}/>\n')
    return rifle(stock, WOOD, scope, bolt + tip(5))


def win94():
    # A lever-action: slim straight stock, an eight-sided barrel, the lever's loop below.
    stock = taper(280, 400, 100, 150, WOOD_DARK)
    lever = (f'<path d="M {CX - 34} 300 Q {CX - 40} 372 {CX} 374 Q {CX + 40} 372 {CX + 34} 300" fill="none" '
             f'stroke="{INK}" stroke-width="16" stroke-linecap="round"/>\n'
             f'<path d="M {CX - 34} 300 Q {CX - 40} 372 {CX} 374 Q {CX + 40} 372 {CX + 34} 300" fill="none" '
             f'stroke="{LIGHT}" stroke-width="6" stroke-linecap="round"/>\n')
    sight = box(CX - 12, 126, 24, 18, "#F5A623", 4)            # a brass rear sight, no scope
    body = taper(240, 300, 96, 110, "#B0B7C3")                 # the receiver's side plate
    return stock + body + rifle("", WOOD, sight, lever + tip(15))


def m16():
    # Black, with the carry handle's bridge over the top and the curved magazine below.
    b = taper(290, 400, 110, 160, DARK)                        # the buttstock
    b += taper(200, 300, 100, 120, "#2B2B2B")                  # the upper receiver
    b += (f'<path d="M {CX - 50} 210 L {CX - 40} 130 L {CX + 40} 130 L {CX + 50} 210" fill="none" '
          f'stroke="{INK}" stroke-width="18" stroke-linejoin="round"/>\n'
          f'<path d="M {CX - 50} 210 L {CX - 40} 130 L {CX + 40} 130 L {CX + 50} 210" fill="none" '
          f'stroke="{STEEL}" stroke-width="8" stroke-linejoin="round"/>\n')      # the carry handle
    b += f'<circle cx="{CX}" cy="132" r="10" fill="{INK}"/>\n'                 # its sight aperture
    b += taper(22, 200, 22, 40, DARK)                          # the barrel
    b += taper(70, 96, 40, 40, "#2B2B2B")                      # the front sight's post
    b += (f'<path d="M {CX + 54} 270 Q {CX + 100} 300 {CX + 110} 360 L {CX + 80} 370 Q {CX + 72} 320 {CX + 40} 296 Z" '
          f'fill="#2B2B2B" {LINE}/>\n')                                          # the curved magazine
    b += tip(10)
    return b


def thomson():
    # Wooden stock and foregrip, the round drum under the body.
    b = taper(300, 400, 120, 170, WOOD)
    b += f'<circle cx="{CX}" cy="262" r="70" fill="{STEEL}" {LINE}/>\n'          # the drum
    b += f'<circle cx="{CX}" cy="262" r="44" fill="none" stroke="{INK}" stroke-width="4"/>\n'
    b += f'<circle cx="{CX}" cy="262" r="12" fill="{DARK}" {LINE}/>\n'
    b += taper(150, 200, 80, 96, "#2B2B2B")                    # the receiver
    b += taper(100, 160, 60, 74, WOOD)                         # the foregrip
    for k in range(3):
        y = 112 + k * 16
        b += f'<path d="M {CX - 24} {y} L {CX + 24} {y}" stroke="{WOOD_DARK}" stroke-width="5"/>\n'
    b += taper(36, 104, 26, 36, DARK)                          # the finned barrel
    for k in range(4):
        y = 46 + k * 14
        b += f'<path d="M {CX - 20} {y} L {CX + 20} {y}" stroke="{INK}" stroke-width="4"/>\n'
    b += tip(25)
    return b


def gatling():
    # Six barrels seen end on round the axle, a heavy housing and two handles.
    b = taper(250, 400, 200, 240, STEEL)                       # the housing
    b += box(CX - 120, 300, 40, 90, DARK, 14) + box(CX + 80, 300, 40, 90, DARK, 14)   # the handles
    b += f'<circle cx="{CX}" cy="170" r="96" fill="{DARK}" {LINE}/>\n'            # the barrel cluster
    for k in range(6):
        a = math.radians(90 + 60 * k)
        x, y = CX + 58 * math.cos(a), 170 - 58 * math.sin(a)
        b += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="24" fill="{STEEL}" {LINE}/>\n'
        b += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="10" fill="{INK}"/>\n'
    b += f'<circle cx="{CX}" cy="170" r="20" fill="{LIGHT}" {LINE}/>\n'           # the axle
    b += tip(70)
    return b


GUNS = {"handgun": pistol, "shotgun": shotgun, "awm": awm, "kar98": kar98, "win94": win94, "m16": m16,
        "thomson": thomson, "gatling": gatling}


def main():
    for name, draw in GUNS.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(svg(W, H, draw()))


if __name__ == "__main__":
    main()
