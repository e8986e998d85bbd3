#!/usr/bin/env python3
"""Draws the pictures of the slate test theme into pics/ beside this script.
Standard library only; run it again after changing a picture.

The frame pieces are plain 24-bit files; the close button's four states
have a magenta background, which the theme makes transparent; the menu bar
is an 8-bit file with a palette, so that the checker shows both formats.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.join(HERE, "pics")

MAGENTA = (255, 0, 255)


def bmp24(width, height, pixel):
    """pixel(x, y) -> (r, g, b), y counted from the top."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(width)))
        rows.append(row + b"\0" * (stride - len(row)))
    data = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 14 + 40) + header + data


def bmp8(width, height, palette, index):
    """index(x, y) -> palette position, y counted from the top."""
    stride = (width + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = bytes(index(x, y) for x in range(width))
        rows.append(row + b"\0" * (stride - len(row)))
    data = b"".join(rows)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(colours)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(data), 2835, 2835, len(palette), 0)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + colours + data


def slate(y, height):
    """The title bar's blue-grey, lighter at the top."""
    shade = 140 - (y * 60) // max(height - 1, 1)
    return (shade - 40, shade - 20, shade)


def close_button(face, cross):
    def pixel(x, y):
        if x in (0, 15) or y in (0, 15):
            return MAGENTA
        if x == y or x == 15 - y:
            return cross
        return face
    return pixel


PICTURES = {
    "top.bmp": bmp24(8, 24, lambda x, y: slate(y, 24)),
    "side.bmp": bmp24(4, 8, lambda x, y: (60, 70, 90) if x in (0, 3) else (100, 110, 130)),
    "bottom.bmp": bmp24(8, 4, lambda x, y: (60, 70, 90) if y == 3 else (100, 110, 130)),
    "close_n.bmp": bmp24(16, 16, close_button((200, 60, 60), (255, 255, 255))),
    "close_d.bmp": bmp24(16, 16, close_button((140, 30, 30), (255, 255, 255))),
    "close_i.bmp": bmp24(16, 16, close_button((120, 120, 120), (200, 200, 200))),
    "close_h.bmp": bmp24(16, 16, close_button((240, 90, 90), (255, 255, 255))),
    "menubar.bmp": bmp8(8, 18, [(220, 224, 230), (180, 186, 196)], lambda x, y: 1 if y == 17 else 0),
}


def main():
    os.makedirs(PICS, exist_ok=True)
    for name, data in PICTURES.items():
        with open(os.path.join(PICS, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
