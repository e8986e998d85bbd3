"""Programs keep their layout through every change of frame. Each program is
first seen on Wine's own frame; then, themed: fixed-size windows (winemine,
winver) show the client their programs asked for; a theme switch there and
back leaves every window's rectangle, client and child controls as they
were (wineconsole, which sizes itself from the system's frame, included);
the controller's exit gives every program its own layout back (wordpad's
toolbars included); and a notepad restarted six times under the KDE theme
keeps its size, as does one that was open before the controller started."""

import os
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen

THEMES = os.path.join(os.path.dirname(__file__), "..", "..", "themes")
MERIDIAN = os.path.join(THEMES, "default", "default.lyt")
TIDEWATER = os.path.join(THEMES, "tidewater", "themerc")
WORDPAD = "C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe"

# (program, top-level class); the About box is winver's dialog.
PROGRAMS = [("notepad", "Notepad"), (WORDPAD, "WORDPADTOP"), ("winemine", "WineMine"),
            ("wineconsole", "WineConsoleClass"), ("winver", "#32770")]
FIXED_SIZE = ("WineMine", "#32770")


def size(r):
    return r[2] - r[0], r[3] - r[1]


class Layout:
    """A window's rectangle, its client and the sizes of its child controls."""

    def __init__(self, screen, cls):
        self.outer, self.client = screen.desk.client_rects(cls)
        kids = screen.children(cls)
        self.children = sorted((c["cls"], size(c["rect"])) for found in kids.values() for c in found)

    def __repr__(self):
        return f"outer {size(self.outer)} client {size(self.client)} children {self.children}"

    def __eq__(self, other):
        return repr(self) == repr(other)


def layouts(screen):
    return {cls: Layout(screen, cls) for _, cls in PROGRAMS}


def start_programs(desk):
    for program, cls in PROGRAMS:
        desk.start_and_wait(program, cls)


def close_programs(desk):
    """Closes every program's window (wineconsole's console outlives the
    process that started it) and waits until they are gone."""
    for _, cls in PROGRAMS:
        if desk.probe("close", cls)[0] == 0:
            assert wait_until(lambda: desk.probe("wait", cls, "0")[0] != 0, 15), f"{cls} did not close"
    desk.stop_all()


def settled(desk, screen, previous=None):
    """The layouts once two reads in a row agree: the programs have done
    with the sizes they were given."""
    seen = [previous or layouts(screen)]

    def steady():
        seen.append(layouts(screen))
        return seen[-1] == seen[-2]

    assert wait_until(steady, 15, 0.5), f"the programs' layouts do not settle: {seen[-1]}"
    return seen[-1]


def switch_theme(desk, theme, serial):
    desk.set_setting("Theme", desk.windows_path(theme))
    desk.theme_change(serial)


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        # Wine's own frame.
        desk.forget_window_places()
        start_programs(desk)
        own = settled(desk, screen)
        desk.screenshot("layout-own-frame.png")
        print("own frame", own)
        close_programs(desk)

        # Themed.
        desk.start_themed_controller(MERIDIAN)
        start_programs(desk)
        assert wait_until(lambda: all(desk.shaped(cls) for _, cls in PROGRAMS)), "the programs are not themed"
        themed = settled(desk, screen)
        desk.screenshot("layout-themed.png")
        print("themed", themed)
        for cls in FIXED_SIZE:
            assert size(themed[cls].client) == size(own[cls].client), \
                f"{cls} lost part of its client: {themed[cls]} against {own[cls]}"
        for cls in ("Notepad", "WORDPADTOP"):
            assert size(themed[cls].outer) == size(own[cls].outer), f"{cls} changed size: {themed[cls]}"

        # A theme switch there and back.
        switch_theme(desk, TIDEWATER, 9001)
        assert wait_until(lambda: size(desk.rect("WineMine")) != size(themed["WineMine"].outer), 15), \
            "the switch did not reach winemine"
        there = settled(desk, screen)
        desk.screenshot("layout-switched.png")
        print("switched", there)
        for _, cls in PROGRAMS:
            assert size(there[cls].client) == size(themed[cls].client), f"{cls} switched: {there[cls]}"
            assert there[cls].children == themed[cls].children, f"{cls}'s controls moved: {there[cls]}"
        switch_theme(desk, MERIDIAN, 9002)
        assert wait_until(lambda: size(desk.rect("WineMine")) == size(themed["WineMine"].outer), 15), \
            "the switch back did not reach winemine"
        back = settled(desk, screen)
        desk.screenshot("layout-switched-back.png")
        print("back", back)
        assert back == themed, f"not as before the switches: {back} against {themed}"

        # The controller's exit.
        controller = desk.started[0]
        assert desk.stop_controller(controller) == 0, "the controller did not end cleanly"
        assert wait_until(lambda: not any(desk.shaped(cls) for _, cls in PROGRAMS)), "a program kept its shape"
        given_back = settled(desk, screen)
        desk.screenshot("layout-given-back.png")
        print("given back", given_back)
        for cls in ("Notepad", "WORDPADTOP", "WineMine", "#32770"):
            assert given_back[cls] == own[cls], \
                f"{cls} did not get its own layout back: {given_back[cls]} against {own[cls]}"
        close_programs(desk)

        # A notepad that was running before the controller is taken at its
        # next message and keeps its size, as one started later does.
        notepad = desk.start_and_wait("notepad", "Notepad")
        controller = desk.start_themed_controller(TIDEWATER)
        assert wait_until(lambda: desk.alive("Notepad") and desk.shaped("Notepad")), "the open notepad is not themed"
        assert wait_until(lambda: size(desk.rect("Notepad")) == size(own["Notepad"].outer)), \
            f"the open notepad changed size: {desk.rect('Notepad')}"
        desk.close("Notepad")
        notepad.wait(timeout=20)

        # Six restarts of notepad under the KDE theme, which keeps its place.
        sizes = []
        for _ in range(6):
            notepad = desk.start_and_wait("notepad", "Notepad")
            assert wait_until(lambda: desk.shaped("Notepad")), "notepad is not themed"
            sizes.append(size(desk.rect("Notepad")))
            desk.close("Notepad")
            notepad.wait(timeout=20)
        print("restarts", sizes)
        assert sizes == [size(own["Notepad"].outer)] * 6, f"notepad's size crept: {sizes}"

        # Maximized, the theme's borders lie outside the screen's sides, as
        # the system's do.
        desk.start_and_wait("notepad", "Notepad")
        assert wait_until(lambda: desk.shaped("Notepad")), "notepad is not themed"
        desk.show("Notepad", 3)
        assert wait_until(lambda: desk.client_rects("Notepad")[1][0] == 0), \
            f"a border is left on the screen: {desk.client_rects('Notepad')}"
        desk.screenshot("layout-maximized.png")
        outer, client = desk.client_rects("Notepad")
        print("maximized", outer, client)
        assert outer[0] < 0 and client[0] == 0 and client[2] == 1024, f"maximized: {outer} {client}"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
