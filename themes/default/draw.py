#!/usr/bin/env python3
"""Draws the pictures of Meridian, the bundled default theme, as 24-bit
Windows bitmaps beside this script.

Run it from anywhere after changing a colour or a size; only the standard
library is used and every run writes the same bytes.

How the pieces fit (default.lyt places them):
- The frame is drawn once as a small model window (MODEL by MODEL pixels) and
  cut into pieces, so corners, edges and title bar always meet exactly. The
  model has an 8-pixel radius at the top corners and 4 pixels at the bottom.
  From the outside in it has a dark outline, a light inner ring, the body and,
  around the client area, a one-pixel shadow line.
- Pixels outside the rounded outline are pure magenta (FF00FF), the colour the
  layout makes transparent, so that the window's shape is carved there. Edge
  pixels that the outline covers only in part are kept when at least half is
  covered, and blended towards a neutral backdrop by the part left over.
- The straight top highlight of the title bar is left out of the title bar
  picture: the layout's title::OnPaint word draws it, in the colours that
  HIGHLIGHT gives here (checked against default.lyt on every run).
- Caption buttons are opaque: they are drawn on the title bar's own gradient
  at the rows where the layout puts them, so their rounded corners blend into
  it. Their faces are flat, which lets maximize::OnPaint read the face colour
  back when it paints the restore glyph of a maximized window.
- The [BUTTON] faces are drawn near the size of a common dialog button (75 by
  23) with one-pixel edges, because they are stretched over every button.
"""

import math
import os
import re
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
BACKDROP = (120, 128, 138)   # what half-covered outline pixels fade towards

# Frame geometry; default.lyt uses the same numbers in its corner specs.
TITLE_H = 30        # title bar, outline and shadow line included
EDGE = 4            # left, right and bottom border
TOP_RADIUS = 8
BOTTOM_RADIUS = 4
CORNER_W = 8        # width of the top corner pictures
LOW_CORNER = 16     # size of the bottom corner pictures
MODEL = 64          # size of the model window the pieces are cut from
BUTTON_W, BUTTON_H = 24, 18
BUTTON_TOP = 6      # the caption buttons' top row in the title bar
FACE_W, FACE_H = 75, 23

SAMPLES = 8         # subsamples per pixel along each axis

ACTIVE = {
    "outline": (24, 60, 112),
    "top": (76, 146, 228),       # title gradient, first row under the outline
    "bottom": (38, 102, 184),    # last gradient row; also the border body
    "shadow": (30, 78, 146),     # line around the client area
    "ring": 0.30,                # inner ring: body mixed with this much white
}
INACTIVE = {
    "outline": (146, 151, 158),
    "top": (242, 243, 245),
    "bottom": (220, 223, 228),
    "shadow": (188, 192, 198),
    "ring": 0.55,
}


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def clamp(c):
    return tuple(max(0, min(255, int(round(v)))) for v in c)


def colorref(c):
    """The theme-code literal of a colour: $BBGGRR."""
    r, g, b = clamp(c)
    return "$%02X%02X%02X" % (b, g, r)


class Picture:
    def __init__(self, width, height, fill=(0, 0, 0)):
        self.width, self.height = width, height
        self.rows = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        return self.rows[y][x]

    def put(self, x, y, c):
        self.rows[y][x] = clamp(c)

    def crop(self, left, top, right, bottom):
        out = Picture(right - left, bottom - top)
        out.rows = [row[left:right] for row in self.rows[top:bottom]]
        return out

    def bmp(self):
        stride = (self.width * 3 + 3) & ~3
        data = bytearray()
        for row in reversed(self.rows):          # bottom-up
            line = b"".join(bytes((b, g, r)) for r, g, b in row)
            data += line + b"\0" * (stride - len(line))
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0,
                           len(data), 2835, 2835, 0, 0)
        head = b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 14 + 40)
        return head + info + bytes(data)


def rounded_depth(px, py, left, top, right, bottom, radii):
    """How far (px, py) lies inside a rounded rectangle; negative outside.
    radii: top-left, top-right, bottom-right, bottom-left."""
    d = min(px - left, right - px, py - top, bottom - py)
    centres = ((left + radii[0], top + radii[0], radii[0], px < left + radii[0] and py < top + radii[0]),
               (right - radii[1], top + radii[1], radii[1], px > right - radii[1] and py < top + radii[1]),
               (right - radii[2], bottom - radii[2], radii[2], px > right - radii[2] and py > bottom - radii[2]),
               (left + radii[3], bottom - radii[3], radii[3], px < left + radii[3] and py > bottom - radii[3]))
    for cx, cy, r, inside_corner in centres:
        if r and inside_corner:
            d = min(d, r - math.hypot(px - cx, py - cy))
    return d


