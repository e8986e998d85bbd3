#!/usr/bin/env python3
"""Renders frames with aurivo-check --render as a theme author would: every
bundled theme at 500x400, a hovered and a pressed button, a title, and the
command-line mistakes.

    aurivo_check_render_test.py TOOL THEMES_DIR
"""

import os
import struct
import sys
import tempfile
import unittest
import zlib

import check_tool
from check_tool import run, run_json

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "scripts"))
from preview_list import COMMON, PREVIEWS  # noqa: E402

BUNDLED = ["default/default.lyt", "tidewater/themerc", "template/template.lyt"]


def png_pixels(path):
    """(width, height, rows top first of (r, g, b)) of an 8-bit RGB PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    assert (depth, colour) == (8, 2), "not 8-bit RGB"
    raw, stride, rows, previous = zlib.decompress(idat), width * 3, [], bytearray(width * 3)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b, c = previous[i], previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, 3)])
        previous = line
    return width, height, rows


def first_difference(a, b):
    """None when two pictures (width, height, rows) are the same, otherwise
    a sentence naming the first pixel that differs and how many do. Compared
    row by row: a diff of two 200,000-pixel lists would run for minutes."""
    if a[:2] != b[:2]:
        return f"{a[0]}x{a[1]}, not {b[0]}x{b[1]}"
    first, count = None, 0
    for y, (row_a, row_b) in enumerate(zip(a[2], b[2])):
        if row_a == row_b:
            continue
        for x, (pa, pb) in enumerate(zip(row_a, row_b)):
            if pa != pb:
                count += 1
                if first is None:
                    first = f"({x}, {y}) is {pa}, not {pb}"
    return None if first is None else f"{count} pixel(s) differ, the first {first}"


class Render(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.default = os.path.join(check_tool.THEMES, "default", "default.lyt")

    def tearDown(self):
        self.folder.cleanup()

    def render(self, *args, theme=None, size="500x400"):
        out = os.path.join(self.folder.name, "frame.png")
        status, stdout, stderr = run("--render", out, "--size", size, *args, theme or self.default)
        self.assertEqual(status, 0, stderr)
        return png_pixels(out)

    def test_every_bundled_theme_renders_at_the_size_asked(self):
        for theme in BUNDLED:
            with self.subTest(theme=theme):
                width, height, rows = self.render("--title", "Notes", theme=os.path.join(check_tool.THEMES, theme))
                self.assertEqual((width, height), (500, 400))
                # The client area is the program's, white; the frame is not.
                self.assertEqual(rows[200][250], (255, 255, 255))
                self.assertNotEqual(rows[2][250], (255, 255, 255))

    def pixels_in(self, rows, rect):
        """The part of a picture's rows inside rect, as a picture."""
        left, top, right, bottom = rect
        return right - left, bottom - top, [rows[y][left:right] for y in range(top, bottom)]

    def test_states_change_the_named_button_only(self):
        status, report = run_json("--size", "500x400", self.default)
        rects = {e["codeName"]: e["rect"] for e in report["elements"]}
        close, minimize = rects["CLOSE"], rects["MINIMIZE"]
        _, _, plain = self.render()
        for option, value in [("--hover", "close"), ("--hover", "CLOSE"), ("--pressed", "CLOSE"), ("--inactive", None)]:
            with self.subTest(option=option, value=value):
                _, _, changed = self.render(option, *([value] if value else []))
                self.assertNotEqual(self.pixels_in(changed, close), self.pixels_in(plain, close))
                if option != "--inactive":
                    self.assertIsNone(first_difference(self.pixels_in(changed, minimize), self.pixels_in(plain, minimize)))

    def test_the_title_is_drawn_in_the_caption(self):
        status, report = run_json("--size", "500x400", self.default)
        caption = next(e["rect"] for e in report["elements"] if e["codeName"] == "CAPTION")
        _, _, plain = self.render()
        _, _, titled = self.render("--title", "Notes")
        self.assertNotEqual(self.pixels_in(titled, caption), self.pixels_in(plain, caption))
        # Only inside the caption.
        below = (0, caption[3], 500, 400)
        self.assertIsNone(first_difference(self.pixels_in(titled, below), self.pixels_in(plain, below)))

    def test_the_previews_are_what_is_rendered_now(self):
        # scripts/update-reference renders them anew after a change of the
        # renderer or of a bundled theme.
        folder = os.path.join(check_tool.THEMES, "..", "docs", "previews")
        for name, theme, extra in PREVIEWS:
            with self.subTest(preview=name):
                out = os.path.join(self.folder.name, name + ".png")
                status, _, stderr = run("--render", out, *COMMON, *extra, os.path.join(check_tool.THEMES, theme))
                self.assertEqual(status, 0, stderr)
                difference = first_difference(png_pixels(out), png_pixels(os.path.join(folder, name + ".png")))
                if difference:
                    self.fail(f"docs/previews/{name}.png is not what aurivo-check renders ({difference}): "
                              "run scripts/update-reference")

    def test_mistakes(self):
        out = os.path.join(self.folder.name, "x.png")
        status, _, err = run("--render", out, "--hover", "NOSUCH", self.default)
        self.assertEqual(status, 2)
        self.assertIn("no element named NOSUCH", err)
        self.assertEqual(run("--hover", "CLOSE", self.default)[0], 2)  # a state without --render
        self.assertEqual(run("--render", out, "--json", self.default)[0], 2)
        status, _, err = run("--render", os.path.join(self.folder.name, "no", "such", "x.png"), self.default)
        self.assertEqual(status, 1)
        self.assertIn("cannot write", err)


if __name__ == "__main__":
    check_tool.main()
