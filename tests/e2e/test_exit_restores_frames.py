""""Exit" in the tray menu asks whether to close Aurivo; Yes ends the
controller and gives every program its own frame back: a themed notepad and
winemine are undecorated afterwards and keep running."""

import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import EXIT, Screen, centre, frame_look, near

# Meridian's title bar, active and inactive.
THEMED_TITLES = [(60, 128, 210), (233, 235, 238)]
PROGRAMS = ("Notepad", "WineMine")
QUESTION = ("Are you sure you want to close Aurivo?\\r"
            "It is recommended that you close any apllications running before closing Aurivo as they may crash "
            "as a result.")
YES = 6


def themed_title(look):
    return any(near(look["title"], c, 16) for c in THEMED_TITLES)


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        controller = desk.start_themed_controller()
        notepad = desk.start_and_wait("notepad", "Notepad")
        winemine = desk.start_and_wait("winemine", "WineMine")
        assert wait_until(lambda: all(desk.shaped(cls) for cls in PROGRAMS)), "the programs are not themed"
        desk.move_beside("WineMine", "Notepad")
        icon = screen.wait_tray_icon()
        shot = desk.screenshot("exit-themed.png")
        looks = {cls: frame_look(screen, cls, shot) for cls in PROGRAMS}
        print("themed", looks)
        assert all(themed_title(look) for look in looks.values()), f"not in the themed frame: {looks}"
        assert looks["Notepad"]["corner"] == looks["Notepad"]["background"], "notepad's corner is not carved"

        _, items, _ = screen.open_tray_menu(icon, "exit-menu.png")
        screen.click(*items[EXIT])
        box = screen.wait_shown("#32770")
        controls = screen.children("#32770")
        assert box["title"] == "Aurivo", box
        assert controls[0xFFFF][0]["text"] == QUESTION, controls[0xFFFF][0]["text"]
        desk.screenshot("exit-asks.png")
        screen.click(*centre(controls[YES][0]["rect"]))
        assert controller.wait(timeout=20) == 0, "the controller did not end cleanly"

        assert wait_until(lambda: not any(desk.shaped(cls) for cls in PROGRAMS)), "a program kept the themed shape"
        last = {}

        def own_frames():
            shot = desk.screenshot("exit-restored.png")
            last.update({cls: frame_look(screen, cls, shot) for cls in PROGRAMS})
            return (not any(themed_title(look) for look in last.values())
                    and last["Notepad"]["corner"] != last["Notepad"]["background"])

        assert wait_until(own_frames, 10, 0.5), f"still themed after the exit: {last}"
        print("restored", last)
        assert notepad.poll() is None and winemine.poll() is None, "a program ended with the controller"
        assert desk.alive("Notepad") and desk.alive("WineMine"), "a program stopped answering"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
