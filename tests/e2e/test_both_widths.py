"""On a 64-bit Windows (a win64 Wine prefix) one 32-bit controller themes the
64-bit notepad of system32 and the 32-bit one of syswow64 at once, through
the 64-bit hook host it starts beside itself: both wear the theme's frame,
move by their captions and close by the theme's close button; a theme chosen
through Configure reaches both; Exit gives both their own frames back and
ends the host; a controller killed outright takes the host with it and
leaves both programs running; the controller started after either end
themes both again."""

import os
import subprocess
import sys
import time

import e2e_args
from aurivo_desktop import Desktop, install_both_widths, wait_until
from controller_screen import CONFIGURE, Screen, centre, frame_look

THEMES = os.path.join(os.path.dirname(__file__), "..", "..", "themes")
MERIDIAN = os.path.join(THEMES, "default", "default.lyt")
TIDEWATER = os.path.join(THEMES, "tidewater", "themerc")
TITLE_COLOURS = {
    "Meridian": [(60, 128, 210), (233, 235, 238)],
    "Tidewater": [(58, 106, 177), (143, 150, 159)],
}
FILE_NAME, OPEN = 0x47C, 1  # the file dialog's name box and its Open button
HOST = "aurivohost64.exe"


def theme_of(colour):
    distance, name = min((max(abs(a - b) for a, b in zip(colour, c)), name)
                         for name, colours in TITLE_COLOURS.items() for c in colours)
    return name if distance <= 16 else None


def host_running(folder):
    """Whether a hook host from this installation runs (its command line
    names the installation's folder)."""
    marker = folder.replace("/", "\\").lower() + "\\" + HOST
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                line = f.read().replace(b"\0", b" ").decode(errors="replace").lower()
        except OSError:
            continue
        if marker in line:
            return True
    return False


class Notepads:
    """A 64-bit and a 32-bit notepad, each with a file of its own, so that
    their titles tell them apart."""

    def __init__(self, desk, tag):
        self.desk = desk
        self.names = {}
        self.procs = {}
        # Notepad starts where it was last closed; these start where a first
        # start puts them.
        desk.forget_window_places()
        for width, program in (("64", r"C:\windows\system32\notepad.exe"), ("32", r"C:\windows\syswow64\notepad.exe")):
            path = os.path.join(desk.out_dir, f"{tag}{width}.txt")
            with open(path, "w") as f:
                f.write(f"{tag}{width}")
            start = desk.start_64bit if width == "64" else desk.start
            proc = start(program, desk.windows_path(path))
            self.procs[width] = proc
            self.names[width] = f"Notepad@{tag}{width}.txt - Notepad"
            assert desk.wait_window(self.names[width]), f"no {width}-bit notepad"

    def all(self):
        return list(self.names.values())

    def themed(self):
        return all(self.desk.shaped(name) for name in self.all())

    def modules(self):
        return {width: self.desk.instance_of(name).lower() for width, name in self.names.items()}


def hover_window(desk):
    rc, out = desk.probe("area")
    assert rc == 0, out
    return int(next(line.split()[1] for line in out.splitlines() if line.startswith("hover ")), 16)


def drag_caption(desk, name, dx, dy):
    left, top, _, _ = desk.rect(name)
    desk.drag(left + 200, top + 14, left + 200 + dx, top + 14 + dy)
    assert wait_until(lambda: desk.rect(name)[:2] == (left + dx, top + dy)), \
        f"{name} did not follow its caption: {desk.rect(name)}"


def themes_shown(screen, notepads, shot_name):
    shot = screen.desk.screenshot(shot_name)
    looks = {name: frame_look(screen, name, shot) for name in notepads.all()}
    return {name: theme_of(look["title"]) for name, look in looks.items()}, looks


def configure(screen, desk, icon, theme):
    _, items, _ = screen.open_tray_menu(icon, "widths-configure-menu.png")
    screen.click(*items[CONFIGURE])
    screen.wait_shown("#32770")
    controls = screen.children("#32770")
    name_box = next(c for c in controls[FILE_NAME] if c["cls"] == "Edit")
    open_button = next(c for c in controls[OPEN] if c["cls"] == "Button")
    screen.click(*centre(name_box["rect"]))
    desk.type_text(desk.windows_path(theme), *centre(name_box["rect"]))
    screen.click(*centre(open_button["rect"]))
    screen.wait_gone("#32770")


