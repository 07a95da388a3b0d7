#!/usr/bin/env python3
"""Writes the pictures every pop-up shares (assets/Sprites/UI): the settings toggles' switch.

Run from the repository root: python3 tools/art/popup_art.py
A switch shows its state by shape as well as colour: the knob stands right with a
tick when on, left with a bar when off, so colour-blind players read it too.
"""
import os

from artkit import svg, INK

OUT = os.path.join("assets", "Sprites", "UI")
SUCCESS = "#3FCF6E"
OFF = "#B0B7C3"


def switch(on):
    w, h = 132, 72
    track = SUCCESS if on else OFF
    kx = w - h / 2 if on else h / 2
    body = (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{(h - 6) / 2}" fill="{track}" '
            f'stroke="{INK}" stroke-width="6"/>\n'
            f'<circle cx="{kx}" cy="{h / 2}" r="{h / 2 - 10}" fill="#FFFFFF" stroke="{INK}" stroke-width="5"/>\n')
    if on:
        body += (f'<path d="M {kx - 12} {h / 2} L {kx - 3} {h / 2 + 9} L {kx + 13} {h / 2 - 9}" fill="none" '
                 f'stroke="{INK}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n')
    else:
        body += (f'<path d="M {kx - 11} {h / 2} L {kx + 11} {h / 2}" stroke="{INK}" stroke-width="6" '
                 'stroke-linecap="round"/>\n')
    return svg(w, h, body)


def main():
    for name, on in (("switch_on", True), ("switch_off", False)):
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(switch(on))


if __name__ == "__main__":
    main()
