"""With decoration enabled, the library is loaded into Wine's notepad and
winemine by the controller's hook and answers from inside them; the programs
work as before (typing, closing), and after the controller exits notepad
goes on working."""

import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    try:
        desk.set_setting("Enabled", "1")
        controller = desk.start_controller()
        desk.start_and_wait("notepad", "Notepad")

        answer = desk.instance_of("Notepad")
        print("notepad's window belongs to:", answer)
        assert answer.lower().endswith("notepad.exe"), f"unexpected answer {answer!r}"

        # A program closed while taken over still ends as it should.
        mine = desk.start_and_wait("winemine", "WineMine")
        assert desk.instance_of("WineMine").lower().endswith("winemine.exe")
        desk.probe("close", "WineMine")
        mine.wait(timeout=20)

        desk.type_text("decorated")
        assert wait_until(lambda: desk.child_text("Notepad", "Edit") == "decorated"), \
            f"typing reached notepad as {desk.child_text('Notepad', 'Edit')!r}"
        desk.screenshot("notepad-with-controller.png")

        assert desk.stop_controller(controller) == 0, "the controller did not end cleanly"
        assert desk.alive("Notepad"), "notepad stopped answering after the controller exited"
        desk.type_text(" still")
        text = desk.child_text("Notepad", "Edit")
        assert text == "decorated still", f"notepad's text after the controller exited: {text!r}"
        desk.screenshot("notepad-after-controller.png")
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
