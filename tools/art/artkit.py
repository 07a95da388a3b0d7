"""What the art generators share: the palette's fixed colours and the SVG helpers.

The generators run from the repository root (python3 tools/art/NAME.py), so this
module sits next to them and is imported by name.
"""
import math

INK = "#1B1F3B"      # outline and text
ACCENT = "#FFD23F"
DANGER = "#FF3B3B"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body + "</svg>\n")


def star(cx, cy, outer, inner, points, turn=0.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / points + turn - math.pi / 2
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


# Further palette colours (ART.md) shared by the HUD pictures.
SUCCESS = "#3FCF6E"
BLUE = "#3FA9F5"
PINK = "#FF5D8F"
GREY = "#B0B7C3"
DARK_GREY = "#5A6270"
WOOD = "#C98A4B"


def highlight(x, y, w, h):
    # The one soft highlight per object, upper left.
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{h / 2:.1f}" fill="#FFFFFF" opacity="0.55"/>\n'
