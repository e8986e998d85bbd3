#!/usr/bin/env python3
"""Uses aurivo-check on KDE window-manager themes and single pictures as a
theme author would: the bundled Tidewater theme, a theme with a broken
picture, and --image with --bmp.

    aurivo_check_kde_test.py TOOL THEMES_DIR
"""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

import check_tool
from check_tool import run, run_json


def bmp_pixels(path):
    """(width, height, bits, rows top first of (r, g, b)) of an uncompressed bottom-up bitmap."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, planes, bits = struct.unpack_from("<iiHH", data, 18)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * stride
        row = data[start:start + width * 3]
        rows.append([(row[i + 2], row[i + 1], row[i]) for i in range(0, len(row), 3)])
    return width, height, bits, rows


class Tidewater(unittest.TestCase):
    def setUp(self):
        self.theme = os.path.join(check_tool.THEMES, "tidewater", "themerc")

    def test_elements_lie_where_a_person_expects_them(self):
        status, report = run_json("--size", "400x300", "--style", "0x00CF0000", self.theme)
        self.assertEqual(status, 0, report["errors"])
        self.assertEqual(report["kind"], "kde")
        self.assertTrue(report["loaded"])
        self.assertEqual(report["errors"], [])
        self.assertEqual(report["info"], [])
        self.assertEqual(report["options"]["AutoExclude"], 1)

        elements = report["elements"]
        self.assertEqual([e["codeName"] for e in elements],
                         ["TOPLEFT", "TOP", "TOPRIGHT", "RIGHT", "BOTTOMRIGHT", "BOTTOM", "BOTTOMLEFT", "LEFT"]
                         + ["BORDER"] * 8
                         + ["TITLE"] * 6 + ["CAPTION", "CLIENT", "SYSMENU", "CLOSE", "MAXIMIZE", "MAXIMIZE",
                                            "MINIMIZE"])
        # A sizable window that is not maximized: the plain border and the
        # restore look are for other windows.
        self.assertEqual([i for i, e in enumerate(elements) if not e["applies"]], list(range(8, 16)) + [27])
        rect = {e["codeName"]: e["rect"] for e in elements}
        self.assertEqual(rect["TOPLEFT"][:2], [0, 0])
        self.assertEqual(rect["BOTTOMRIGHT"][2:], [400, 300])
        self.assertEqual(rect["RIGHT"], [394, 8, 400, 292])
        # The 20-pixel title bar below the 6-pixel border, the title area 18
        # high between the button groups; 20 by 20 button slots.
        self.assertEqual(elements[16]["rect"], [6, 6, 394, 26])
        self.assertEqual(elements[17]["rect"], [28, 6, 330, 24])
        self.assertEqual(rect["SYSMENU"], [6, 6, 26, 26])
        self.assertEqual(rect["CLOSE"], [374, 6, 394, 26])
        self.assertEqual(rect["MAXIMIZE"], [352, 6, 372, 26])
        self.assertEqual(rect["MINIMIZE"], [332, 6, 352, 26])
        self.assertEqual(rect["CAPTION"], [28, 6, 330, 24])
        self.assertEqual(report["client"], [6, 26, 394, 294])
        self.assertEqual(report["options"]["WidthFixup"], 6 + 6 + 4)
        self.assertEqual(report["options"]["HeightFixup"], 6 + 20 + 6 + 4)

        images = report["images"]
        self.assertTrue(all(i["bitsPerPixel"] == 24 and i["width"] > 0 for i in images))
        names = [i["name"] for i in images]
        self.assertEqual(elements[17]["images"][:3], [names.index("activetitlebar")] * 2
                         + [names.index("inactivetitlebar")])
        close = elements[25]["images"]
        self.assertEqual([names[i] for i in close],
                         ["CLOSE button", "CLOSE button pressed", "CLOSE button", "CLOSE button hover"])

    def test_text_report(self):
        status, out, err = run(self.theme)
        self.assertEqual(status, 0, out + err)
        self.assertIn("kde theme, loaded, 0 error(s), 0 warning(s)", out)
        self.assertIn("#0 wm_topleft  wm_topleft.xpm  8x8, 24 bits per pixel, transparent 0x00FF00FF", out)
        self.assertIn("#17 TITLE (266)  TLF:28,6 ; TR:-70,24  mask 0x00C00000  "
                      "images activetitlebar activetitlebar inactivetitlebar -", out)


class BrokenKdeTheme(unittest.TestCase):
    def test_every_broken_picture_is_named_with_its_line_and_the_theme_still_loads(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "themerc"), "wb") as f:
                f.write(b"[Window Border]\nshapePixmapTop=pics\\top.xpm\n[Buttons]\nCloseButton=close.xpm\n")
            os.mkdir(os.path.join(folder, "pics"))
            with open(os.path.join(folder, "pics", "top.xpm"), "wb") as f:
                f.write(b'/* XPM */\nstatic char * top[] = {\n"8\t4\t1\t1",\n')
            with open(os.path.join(folder, "close.xpm"), "wb") as f:
                f.write(b'/* XPM */\nstatic char * close[] = {\n"2 1 2 1",\n". c #000",\n"x c #12345678901",\n".x"};\n')
            theme = os.path.join(folder, "themerc")
            status, report = run_json(theme)
            top = os.path.join(folder, "pics", "top.xpm")
            close = os.path.join(folder, "close.xpm")
        self.assertEqual(status, 1)
        self.assertEqual(report["kind"], "kde")
        self.assertTrue(report["loaded"])
        self.assertEqual(report["errors"], [
            {"file": theme, "line": None, "message": top + ", line 3: '' is not a valid integer value"},
            {"file": theme, "line": None, "message": close + ", line 5: '#12345678901' is not a valid integer value"}])
        # The plain frame and the stock close button take their places.
        self.assertEqual(len(report["elements"]), 30)
        names = [i["name"] for i in report["images"]]
        self.assertIn("plain frame topleft", names)
        self.assertEqual(names[report["elements"][26]["images"][0]], "CLOSE button")


class Image(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.close = os.path.join(check_tool.THEMES, "tidewater", "close.xpm")

    def tearDown(self):
        self.folder.cleanup()

    def test_an_xpm_picture_and_its_pixels(self):
        out_bmp = os.path.join(self.folder.name, "close.bmp")
        status, report = run_json("--image", self.close, "--bmp", out_bmp)
        self.assertEqual(status, 0)
        self.assertEqual(report, {"file": self.close, "width": 18, "height": 16, "bitsPerPixel": 24,
                                  "transparent": True, "transparentColor": 0xFF00FF})

        width, height, bits, rows = bmp_pixels(out_bmp)
        self.assertEqual((width, height, bits), (18, 16, 24))
        self.assertEqual(rows[0][0], (0xFF, 0x00, 0xFF))  # None comes out magenta
        self.assertEqual(rows[0][3], (0x1C, 0x25, 0x33))  # the outline
        self.assertEqual(rows[8][8], (0xFF, 0xFF, 0xFF))  # the middle of the cross

        # The written file read back by the bitmap reader.
        status, out, err = run("--image", out_bmp)
        self.assertEqual(status, 0, err)
        self.assertEqual(out, out_bmp + ": width=18 height=16 bitsPerPixel=24 transparent=no "
                              "transparentColor=0x00FF00FF\n")

    def test_pictures_that_cannot_be_read(self):
        broken = os.path.join(self.folder.name, "broken.xpm")
        with open(broken, "wb") as f:
            f.write(b'/* XPM */\nstatic char * b[] = {\n"99999 99999 1 1",\n')
        for path, message in ((os.path.join(self.folder.name, "missing.xpm"), "Cannot open file "),
                              (self.folder.name, "Cannot open file "),
                              (broken, "XPM image is too large"),
                              (self.close.replace(".xpm", ".bmp"), "Cannot open file ")):
            status, out, err = run("--image", path)
            self.assertEqual(status, 1, path)
            self.assertEqual(out, "", path)
            self.assertIn(message, err, path)

    def test_wrong_command_lines(self):
        theme = os.path.join(check_tool.THEMES, "tidewater", "themerc")
        for args in (["--image"], ["--bmp", "x.bmp", theme], ["--image", self.close, theme],
                     ["--image", self.close, "--size", "10x10"], ["--image", self.close, "--bmp"]):
            status, out, err = run(*args)
            self.assertEqual(status, 2, args)
            self.assertIn("--image FILE [--bmp OUT]", err)


if __name__ == "__main__":
    check_tool.main()
