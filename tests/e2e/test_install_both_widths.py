"""The setup program on a 64-bit Windows (a win64 Wine prefix made anew): the
installation decorates 64-bit programs beside 32-bit ones. The installed
controller starts the installed 64-bit hook host, and the 64-bit notepad of
system32 and the 32-bit one of syswow64 both wear the bundled theme, each
with the installed library of its width. An upgrade while both are themed
moves the library each holds aside into the new version's folder
(aurivo.dll.N.old, aurivo64.dll.N.old) and removes the old folder, host and
all; the new controller's host and library theme both anew as they are
clicked. The uninstall, while both are themed, ends the controller and its
host, gives both notepads their own frames back, removes the installation
and leaves the libraries they still hold in the temporary folder, to be
deleted at the next restart."""

import os
import sys

import e2e_args
import installed
from aurivo_desktop import Desktop, run_wine, wait_until
from controller_screen import Screen

CONTROLLER_CLASS = "TAurivoController"
HOST = "aurivohost64.exe"
PROGRAMS = {"64": r"C:\windows\system32\notepad.exe", "32": r"C:\windows\syswow64\notepad.exe"}
LIBRARY = {"64": "aurivo64.dll", "32": "aurivo.dll"}


def install(packages, version):
    setup = os.path.join(packages, f"Aurivo-Setup-{version}.exe")
    rc, out = run_wine(["wine", setup, "/S"], timeout=180)
    assert rc == 0, f"the setup program of {version} failed with {rc}: {out}"


def host_libraries():
    """The libraries the running hook host has loaded: it links aurivo64.dll,
    so none means no host runs."""
    return installed.loaded_libraries(HOST)


class Notepads:
    """A 64-bit and a 32-bit notepad, each with a file of its own, so that
    their titles and command lines tell them apart. The 32-bit one, started
    last, stays on top, moved down and right to leave the other's title bar
    and corner in view."""

    def __init__(self, desk):
        self.desk = desk
        self.names = {}
        self.procs = {}
        desk.forget_window_places()
        for width, program in PROGRAMS.items():
            path = os.path.join(desk.out_dir, f"width{width}.txt")
            with open(path, "w") as f:
                f.write(f"{width}-bit notepad")
            start = desk.start_64bit if width == "64" else desk.start
            self.procs[width] = start(program, desk.windows_path(path))
            self.names[width] = f"Notepad@width{width}.txt - Notepad"
            assert desk.wait_window(self.names[width]), f"no {width}-bit notepad"

    def libraries(self, width):
        return installed.loaded_libraries(f"width{width}.txt")

    def running(self):
        return all(p.poll() is None for p in self.procs.values()) and all(map(self.desk.alive, self.names.values()))

    def move_apart(self):
        name = self.names["32"]
        left, top, _, _ = self.desk.rect(name)
        self.desk.drag(left + 200, top + 14, left + 450, top + 214)
        assert wait_until(lambda: self.desk.rect(name)[:2] == (left + 250, top + 200)), \
            f"the 32-bit notepad did not follow its caption: {self.desk.rect(name)}"

    def activate(self):
        """Clicks into each, where the other does not cover it, the 32-bit one
        last, so that it is on top again: the 64-bit library takes a program
        that was running before its host started when one of its windows is
        next activated (the 32-bit one with any message)."""
        left, top, _, _ = self.desk.rect(self.names["64"])
        self.desk.click(left + 100, top + 100)
        _, _, right, bottom = self.desk.rect(self.names["32"])
        self.desk.click(right - 60, bottom - 60)


def wait_looks(desk, screen, notepads, check, shot_name, what):
    last = {}

    def looks():
        shot = desk.screenshot(shot_name)
        results = {w: check(screen, name, shot) for w, name in notepads.names.items()}
        last.update({w: look for w, (_, look) in results.items()})
        return all(ok for ok, _ in results.values())

    assert wait_until(looks, 15, 0.5), f"the notepads are not {what}: {last}"