def main():
    parser_args = e2e_args.parse_with_bin32()
    desk = Desktop(os.path.join(parser_args.out, "install"), parser_args.out)
    install_both_widths(parser_args.bin32, parser_args.bin, desk.bin_dir)
    screen = Screen(desk)
    try:
        desk.set_setting("AutoApply", "1")
        controller = desk.start_themed_controller(MERIDIAN)
        assert wait_until(lambda: host_running(desk.bin_dir), 15), "the controller started no hook host"
        icon = screen.wait_tray_icon()

        first = Notepads(desk, "a")
        assert wait_until(first.themed, 15), "a notepad is not themed"
        modules = first.modules()
        print("modules", modules)
        assert modules["64"].endswith(r"\system32\notepad.exe"), modules
        assert modules["32"].endswith(r"\syswow64\notepad.exe"), modules

        # Each moves by its caption (the 32-bit one, started last, is on top
        # at first), then the 32-bit one comes on top again by a click on its
        # caption, below the other's title bar.
        drag_caption(desk, first.names["32"], 250, 200)
        drag_caption(desk, first.names["64"], 10, 10)
        _, top, right, _ = desk.rect(first.names["32"])
        desk.click(right - 120, top + 14)
        shown, looks = themes_shown(screen, first, "widths-themed.png")
        print("themed", looks)
        assert set(shown.values()) == {"Meridian"}, f"not both in the Meridian frame: {looks}"

        # The hover window in the shared area follows the mouse from one
        # width's frame to the other's and back.
        handles = {w["title"]: int(w["handle"], 16) for w in screen.windows("Notepad")}
        for width in ("64", "32", "64"):
            name = first.names[width]
            left, top, _, _ = desk.rect(name)
            screen.move(left + 150, top + 14)
            want = handles[name.split("@", 1)[1]]
            assert wait_until(lambda: hover_window(desk) == want, 10), \
                f"the hover window is {hover_window(desk):08X}, not the {width}-bit notepad's {want:08X}"

        # The theme's close button closes each.
        for width in ("64", "32"):
            left, top, right, _ = desk.rect(first.names[width])
            desk.click(left + 120, top + 14)
            desk.click(right - 18, top + 15)
            assert wait_until(lambda: desk.probe("rect", first.names[width])[0] != 0), \
                f"the {width}-bit notepad did not close by the theme's close button"

        second = Notepads(desk, "b")
        assert wait_until(second.themed, 15), "a notepad is not themed"
        drag_caption(desk, second.names["32"], 250, 200)
        configure(screen, desk, icon, TIDEWATER)
        after = {}

        def switched():
            shown, looks = themes_shown(screen, second, "widths-tidewater.png")
            after.update(looks)
            return set(shown.values()) == {"Tidewater"}

        assert wait_until(switched, 15, 0.5), f"the theme change did not reach both: {after}"

        screen.exit_controller(icon, "widths-exit-menu.png")
        assert controller.wait(timeout=20) == 0, "the controller did not end cleanly"
        assert wait_until(lambda: not host_running(desk.bin_dir), 15), "the hook host outlived the controller"
        assert wait_until(lambda: not any(desk.shaped(n) for n in second.all()), 15), "a notepad kept the theme"
        desk.screenshot("widths-restored.png")
        assert all(desk.alive(n) for n in second.all()), "a notepad stopped answering"

        # The next controller takes both back at its start, with no input.
        controller = desk.start_themed_controller(MERIDIAN)
        assert wait_until(lambda: host_running(desk.bin_dir), 15), "the controller started no hook host"
        assert wait_until(second.themed, 10), "a notepad given back at the exit was not themed again"

        # A controller killed outright takes its host with it.
        third = Notepads(desk, "c")
        assert wait_until(third.themed, 15), "a notepad is not themed"
        controller.kill()
        controller.wait(timeout=20)
        assert wait_until(lambda: not host_running(desk.bin_dir), 15), "the hook host outlived a killed controller"
        desk.screenshot("widths-killed.png")
        for proc in list(third.procs.values()) + list(second.procs.values()):
            assert proc.poll() is None, "a notepad ended with the controller"
        assert all(desk.alive(n) for n in third.all() + second.all()), "a notepad stopped answering"
        desk.type_text("still typing", *centre(desk.rect(third.names["64"])))

        # And the controller after it themes them all again.
        controller = desk.start_themed_controller(MERIDIAN)
        assert wait_until(lambda: third.themed() and second.themed(), 10), \
            "a notepad was not themed again after a killed controller"
        shown, looks = themes_shown(screen, third, "widths-back.png")
        assert set(shown.values()) == {"Meridian"}, f"not both in the Meridian frame again: {looks}"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