def render(width, height, sample):
    """sample(x, y) -> colour or None (outside), at subpixel positions.
    A pixel at least half outside becomes magenta; a partly covered pixel
    is the mean of its covered samples, faded towards BACKDROP."""
    pic = Picture(width, height)
    step = 1.0 / SAMPLES
    for y in range(height):
        for x in range(width):
            total = [0.0, 0.0, 0.0]
            inside = 0
            for j in range(SAMPLES):
                for i in range(SAMPLES):
                    c = sample(x + (i + 0.5) * step, y + (j + 0.5) * step)
                    if c is not None:
                        inside += 1
                        for k in range(3):
                            total[k] += c[k]
            count = SAMPLES * SAMPLES
            if inside * 2 < count:
                pic.put(x, y, MAGENTA)
                continue
            mean = tuple(t / inside for t in total)
            pic.put(x, y, mix(mean, BACKDROP, (count - inside) / count))
    return pic


def gradient(pal, y):
    """Title bar colour at row position y (1 to TITLE_H - 1)."""
    t = min(max((y - 1.0) / (TITLE_H - 3.0), 0.0), 1.0)
    t = t * t * (3 - 2 * t) * 0.35 + t * 0.65       # a slightly eased fall
    return mix(pal["top"], pal["bottom"], t)


def highlight(pal):
    """The ring colour of the title bar's second row: the top highlight."""
    return mix(gradient(pal, 1.5), WHITE, pal["ring"])


def frame_model(pal):
    """The whole frame of a MODEL by MODEL window."""
    size = MODEL
    radii = (TOP_RADIUS, TOP_RADIUS, BOTTOM_RADIUS, BOTTOM_RADIUS)

    def sample(px, py):
        depth = rounded_depth(px, py, 0, 0, size, size, radii)
        if depth < 0:
            return None
        body = gradient(pal, py) if py < TITLE_H - 1 else pal["bottom"]
        if depth < 1:
            return pal["outline"]
        if depth < 2:
            return mix(body, WHITE, pal["ring"])
        in_frame = EDGE - 1 <= px < size - EDGE + 1 and TITLE_H - 1 <= py < size - EDGE + 1
        in_client = EDGE <= px < size - EDGE and TITLE_H <= py < size - EDGE
        if in_frame and not in_client:
            return pal["shadow"]
        return body

    return render(size, size, sample)


def title_piece(model, pal):
    """A 4-pixel slice of the straight title bar, without the top highlight."""
    piece = model.crop(CORNER_W + 4, 0, CORNER_W + 8, TITLE_H)
    for x in range(piece.width):
        piece.put(x, 1, gradient(pal, 1.5))
    return piece


def frame_pieces(stem, pal):
    m = frame_model(pal)
    s = MODEL
    return {
        "title_" + stem: title_piece(m, pal),
        "tl_" + stem: m.crop(0, 0, CORNER_W, TITLE_H),
        "tr_" + stem: m.crop(s - CORNER_W, 0, s, TITLE_H),
        "left_" + stem: m.crop(0, TITLE_H + 4, EDGE, TITLE_H + 12),
        "right_" + stem: m.crop(s - EDGE, TITLE_H + 4, s, TITLE_H + 12),
        "bottom_" + stem: m.crop(LOW_CORNER + 4, s - EDGE, LOW_CORNER + 12, s),
        "bl_" + stem: m.crop(0, s - LOW_CORNER, LOW_CORNER, s),
        "br_" + stem: m.crop(s - LOW_CORNER, s - LOW_CORNER, s, s),
    }


# Glyphs: coverage of a subpixel position in button coordinates. The glyph
# box is 8 by 8 pixels, columns 8 to 15 and rows 5 to 12 of a button.

def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def glyph_close(px, py):
    a = segment_distance(px, py, 8.7, 5.7, 15.3, 12.3)
    b = segment_distance(px, py, 15.3, 5.7, 8.7, 12.3)
    return min(a, b) <= 0.62


def glyph_maximize(px, py):
    outer = 8 <= px < 16 and 5 <= py < 13
    inner = 9 <= px < 15 and 7 <= py < 12
    return outer and not inner


def glyph_minimize(px, py):
    return 8 <= px < 16 and 11 <= py < 13


CAPTION_BUTTONS = {"close": glyph_close, "max": glyph_maximize, "min": glyph_minimize}


