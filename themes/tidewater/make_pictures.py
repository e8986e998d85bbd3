#!/usr/bin/env python3
"""Draws the Tidewater KDE window-manager theme: its themerc and XPM pictures.

Run it from anywhere; it writes into its own folder. Only the standard library
is used, and the output is the same on every run.

How the pieces meet, as the KDE import places them: the corners are drawn
where they are; the left, right and bottom edges sit one pixel further out
than their pictures, so the outermost column (or row) of each edge picture is
never seen and the visible frame is one pixel narrower than the picture. The
title bar hangs below the top edge between the side edges, and the buttons
are centred in it.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

NONE = None  # transparent: cut out of the window's shape or shows the title bar

# The frame's profile from the outside in, the same on every side.
OUTLINE = (0x1C, 0x25, 0x33)
LIGHT = (0xA9, 0xB8, 0xCC)
BASE = (0x71, 0x83, 0x9C)
BASE_DEEP = (0x66, 0x78, 0x91)
INNER = (0x2B, 0x37, 0x48)
PROFILE = [OUTLINE, LIGHT, BASE, BASE_DEEP, INNER]

EDGE = 6          # edge pictures across; five columns show
TOP_EDGE = 4      # the top edge holds the profile down to BASE_DEEP, the title bar follows
CORNER = 8
RADIUS = 5
TITLE_W, TITLE_H = 32, 22
BUTTON_W, BUTTON_H = 18, 16


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def lighten(c, amount):
    return tuple(min(255, round(v + (255 - v) * amount)) for v in c)


def darken(c, amount):
    return tuple(round(v * (1 - amount)) for v in c)


def write_xpm(name, pixels):
    """pixels: rows of (r, g, b) tuples or NONE."""
    height = len(pixels)
    width = len(pixels[0])
    colours = []
    for row in pixels:
        for p in row:
            if p not in colours:
                colours.append(p)
    alphabet = ".#+@$%&*=-;>,')!~{]^/(_:<[}|1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    per_pixel = 1 if len(colours) <= len(alphabet) else 2
    keys = {}
    for i, c in enumerate(colours):
        key = alphabet[i] if per_pixel == 1 else alphabet[i // len(alphabet)] + alphabet[i % len(alphabet)]
        keys[c] = " " * per_pixel if c is NONE else key
    symbol = os.path.splitext(name)[0].replace(".", "_")
    lines = ["/* XPM */", "static char * %s_xpm[] = {" % symbol,
             '"%d %d %d %d",' % (width, height, len(colours), per_pixel)]
    for c in colours:
        text = "None" if c is NONE else "#%02X%02X%02X" % c
        lines.append('"%s c %s",' % (keys[c], text))
    for y, row in enumerate(pixels):
        end = "};" if y == height - 1 else ","
        lines.append('"%s"%s' % ("".join(keys[p] for p in row), end))
    with open(os.path.join(HERE, name), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def flip_x(pixels):
    return [list(reversed(row)) for row in pixels]


def flip_y(pixels):
    return list(reversed(pixels))


def corner_top_left():
    """A rounded outer corner; depth counts pixels in from the outer edge."""
    rows = []
    for y in range(CORNER):
        row = []
        for x in range(CORNER):
            if x < RADIUS and y < RADIUS:
                depth = RADIUS - math.hypot(RADIUS - (x + 0.5), RADIUS - (y + 0.5))
            else:
                depth = min(x, y) if (x < RADIUS) == (y < RADIUS) else (x if x < RADIUS else y)
            row.append(NONE if depth < 0 else PROFILE[min(int(depth), len(PROFILE) - 1)])
        rows.append(row)
    return rows


def frame_pictures():
    tl = corner_top_left()
    write_xpm("wm_topleft.xpm", tl)
    write_xpm("wm_topright.xpm", flip_x(tl))
    write_xpm("wm_bottomleft.xpm", flip_y(tl))
    write_xpm("wm_bottomright.xpm", flip_x(flip_y(tl)))

    length = 8  # along the edge; the pictures are stretched
    write_xpm("wm_top.xpm", [[PROFILE[y]] * length for y in range(TOP_EDGE)])
    # Column 0 of the left edge and the last column (row) of the right
    # (bottom) edge lie outside the window.
    across = [OUTLINE] + PROFILE
    write_xpm("wm_left.xpm", [across[:] for _ in range(length)])
    write_xpm("wm_right.xpm", [list(reversed(across)) for _ in range(length)])
    write_xpm("wm_bottom.xpm", [[c] * length for c in reversed(across)])


def title_bar(top, bottom, highlight, lowlight):
    """A vertical gradient with a fine diagonal grain, so the tiling shows as
    texture and the seams do not."""
    rows = []
    for y in range(TITLE_H):
        if y == 0:
            base = highlight
        elif y == TITLE_H - 1:
            base = lowlight
        else:
            base = mix(top, bottom, (y - 1) / (TITLE_H - 3))
        rows.append([lighten(base, 0.07) if (x + y) % 8 == 0 else base for x in range(TITLE_W)])
    return rows


# Glyphs on a 16 by 16 face: sets of (x, y).
def glyph_close():
    points = set()
    for y in range(4, 12):
        a = min(y, 10)
        b = max(15 - y, 5)
        points |= {(a, y), (a + 1, y), (b, y), (b - 1, y)}
    return points


def glyph_maximize():
    points = set()
    for i in range(4, 12):
        points |= {(i, 4), (i, 5), (i, 11), (4, i), (11, i)}
    return points


def glyph_iconify():
    return {(x, y) for x in range(4, 12) for y in (10, 11)}


def glyph_menu():
    return {(x, y) for x in range(4, 12) for y in (5, 8, 11)}


def button(glyph, face_top, face_bottom, ink, pressed):
    rows = []
    offset = 1 if pressed else 0
    if pressed:
        face_top, face_bottom = darken(face_bottom, 0.12), darken(face_top, 0.12)
    for y in range(BUTTON_H):
        row = [NONE]
        for x in range(16):
            cx = min(x, 15 - x)
            cy = min(y, 15 - y)
            if cx + cy < 2:
                row.append(NONE)  # rounded face corners
            elif cx == 0 or cy == 0 or cx + cy == 2:
                row.append(OUTLINE)
            elif (x - offset, y - offset) in glyph:
                row.append(ink)
            else:
                row.append(mix(face_top, face_bottom, y / (BUTTON_H - 1)))
        row.append(NONE)
        rows.append(row)
    return rows


def button_pictures():
    slate = ((0xEE, 0xF2, 0xF8), (0xB4, 0xC2, 0xD6), (0x1F, 0x2D, 0x44))
    coral = ((0xF6, 0xAE, 0xA6), (0xC9, 0x4B, 0x43), (0xFF, 0xFF, 0xFF))
    for name, glyph, colours in (("menu", glyph_menu(), slate), ("maximize", glyph_maximize(), slate),
                                 ("iconify", glyph_iconify(), slate), ("close", glyph_close(), coral)):
        write_xpm(name + ".xpm", button(glyph, *colours, pressed=False))
        write_xpm(name + "_down.xpm", button(glyph, *colours, pressed=True))


THEMERC = """\
# Tidewater: slate frame with rounded corners, blue title bar.
# The pictures are drawn by make_pictures.py in this folder.
[General]
Name=Tidewater

