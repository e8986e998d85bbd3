"""The themed close button of notepad lights up under the mouse and goes out
wherever the mouse goes next: into notepad's own page, onto another program
(winemine, beside it) and onto the desktop. Each time the mouse comes back
the button lights up again, so the hover picture is seen going three times."""

import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen, centre

# Meridian's CLOSE element, from the window's right edge and top.
CLOSE = (-30, 6, -6, 24)


def button_box(rect):
    left, top, right, _ = rect
    return (right + CLOSE[0], top + CLOSE[1], right + CLOSE[2], top + CLOSE[3])


def desktop_point(*rects):
    """A point of the 1024x768 desktop above its taskbar that no window covers."""
    def free(x, y):
        return all(not (r[0] - 10 <= x < r[2] + 10 and r[1] - 10 <= y < r[3] + 10) for r in rects)
    candidates = [(x, y) for y in range(20, 720, 40) for x in range(20, 1010, 40)]
    return next(p for p in candidates if free(*p))


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        controller = desk.start_themed_controller()
        desk.start_and_wait("notepad", "Notepad")
        desk.start_and_wait("winemine", "WineMine")
        for program in ("Notepad", "WineMine"):
            assert wait_until(lambda: desk.shaped(program)), f"{program} is not themed"
        desk.move_beside("WineMine", "Notepad")
        notepad = desk.rect("Notepad")
        mine = desk.rect("WineMine")
        box = button_box(notepad)
        page = ((notepad[0] + notepad[2]) // 2, (notepad[1] + notepad[3]) // 2)
        # Clicked, so that notepad is the active window whose button lights.
        screen.click(*page)
        normal = screen.pixels(desk.screenshot("hover-normal.png"), box)

        def lit(shot):
            return screen.pixels(desk.screenshot(shot), box) != normal

        desktop = desktop_point(notepad, mine)
        places = (("page", page), ("winemine", ((mine[0] + mine[2]) // 2, (mine[1] + mine[3]) // 2)),
                  ("desktop", desktop))
        for name, place in places:
            screen.move(*centre(box))
            assert wait_until(lambda: lit(f"hover-{name}-lit.png"), 5), \
                f"the close button does not light up under the mouse (before {name})"
            screen.move(*place)
            assert wait_until(lambda: not lit(f"hover-{name}-gone.png"), 5), \
                f"the close button stays lit with the mouse on the {name}"
        assert desk.stop_controller(controller) == 0
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
