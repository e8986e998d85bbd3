"""The controller's icon sits in the notification area of the Wine desktop's
taskbar; a right click opens its menu; "About Aurivo" shows the about window
and a click on it hides it again; "Exit" asks first, No keeps the controller
running, Yes ends it and takes the icon away."""

import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import ABOUT, EXIT, Screen, centre

QUESTION = ("Are you sure you want to close Aurivo?\\r"
            "It is recommended that you close any apllications running before closing Aurivo as they may crash "
            "as a result.")


def open_menu(desk, screen, icon, shot_name):
    menu, items, _ = screen.open_tray_menu(icon, shot_name)
    return menu, items


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        desk.set_setting("Enabled", "1")
        desk.start_and_wait("notepad", "Notepad")
        assert screen.tray_icon(desk.screenshot("tray-before.png")) is None, "an icon of ours before the start"
        controller = desk.start_controller()
        icon = screen.wait_tray_icon()
        print("tray icon at", icon)
        owner = screen.process_of("TAurivoController")

        # The menu is the controller's, at the icon.
        menu, items = open_menu(desk, screen, icon, "tray-menu.png")
        assert menu["pid"] == owner, "the menu that opened is not the controller's"
        left, top, right, bottom = menu["rect"]
        assert left <= icon[0] + 2 and top <= icon[1] <= bottom + 20, f"menu {menu['rect']} far from the icon"

        screen.click(*items[ABOUT])
        about = screen.wait_shown("TForm1")
        assert about["title"] == "Aurivo v0.22b", about
        assert screen.window("#32768") is None, "the menu stayed open"
        desk.screenshot("about-window.png")
        screen.click(about["rect"][0] + 120, about["rect"][1] + 60)
        screen.wait_gone("TForm1")

        # Exit asks; No keeps it.
        _, items = open_menu(desk, screen, icon, "tray-menu-exit.png")
        screen.click(*items[EXIT])
        box = screen.wait_shown("#32770")
        controls = screen.children("#32770")
        assert controls[0xFFFF][0]["text"] == QUESTION, controls[0xFFFF][0]["text"]
        assert controls[6][0]["text"] == "&Yes" and controls[7][0]["text"] == "&No", controls
        assert box["title"] == "Aurivo", box
        desk.screenshot("exit-question.png")
        screen.click(*centre(controls[7][0]["rect"]))
        screen.wait_gone("#32770")
        assert controller.poll() is None, "No ended the controller"
        assert desk.alive("TAurivoController")

        # Yes ends it, cleanly, and its icon goes.
        _, items = open_menu(desk, screen, icon, "tray-menu-exit-again.png")
        screen.click(*items[EXIT])
        screen.wait_shown("#32770")
        controls = screen.children("#32770")
        screen.click(*centre(controls[6][0]["rect"]))
        assert controller.wait(timeout=20) == 0, "the controller did not end cleanly"
        assert wait_until(lambda: screen.tray_icon(desk.screenshot("tray-after.png")) is None, 10), \
            "the icon stayed after the controller ended"
        assert desk.alive("Notepad"), "notepad stopped answering after the controller exited"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
