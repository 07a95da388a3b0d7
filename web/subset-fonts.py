#!/usr/bin/python3
"""Cuts the fonts that assets/Fonts/fonts.json names down to the characters the game's own texts
use, so that the page does not download whole fonts (the CJK one alone is 5 MB).

Usage: subset-fonts.py ASSETS OUTDIR [SOURCES...]: the texts are read from ASSETS and from the
folders SOURCES (words written into the code). Writes one subset per face into OUTDIR and
prints, one a line, "SUBSET@PATH": the subset and the absolute path the game opens the face by."""
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# Always kept beside the texts' own characters: what a typed digit, a number or a name may show.
LATIN = set(range(0x20, 0x7F)) | set(range(0xA0, 0x250)) | set(range(0x2000, 0x2070)) | {0x20AC, 0xFFFD}
TEXT_SUFFIXES = (".json", ".xml", ".txt", ".csv", ".cpp", ".h")


def used_characters(folders):
    chars = set()
    for root, _, files in (walk for folder in folders for walk in os.walk(folder)):
        for name in files:
            if not name.endswith(TEXT_SUFFIXES):
                continue
            with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                chars.update(ord(c) for c in f.read())
    return chars


def main():
    assets, out = sys.argv[1], sys.argv[2]
    with open(os.path.join(assets, "Fonts", "fonts.json"), encoding="utf-8") as f:
        faces = json.load(f)["faces"]
    used = used_characters([assets] + sys.argv[3:]) | LATIN
    os.makedirs(out, exist_ok=True)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    for name, face in sorted(faces.items()):
        path = face["file"]
        index = face.get("index", 0)
        font = TTFont(path, fontNumber=index, lazy=False)
        cmap = font.getBestCmap() or {}
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=[c for c in used if c in cmap])
        subsetter.subset(font)
        target = os.path.join(out, name + os.path.splitext(path)[1])
        if index:
            # The game opens a collection's face by its index: the subset stays at that place,
            # the faces before it the same font again (their tables are stored once).
            collection = TTCollection()
            collection.fonts = [font] * (index + 1)
            collection.save(target)
        else:
            font.save(target)
        print(f"{target}@{path}")


if __name__ == "__main__":
    main()
