"""A program an end-to-end test drives that crashes fails the test, also
when the test itself never looks at it: stop_all names the program and the
crash Wine reported. The crashing program is the Win32 tests' own test that
dies on purpose; the other programs of the run end as usual."""

import subprocess
import sys

import e2e_args
from aurivo_desktop import Desktop


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    desk.start_and_wait("notepad", "Notepad")
    dying = desk.start(desk.exe("aurivo_win32_tests.exe"), "--gtest_also_run_disabled_tests",
                       "--gtest_filter=CrashOnPurpose.DISABLED_FaultInTheTestBody")
    try:
        dying.wait(timeout=60)
    except subprocess.TimeoutExpired:
        desk.stop_all()
        raise AssertionError("the program that crashes on purpose is still running")
    try:
        desk.stop_all()
    except AssertionError as error:
        said = str(error)
        print(said)
        assert "aurivo_win32_tests" in said and "page fault" in said, f"the crash is not named: {said}"
        assert "notepad" not in said, f"notepad, ended by the test, is counted as dead: {said}"
        print("ok")
        return 0
    raise AssertionError("stop_all passed a run in which a program crashed")


if __name__ == "__main__":
    sys.exit(main())
