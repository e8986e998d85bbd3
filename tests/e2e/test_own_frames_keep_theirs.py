"""A program that draws its own title bar and a pop-up window with a sizing
border but no caption keep their own frames under Meridian, beside a themed
notepad: their clients are those Wine's own frame gives them, their top rows
show what they drew (no themed title bar, no floating buttons), the first
program's own hit codes answer, its caption moves it and its close box
closes it."""

import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen, near

TITLEBAR = ("titlebar", "AurivoOwnTitleBar", (40, 60))
POPUP = ("popup", "AurivoSizingPopup", (480, 300))
PROGRAM_CAPTION = (0, 90, 40)
PROGRAM_CLIENT = (120, 230, 120)
HTCAPTION, HTCLOSE = 2, 20


def start(desk, program):
    kind, cls, (x, y) = program
    proc = desk.start(desk.exe("aurivo-ownframe.exe"), kind, str(x), str(y))
    assert desk.wait_window(cls), f"no {cls} window"
    return proc


def relative(rects):
    outer, client = rects
    return tuple(c - o for c, o in zip(client, (outer[0], outer[1], outer[0], outer[1])))


def hit(desk, cls, x, y):
    rc, out = desk.probe("scroll", cls, str(x), str(y))
    assert rc == 0, out
    return int(out.split()[-1])


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        # Wine's own frame.
        own = {}
        for program in (TITLEBAR, POPUP):
            proc = start(desk, program)
            own[program[1]] = desk.client_rects(program[1])
            desk.close(program[1])
            proc.wait(timeout=20)
        print("own frame", own)

        desk.start_themed_controller()
        desk.start_and_wait("notepad", "Notepad")
        for program in (TITLEBAR, POPUP):
            start(desk, program)
        assert wait_until(lambda: desk.shaped("Notepad")), "notepad is not themed"
        themed = {}

        def settled():
            themed.update({cls: desk.client_rects(cls) for _, cls, _ in (TITLEBAR, POPUP)})
            return all(relative(themed[cls]) == relative(own[cls]) for cls in themed)

        assert wait_until(settled, 10, 0.5), f"the clients moved: {themed} against {own}"
        for _, cls, _ in (TITLEBAR, POPUP):
            assert not desk.shaped(cls), f"{cls} was given the theme's shape"
        shot = desk.screenshot("own-frames.png")
        left, top, right, _ = themed["AurivoOwnTitleBar"][0]
        for x in (left + 40, (left + right) // 2, right - 60):
            assert near(desk.pixel(x, top + 10, shot), PROGRAM_CAPTION, 8), \
                f"the program's own title bar is not shown at {x}: {desk.pixel(x, top + 10, shot)}"
        (pleft, ptop, pright, _), (_, ctop, _, _) = themed["AurivoSizingPopup"]
        for x in (pleft + 40, pright - 15, pright - 40):
            assert near(desk.pixel(x, ctop + 2, shot), PROGRAM_CLIENT, 8), \
                f"the pop-up's top shows {desk.pixel(x, ctop + 2, shot)} at {x}, not its client"
        assert hit(desk, "AurivoOwnTitleBar", left + 200, top + 10) == HTCAPTION
        assert hit(desk, "AurivoOwnTitleBar", right - 15, top + 15) == HTCLOSE

        # Its caption moves it, its close box closes it.
        desk.drag(left + 200, top + 12, left + 260, top + 52)
        assert wait_until(lambda: desk.rect("AurivoOwnTitleBar")[:2] == (left + 60, top + 40)), \
            f"the program's caption did not move it: {desk.rect('AurivoOwnTitleBar')}"
        left, top, right, _ = desk.rect("AurivoOwnTitleBar")
        desk.click(right - 15, top + 15)
        assert wait_until(lambda: desk.probe("wait", "AurivoOwnTitleBar", "0")[0] != 0), \
            "the program's close box did not close it"
        assert desk.alive("Notepad") and desk.shaped("Notepad")
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
