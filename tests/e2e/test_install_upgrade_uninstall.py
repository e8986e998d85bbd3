"""The setup program on a machine where Aurivo was never installed, the way a
user meets it on a 32-bit Windows: a silent install puts the programs (with
the 64-bit library and hook host, which only a 64-bit Windows uses), the
Start menu entry, the start at log-on and the entry in the list of installed
programs in place; the controller started from the Start menu entry's target
themes notepad. An upgrade to a newer version while notepad is themed stops
the controller the way a log-off does, leaves notepad running, moves the
library notepad still holds aside and starts the new controller, which
themes notepad with the new library at its start, with no input; the controller deletes moved libraries
of either width that no program holds when it next starts. A silent
uninstall while the controller runs gives notepad its own frame back and
leaves none of what the setup program added, but keeps the user's
settings."""

import os
import shutil
import sys

import e2e_args
import installed
from aurivo_desktop import Desktop, run_wine, wait_until
from controller_screen import Screen

CONTROLLER_CLASS = "TAurivoController"


def install(desk, packages, version):
    setup = os.path.join(packages, f"Aurivo-Setup-{version}.exe")
    rc, out = run_wine(["wine", setup, "/S"], timeout=180)
    assert rc == 0, f"the setup program of {version} failed with {rc}: {out}"


def wait_themed(desk, screen, name):
    last = {}

    def check():
        shot = desk.screenshot(name)
        ok, look = installed.themed(screen, "Notepad", shot)
        last.update(look)
        return ok

    assert wait_until(lambda: desk.shaped("Notepad"), 20), "notepad got no themed shape"
    assert wait_until(check, 10, 0.5), f"notepad is not in the bundled theme: {last}"


def children_rects(screen):
    return {cls: c["rect"] for group in screen.children("Notepad").values() for c in group for cls in [c["cls"]]}


def fills_client(desk, screen):
    """The edit box spans the client area's width from its top, and the
    status bar sits at its bottom."""
    _, (left, top, right, bottom) = desk.client_rects("Notepad")
    rects = children_rects(screen)
    edit, status = rects.get("Edit"), rects.get("msctls_statusbar32")
    return (edit is not None and status is not None and edit[0] == left and edit[2] == right and edit[1] == top
            and edit[3] == status[1] and status[3] == bottom)


