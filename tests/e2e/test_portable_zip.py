"""The portable package runs from wherever it is unpacked: unzipped into a
folder with a space in its name, its controller themes notepad with its own
library and the theme beside it, and gives notepad its own frame back when
it stops. The package carries the 64-bit library and hook host beside the
controller, for a 64-bit Windows (test_install_both_widths.py runs them)."""

import os
import shutil
import sys
import zipfile

import e2e_args
import installed
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen


def main():
    args = e2e_args.parse()
    version = args.version
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    place = os.path.join(os.path.abspath(args.out), "Portable Aurivo")
    shutil.rmtree(place, ignore_errors=True)
    with zipfile.ZipFile(os.path.join(args.packages, f"Aurivo-{version}.zip")) as package:
        package.extractall(place)
    folder = os.path.join(place, f"Aurivo-{version}")
    for name in ("aurivoctl.exe", "aurivo.dll", "aurivo64.dll", "aurivohost64.exe", "exclude.cfg", "aurivo-check.exe",
                 "aurivo-forth.exe", "themes/default/default.lyt"):
        assert os.path.isfile(os.path.join(folder, name)), f"{name} is not in the portable package"
    installed.check_widths(folder)
    for name in ("aurivo64.dll", "aurivohost64.exe"):
        version = installed.file_version(os.path.join(folder, name))
        assert version == args.version, f"{name} carries version {version}"
    try:
        desk.set_setting("Enabled", "1")
        desk.set_setting("Theme", desk.windows_path(os.path.join(folder, "themes", "default", "default.lyt")))
        desk.forget_window_places()
        controller = desk.start_and_wait(os.path.join(folder, "aurivoctl.exe"), "TAurivoController")
        notepad = desk.start_and_wait("notepad", "Notepad")
        assert wait_until(lambda: desk.shaped("Notepad"), 20), "notepad got no themed shape"
        last = {}

        def looks(check, name):
            def probe():
                ok, look = check(screen, "Notepad", desk.screenshot(name))
                last.update(look)
                return ok
            return probe

        assert wait_until(looks(installed.themed, "portable-themed.png"), 10, 0.5), f"not themed: {last}"
        held = installed.loaded_libraries("notepad")
        assert any(p == os.path.join(folder, "aurivo.dll") for p in held), f"notepad holds {held}"

        assert desk.stop_controller(controller) == 0
        assert wait_until(lambda: not desk.shaped("Notepad"), 20), "notepad kept the themed shape"
        assert wait_until(looks(installed.own_frame, "portable-stopped.png"), 10, 0.5), f"still themed: {last}"
        assert notepad.poll() is None and desk.alive("Notepad")
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
