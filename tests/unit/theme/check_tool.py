"""Runs aurivo-check for the checker's tests: TOOL and THEMES come from the
command line (TOOL THEMES_DIR), given to main()."""

import json
import subprocess
import sys
import unittest

TOOL = None
THEMES = None


def run(*args):
    done = subprocess.run([TOOL, *args], capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode("latin-1"), done.stderr.decode("latin-1")


def run_json(*args):
    status, out, err = run("--json", *args)
    return status, json.loads(out)


def main():
    global TOOL, THEMES
    TOOL, THEMES = sys.argv[1], sys.argv[2]
    unittest.main(module="__main__", argv=sys.argv[:1], verbosity=2)
