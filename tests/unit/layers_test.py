#!/usr/bin/env python3
"""The library's folders are layers: a file includes only its own folder and
those below it. Fails, naming each include, when one reaches up a layer.

  layers_test.py ROOT      checks the tree at ROOT
  layers_test.py --self    shows first that the check catches an upward include
"""
import pathlib
import re
import sys
import tempfile

# From the bottom. shared/ is the shared-area module of the library and the
# controller; it sits below the library and uses none of it.
LAYERS = ["shared", "library/base", "library/gfx", "library/forth", "library/theme",
          "library/frame", "library/hook", "library/process", "library"]
# What each layer may use besides itself: everything below, except that the
# drawing layer and the Forth engine know nothing of each other.
NOT_BELOW = {"library/forth": {"library/gfx"}}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    """The layer a project path belongs to: the longest folder that holds it."""
    best = None
    for layer in LAYERS:
        if path.startswith(layer + "/") and (best is None or len(layer) > len(best)):
            best = layer
    return best


def allowed(user, used):
    if user == used:
        return True
    if LAYERS.index(used) > LAYERS.index(user):
        return False
    return used not in NOT_BELOW.get(user, set())


def upward_includes(root):
    root = pathlib.Path(root)
    found = []
    for layer in LAYERS:
        folder = root / layer
        if not folder.is_dir():
            continue
        for source in sorted(folder.rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            name = source.relative_to(root).as_posix()
            user = layer_of(name)
            if user != layer:
                continue
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                used = layer_of(match.group(1))
                if used is not None and not allowed(user, used):
                    found.append(f"{name}:{number}: {user} includes {match.group(1)} of {used}")
    return found


def self_test():
    with tempfile.TemporaryDirectory() as root:
        base = pathlib.Path(root)
        (base / "library/theme").mkdir(parents=True)
        (base / "library/frame").mkdir(parents=True)
        (base / "library/forth").mkdir(parents=True)
        (base / "library/theme/loader.cpp").write_text('#include "library/frame/registry.h"\n#include "library/base/text.h"\n')
        (base / "library/frame/painting.cpp").write_text('#include "library/theme/elements.h"\n')
        (base / "library/forth/words.cpp").write_text('#include "library/gfx/canvas.h"\n')
        found = upward_includes(root)
        expected = ["library/forth/words.cpp:1: library/forth includes library/gfx/canvas.h of library/gfx",
                    "library/theme/loader.cpp:1: library/theme includes library/frame/registry.h of library/frame"]
        if found != expected:
            print("the check itself is wrong:", *found, sep="\n  ")
            return 1
    return 0


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--self":
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = upward_includes(sys.argv[1])
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) reach up a layer")
        return 1
    print("every include stays in its layer or below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
