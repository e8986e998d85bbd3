"""The themed minimize button lights up under the mouse and goes out when the
mouse leaves it straight for the desktop; a click minimizes notepad, and
restored from its taskbar button, notepad shows the button as it was before
the mouse came, not still lit."""

import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen, centre

# Meridian's MINIMIZE element, from the window's right edge and top.
MINIMIZE = (-84, 6, -60, 24)


def button_box(rect):
    left, top, right, _ = rect
    return (right + MINIMIZE[0], top + MINIMIZE[1], right + MINIMIZE[2], top + MINIMIZE[3])


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        controller = desk.start_themed_controller()
        desk.start_and_wait("notepad", "Notepad")
        assert wait_until(lambda: desk.shaped("Notepad")), "notepad is not themed"
        rect = desk.rect("Notepad")
        handle = int(screen.window("Notepad")["handle"], 16)
        box = button_box(rect)
        screen.move((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2)
        normal = screen.pixels(desk.screenshot("minimize-normal.png"), box)

        def lit(shot):
            return screen.pixels(desk.screenshot(shot), box) != normal

        screen.move(*centre(box))
        assert wait_until(lambda: lit("minimize-hover.png"), 5), "the minimize button does not light up under the mouse"
        # Off the window at once, over no other part of the frame.
        screen.move(box[0] + 8, rect[1] - 40 if rect[1] >= 40 else rect[3] + 40)
        assert wait_until(lambda: not lit("minimize-left.png"), 5), "the button stays lit with the mouse gone"
        screen.move(*centre(box))
        assert wait_until(lambda: lit("minimize-hover-again.png"), 5), "the button does not light up again"
        screen.click(*centre(box))
        assert wait_until(lambda: desk.rect("Notepad") != rect, 5), "notepad was not minimized"
        desk.screenshot("minimize-minimized.png")

        def taskbar_button():
            buttons = screen.children("Shell_TrayWnd").get(handle, [])
            return next((b for b in buttons if b["visible"]), None)

        assert wait_until(lambda: taskbar_button() is not None), "notepad has no taskbar button"
        screen.click(*centre(taskbar_button()["rect"]))
        assert wait_until(lambda: desk.rect("Notepad") == rect, 5), f"notepad was not restored: {desk.rect('Notepad')}"
        found = {}

        def shown_normal():
            found["pixels"] = screen.pixels(desk.screenshot("minimize-restored.png"), box)
            return found["pixels"] == normal

        assert wait_until(shown_normal, 5), "the minimize button is still lit after the restore"
        assert desk.stop_controller(controller) == 0
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