[Window Border]
shapePixmapTopLeft=wm_topleft.xpm
shapePixmapTop=wm_top.xpm
shapePixmapTopRight=wm_topright.xpm
shapePixmapRight=wm_right.xpm
shapePixmapBottomRight=wm_bottomright.xpm
shapePixmapBottom=wm_bottom.xpm
shapePixmapBottomLeft=wm_bottomleft.xpm
shapePixmapLeft=wm_left.xpm

[Window Titlebar]
TitlebarPixmapActive=activetitlebar.xpm
TitlebarPixmapInactive=inactivetitlebar.xpm

[Window Button Layout]
ButtonA=Menu
ButtonD=Close
ButtonE=Maximize
ButtonF=Iconify

[Buttons]
MenuButton=menu.xpm
MenuButtonDown=menu_down.xpm
CloseButton=close.xpm
CloseButtonDown=close_down.xpm
MaximizeButton=maximize.xpm
MaximizeButtonDown=maximize_down.xpm
MinimizeButton=iconify.xpm
MinimizeButtonDown=iconify_down.xpm
"""


def main():
    frame_pictures()
    write_xpm("activetitlebar.xpm",
              title_bar((0x4F, 0x86, 0xD1), (0x2A, 0x56, 0x99), (0x8D, 0xB4, 0xEA), (0x1A, 0x37, 0x66)))
    write_xpm("inactivetitlebar.xpm",
              title_bar((0xA7, 0xAD, 0xB6), (0x7E, 0x85, 0x8F), (0xC8, 0xCC, 0xD2), (0x5C, 0x62, 0x6B)))
    button_pictures()
    with open(os.path.join(HERE, "themerc"), "w", newline="\n") as f:
        f.write(THEMERC)


if __name__ == "__main__":
    main()
