"""The demo's steps on the Wine desktop that scripts/demo prepared."""

import argparse
import os
import sys

from aurivo_desktop import Desktop, install_both_widths


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--theme", required=True, help="the theme file the desktop is decorated with")
    parser.add_argument("--bin64", help="the 64-bit tree's bin folder: a 64-bit Windows, notepad a 64-bit program")
    args = parser.parse_args()

    bin_dir = args.bin
    if args.bin64:
        bin_dir = os.path.join(args.out, "win64")
        install_both_widths(args.bin, args.bin64, bin_dir)
    desk = Desktop(bin_dir, args.out)
    try:
        desk.set_setting("Enabled", "1")
        desk.set_setting("Theme", desk.windows_path(args.theme))
        desk.forget_window_places()
        print("starting the controller (aurivoctl.exe) ...")
        controller = desk.start_controller()
        print("starting Wine's notepad and winemine ...")
        desk.start_and_wait("winemine", "WineMine")
        if args.bin64:
            desk.start_64bit(r"C:\windows\system32\notepad.exe")
            if not desk.wait_window("Notepad"):
                raise AssertionError("no 64-bit notepad")
        else:
            desk.start_and_wait("notepad", "Notepad")
        answer = desk.instance_of("Notepad")
        if answer:
            print(f"the library answers from inside notepad: its window belongs to {answer}")
        else:
            print("notepad did not answer: the library is not loaded in it", file=sys.stderr)
        # Notepad comes up over winemine: its themed caption moves it aside,
        # so that the screenshot shows both.
        desk.move_beside("Notepad", "WineMine")
        left, top, right, bottom = desk.rect("Notepad")
        desk.type_text("Hello from Aurivo", x=(left + right) // 2, y=(top + bottom) // 2)
        shot = desk.screenshot("aurivo-demo.png")
        print(f"screenshot: {shot}")
        if os.environ.get("AURIVO_DEMO_LIVE") == "1":
            input("press Enter to stop the demo ")
        desk.stop_controller(controller)
        return 0 if answer else 1
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
