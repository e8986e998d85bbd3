"""Dialogs keep the client they were made for, and windows opened at the
system's default size get it, under a KDE theme with a thick frame: the
Task Manager (a resizable dialog) shows its whole page with the client it
has on Wine's own frame, also when started again; winecfg (a fixed-size
one) is unchanged; regedit comes up at the default size Wine gives it.

Wine's own frame is seen with the controller running and decoration off:
the controller's notification icon shows Wine's taskbar, which takes its
height from the work area, and the system's default size is three
quarters of the work area."""

import os
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen
from made_themes import thick_theme

# (program, its window's class, its title)
TASKMGR = ("taskmgr", "#32770", "Task Manager")
WINECFG = ("winecfg", "#32770", "Wine configuration")
REGEDIT = ("regedit", "RegEdit_RegEdit", "Registry Editor")


def size(r):
    return r[2] - r[0], r[3] - r[1]


def inside(inner, outer):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


class Opened:
    """A program's window once it has settled: outer and client rectangles,
    and its child controls."""

    def __init__(self, desk, screen, program):
        name, cls, title = program
        self.proc = desk.start(name)
        window = f"{cls}@{title}"
        assert desk.wait_window(window), f"no {title} window"
        seen = []

        def steady():
            seen.append(desk.client_rects(window))
            return len(seen) > 2 and seen[-1] == seen[-2] == seen[-3]

        assert wait_until(steady, 15, 0.3), f"{title} does not settle: {seen[-3:]}"
        self.outer, self.client = seen[-1]
        self.children = screen.children(window)
        self.desk, self.window = desk, window

    def control(self, text):
        return next(c for found in self.children.values() for c in found if c["text"].replace("&", "") == text)

    def close(self):
        assert self.desk.probe("close", self.window)[0] == 0, f"{self.window} did not take the close"
        self.proc.wait(timeout=20)

    def __repr__(self):
        return f"outer {self.outer} client {self.client}"


def look_at(desk, screen, shot):
    opened = {}
    for program in (TASKMGR, WINECFG, REGEDIT):
        opened[program] = Opened(desk, screen, program)
        desk.screenshot(f"{shot}-{program[0]}.png")
        opened[program].close()
    return opened


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    theme = thick_theme(os.path.join(desk.out_dir, "thick"))
    try:
        desk.set_setting("Enabled", "0")
        desk.forget_window_places()
        controller = desk.start_controller()
        screen.wait_tray_icon()
        own = look_at(desk, screen, "dialogs-own")
        print("own frame", own)
        assert desk.stop_controller(controller) == 0, "the controller did not end cleanly"

        desk.start_themed_controller(theme)
        screen.wait_tray_icon()
        themed = look_at(desk, screen, "dialogs-thick")
        print("thick frame", themed)
        for program in (TASKMGR, WINECFG):
            assert size(themed[program].client) == size(own[program].client), \
                f"{program[2]} lost part of its client: {themed[program]} against {own[program]}"
            assert size(themed[program].outer) != size(own[program].outer), f"{program[2]} is not themed"
        assert size(themed[REGEDIT].outer) == size(own[REGEDIT].outer), \
            f"regedit's default size {themed[REGEDIT]} against {own[REGEDIT]}"

        # The Task Manager's page is whole: its button and status bar lie
        # inside the client, as on Wine's frame.
        task = themed[TASKMGR]
        for text in ("New Task...",):
            assert inside(task.control(text)["rect"], task.client), f"{text} is cut: {task.control(text)}"
        bars = [c for found in task.children.values() for c in found if c["cls"] == "msctls_statusbar32"]
        assert bars and inside(bars[0]["rect"], task.client), f"the status bar is cut: {bars}"

        # Started again, it keeps that size: what it saved at its close does
        # not grow it.
        for _ in range(2):
            again = Opened(desk, screen, TASKMGR)
            assert size(again.outer) == size(task.outer) and size(again.client) == size(task.client), \
                f"the Task Manager started again at {again} against {task}"
            again.close()
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