def caption_button(pal, face, edge, ink, glyph):
    """A flat rounded button on the title bar's gradient at its own rows."""
    lit = mix(face, WHITE, 0.28)

    def sample(px, py):
        back = gradient(pal, BUTTON_TOP + py)
        depth = rounded_depth(px, py, 0, 0, BUTTON_W, BUTTON_H, (4, 4, 4, 4))
        if depth < 0:
            return back
        if depth < 1:
            return edge
        if glyph(px, py):
            return ink
        if py < 2 and depth < 2:
            return lit
        return face

    return render(BUTTON_W, BUTTON_H, sample)


def caption_buttons():
    pictures = {}
    mid = gradient(ACTIVE, BUTTON_TOP + BUTTON_H / 2)
    dark = ACTIVE["outline"]
    plain = {
        "n": (mix(mid, WHITE, 0.16), mix(mid, dark, 0.42), WHITE),
        "h": (mix(mid, WHITE, 0.32), mix(mid, dark, 0.36), WHITE),
        "p": (mix(mid, dark, 0.40), mix(mid, dark, 0.80), (226, 234, 244)),
    }
    red = {
        "n": ((214, 70, 62), (150, 40, 36), WHITE),
        "h": ((236, 100, 90), (164, 50, 44), WHITE),
        "p": ((166, 46, 40), (110, 26, 24), (240, 226, 224)),
    }
    imid = gradient(INACTIVE, BUTTON_TOP + BUTTON_H / 2)
    grey = (mix(imid, WHITE, 0.55), mix(imid, INACTIVE["outline"], 0.45), (136, 141, 148))
    for name, glyph in CAPTION_BUTTONS.items():
        looks = red if name == "close" else plain
        for state, (face, edge, ink) in looks.items():
            pictures["%s_%s" % (name, state)] = caption_button(ACTIVE, face, edge, ink, glyph)
        pictures[name + "_i"] = caption_button(INACTIVE, *grey, glyph)
    return pictures


def push_face(top, bottom, edge, ring=None):
    """A [BUTTON] face: rounded, one-pixel edge, a vertical gradient and a
    light top line; with ring, a second coloured line inside the edge."""
    lit = mix(top, WHITE, 0.6)

    def sample(px, py):
        depth = rounded_depth(px, py, 0, 0, FACE_W, FACE_H, (3, 3, 3, 3))
        if depth < 0:
            return None
        if depth < 1:
            return edge
        if ring is not None and depth < 2:
            return ring
        if py < 2:
            return lit
        return mix(top, bottom, (py - 2) / (FACE_H - 3))

    return render(FACE_W, FACE_H, sample)


def push_buttons():
    return {
        "button_n": push_face((252, 252, 253), (230, 233, 238), (150, 158, 170)),
        "button_f": push_face((252, 252, 253), (230, 233, 238), (40, 108, 200), ring=(150, 190, 240)),
        "button_p": push_face((214, 219, 227), (232, 235, 240), (120, 130, 146)),
        "button_d": push_face((240, 240, 241), (236, 236, 237), (204, 206, 210)),
    }


def menu_bar():
    pic = Picture(8, 15)
    for y in range(15):
        c = (214, 218, 224) if y == 14 else mix((252, 252, 253), (238, 240, 244), y / 13)
        for x in range(8):
            pic.put(x, y, c)
    return {"menubar": pic}


def check_layout():
    """The layout's title::OnPaint must draw the colours of HIGHLIGHT."""
    path = os.path.join(HERE, "default.lyt")
    if not os.path.exists(path):
        return
    with open(path, encoding="latin-1") as f:
        text = f.read()
    code = re.search(r":\s+title::OnPaint(.*?);", text, re.S)
    for pal in (ACTIVE, INACTIVE):
        want = colorref(highlight(pal))
        if not code or want not in code.group(1):
            print("warning: title::OnPaint in default.lyt should use %s" % want)


def main():
    pictures = {}
    pictures.update(frame_pieces("a", ACTIVE))
    pictures.update(frame_pieces("i", INACTIVE))
    pictures.update(caption_buttons())
    pictures.update(push_buttons())
    pictures.update(menu_bar())
    for name, pic in sorted(pictures.items()):
        with open(os.path.join(HERE, name + ".bmp"), "wb") as f:
            f.write(pic.bmp())
    print("%d pictures; title highlight active %s, inactive %s"
          % (len(pictures), colorref(highlight(ACTIVE)), colorref(highlight(INACTIVE))))
    check_layout()


if __name__ == "__main__":
    main()
