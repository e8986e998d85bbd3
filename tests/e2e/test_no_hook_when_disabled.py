"""Without the "Enabled" setting the controller installs no hook: notepad
never loads the library and the question about its module stays unanswered."""

import sys

import e2e_args
from aurivo_desktop import Desktop


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    try:
        desk.set_setting("Enabled", None)
        controller = desk.start_controller()
        desk.start_and_wait("notepad", "Notepad")
        answer = desk.instance_of("Notepad")
        assert answer == "", f"notepad answered {answer!r} though no hook should be installed"
        assert desk.stop_controller(controller) == 0
        assert desk.alive("Notepad")
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
