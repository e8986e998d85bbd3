"""A controller started while one runs ends at once and changes nothing: no
second icon in the notification area, the shared gate as the first one left
it (switched off from its menu here), and no hook of its own, whose removal
at its exit would give every program its own frame back. The first one goes
on as before."""

import subprocess
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import ENABLED, ICON_GOLD, Screen


def tray_icons(screen, shot):
    """How many of our icons the notification area shows: runs of columns
    with the icon's gold, apart from each other."""
    bar = screen.window("Shell_TrayWnd")
    if bar is None:
        return 0
    left, top, right, bottom = bar["rect"]
    area = (right - 200, top, right, bottom)
    columns = sorted({x for row in screen.pixels(shot, area) for x, p in enumerate(row)
                      if all(abs(a - b) <= 40 for a, b in zip(p, ICON_GOLD))})
    runs = 0
    for i, x in enumerate(columns):
        if i == 0 or x > columns[i - 1] + 3:
            runs += 1
    return runs


def gate(desk):
    rc, out = desk.probe("area")
    assert rc == 0, out
    return int(out.splitlines()[0].split()[1])


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        first = desk.start_themed_controller()
        owner = screen.process_of("TAurivoController")
        desk.start_and_wait("notepad", "Notepad")
        assert wait_until(lambda: desk.shaped("Notepad")), "notepad is not themed"
        icon = screen.wait_tray_icon()
        assert tray_icons(screen, desk.screenshot("second-before.png")) == 1

        # The gate switched off from the first controller's menu.
        _, items, _ = screen.open_tray_menu(icon, "second-menu.png")
        screen.click(*items[ENABLED])
        assert wait_until(lambda: gate(desk) == 0), "the Enabled item did not close the gate"

        second = desk.start(desk.exe("aurivoctl.exe"))
        try:
            rc = second.wait(timeout=20)
        except subprocess.TimeoutExpired:
            desk.screenshot("second-running.png")
            raise AssertionError("the second controller keeps running")
        assert rc == 0, f"the second controller ended with {rc}"
        shot = desk.screenshot("second-after.png")
        icons = tray_icons(screen, shot)
        print("icons after the second start:", icons, "gate:", gate(desk))
        assert icons == 1, f"{icons} icons in the notification area"
        assert gate(desk) == 0, "the second controller opened the gate"
        assert first.poll() is None, "the first controller ended"
        # No hook was removed: notepad keeps its themed frame.
        assert desk.shaped("Notepad"), "notepad lost its themed frame when the second controller ended"
        menu, _, _ = screen.open_tray_menu(icon, "second-menu-after.png")
        assert menu["pid"] == owner, "the menu is not the first controller's"
        screen.click(5, 300)
        screen.wait_gone("#32768")
        assert desk.stop_controller(first) == 0
        assert wait_until(lambda: not desk.shaped("Notepad")), "notepad kept the themed shape after the exit"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
