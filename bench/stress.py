"""Stress run of the whole desktop: measures the reliability figures in
README.md. Long (several minutes), so it is not part of scripts/test.

    scripts/wine-run python3 bench/stress.py --bin build/win32/bin --out build/stress

With the controller and five programs running (two notepads, winemine,
winefile and aurivo-stress itself):
  1. 100 windows opened and closed, each themed within 0.6 s;
  2. 500 theme changes announced to every window while two UI threads
     resize and repaint: no failed send, no growth of GDI objects or windows;
  3. a hovered window hung for 60 s delays one hit test elsewhere by no
     more than the 50 ms stand-down limit;
  4. the controller killed with -9: every program still runs and answers,
     and a new controller's first theme change reaches them.
Exits non-zero when a figure does not hold.
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from aurivo_desktop import Desktop, run_wine, wait_until  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
MERIDIAN = os.path.join(HERE, "..", "themes", "default", "default.lyt")
PROGRAMS = [("notepad", "Notepad"), ("winemine", "WineMine"), ("winefile", "WFS_Frame"), ("notepad", "Notepad")]


def stress(desk, *args, timeout=600):
    rc, out = run_wine(["wine", desk.exe("aurivo-stress.exe"), *args], timeout=timeout)
    print(out.strip())
    return rc == 0


def main():
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--out", default="build/stress")
    parser.add_argument("--reloads", type=int, default=500)
    parser.add_argument("--windows", type=int, default=100)
    parser.add_argument("--hung", type=int, default=60)
    args = parser.parse_args()
    desk = Desktop(args.bin, args.out)
    ok = True
    try:
        controller = desk.start_themed_controller(MERIDIAN)
        desk.set_setting("AutoApply", "1")
        for program, cls in PROGRAMS:
            desk.start_and_wait(program, cls)
        assert wait_until(lambda: desk.shaped("Notepad"), 15), "notepad is not themed"

        ok &= stress(desk, "windows", str(args.windows))
        ok &= stress(desk, "reloads", str(args.reloads), timeout=1800)
        ok &= stress(desk, "hung", str(args.hung), timeout=args.hung + 120)

        # The controller killed outright: the programs go on, and so does a
        # new controller's numbering of theme changes.
        controller.send_signal(signal.SIGKILL)
        controller.wait(timeout=20)
        time.sleep(2)
        alive = all(desk.alive(cls) for _, cls in PROGRAMS)
        print(f"kill -9: controller gone, programs {'all running' if alive else 'NOT ALL RUNNING'}")
        ok &= alive
        # Every window answers the new controller's first change (no failed
        # send), numbered on from the killed one's.
        controller = desk.start_controller()
        ok &= stress(desk, "reloads", "1")
        # And a hung program still costs one hit test its limit.
        ok &= stress(desk, "hung", "5", timeout=120)
        desk.stop_controller(controller)
    finally:
        desk.stop_all()
    print("stress: all figures hold" if ok else "stress: A FIGURE DOES NOT HOLD")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