def main():
    args = e2e_args.parse()
    old, new = args.version, args.upgrade_version
    installed.without_menu_builder()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        # A fresh prefix: nothing of Aurivo anywhere.
        assert installed.reg_values(installed.UNINSTALL_KEY) is None
        assert installed.reg_values(installed.SETTINGS_KEY) is None

        install(desk, args.packages, old)
        entry = installed.reg_values(installed.UNINSTALL_KEY)
        assert entry is not None, "no entry in the list of installed programs"
        print("entry", entry)
        assert entry["DisplayName"] == "Aurivo" and entry["DisplayVersion"] == old and entry["Publisher"] == "Orlevan"
        assert int(entry["EstimatedSize"], 16) > 1000, entry["EstimatedSize"]
        location = entry["InstallLocation"]
        assert location.lower().endswith(r"\appdata\local\programs\aurivo"), f"not a per-user folder: {location}"
        assert entry["UninstallString"] == f'"{location}\\Uninstall.exe"', entry["UninstallString"]
        folder = os.path.realpath(installed.unix_path(location))
        files = {os.path.relpath(p, folder).replace(os.sep, "/") for p in installed.files_under(folder)}
        for expected in (f"{old}/aurivoctl.exe", f"{old}/aurivo.dll", f"{old}/aurivo64.dll", f"{old}/aurivohost64.exe",
                         f"{old}/exclude.cfg", "tools/aurivo-check.exe", "tools/aurivo-forth.exe",
                         "themes/default/default.lyt", "themes/tidewater/themerc", "Uninstall.exe"):
            assert expected in files, f"{expected} was not installed: {sorted(files)}"
        installed.check_widths(os.path.join(folder, old))
        # Whatever the tree has under themes/ and docs/: the bundled themes, the
        # theme template, the theme author's reference.
        tree = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        for part in ("themes", "docs"):
            for path in installed.files_under(os.path.join(tree, part)):
                name = os.path.relpath(path, tree).replace(os.sep, "/")
                if "__pycache__" not in name:
                    assert name in files, f"{name} was not installed"
        controller_path = f"{location}\\{old}\\aurivoctl.exe"
        assert installed.reg_values(installed.RUN_KEY).get("Aurivo") == f'"{controller_path}"'
        settings = installed.reg_values(installed.SETTINGS_KEY)
        assert settings == {"Enabled": "1", "Theme": f"{location}\\themes\\default\\default.lyt"}, settings

        start_menu = installed.windows_folder("APPDATA") + "/Microsoft/Windows/Start Menu/Programs/Aurivo.lnk"
        assert os.path.isfile(start_menu), "no Start menu entry"
        rc, out = run_wine(["wine", desk.exe("aurivo-look.exe"), "shortcut", desk.windows_path(start_menu)])
        assert rc == 0, out
        target = out.replace("\r", "").splitlines()[0]
        assert target.lower() == controller_path.lower(), f"the Start menu entry starts {target}"

        desk.forget_window_places()
        desk.start_and_wait(target, CONTROLLER_CLASS)
        notepad = desk.start_and_wait("notepad", "Notepad")
        wait_themed(desk, screen, "installed-themed.png")
        assert fills_client(desk, screen), children_rects(screen)
        assert any(p.endswith(f"/{old}/aurivo.dll") for p in installed.loaded_libraries("notepad")), \
            installed.loaded_libraries("notepad")

        # The upgrade, while notepad is themed.
        install(desk, args.packages, new)
        assert notepad.poll() is None, "notepad ended during the upgrade"
        assert desk.wait_window(CONTROLLER_CLASS), "the upgrade did not start Aurivo again"
        entry = installed.reg_values(installed.UNINSTALL_KEY)
        assert entry["DisplayVersion"] == new and entry["InstallLocation"] == location, entry
        assert not os.path.exists(os.path.join(folder, old)), \
            f"the old version's folder is still there: {installed.files_under(os.path.join(folder, old))}"
        for binary in ("aurivo.dll", "aurivoctl.exe", "aurivo64.dll", "aurivohost64.exe", "../tools/aurivo-check.exe",
                       "../tools/aurivo-forth.exe"):
            version = installed.file_version(os.path.join(folder, new, binary))
            assert version == new, f"{binary} carries version {version}"
        # No program of a 32-bit Windows loads the 64-bit library: the old
        # version's went with its folder instead of being moved aside.
        aside = [n for n in os.listdir(os.path.join(folder, new)) if n.startswith("aurivo64.dll.")]
        assert not aside, f"the old 64-bit library was moved aside: {aside}"
        # Notepad still holds the old library, under the name it was moved to.
        held = installed.loaded_libraries("notepad")
        print("notepad holds", held)
        moved = [p for p in held if os.path.basename(p).startswith("aurivo.dll.") and p.endswith(".old")]
        assert len(moved) == 1 and os.path.dirname(moved[0]) == os.path.join(folder, new), held
        new_controller = f"{location}\\{new}\\aurivoctl.exe"
        assert installed.reg_values(installed.RUN_KEY).get("Aurivo") == f'"{new_controller}"'
        rc, out = run_wine(["wine", desk.exe("aurivo-look.exe"), "shortcut", desk.windows_path(start_menu)])
        assert out.replace("\r", "").splitlines()[0].lower() == new_controller.lower(), out
        # The new controller's library reaches notepad at its start, with no
        # input of the user's.
        assert wait_until(lambda: any(p.endswith(f"/{new}/aurivo.dll")
                                      for p in installed.loaded_libraries("notepad")), 20), \
            f"notepad did not load the new library: {installed.loaded_libraries('notepad')}"
        wait_themed(desk, screen, "upgraded-themed.png")
        assert desk.alive("Notepad")
        # Notepad's own layout fills the new frame's client area as it filled
        # the old one's.
        assert wait_until(lambda: fills_client(desk, screen), 10), \
            f"notepad's controls do not fill its client area: {children_rects(screen)}, {desk.client_rects('Notepad')}"

        # When the controller next starts, it deletes the moved libraries no
        # program holds any more and keeps those still loaded somewhere
        # (Wine's desktop keeps every hook library it ever loaded).
        desk.started.remove(notepad)
        notepad.terminate()
        notepad.wait(timeout=20)
        released = [os.path.join(folder, new, "aurivo.dll.9.old"), os.path.join(folder, new, "aurivo64.dll.9.old")]
        shutil.copy(os.path.join(folder, new, "aurivo.dll"), released[0])
        shutil.copy(os.path.join(folder, new, "aurivo64.dll"), released[1])
        rc, out = run_wine(["wine", desk.exe("aurivo-look.exe"), "logoff", CONTROLLER_CLASS], timeout=30)
        assert rc == 0, f"the controller did not take the log-off: {rc} {out}"
        assert wait_until(lambda: not desk.alive(CONTROLLER_CLASS), 20), "the controller did not stop"
        still_held = moved[0] in installed.loaded_libraries("")
        desk.start_and_wait(new_controller, CONTROLLER_CLASS)
        assert wait_until(lambda: not any(map(os.path.exists, released)), 20), \
            f"the controller left a library no one holds: {[p for p in released if os.path.exists(p)]}"
        assert os.path.exists(moved[0]) == still_held, f"held {still_held}, there {os.path.exists(moved[0])}"
        notepad = desk.start_and_wait("notepad", "Notepad")
        wait_themed(desk, screen, "restarted-themed.png")

        # The uninstall, while the controller runs. The uninstaller runs from
        # a copy of its own, so it is done when its entry has gone.
        rc, out = run_wine(["wine", f"{location}\\Uninstall.exe", "/S"], timeout=120)
        assert rc == 0, f"the uninstaller failed with {rc}: {out}"
        assert wait_until(lambda: installed.reg_values(installed.UNINSTALL_KEY) is None and not os.path.exists(folder),
                          60, 0.5), f"left behind: {installed.files_under(folder)}"
        assert wait_until(lambda: not desk.alive(CONTROLLER_CLASS), 20), "the controller still runs"
        assert not os.path.exists(start_menu), "the Start menu entry is still there"
        assert "Aurivo" not in (installed.reg_values(installed.RUN_KEY) or {}), "the start at log-on is still there"
        assert installed.reg_values(installed.SETTINGS_KEY) == settings, "the user's settings went"

        assert wait_until(lambda: not desk.shaped("Notepad"), 20), "notepad kept the themed shape"
        last = {}

        def own_frame():
            ok, look = installed.own_frame(screen, "Notepad", desk.screenshot("uninstalled.png"))
            last.update(look)
            return ok

        assert wait_until(own_frame, 10, 0.5), f"notepad did not get its own frame back: {last}"
        assert notepad.poll() is None and desk.alive("Notepad"), "notepad did not survive the uninstall"
        # The libraries notepad still holds wait in the temporary folder for
        # the next restart.
        pending = (installed.reg_values(installed.PENDING_KEY) or {}).get("PendingFileRenameOperations", "")
        for path in installed.loaded_libraries("notepad"):
            assert os.path.basename(path) in pending, f"{path} is not deleted at restart: {pending}"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
