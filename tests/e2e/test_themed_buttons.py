"""With the default theme, the push buttons of the controller's own windows
are painted from the theme's [BUTTON] pictures: the OK button of the theme
information window shades from light at the top to darker at the bottom
like the theme's button face, and shows the theme's blue focus ring."""

import sys

import e2e_args
from aurivo_desktop import Desktop
from controller_screen import THEME_INFORMATION, Screen, centre

FOCUS_RING = (150, 190, 240)


def near(a, b, tolerance=12):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        controller = desk.start_themed_controller()
        icon = screen.wait_tray_icon()
        _, items, _ = screen.open_tray_menu(icon, "tray-menu.png")
        screen.click(*items[THEME_INFORMATION])
        screen.wait_shown("TfmThemeInfo")
        ok = screen.children("TfmThemeInfo")[1][0]
        assert ok["text"] == "OK", ok
        shot = desk.screenshot("themed-ok-button.png")
        left, top, right, bottom = ok["rect"]
        pixels = screen.pixels(shot, ok["rect"])
        middle = (right - left) // 2
        column = [pixels[y][middle] for y in range(3, bottom - top - 3)]
        print("OK button", ok["rect"], "face from", column[0], "to", column[-1])
        assert sum(column[0]) - sum(column[-1]) >= 24, f"the face is not the theme's shaded one: {column}"
        ring = [pixels[(bottom - top) // 2][x] for x in range(0, 4)]
        assert any(near(p, FOCUS_RING) for p in ring), f"no focus ring of the theme at the left edge: {ring}"

        screen.click(*centre(ok["rect"]))
        screen.wait_gone("TfmThemeInfo")
        assert desk.stop_controller(controller) == 0
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
