""""Configure" in the tray menu, with Auto Apply on and a theme chosen in the
file dialog, switches every running themed program to that theme: notepad
and winemine wear the Meridian frame of themes/default before and the
Tidewater frame of the KDE theme in themes/tidewater after."""

import os
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import AUTO_APPLY, CONFIGURE, Screen, centre, frame_look

THEMES = os.path.join(os.path.dirname(__file__), "..", "..", "themes")
MERIDIAN = os.path.join(THEMES, "default", "default.lyt")
TIDEWATER = os.path.join(THEMES, "tidewater", "themerc")

# Each theme's title bar twelve rows down, active and inactive; Tidewater's
# slate beside its buttons, which is most of a narrow window's title bar.
TITLE_COLOURS = {
    "Meridian": [(60, 128, 210), (233, 235, 238)],
    "Tidewater": [(69, 121, 194), (156, 162, 172), (113, 131, 156)],
}
PROGRAMS = ("Notepad", "WineMine")
FILE_NAME, OPEN = 0x47C, 1  # the file dialog's name box and its Open button


def theme_of(colour):
    """The theme whose title bar has the colour, or None when none is near."""
    distance, name = min((max(abs(a - b) for a, b in zip(colour, c)), name)
                         for name, colours in TITLE_COLOURS.items() for c in colours)
    return name if distance <= 16 else None


def themes_shown(screen, shot_name):
    shot = screen.desk.screenshot(shot_name)
    looks = {cls: frame_look(screen, cls, shot) for cls in PROGRAMS}
    return {cls: theme_of(look["title"]) for cls, look in looks.items()}, looks


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        desk.set_setting("Enabled", "1")
        desk.set_setting("AutoApply", "1")
        desk.set_setting("Theme", desk.windows_path(MERIDIAN))
        desk.forget_window_places()
        controller = desk.start_controller()
        desk.start_and_wait("notepad", "Notepad")
        desk.start_and_wait("winemine", "WineMine")
        assert wait_until(lambda: all(desk.shaped(cls) for cls in PROGRAMS)), "the programs are not themed"
        desk.move_beside("WineMine", "Notepad")
        icon = screen.wait_tray_icon()

        shown, looks = themes_shown(screen, "configure-before.png")
        print("before", looks)
        assert shown == {cls: "Meridian" for cls in PROGRAMS}, f"not in the Meridian frame: {looks}"

        menu, items, shot = screen.open_tray_menu(icon, "configure-menu.png")
        assert screen.checked(shot, menu["rect"], items[AUTO_APPLY]), "Auto Apply is not checked"
        screen.click(*items[CONFIGURE])
        dialog = screen.wait_shown("#32770")
        assert dialog["title"] == "Select An Aurivo Theme Layout", dialog
        controls = screen.children("#32770")
        name_box = next(c for c in controls[FILE_NAME] if c["cls"] == "Edit")
        open_button = next(c for c in controls[OPEN] if c["cls"] == "Button")
        screen.click(*centre(name_box["rect"]))
        desk.type_text(desk.windows_path(TIDEWATER), *centre(name_box["rect"]))
        desk.screenshot("configure-dialog.png")
        screen.click(*centre(open_button["rect"]))
        screen.wait_gone("#32770")

        after = {}

        def switched():
            shown, looks = themes_shown(screen, "configure-after.png")
            after.update(looks)
            return shown == {cls: "Tidewater" for cls in PROGRAMS}

        assert wait_until(switched, 15, 0.5), f"not in the Tidewater frame: {after}"
        print("after", after)
        assert all(desk.shaped(cls) for cls in PROGRAMS), "a program lost its themed shape"
        assert desk.stop_controller(controller) == 0, "the controller did not end cleanly"
        assert desk.alive("Notepad") and desk.alive("WineMine")
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