def main():
    args = e2e_args.parse()
    old, new = args.version, args.upgrade_version
    installed.without_menu_builder()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        assert installed.reg_values(installed.UNINSTALL_KEY) is None, "Aurivo is installed already"
        install(args.packages, old)
        entry = installed.reg_values(installed.UNINSTALL_KEY)
        assert entry is not None and entry["DisplayVersion"] == old, entry
        location = entry["InstallLocation"]
        folder = os.path.realpath(installed.unix_path(location))
        installed.check_widths(os.path.join(folder, old))

        desk.forget_window_places()
        desk.start_and_wait(f"{location}\\{old}\\aurivoctl.exe", CONTROLLER_CLASS)
        assert wait_until(lambda: os.path.join(folder, old, "aurivo64.dll") in host_libraries(), 20), \
            f"the controller started no hook host of the installation: {host_libraries()}"
        notepads = Notepads(desk)
        assert wait_until(lambda: all(map(desk.shaped, notepads.names.values())), 20), "a notepad got no themed shape"
        notepads.move_apart()
        wait_looks(desk, screen, notepads, installed.themed, "both-installed.png", "in the bundled theme")
        for width in PROGRAMS:
            held = notepads.libraries(width)
            assert held == {os.path.join(folder, old, LIBRARY[width])}, f"the {width}-bit notepad holds {held}"

        # The upgrade, while both are themed.
        install(args.packages, new)
        assert notepads.running(), "a notepad ended during the upgrade"
        assert desk.wait_window(CONTROLLER_CLASS), "the upgrade did not start Aurivo again"
        assert not os.path.exists(os.path.join(folder, old)), \
            f"the old version's folder is still there: {installed.files_under(os.path.join(folder, old))}"
        assert wait_until(lambda: os.path.join(folder, new, "aurivo64.dll") in host_libraries(), 20), \
            f"the new controller started no hook host of the new version: {host_libraries()}"
        for width in PROGRAMS:
            held = notepads.libraries(width)
            print(f"the {width}-bit notepad holds", held)
            moved = [p for p in held if os.path.basename(p).startswith(LIBRARY[width] + ".") and p.endswith(".old")]
            assert len(moved) == 1 and os.path.dirname(moved[0]) == os.path.join(folder, new), \
                f"the {width}-bit notepad's library was not moved aside beside the new version: {held}"
        want = {w: os.path.join(folder, new, LIBRARY[w]) for w in PROGRAMS}
        assert wait_until(lambda: notepads.activate() or all(want[w] in notepads.libraries(w) for w in PROGRAMS), 20), \
            f"a notepad did not load the new library: {[notepads.libraries(w) for w in PROGRAMS]}"
        wait_looks(desk, screen, notepads, installed.themed, "both-upgraded.png", "in the bundled theme")

        # The uninstall, while both are themed. The uninstaller runs from a
        # copy of its own, so it is done when its entry has gone.
        rc, out = run_wine(["wine", f"{location}\\Uninstall.exe", "/S"], timeout=120)
        assert rc == 0, f"the uninstaller failed with {rc}: {out}"
        assert wait_until(lambda: installed.reg_values(installed.UNINSTALL_KEY) is None and not os.path.exists(folder),
                          60, 0.5), f"left behind: {installed.files_under(folder)}"
        assert wait_until(lambda: not desk.alive(CONTROLLER_CLASS), 20), "the controller still runs"
        assert wait_until(lambda: not host_libraries(), 20), "the hook host still runs"
        assert wait_until(lambda: not any(map(desk.shaped, notepads.names.values())), 20), \
            "a notepad kept the themed shape"
        wait_looks(desk, screen, notepads, installed.own_frame, "both-uninstalled.png", "in their own frames")
        assert notepads.running(), "a notepad did not survive the uninstall"
        # What the notepads still hold waits in the temporary folder for the
        # next restart.
        temp = os.path.realpath(installed.windows_folder("TEMP"))
        pending = (installed.reg_values(installed.PENDING_KEY) or {}).get("PendingFileRenameOperations", "")
        for width in PROGRAMS:
            held = notepads.libraries(width)
            assert len(held) == 2, f"the {width}-bit notepad holds {held}, not the two versions' libraries"
            for path in held:
                assert os.path.dirname(path) == temp and os.path.basename(path).startswith(LIBRARY[width] + "."), \
                    f"the {width}-bit notepad holds {path}, not a copy in the temporary folder"
                assert os.path.basename(path) in pending, f"{path} is not deleted at restart: {pending}"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
