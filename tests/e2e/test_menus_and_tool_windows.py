"""Under Meridian, a menu bar item its program draws itself shows the
program's pixels beside File and is chosen by a click, as on Wine's own
frame; a tool window shows the theme's close button only: where Meridian
has its minimize and maximize buttons, it answers as its caption."""

import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen, near

MENUS = ("ownerdrawn", "AurivoOwnerDrawnMenu", (40, 60))
TOOL = ("toolwindow", "AurivoToolWindow", (620, 80))
ITEM_GREEN = (0, 200, 0)
HTCAPTION = 2


def start(desk, program):
    kind, cls, (x, y) = program
    desk.start(desk.exe("aurivo-ownframe.exe"), kind, str(x), str(y))
    assert desk.wait_window(cls), f"no {cls} window"


def hit(desk, cls, x, y):
    rc, out = desk.probe("scroll", cls, str(x), str(y))
    assert rc == 0, out
    return int(out.split()[-1])


def green_run(desk, shot, y, left, right):
    """The columns of the row that show the item's green."""
    return [x for x in range(left, right) if near(desk.pixel(x, y, shot), ITEM_GREEN, 8)]


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        desk.start_themed_controller()
        for program in (MENUS, TOOL):
            start(desk, program)
        assert wait_until(lambda: desk.shaped(MENUS[1]) and desk.shaped(TOOL[1])), "the windows are not themed"
        shot = desk.screenshot("menus-and-tool-windows.png")

        outer, client = desk.client_rects(MENUS[1])
        # The bar's row lies between the theme's caption and the client.
        bar_y = client[1] - 10
        green = green_run(desk, shot, bar_y, outer[0], outer[2])
        assert len(green) >= 50, f"the owner-drawn item is not drawn: {len(green)} green pixels at y {bar_y}"
        desk.click((green[0] + green[-1]) // 2, bar_y)
        assert wait_until(lambda: any(w["title"] == "Chosen" for w in screen.windows(MENUS[1]))), \
            "a click on the owner-drawn item did not choose it"

        left, top, right, _ = desk.rect(TOOL[1])
        normal_left, normal_top, normal_right, _ = desk.rect(MENUS[1])
        for name, offset in (("minimize", 72), ("maximize", 45)):
            assert hit(desk, TOOL[1], right - offset, top + 15) == HTCAPTION, f"the tool window has a {name} button"
            assert hit(desk, MENUS[1], normal_right - offset, normal_top + 15) != HTCAPTION, \
                f"a normal window lost its {name} button"
        assert hit(desk, TOOL[1], right - 18, top + 15) == hit(desk, MENUS[1], normal_right - 18, normal_top + 15), \
            "the tool window's close button does not answer as a close button"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
