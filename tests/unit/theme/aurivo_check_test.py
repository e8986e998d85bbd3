#!/usr/bin/env python3
"""Uses aurivo-check as a theme author would: on the slate test theme, in
text and as JSON with a window size and style, and on broken themes that
the test writes itself.

    aurivo_check_test.py TOOL THEMES_DIR
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

import check_tool
from check_tool import run, run_json


class SlateTheme(unittest.TestCase):
    def setUp(self):
        self.theme = os.path.join(check_tool.THEMES, "slate", "slate.lyt")

    def test_text_shows_what_the_theme_holds(self):
        status, out, err = run(self.theme)
        self.assertEqual(status, 0, out + err)
        # Its side pieces have no inactive picture, on purpose: the frame
        # tests look for the missing-picture marker there.
        self.assertIn("layout theme, loaded, 0 error(s), 3 warning(s)", out)
        self.assertIn(self.theme + ":22: element LEFT gives fewer than 3 of its 4 pictures", out)
        self.assertIn("  Slate\n", out)
        self.assertIn("options: WidthFixup=8 HeightFixup=28 MenuFixup=0 TileMenu=1", out)
        self.assertIn("title: 'Tahoma' 8 pt, colour 0x00FFFFFF, bold", out)
        self.assertIn("#3 close_n  pics\\close_n.bmp  16x16, 24 bits per pixel, transparent 0x00FF00FF", out)
        self.assertIn("#2 CLOSE (256) close  R:-22,4 ; R:-6,20  mask 0x00080000  images close_n close_d close_i close_h", out)
        self.assertIn("events: OnCalcRect=caption::OnCalcRect", out)
        self.assertNotIn("rect [", out)

    def test_json_with_a_window_size_and_style(self):
        status, report = run_json("--size", "300x200", "--style", "0x00CF0000", self.theme)
        self.assertEqual(status, 0, report["errors"])
        self.assertEqual(report["kind"], "layout")
        self.assertTrue(report["loaded"])
        self.assertEqual(report["errors"], [])
        self.assertEqual([(w["file"], w["line"]) for w in report["warnings"]],
                         [(self.theme, 22), (self.theme, 23), (self.theme, 24)])
        self.assertEqual(report["info"][:2], ["Slate", "A small theme for the checker tests"])
        self.assertEqual(report["options"]["HeightFixup"], 28)
        self.assertTrue(report["options"]["CenterTitle"])
        self.assertEqual(report["options"]["TitleColor"], 0x80000002)
        self.assertEqual(report["options"]["InactiveColor"], 0x808080)
        self.assertEqual(report["fonts"]["inactive"],
                         {"face": "Tahoma", "size": 8, "color": 0xC0C0C0, "bold": False, "italic": False,
                          "underline": False})

        images = report["images"]
        self.assertEqual([i["name"] for i in images],
                         ["top", "side", "bottom", "close_n", "close_d", "close_i", "close_h", "MenuBar"])
        self.assertEqual(images[3], {"name": "close_n", "file": "pics\\close_n.bmp", "width": 16, "height": 16,
                                     "bitsPerPixel": 24, "transparent": True, "transparentColor": 0xFF00FF})
        self.assertEqual(images[7]["bitsPerPixel"], 8)

        elements = {e["name"] or "#%d" % e["index"]: e for e in report["elements"]}
        close = elements["close"]
        self.assertEqual(close["code"], 256)
        self.assertEqual(close["codeName"], "CLOSE")
        self.assertEqual(close["leftTop"], [-22, 4])
        self.assertEqual(close["leftTopFlags"], 8)
        self.assertEqual(close["images"], [3, 4, 5, 6])
        self.assertEqual(close["events"], {"OnPaint": "close::OnPaint"})
        self.assertEqual(close["rect"], [278, 4, 294, 20])
        # The caption's word ends it two pixels before the close button.
        self.assertEqual(elements["caption"]["rect"], [24, 0, 276, 24])
        self.assertEqual(elements["#4"]["images"], [1, None, None, None])
        self.assertEqual(elements["plain"]["inverted"], True)
        self.assertEqual(elements["plain"]["applies"], False)
        self.assertEqual(elements["title"]["applies"], True)
        self.assertEqual(report["client"], [4, 24, 296, 196])
        self.assertEqual(report["shrink"]["rightBottomFlags"], 8)
        self.assertEqual(report["shrink"]["rect"], [0, 0, 300, 24])

    def test_the_client_rectangle_follows_style_and_menu(self):
        status, report = run_json("--size", "300x200", "--menu", self.theme)
        self.assertEqual(status, 0, report["errors"])
        self.assertEqual(report["client"], [4, 39, 296, 196])
        self.assertNotIn("applies", report["elements"][0])
        status, report = run_json("--size", "300x200", "--menu", "--style", "0x40CF0000", self.theme)
        self.assertEqual(status, 0, report["errors"])
        self.assertEqual(report["client"], [4, 24, 296, 196])


class BrokenThemes(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def write(self, name, text):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as f:
            f.write(text)
        return path

    def test_every_failing_line_is_listed_with_its_number(self):
        theme = self.write("broken.lyt", b"\r\n".join([
            b"[INFO]",
            b"Caf\xe9 \"quoted\" \\ theme",
            b"[IMAGES]",
            b"gone missing.bmp",
            b"[LAYOUT]",
            b"CLOSE2 :0,0 :1,1",
            b"CLOSE R:-10,0 :1,1 gone a b c close",
            b"TOP :0,x :1,1 none a b c top",
            b"LEFT :0,0 :1,1 none a b c close",
            b"[CODE]",
            b": close::OnCalcRect 1 0 / ;",
            b"IF",
            b"[MISC]",
            b"WIDTHFIXUP=wide",
        ]))
        status, report = run_json("--size", "100x100", theme)
        self.assertEqual(status, 1)
        self.assertTrue(report["loaded"])
        self.assertEqual(report["errors"], [{"file": theme, **e} for e in [
            {"line": 4, "message": "Cannot open file missing.bmp"},
            {"line": 6, "message": "Invalid element code"},
            {"line": 8, "message": "'x' is not a valid integer value"},
            {"line": 11, "message": "close::OnCalcRect failed when run for an active frame: Division by zero; "
                                    "the window gets the system's frame while it fails"},
            {"line": 12, "message": "Attempt to execute a compile only\r word in interpret mode!"},
            {"line": 14, "message": "'wide' is not a valid integer value"},
        ]])
        undefined = "is not defined in [IMAGES]; the element shows the missing-picture marker (a black box with a red cross)"
        self.assertEqual(report["warnings"], [{"file": theme, **w} for w in [
            {"line": 7, "message": "picture 'a' " + undefined},
            {"line": 7, "message": "picture 'b' " + undefined},
            {"line": 7, "message": "picture 'c' " + undefined},
            {"line": 9, "message": "close is being redefined!"},
        ]])
        self.assertEqual(report["info"], ["Caf\u00e9 \"quoted\" \\ theme"])
        self.assertEqual(report["images"][0]["width"], 0)
        elements = report["elements"]
        self.assertEqual([e["code"] for e in elements], [0, 256, 12, 10])
        self.assertEqual(elements[0]["codeName"], "NOWHERE")
        self.assertEqual(elements[1]["images"], [0, None, None, None])
        self.assertEqual(elements[2]["leftTop"], [0, 0])
        # Both elements named close run the failing word; their rectangles
        # stay at the corner values.
        for e in elements[1], elements[3]:
            self.assertEqual(e["events"], {"OnCalcRect": "close::OnCalcRect"})
            self.assertEqual(e["rectError"], "Division by zero")
        self.assertEqual(elements[1]["rect"], [90, 0, 1, 1])

        status, out, err = run(theme)
        self.assertEqual(status, 1)
        self.assertIn("  %s:8: 'x' is not a valid integer value\n" % theme, out)
        self.assertIn("  %s:12: Attempt to execute a compile only\n     word in interpret mode!\n" % theme, out)
        self.assertIn("  %s:9: close is being redefined!\n" % theme, out)

    def test_files_that_cannot_be_checked(self):
        missing = os.path.join(self.folder.name, "missing.lyt")
        status, report = run_json(missing)
        self.assertEqual(status, 1)
        self.assertFalse(report["loaded"])
        self.assertEqual(report["errors"], [{"file": missing, "line": None, "message": "Cannot open file " + missing}])

        kde = os.path.join(self.folder.name, "kde", "themerc")
        status, report = run_json(kde)
        self.assertEqual(status, 1)
        self.assertEqual(report["kind"], "kde")
        self.assertEqual(report["errors"], [{"file": kde, "line": None, "message": "Cannot open file " + kde}])

    def test_wrong_command_lines(self):
        theme = self.write("empty.lyt", b"")
        for args in [[], ["--size", "300", theme], ["--size", "ax2", theme], ["--style", "0xZZ", theme],
                     ["--bogus", theme], [theme, theme]]:
            status, out, err = run(*args)
            self.assertEqual(status, 2, args)
            self.assertIn("usage: aurivo-check", err)
        status, out, err = run("--help")
        self.assertEqual(status, 0)
        self.assertIn("0x00CF0000", out)
        self.assertEqual(run(theme)[0], 1, "an empty theme gives no frame")

    def test_themes_that_leave_no_usable_frame_are_errors(self):
        data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "themes", "unusable")
        cases = [
            (self.write("empty.lyt", b""), "The theme gives a 640x480 window no frame: no element applies to it"),
            (self.write("inverted.lyt", b"[LAYOUT]\r\nCLIENT :4,300 ; RB:-4,-200 NONE\r\n"),
             "The theme's frame leaves no client area in a 640x480 window (client rectangle 4,300 - 636,280)"),
            (os.path.join(data, "tall_title", "tall.lyt"),
             "The theme's frame leaves no client area in a 640x480 window (client rectangle 4,3000 - 636,476); "
             "its largest picture is title.bmp, 16x3000"),
        ]
        for theme, message in cases:
            status, report = run_json(theme)
            self.assertEqual(status, 1, theme)
            self.assertEqual(report["errors"], [{"file": theme, "line": None, "message": message}], theme)
        # A KDE theme's buttons keep to their slots, however tall a picture.
        status, report = run_json(os.path.join(data, "tall_button", "themerc"))
        self.assertEqual(report["errors"], [])


if __name__ == "__main__":
    check_tool.main()
