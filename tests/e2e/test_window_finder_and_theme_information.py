"""From the tray menu: "Advanced" > "Window Finder" shows the finder, which
names notepad's module and class while the pointer is over notepad (the
module comes from the library inside notepad); "Theme Information" shows the
information window, which OK closes."""

import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import ADVANCED, THEME_INFORMATION, Screen, centre

CAPTION, MODULE, CLASS, HANDLE = 20, 21, 22, 23  # the finder's value labels


def open_menu(desk, screen, icon, shot_name):
    return screen.open_tray_menu(icon, shot_name)[1]


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        desk.set_setting("Enabled", "1")
        controller = desk.start_controller()
        desk.start_and_wait("notepad", "Notepad")
        notepad = screen.wait_shown("Notepad")
        icon = screen.wait_tray_icon()

        # Advanced opens its submenu on the way; Window Finder is its item.
        items = open_menu(desk, screen, icon, "tray-menu.png")
        screen.move(*items[ADVANCED])
        assert wait_until(lambda: len(screen.windows("#32768")) == 2), \
            f"the submenu did not open: {screen.windows('#32768')}"
        menus = screen.windows("#32768")
        # The submenu holds one item: it is the lower of the two.
        submenu = min(menus, key=lambda m: m["rect"][3] - m["rect"][1])
        screen.click(*centre(submenu["rect"]))
        finder = screen.wait_shown("TfmFindWindow")
        assert finder["title"] == "Window Finder"
        assert finder["rect"][:2] == (0, 0), finder["rect"]

        # Over notepad's caption, clear of the finder in the corner.
        left, top, right, _ = notepad["rect"]
        screen.move(max(finder["rect"][2] + 60, (left + right) // 2), top + 10)

        def shows_notepad():
            labels = screen.children("TfmFindWindow")
            values = {k: labels[k][0]["text"] for k in (CAPTION, MODULE, CLASS, HANDLE) if k in labels}
            shows_notepad.values = values
            return values.get(MODULE, "").lower() == "notepad.exe" and values.get(CLASS) == "Notepad"

        assert wait_until(shows_notepad, 10), f"the finder shows {shows_notepad.values}"
        values = shows_notepad.values
        assert values[CAPTION] == notepad["title"], values
        assert values[HANDLE] == notepad["handle"], values
        print("the finder shows", values)
        desk.screenshot("window-finder.png")

        # The theme information window; the library has no theme loaded yet.
        items = open_menu(desk, screen, icon, "tray-menu-info.png")
        screen.click(*items[THEME_INFORMATION])
        info = screen.wait_shown("TfmThemeInfo")
        assert info["title"] == "Theme Information"
        controls = screen.children("TfmThemeInfo")
        assert controls[1][0]["text"] == "OK", controls
        desk.screenshot("theme-information.png")
        screen.click(*centre(controls[1][0]["rect"]))
        screen.wait_gone("TfmThemeInfo")

        assert desk.stop_controller(controller) == 0, "the controller did not end cleanly"
        assert desk.alive("Notepad")
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
