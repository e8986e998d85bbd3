"""Notepad's menu bar, drawn by the default theme, works like a menu bar:
File opens below its item with a click, Alt+F and Alt alone, Right goes on to
the next menu, Escape closes the menu again and the bar is repainted
without the highlight, Alt+Space and a press on the icon open the
system menu, and a command chosen from a menu reaches notepad."""

import subprocess
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen

POPUP = "#32768"


# The callers wait for what the keys should bring about.
def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        desk.start_themed_controller()
        desk.start_and_wait("notepad", "Notepad")
        assert wait_until(lambda: desk.shaped("Notepad")), "notepad is not themed"
        left, top, right, bottom = desk.rect("Notepad")
        edit = screen.children("Notepad")
        edit = next(c for group in edit.values() for c in group if c["cls"] == "Edit")["rect"]
        # The bar lies on top of the client area, the edit control below it.
        bar_y = edit[1] - 8
        file_x = edit[0] + 10

        # Keyboard focus goes to notepad (the pointer stays over it).
        screen.click((edit[0] + edit[2]) // 2, (edit[1] + edit[3]) // 2)
        assert wait_until(lambda: desk.probe("foreground", "Notepad")[0] == 0), "notepad did not come to the front"
        plain = screen.pixels(desk.screenshot("menus-bar.png"), (edit[0], bar_y - 4, edit[0] + 60, bar_y + 4))
        assert screen.window(POPUP) is None, "a menu is open before any was asked for"

        def opens_file(how, shot):
            popup = screen.wait_shown(POPUP)
            taken = desk.screenshot(shot)
            print(how, "popup at", popup["rect"])
            assert abs(popup["rect"][0] - edit[0]) <= 4, f"{how}: the popup is not below File: {popup['rect']}"
            assert abs(popup["rect"][1] - (edit[1] + 1)) <= 2, f"{how}: the popup is not below the bar: {popup['rect']}"
            lit = screen.pixels(taken, (edit[0], bar_y - 4, edit[0] + 60, bar_y + 4))
            assert lit != plain, f"{how}: the open item is not highlighted on the bar"

        def escape_closes(how, shot):
            key("Escape")
            screen.wait_gone(POPUP)
            assert wait_until(lambda: screen.pixels(desk.screenshot(shot), (edit[0], bar_y - 4, edit[0] + 60,
                                                                            bar_y + 4)) == plain, 5), \
                f"{how}: the bar was not repainted after the menu closed"

        screen.click(file_x, bar_y)
        opens_file("click", "menus-file-clicked.png")
        escape_closes("click", "menus-file-clicked-closed.png")

        key("alt+f")
        opens_file("Alt+F", "menus-file-alt-f.png")
        # Right goes on to Edit's menu, the next item of the bar.
        key("Right")
        assert wait_until(lambda: (screen.window(POPUP) or {"rect": (0,)})["rect"][0] > edit[0] + 10, 5), \
            f"Right did not switch to the next menu: {screen.window(POPUP)}"
        desk.screenshot("menus-edit-by-right.png")
        escape_closes("Right", "menus-edit-closed.png")

        def system_menu_at(how, x, y, shot):
            popup = screen.wait_shown(POPUP)
            desk.screenshot(shot)
            print(how, "opens the system menu at", popup["rect"])
            assert abs(popup["rect"][0] - x) <= 2 and abs(popup["rect"][1] - y) <= 2, \
                f"{how}: the system menu is not at {(x, y)}: {popup['rect']}"
            key("Escape")
            screen.wait_gone(POPUP)

        # Alt+Space opens it by the window's top-left corner, a press on
        # the theme's icon at the press.
        # Alt alone opens the first menu.
        key("alt")
        opens_file("Alt", "menus-file-alt.png")
        escape_closes("Alt", "menus-file-alt-closed.png")

        key("alt+space")
        system_menu_at("Alt+Space", left + 5, top + 5, "menus-system.png")
        screen.click(left + 16, top + 15)
        system_menu_at("the icon", left + 17, top + 16, "menus-system-by-icon.png")

        # A command chosen from a bar menu reaches notepad: Edit's Time/Date
        # (third from the end, reached by going up from the first entry)
        # types the time into the document.
        assert desk.child_text("Notepad", "Edit") == ""
        key("alt+e")
        screen.wait_shown(POPUP)
        key("Up", "Up", "Up", "Return")
        assert wait_until(lambda: desk.child_text("Notepad", "Edit") != ""), "Time/Date did not reach notepad"
        screen.wait_gone(POPUP)
        assert desk.alive("Notepad")
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
