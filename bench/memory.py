"""What a themed program costs in memory: Wine's notepad started on its own,
then again with the controller running and the bundled theme, both after
the same settling time; prints the working set of each and the difference
(Wine reports no private bytes). Not part of scripts/test.

    scripts/wine-run --root build/win32 python3 bench/memory.py --bin build/win32/bin --out build/memory
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from aurivo_desktop import Desktop, wait_until  # noqa: E402

MIB = 1024 * 1024


def notepad_memory(desk):
    """The working set of the running notepad, once settled."""
    time.sleep(3)
    rc, out = desk.probe("memory", "Notepad")
    if rc != 0:
        raise AssertionError("notepad's memory could not be read")
    return int(out.split()[0])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    desk = Desktop(args.bin, args.out)
    try:
        plain_proc = desk.start_and_wait("notepad", "Notepad")
        plain = notepad_memory(desk)
        desk.close("Notepad")
        plain_proc.wait(timeout=20)

        controller = desk.start_themed_controller()
        desk.start_and_wait("notepad", "Notepad")
        if not wait_until(lambda: desk.shaped("Notepad")):
            raise AssertionError("notepad is not themed")
        themed = notepad_memory(desk)
        desk.stop_controller(controller)

        print(f"notepad's working set: plain {plain / MIB:.2f} MB, themed {themed / MIB:.2f} MB, "
              f"gain {(themed - plain) / MIB:.2f} MB")
        return 0
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
