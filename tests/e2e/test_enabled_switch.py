""""Enabled" in the tray menu is the gate for new windows: unchecked, a
notepad started afterwards keeps the system's frame (no shape of its own, no
themed title bar); checked again, the next notepad is themed again."""

import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import ENABLED, Screen, frame_look, near

# Meridian's title bar, active and inactive.
THEMED_TITLES = [(60, 128, 210), (233, 235, 238)]


def themed_look(look):
    return any(near(look["title"], c, 16) for c in THEMED_TITLES) and look["corner"] == look["background"]


def start_notepad(desk, screen):
    desk.forget_window_places()
    proc = desk.start_and_wait("notepad", "Notepad")
    screen.wait_shown("Notepad")
    return proc


def end(proc, screen):
    proc.terminate()
    proc.wait(timeout=20)
    screen.wait_gone("Notepad")


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        controller = desk.start_themed_controller()
        icon = screen.wait_tray_icon()

        menu, items, shot = screen.open_tray_menu(icon, "enabled-menu.png")
        assert screen.checked(shot, menu["rect"], items[ENABLED]), "Enabled is not checked at the start"
        screen.click(*items[ENABLED])
        screen.wait_gone("#32768")

        notepad = start_notepad(desk, screen)
        # The library would have shaped the window on its first messages,
        # long before notepad answers one from its message loop.
        assert desk.alive("Notepad"), "notepad does not answer"
        assert not desk.shaped("Notepad"), "a notepad started while disabled got the themed shape"
        look = frame_look(screen, "Notepad", desk.screenshot("enabled-off-notepad.png"))
        print("disabled", look)
        assert not themed_look(look) and look["corner"] != look["background"], f"themed while disabled: {look}"
        end(notepad, screen)

        menu, items, shot = screen.open_tray_menu(icon, "enabled-menu-off.png")
        assert not screen.checked(shot, menu["rect"], items[ENABLED]), "Enabled is still checked"
        screen.click(*items[ENABLED])
        screen.wait_gone("#32768")

        notepad = start_notepad(desk, screen)
        assert wait_until(lambda: desk.shaped("Notepad")), "a notepad started once enabled again is not themed"
        looks = []
        assert wait_until(lambda: looks.append(frame_look(screen, "Notepad", desk.screenshot(
            "enabled-on-notepad.png"))) or themed_look(looks[-1])), f"not in the themed frame: {looks[-1]}"
        print("enabled again", looks[-1])
        end(notepad, screen)

        menu, items, shot = screen.open_tray_menu(icon, "enabled-menu-on.png")
        assert screen.checked(shot, menu["rect"], items[ENABLED]), "Enabled is not checked again"
        screen.click(menu["rect"][0] - 100, menu["rect"][1] + 10)
        screen.wait_gone("#32768")

        assert desk.stop_controller(controller) == 0, "the controller did not end cleanly"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
