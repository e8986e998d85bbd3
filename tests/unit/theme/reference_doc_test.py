#!/usr/bin/env python3
"""Keeps the theme author's reference in step with the code: every block
between "<!-- generated: TOOL ARGS -->" and "<!-- end generated -->" must be
what the tool prints now. scripts/update-reference rewrites them.

    reference_doc_test.py AURIVO_FORTH AURIVO_CHECK DOC
"""

import re
import subprocess
import sys
import unittest

BLOCK = re.compile(r"<!-- generated: (\S+) ([^>]*?) -->\n(.*?)<!-- end generated -->", re.S)


def generated_blocks(text):
    return [(m.group(1), m.group(2).split(), m.group(3)) for m in BLOCK.finditer(text)]


class ReferenceIsCurrent(unittest.TestCase):
    def test_every_generated_block_matches_its_tool(self):
        with open(DOC, encoding="utf-8") as f:
            blocks = generated_blocks(f.read())
        self.assertEqual(sorted((tool, tuple(args)) for tool, args, _ in blocks),
                         [("aurivo-check", ("--codes",)), ("aurivo-forth", ("--words",))])
        for tool, args, text in blocks:
            with self.subTest(tool=tool):
                done = subprocess.run([TOOLS[tool], *args], capture_output=True, timeout=60, text=True)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(text, done.stdout,
                                 "%s is out of date: run scripts/update-reference" % DOC)

    def test_the_tables_hold_every_row(self):
        with open(DOC, encoding="utf-8") as f:
            text = f.read()
        for word in ["`WINDOWACTIVE`", "`RAND`", "`VARIABLE`", "`CONSTANT`"]:
            self.assertIn("| %s |" % word, text)
        for code in ["| SHRINKFLIP | 270 |", "| CLOSE | 256 | WS_SYSMENU |", "| ERROR | -2 | no style |"]:
            self.assertIn(code, text)


if __name__ == "__main__":
    TOOLS = {"aurivo-forth": sys.argv[1], "aurivo-check": sys.argv[2]}
    DOC = sys.argv[3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
