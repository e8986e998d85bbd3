#!/usr/bin/env python3
"""The mistakes a beginner makes in a layout file, one small theme each in
tests/data/themes/mistakes, and what aurivo-check says about them: the
kind of report, its line and the start of its message.

    aurivo_check_mistakes_test.py TOOL THEMES_DIR
"""

import os
import unittest

import check_tool
from check_tool import run, run_json

# fixture, "error" or "warning", line, the message starts with
MISTAKES = [
    ("section_name.lyt", "warning", 3, "unknown section [LAYOTU]: its lines are ignored"),
    ("corner_colon.lyt", "error", 4, "'' is not a valid integer value"),
    ("corner_colon.lyt", "warning", 4, "corner 'R-22,4' lacks the ':' between its flags and X"),
    ("corner_flag.lyt", "warning", 4, "corner flag 'Q' in 'Q:-22,4' means nothing"),
    ("undefined_picture.lyt", "warning", 4, "picture 'q' is not defined in [IMAGES]"),
    ("short_line.lyt", "warning", 4, "element CLOSE gives fewer than 3 of its 4 pictures"),
    ("if_without_then.lyt", "warning", 7, "IF in close::OnPaint has no THEN before ';'"),
    ("paint_divides_by_zero.lyt", "error", 6, "close::OnPaint failed when run for an active frame: Division by zero"),
    ("paint_unassigned_variable.lyt", "error", 7,
     "close::OnPaint failed when run for an active frame: Invalid variant operation"),
    ("calcrect_divides_by_zero.lyt", "error", 6,
     "close::OnCalcRect failed when run for an active frame: Division by zero"),
    ("idle_fails.lyt", "warning", 6, "close::OnIdle failed when run for an active frame: Stack underflow!"),
    ("element_name.lyt", "warning", 6, "closee::OnPaint names no element, so it never runs"),
    ("element_case.lyt", "warning", 6,
     "Close::OnPaint names no element, so it never runs (names are case-sensitive: did you mean close::OnPaint?)"),
    ("event_name.lyt", "warning", 6, "close::OnHover names no event, so it never runs"),
    ("hash_colour.lyt", "error", 6, "'#FFFFFF' is not a valid integer value"),
    ("hash_colour.lyt", "warning", 6, "font colour '#FFFFFF': colours are hexadecimal BBGGRR without '#'"),
    ("named_colour.lyt", "warning", 6, "font colour 'white' is no hexadecimal BBGGRR colour"),
    ("rrggbb_colour.lyt", "warning", 6, "font colour 0000FF is BBGGRR (blue 0, green 0, red 255); if you meant RRGGBB write FF0000"),
    ("transparent_nowhere.lyt", "warning", 2, "transparent colour 00FF00 appears nowhere in p.bmp"),
    ("font_flag.lyt", "warning", 6, "font option 'BOLDD' means nothing"),
    ("misc_blanks.lyt", "warning", 6, "[MISC] key 'AUTOEXCLUDE ' has blanks before the '=' and is ignored"),
    ("misc_key.lyt", "warning", 6, "unknown [MISC] key 'AUTOEXLCUDE' is ignored"),
]


class Mistakes(unittest.TestCase):
    def fixture(self, name):
        return os.path.join(check_tool.THEMES, "mistakes", name)

    def test_every_mistake_is_reported_at_its_line(self):
        for name, kind, line, message in MISTAKES:
            with self.subTest(name=name, kind=kind):
                theme = self.fixture(name)
                status, report = run_json(theme)
                found = [(r["file"], r["line"], r["message"][:len(message)]) for r in report[kind + "s"]]
                self.assertIn((theme, line, message), found)
                # Errors fail the check; warnings only with --strict.
                self.assertEqual(status, 1 if report["errors"] else 0)
                self.assertEqual(run("--strict", theme)[0], 1)

    def test_the_clean_theme_passes_strictly(self):
        theme = self.fixture("clean.lyt")
        status, out, err = run("--strict", theme)
        self.assertEqual(status, 0, out + err)
        self.assertIn("layout theme, loaded, 0 error(s), 0 warning(s)", out)

    def test_text_names_file_and_line(self):
        theme = self.fixture("paint_divides_by_zero.lyt")
        status, out, err = run(theme)
        self.assertEqual(status, 1)
        self.assertIn("1 error(s), 0 warning(s)", out)
        self.assertIn("\n  %s:6: close::OnPaint failed when run for an active frame: Division by zero" % theme, out)

    def test_a_word_failing_in_both_states_is_reported_once(self):
        status, report = run_json(self.fixture("paint_divides_by_zero.lyt"))
        self.assertEqual(len(report["errors"]), 1)

    def test_a_missing_theme_file(self):
        theme = self.fixture("no such theme.lyt")
        status, out, err = run(theme)
        self.assertEqual(status, 1)
        self.assertIn("%s: Cannot open file %s" % (theme, theme), out)


if __name__ == "__main__":
    check_tool.main()
