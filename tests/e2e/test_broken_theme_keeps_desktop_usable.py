"""A theme whose frame leaves no client area (a title bar 3000 pixels tall)
is chosen through "Configure": the controller tells the error
once, naming the picture, and every program keeps a usable window with the
system's frame, no taller than the desktop; choosing a good theme again
themes them all again."""

import os
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import CONFIGURE, Screen, centre

HERE = os.path.dirname(__file__)
MERIDIAN = os.path.join(HERE, "..", "..", "themes", "default", "default.lyt")
TALL_TITLE = os.path.join(HERE, "..", "data", "themes", "unusable", "tall_title", "tall.lyt")
FILE_NAME, OPEN = 0x47C, 1  # the file dialog's name box and its Open button
ERROR_CAPTION = "Aurivo Theme Load Error"
PROGRAMS = ("Notepad", "WineMine")


def choose_theme(desk, screen, icon, path, shot):
    menu, items, _ = screen.open_tray_menu(icon, shot)
    screen.click(*items[CONFIGURE])
    screen.wait_shown("#32770")
    controls = screen.children("#32770")
    name_box = next(c for c in controls[FILE_NAME] if c["cls"] == "Edit")
    open_button = next(c for c in controls[OPEN] if c["cls"] == "Button")
    screen.click(*centre(name_box["rect"]))
    desk.type_text(desk.windows_path(path), *centre(name_box["rect"]))
    screen.click(*centre(open_button["rect"]))


def error_boxes(screen):
    return [w for w in screen.windows("#32770") if w["title"] == ERROR_CAPTION]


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
        for cls in PROGRAMS:
            desk.start_and_wait(cls.lower(), cls)
        assert wait_until(lambda: all(desk.shaped(cls) for cls in PROGRAMS)), "the programs are not themed"
        desk.move_beside("WineMine", "Notepad")
        icon = screen.wait_tray_icon()

        choose_theme(desk, screen, icon, TALL_TITLE, "broken-menu.png")
        # One box, the controller's: the programs keep theirs to the
        # debugger's output.
        told = []

        def all_told():
            for box in error_boxes(screen):
                told.append(box)
                desk.probe("close", "#32770")
            return told and not error_boxes(screen)

        assert wait_until(all_told, 30, 0.5), "no error told"
        assert {box["pid"] for box in told} == {screen.process_of("TAurivoController")}, told
        assert wait_until(lambda: not any(desk.shaped(cls) for cls in PROGRAMS), 15), "a program keeps a theme shape"
        shot = desk.screenshot("broken-theme.png")
        for cls in PROGRAMS:
            left, top, right, bottom = desk.rect(cls)
            print(cls, (left, top, right, bottom))
            assert 0 < bottom - top <= 768 and 0 < right - left <= 1024, f"{cls} is {right - left}x{bottom - top}"
            assert desk.alive(cls)
        edit = next(c for cs in screen.children("Notepad").values() for c in cs if c["cls"] == "Edit")
        e_left, e_top, e_right, e_bottom = edit["rect"]
        assert edit["visible"] and e_right > e_left and e_bottom > e_top, f"notepad's text area is {edit['rect']}"
        # The system's caption is drawn: its colour differs from the desktop's.
        left, top, right, _ = desk.rect("Notepad")
        assert desk.pixel((left + right) // 2, top + 10, shot) != desk.pixel(2, 2, shot), "no caption drawn"

        choose_theme(desk, screen, icon, MERIDIAN, "recovered-menu.png")
        assert wait_until(lambda: all(desk.shaped(cls) for cls in PROGRAMS), 20), "a good theme does not take them again"
        desk.screenshot("recovered-theme.png")
        assert desk.stop_controller(controller) == 0, "the controller did not end cleanly"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
