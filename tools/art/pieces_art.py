#!/usr/bin/env python3
"""Writes the special pieces' pictures (assets/Sprites/Pieces): the bomb blast,
the throw level's final piece and the flow-light highlight.

Run from the repository root: python3 tools/art/pieces_art.py
"""
import math
import os

from artkit import svg, star

OUT = os.path.join("assets", "Sprites", "Pieces")


def blast():
    # A bright burst: accent yellow over orange, one dark outline, one soft highlight.
    body = (f'<path d="{star(160, 160, 150, 92, 12)}" fill="#FF7A1A" stroke="#7A2E05" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            f'<path d="{star(160, 160, 104, 66, 12, 0.13)}" fill="#FFD23F"/>\n'
            '<circle cx="160" cy="160" r="44" fill="#FFF6D0"/>\n'
            '<ellipse cx="138" cy="136" rx="18" ry="10" fill="#FFFFFF" opacity="0.8"/>\n')
    return svg(320, 320, body)


def ember():
    return svg(24, 24, '<circle cx="12" cy="12" r="10" fill="#FFD23F" stroke="#FF7A1A" stroke-width="3"/>\n')


def bowi():
    # The final piece: a golden round flask with a white star, bigger than any bottle.
    body = ('<path d="M 58 14 L 82 14 L 82 52 C 118 60 134 88 134 120 C 134 160 106 188 70 188 '
            'C 34 188 6 160 6 120 C 6 88 22 60 58 52 Z" fill="#FFD23F" fill-opacity="0.92" '
            'stroke="#8A5A00" stroke-width="6" stroke-linejoin="round"/>\n'
            '<rect x="52" y="6" width="36" height="14" rx="6" fill="#FF5D8F" stroke="#8A2040" stroke-width="6"/>\n'
            '<path d="M 26 100 C 28 82 38 70 50 66 L 52 76 C 42 82 36 92 36 104 Z" fill="#FFFFFF" '
            'opacity="0.85"/>\n'
            f'<path d="{star(70, 126, 34, 15, 5)}" fill="#FFFFFF" stroke="#8A5A00" stroke-width="4" '
            'stroke-linejoin="round"/>\n')
    return svg(140, 196, body)


def flow_light():
    # A soft diagonal band, white so the material's colour tints it.
    body = ('<defs><linearGradient id="a" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="1"/></linearGradient>'
            '<linearGradient id="b" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient></defs>\n'
            '<rect x="0" y="0" width="32" height="64" fill="url(#a)"/>\n'
            '<rect x="32" y="0" width="32" height="64" fill="url(#b)"/>\n')
    return svg(64, 64, body)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in (("boom", blast()), ("ember", ember()), ("bowi", bowi()), ("flowlight", flow_light())):
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
