"""A flick of notepad's caption whose press, moves and release wait in the
queue together (notepad is held still while they come, as a busy program
is) moves the window to where the flick ended, on Wine's own frame and on
the themed frame alike; a held press whose moves came with it moves it as
well. Holding the program still also keeps Wine from reading the later
moves against a window that has already moved."""

import contextlib
import os
import signal
import subprocess
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen

SHIFT = (160, 90)


def process_of_program(name):
    """The Unix process of the one Wine program of that file name running
    in this session's prefix."""
    prefix = f"WINEPREFIX={os.environ['WINEPREFIX']}".encode()
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                program = f.read().split(b"\0")[0].lower()
            with open(f"/proc/{pid}/environ", "rb") as f:
                environment = f.read().split(b"\0")
        except OSError:
            continue
        if program.endswith(b"\\" + name.lower().encode()) and prefix in environment:
            found.append(int(pid))
    assert len(found) == 1, f"{len(found)} processes of {name} in this session"
    return found[0]


@contextlib.contextmanager
def held_still(pid):
    """Stops the process for the block: the input sent meanwhile waits for
    it."""
    os.kill(pid, signal.SIGSTOP)
    try:
        yield
    finally:
        os.kill(pid, signal.SIGCONT)


def flick(x, y, release=True):
    """The press on (x, y), three moves to SHIFT from it and the release, in
    one go."""
    dx, dy = SHIFT
    command = ["xdotool", "mousemove", str(x), str(y), "mousedown", "1"]
    for i in (1, 2, 3):
        command += ["mousemove", str(x + dx * i // 3), str(y + dy * i // 3)]
    if release:
        command += ["mouseup", "1"]
    subprocess.run(command, check=True)


def moved_by_shift(desk, before):
    now = desk.rect("Notepad")
    return abs(now[0] - (before[0] + SHIFT[0])) <= 2 and abs(now[1] - (before[1] + SHIFT[1])) <= 2


def check_flick(desk, name):
    before = desk.rect("Notepad")
    with held_still(process_of_program("notepad.exe")):
        flick(before[0] + 200, before[1] + 14)
    ok = wait_until(lambda: moved_by_shift(desk, before), 5)
    desk.screenshot(f"flick-{name}.png")
    after = desk.rect("Notepad")
    print(name, "flick:", before, "->", after)
    assert ok, f"{name}: the flick did not move notepad by {SHIFT}: {before} -> {after}"
    return after


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    try:
        # Wine's own frame.
        desk.forget_window_places()
        plain = desk.start_and_wait("notepad", "Notepad")
        Screen(desk).wait_shown("Notepad")
        check_flick(desk, "wine-frame")
        desk.probe("close", "Notepad")
        plain.wait(timeout=20)

        controller = desk.start_themed_controller()
        desk.start_and_wait("notepad", "Notepad")
        assert wait_until(lambda: desk.shaped("Notepad")), "notepad is not themed"
        desk.screenshot("flick-themed-before.png")
        after = check_flick(desk, "themed")

        # The press held, the moves arriving with it: the window follows, and
        # stays where it is once the button is up.
        with held_still(process_of_program("notepad.exe")):
            flick(after[0] + 200, after[1] + 14, release=False)
        held = wait_until(lambda: moved_by_shift(desk, after), 5)
        subprocess.run(["xdotool", "mouseup", "1"], check=True)
        desk.screenshot("flick-themed-held.png")
        assert held, f"a held flick did not move notepad: {after} -> {desk.rect('Notepad')}"
        assert desk.alive("Notepad")
        assert desk.stop_controller(controller) == 0
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
