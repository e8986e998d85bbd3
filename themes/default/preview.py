#!/usr/bin/env python3
"""Composes the default theme's pictures the way its layout places them on
a sample window and writes PNG files into the folder named on the command
line:

  preview.png           an active 640x400 window with a menu bar and
                        themed push buttons, on a plain desktop
  preview-inactive.png  the same window inactive
  preview-dialog.png    a dialog (no sizing frame, no minimize or maximize
                        button) with the title running on to the close button
  preview-detail.png    the corners and every caption-button state, enlarged,
                        with the restore glyph of a maximized window

  python3 themes/default/preview.py /tmp/preview

The layout is read from default.lyt: images, element lines, corner specs,
style conditions, draw modes and transparency are applied as the frame
painter and the window-shape builder do it; pixels that are transparent in an
element's normal picture are cut out of the window. The layout's theme words
are not interpreted: the effect of each one is reproduced by a function
below (EMULATED_WORDS, EMULATED_CALC_RECT). The title text, menu items and button captions are
lettered with ImageMagick's convert when it is installed, and left out
otherwise. Standard library only besides that.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# Element codes and style masks, by element-code word.
ALL = 0xFFFFFFFF
RECT_TYPES = {
    "BORDER": (18, 0x00800000), "BOTTOM": (15, 0x00040000), "BOTTOMLEFT": (16, 0x00040000),
    "BOTTOMRIGHT": (17, 0x00040000), "CAPTION": (2, 0x00C00000), "CLIENT": (1, ALL),
    "ERROR": (-2, 0), "GROWBOX": (4, 0x00040000), "HSCROLL": (6, ALL), "LEFT": (10, 0x00040000),
    "MENU": (5, ALL), "NOWHERE": (0, ALL), "REDUCE": (8, 0x00020000), "RIGHT": (11, 0x00040000),
    "SIZE": (4, 0x00040000), "SYSMENU": (3, 0x00080000), "TOP": (12, 0x00040000),
    "TOPLEFT": (13, 0x00040000), "TOPRIGHT": (14, 0x00040000), "TRANSPARENT": (-1, ALL),
    "VSCROLL": (7, ALL), "ZOOM": (9, 0x00010000), "CLOSE": (256, 0x00080000),
    "MINIMIZE": (257, 0x00020000), "MAXIMIZE": (258, 0x00010000), "NEXT": (259, ALL),
    "PREV": (260, ALL), "HELP": (261, ALL), "TASKLIST": (262, ALL), "RESTORE": (263, 0x00010000),
    "SAVE": (264, ALL), "POWER": (265, ALL), "TITLE": (266, 0x00C00000), "EXCLUDE": (4352, ALL),
    "ICON": (267, ALL), "SHRINK": (268, ALL), "UNSHRINK": (269, ALL), "SHRINKFLIP": (270, ALL),
}
CLIENT, CAPTION, ICON, EXCLUDE = 1, 2, 267, 4352
FLAG_B, FLAG_R, FLAG_F, FLAG_S = 0x02, 0x08, 0x40, 0x80

OVERLAPPED = 0x00CF0000      # WS_OVERLAPPEDWINDOW
DIALOG = 0x00C80000          # WS_CAPTION | WS_SYSMENU
MAXIMIZED = 0x01000000       # WS_MAXIMIZE

DESKTOP_TOP, DESKTOP_BOTTOM = (92, 122, 150), (58, 84, 112)


# Pictures ---------------------------------------------------------------

class Picture:
    def __init__(self, width, height, fill=(0, 0, 0)):
        self.width, self.height = width, height
        self.px = [[fill] * width for _ in range(height)]
        self.transparent = None

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height


def read_bmp(path):
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        raise ValueError("%s: %d bits per pixel, only 24 are drawn here" % (path, bits))
    stride = (width * 3 + 3) & ~3
    pic = Picture(width, abs(height))
    for row in range(abs(height)):
        y = abs(height) - 1 - row if height > 0 else row
        base = offset + row * stride
        pic.px[y] = [(data[base + 3 * x + 2], data[base + 3 * x + 1], data[base + 3 * x])
                     for x in range(width)]
    return pic


def write_png(path, pic):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pic.px)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    head = struct.pack(">IIBBBBB", pic.width, pic.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


# Layout -----------------------------------------------------------------

class Element:
    pass


def parse_spec(text):
    flags, _, numbers = text.partition(":")
    value = 0
    for letter in flags.upper():
        value |= {"T": 0x01, "B": 0x02, "L": 0x04, "R": 0x08, "F": 0x40, "S": 0x80}.get(letter, 0)
    x, _, y = numbers.partition(",")
    return int(x), int(y), value


def load_layout(path):
    images, elements = {}, []
    section = ""
    with open(path, encoding="latin-1") as f:
        lines = f.read().splitlines()
    for line in lines:
        if not line or line.startswith("#"):
            continue
        if line.startswith("["):
            section = line[1:].split("]")[0].upper()
            continue
        if section == "IMAGES":
            words = line.split()
            pic = read_bmp(os.path.join(os.path.dirname(path), words[1].replace("\\", "/")))
            if len(words) > 2:
                v = int(words[2], 16)
                pic.transparent = (v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF)
            images[words[0].upper()] = pic
        elif section == "LAYOUT":
            words = line.replace(";", " ").split()
            e = Element()
            first, _, second = words[0].partition("-")
            e.code = RECT_TYPES[first.lstrip("!").upper()][0]
            e.mask = RECT_TYPES[(second or first).lstrip("!").upper()][1]
            e.inverted = words[0].startswith("!")
            e.lt, e.rb = parse_spec(words[1]), parse_spec(words[2])
            names = (words[3:7] + ["none"] * 4)[:4]
            e.no_image = names[0].upper() == "NONE" or e.code == EXCLUDE
            e.images = [None if n.upper() == "NONE" else images.get(n.upper()) for n in names]
            e.name = words[7] if len(words) > 7 else ""
            elements.append(e)
    return images, elements


def applies(e, style):
    if e.inverted:
        return bool(e.mask & ~style & ALL)
    return bool(e.mask & style)


def element_rect(e, width, height):
    (x1, y1, f1), (x2, y2, f2) = e.lt, e.rb
    return (x1 + (width if f1 & FLAG_R else 0), y1 + (height if f1 & FLAG_B else 0),
            x2 + (width if f2 & FLAG_R else 0), y2 + (height if f2 & FLAG_B else 0))


def layout_pixels(pic, rect, flags):
    """Yields (x, y, colour) for a picture drawn into rect: stretched (S),
    tiled (F) or once, unscaled, at the top-left corner."""
    left, top, right, bottom = rect
    w, h = right - left, bottom - top
    if w <= 0 or h <= 0:
        return
    for dy in range(h):
        for dx in range(w):
            if flags & FLAG_S:
                sx, sy = dx * pic.width // w, dy * pic.height // h
            elif flags & FLAG_F:
                sx, sy = dx % pic.width, dy % pic.height
            else:
                sx, sy = dx, dy
                if not pic.inside(sx, sy):
                    continue
            yield left + dx, top + dy, pic.px[sy][sx]


# Theme words, reproduced -------------------------------------------------

def word_title_paint(win, e, rect, active, style):
    colour = (0x81, 0xB2, 0xEC) if active else (0xF9, 0xF9, 0xFA)   # $ECB281 / $FAF9F9
    for x in range(rect[0], rect[2]):
        win.put(x, 1, colour)


# restore-glyph's MOVETO / LINETO runs, relative to the button's corner.
RESTORE_GLYPH = [[(8, 7), (13, 7), (13, 12), (8, 12), (8, 7)], [(9, 8), (13, 8)],
                 [(10, 7), (10, 5), (15, 5), (15, 10), (13, 10)]]


def word_maximize_paint(win, e, rect, active, style):
    if not style & MAXIMIZED:
        return
    bx, by = rect[0], rect[1]
    face, ink = win.get(bx + 4, by + 9), win.get(bx + 8, by + 5)
    for y in range(5, 13):
        for x in range(8, 16):
            win.put(bx + x, by + y, face)
    for run in RESTORE_GLYPH:
        for (x1, y1), (x2, y2) in zip(run, run[1:]):
            # LINETO leaves out the end point; these lines are all straight
            # across or straight down.
            steps = max(abs(x2 - x1), abs(y2 - y1))
            for i in range(steps):
                win.put(bx + x1 + (x2 - x1) * i // steps, by + y1 + (y2 - y1) * i // steps, ink)


def word_caption_calc_rect(rect, style):
    if not style & 0x00030000:            # neither WS_MINIMIZEBOX nor WS_MAXIMIZEBOX
        return (rect[0], rect[1], rect[2] + 54, rect[3])
    return rect


EMULATED_WORDS = {"title": word_title_paint, "maximize": word_maximize_paint}   # OnPaint
EMULATED_CALC_RECT = {"caption": word_caption_calc_rect}                         # OnCalcRect


# The window ---------------------------------------------------------------

class Window:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pic = Picture(width, height, (255, 255, 255))
        self.shape = [[False] * width for _ in range(height)]
        self.client = (0, 0, 0, 0)
        self.texts = []           # (x, y, text, colour, bold, points, centred)

    def get(self, x, y):
        return self.pic.px[y][x]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height and not self.in_client(x, y):
            self.pic.px[y][x] = colour

    def in_client(self, x, y):
        l, t, r, b = self.client
        return l <= x < r and t <= y < b


def choose_image(e, active, hover, pressed):
    if not active:
        return e.images[2]
    if pressed == e.name:
        return e.images[1]
    if hover == e.name and e.images[3] is not None:
        return e.images[3]
    return e.images[0]


def draw_icon(win, rect):
    l, t, r, b = rect
    for y in range(t, b):
        for x in range(l, r):
            u, v = (x - l) * 16 // max(1, r - l), (y - t) * 16 // max(1, b - t)
            if 2 <= u <= 13 and 1 <= v <= 14:
                edge = u in (2, 13) or v in (1, 14)
                line = v in (5, 8, 11) and 4 <= u <= 11
                win.put(x, y, (70, 90, 120) if edge else (120, 160, 210) if line else (250, 250, 250))


def draw_window(elements, images, style, active, title, hover=None, pressed=None, menu=True,
                buttons=True):
    width, height = 640, 400
    win = Window(width, height)
    for e in elements:
        if e.code == CLIENT and applies(e, style):
            win.client = element_rect(e, width, height)
            break
    caption = None
    for e in elements:
        rect = element_rect(e, width, height)
        if e.name in EMULATED_CALC_RECT:
            rect = EMULATED_CALC_RECT[e.name](rect, style)
        if not applies(e, style) and e.code != ICON:
            continue
        if e.code == ICON:
            draw_icon(win, rect)
        else:
            pic = choose_image(e, active, hover, pressed)
            if pic is not None:
                for x, y, c in layout_pixels(pic, rect, e.lt[2]):
                    if c != pic.transparent:
                        win.put(x, y, c)
        if e.code == CAPTION:
            caption = rect
        elif e.name in EMULATED_WORDS:
            EMULATED_WORDS[e.name](win, e, rect, active, style)
        # The window's shape: the rectangle, less the normal picture's
        # transparent pixels.
        if e.no_image and e.code not in (CLIENT, EXCLUDE):
            continue
        l, t, r, b = rect
        keep = [[True] * max(0, r - l) for _ in range(max(0, b - t))]
        normal = e.images[0]
        if normal is not None and normal.transparent is not None:
            for row in keep:
                row[:] = [False] * len(row)
            for x, y, c in layout_pixels(normal, rect, e.lt[2]):
                keep[y - t][x - l] = c != normal.transparent
        for y in range(max(t, 0), min(b, height)):
            for x in range(max(l, 0), min(r, width)):
                if e.code == EXCLUDE:
                    win.shape[y][x] = False
                elif keep[y - t][x - l]:
                    win.shape[y][x] = True
    if caption:
        colour = (255, 255, 255) if active else (0x60, 0x64, 0x6C)
        win.texts.append((caption[0] + 1, caption[1] + 1, title, colour, True, 12, False))
    draw_client(win, images, menu, buttons)
    return win


def draw_client(win, images, menu, buttons):
    l, t, r, b = win.client
    bar = images.get("MENUBAR")
    if menu and bar is not None:
        for x, y, c in layout_pixels(bar, (l, t, r, t + 15), FLAG_S):
            win.pic.px[y][x] = c
        x = l + 2
        for item in ("File", "Edit", "Search", "Help"):
            win.texts.append((x + 4, t + 1, item, (0, 0, 0), False, 11, False))
            x += 8 + 7 * len(item)
    lines = ["Aurivo draws this frame from themes/default/default.lyt:",
             "Meridian, the bundled default theme."]
    top = t + (26 if menu else 12)
    for i, text in enumerate(lines):
        win.texts.append((l + 10, top + 17 * i, text, (40, 40, 40), False, 12, False))
    if not buttons:
        return
    faces = [("OK", "BUTTON_F", 75, 23), ("Cancel", "BUTTON_N", 75, 23), ("Apply", "BUTTON_D", 88, 26)]
    x = r - 12
    for text, name, w, h in reversed(faces):
        x -= w
        rect = (x, b - 12 - h, x + w, b - 12)
        face = images.get(name)
        if face is not None:
            for px, py, c in layout_pixels(face, rect, FLAG_S):
                if c != face.transparent:
                    win.pic.px[py][px] = c
        win.texts.append(((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2, text, (0, 0, 0),
                          False, 12, True))
        x -= 8


def on_desktop(win, margin=40):
    w, h = win.width + 2 * margin, win.height + 2 * margin
    out = Picture(w, h)
    for y in range(h):
        back = mix(DESKTOP_TOP, DESKTOP_BOTTOM, y / (h - 1))
        out.px[y] = [back] * w
    for y in range(win.height):
        for x in range(win.width):
            if win.shape[y][x]:
                out.px[y + margin][x + margin] = win.pic.px[y][x]
    texts = [(x + margin, y + margin) + tuple(rest) for x, y, *rest in win.texts]
    return out, texts


def letter(path, size, texts):
    """Letters the texts onto the PNG with convert, when it is installed.
    A text is placed by its top-left corner, or by its centre."""
    convert = shutil.which("convert")
    if not convert or not texts:
        return
    args = [convert, path]
    for x, y, text, colour, bold, points, centred in texts:
        if centred:
            gravity, offset = "Center", "%+d%+d" % (x - size[0] // 2, y - size[1] // 2)
        else:
            gravity, offset = "NorthWest", "+%d+%d" % (x, y)
        args += ["-font", "DejaVu-Sans-Bold" if bold else "DejaVu-Sans", "-pointsize", str(points),
                 "-fill", "#%02X%02X%02X" % colour, "-gravity", gravity, "-annotate", offset, text]
    args.append(path)
    subprocess.run(args, check=True)


def write_window(folder, name, win):
    pic, texts = on_desktop(win)
    path = os.path.join(folder, name)
    write_png(path, pic)
    letter(path, (pic.width, pic.height), texts)
    return path


def detail_sheet(folder, elements, images):
    """Corners and buttons of several windows, enlarged six times."""
    zoom = 6
    views = [
        (OVERLAPPED, True, None, None), (OVERLAPPED, True, "minimize", None),
        (OVERLAPPED, True, "maximize", None), (OVERLAPPED, True, "close", None),
        (OVERLAPPED, True, None, "close"), (OVERLAPPED, True, None, "maximize"),
        (OVERLAPPED | MAXIMIZED, True, None, None), (OVERLAPPED, False, None, None),
    ]
    crop_w, crop_h = 100, 36
    corner = 20
    sheet_w = (corner + crop_w + 4) * zoom
    sheet = Picture(sheet_w, len(views) * (crop_h + 2) * zoom, (40, 44, 52))
    for i, (style, active, hover, pressed) in enumerate(views):
        win = draw_window(elements, images, style, active, "", hover, pressed, menu=False,
                          buttons=False)
        pic, _ = on_desktop(win, margin=4)
        parts = [(0, corner), (pic.width - crop_w, pic.width)]
        ox = 0
        for left, right in parts:
            for y in range(crop_h):
                for x in range(left, right):
                    c = pic.px[y][x]
                    for dy in range(zoom):
                        row = sheet.px[(i * (crop_h + 2) + y) * zoom + dy]
                        for dx in range(zoom):
                            row[(ox + x - left) * zoom + dx] = c
            ox += right - left + 4
    path = os.path.join(folder, "preview-detail.png")
    write_png(path, sheet)
    return path


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: preview.py OUTPUT-FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    images, elements = load_layout(os.path.join(HERE, "default.lyt"))
    written = [
        write_window(folder, "preview.png",
                     draw_window(elements, images, OVERLAPPED, True, "Untitled - Notepad")),
        write_window(folder, "preview-inactive.png",
                     draw_window(elements, images, OVERLAPPED, False, "Untitled - Notepad")),
        write_window(folder, "preview-dialog.png",
                     draw_window(elements, images, DIALOG, True, "Theme information", menu=False)),
        detail_sheet(folder, elements, images),
    ]
    for path in written:
        print(path)


if __name__ == "__main__":
    main()
