"""Programs themed under one controller are themed again by the next one,
at its start and without any input, whether the last one ended by Exit or
was killed outright: notepad, wordpad and winemine, each against the frame
it had under the first controller."""

import os
import signal
import sys
import time

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen, frame_look

WORDPAD = "C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe"
PROGRAMS = [("notepad", "Notepad"), (WORDPAD, "WORDPADTOP"), ("winemine", "WineMine")]


def themed(desk):
    return all(desk.shaped(cls) for _, cls in PROGRAMS)


def frames(desk):
    return {cls: desk.client_rects(cls) for _, cls in PROGRAMS}


def titles(screen, shot_name):
    """The colour of each program's title bar: the active one's differs."""
    shot = screen.desk.screenshot(shot_name)
    return {cls: frame_look(screen, cls, shot)["title"] for _, cls in PROGRAMS}


def come_back(screen, how, themed_frames, themed_titles):
    """Starts the next controller and waits until every program wears the
    theme's frame again, as it did before, the active one as the active one."""
    desk = screen.desk
    controller = desk.start_controller()
    started = time.monotonic()
    assert wait_until(lambda: themed(desk), 5, 0.1), f"after {how}, not every program was themed again"
    print(f"after {how}: themed again {time.monotonic() - started:.2f} s after the controller's window appeared")
    assert frames(desk) == themed_frames, f"after {how}: {frames(desk)} against {themed_frames}"
    shot_name = "comes-back-after-" + how.split()[-1].lower() + ".png"
    now = {}
    assert wait_until(lambda: now.update(titles(screen, shot_name)) or now == themed_titles, 5, 0.5), \
        f"after {how}: title bars {now} against {themed_titles}"
    return controller


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        controller = desk.start_themed_controller()
        for program, cls in PROGRAMS:
            desk.start_and_wait(program, cls)
        assert wait_until(lambda: themed(desk)), "the programs are not themed"
        themed_frames = frames(desk)
        themed_titles = titles(screen, "comes-back-themed.png")
        print("themed", themed_frames, themed_titles)

        screen.exit_controller(screen.wait_tray_icon(), "comes-back-exit.png")
        assert controller.wait(timeout=20) == 0, "the controller did not end cleanly"
        assert wait_until(lambda: not any(desk.shaped(cls) for _, cls in PROGRAMS)), "a program kept the theme"
        controller = come_back(screen, "Exit", themed_frames, themed_titles)

        os.kill(controller.pid, signal.SIGKILL)
        controller.wait(timeout=20)
        controller = come_back(screen, "a kill", themed_frames, themed_titles)
        assert all(desk.alive(cls) for _, cls in PROGRAMS), "a program stopped answering"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
