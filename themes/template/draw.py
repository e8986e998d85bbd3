#!/usr/bin/env python3
"""Draws the pictures of the template theme as 24-bit Windows bitmaps beside
this script. Only the standard library is used; every run writes the same
bytes. Change a colour or a size here, run it, and check the theme again:

    python3 draw.py && aurivo-check --strict template.lyt
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

TITLE_H = 24      # title bar height; template.lyt uses the same number
EDGE = 4          # left, right and bottom border width
BUTTON = 16       # caption buttons are BUTTON by BUTTON pixels
MAGENTA = (255, 0, 255)   # transparent in template.lyt

# (red, green, blue)
ACTIVE_TITLE = ((70, 120, 190), (40, 80, 150))    # top and bottom of the gradient
INACTIVE_TITLE = ((150, 150, 160), (120, 120, 130))
ACTIVE_EDGE = (40, 80, 150)
INACTIVE_EDGE = (120, 120, 130)
FACES = {  # button face colours: normal, pressed, inactive, hover
    "close": ((200, 60, 50), (140, 30, 25), (150, 150, 160), (235, 90, 80)),
    "max": ((60, 110, 180), (30, 70, 130), (150, 150, 160), (90, 140, 210)),
    "min": ((60, 110, 180), (30, 70, 130), (150, 150, 160), (90, 140, 210)),
}


def write_bmp(name, width, height, pixel):
    """pixel(x, y) gives (r, g, b); rows are stored bottom-up, padded to 4 bytes."""
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + data)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def title(colours):
    return lambda x, y: mix(colours[0], colours[1], y / (TITLE_H - 1))


def glyph(kind, x, y):
    """True where the white glyph of a caption button lies."""
    if not (4 <= x <= 11 and 4 <= y <= 11):
        return False
    if kind == "close":
        return x - y in (-1, 0, 1) or x + y in (14, 15, 16)
    if kind == "max":
        return y in (4, 5) or y == 11 or x in (4, 11)
    return y in (10, 11)


def button(kind, face):
    def pixel(x, y):
        # Rounded corners: the four corner pixels are transparent.
        if (x in (0, BUTTON - 1)) and (y in (0, BUTTON - 1)):
            return MAGENTA
        if glyph(kind, x, y):
            return (255, 255, 255)
        return face
    return pixel


write_bmp("title_a.bmp", 4, TITLE_H, title(ACTIVE_TITLE))
write_bmp("title_i.bmp", 4, TITLE_H, title(INACTIVE_TITLE))
write_bmp("edge_a.bmp", EDGE, EDGE, lambda x, y: ACTIVE_EDGE)
write_bmp("edge_i.bmp", EDGE, EDGE, lambda x, y: INACTIVE_EDGE)
for kind, faces in FACES.items():
    for state, face in zip("npih", faces):
        write_bmp("%s_%s.bmp" % (kind, state), BUTTON, BUTTON, button(kind, face))
