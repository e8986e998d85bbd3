"""A notepad 152 pixels wide on the default theme, beside the same notepad on
Wine's own frame: the themed menu bar wraps onto a second row as the
system's does, the client area (notepad's edit control) starts below it, and
Help on the second row opens with a click, with Alt+H and with Right from
View, its popup below the second row."""

import subprocess
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen

POPUP = "#32768"
PLACE = (100, 100, 152, 300)
# Rows of the default theme's bar (Tahoma 8: 11 pixels, plus 4), below the
# theme's CLIENT top of 30.
ROW = 15
THEMED_BAR_TOP = 30


def key(*names):
    """Presses the keys; the callers wait for what they should bring about
    (a popup shown, moved or gone)."""
    subprocess.run(["xdotool", "key", *names], check=True)


def client_of(desk):
    rc, out = desk.probe("client", "Notepad")
    assert rc == 0, "no notepad"
    return tuple(int(v) for v in out.split())


def edit_of(screen):
    groups = screen.children("Notepad")
    return next(c for group in groups.values() for c in group if c["cls"] == "Edit")["rect"]


def narrow_notepad(desk):
    desk.start_and_wait("notepad", "Notepad")
    assert desk.probe("place", "Notepad", *map(str, PLACE))[0] == 0, "notepad could not be sized"
    assert wait_until(lambda: desk.rect("Notepad") == (PLACE[0], PLACE[1], PLACE[0] + PLACE[2], PLACE[1] + PLACE[3]))


def text_runs(screen, shot, box):
    """The runs of columns of the box that hold text (dark pixels), as
    (left, right) on the screen, with gaps of 4 or more between runs."""
    rows = screen.pixels(shot, box)
    dark = [any(sum(rows[y][x]) < 200 for y in range(len(rows))) for x in range(box[2] - box[0])]
    runs, start, gap = [], None, 0
    for x, d in enumerate(dark + [False] * 4):
        if d:
            if start is None:
                start = x
            gap = 0
        elif start is not None:
            gap += 1
            if gap >= 4:
                runs.append((box[0] + start, box[0] + x - gap + 1))
                start = None
    return runs


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        # Wine's own frame wraps the bar: its client starts below two rows.
        desk.set_setting("Enabled", "0")
        desk.forget_window_places()
        narrow_notepad(desk)
        wine = dict(rect=desk.rect("Notepad"), client=client_of(desk), edit=edit_of(screen))
        desk.screenshot("narrow-wine-frame.png")
        print("Wine's frame:", wine)
        desk.stop_all()
        assert wait_until(lambda: not desk.alive("Notepad")), "notepad did not end"

        desk.start_themed_controller()
        narrow_notepad(desk)
        assert wait_until(lambda: desk.shaped("Notepad")), "notepad is not themed"
        left, top, right, bottom = desk.rect("Notepad")
        assert wait_until(lambda: client_of(desk)[1] == top + THEMED_BAR_TOP + 2 * ROW), \
            f"the client does not start below two rows of the bar: {client_of(desk)} in {desk.rect('Notepad')}"
        client = client_of(desk)
        edit = edit_of(screen)
        shot = desk.screenshot("narrow-themed.png")
        print("themed:", dict(rect=(left, top, right, bottom), client=client, edit=edit))
        # Notepad's status bar takes the client's bottom, as on Wine's frame.
        assert edit[:3] == client[:3], f"notepad's edit control does not start at the client's top: {edit} {client}"
        assert client[3] - edit[3] == wine["client"][3] - wine["edit"][3], "the status bar is not as on Wine's frame"
        assert client[2] - client[0] == wine["client"][2] - wine["client"][0], "the client is not as wide as on " \
                                                                               "Wine's frame"

        # The second row holds View and Help.
        second = (client[0], client[1] - ROW + 2, client[2], client[1] - 2)
        runs = text_runs(screen, shot, second)
        print("second row's items at", runs)
        assert len(runs) == 2, f"the second row should show View and Help: {runs}"
        help_left, help_right = runs[1]

        def help_opens(how, shot_name):
            popup = screen.wait_shown(POPUP)
            desk.screenshot(shot_name)
            print(how, "popup at", popup["rect"])
            assert abs(popup["rect"][1] - (client[1] + 1)) <= 2, f"{how}: the popup is not below the second row"
            assert abs(popup["rect"][0] - help_left) <= 4, f"{how}: the popup is not below Help: {popup['rect']}"
            key("Escape")
            screen.wait_gone(POPUP)

        # Keyboard focus goes to notepad (the pointer stays over it).
        screen.click((edit[0] + edit[2]) // 2, (edit[1] + edit[3]) // 2)
        screen.click((help_left + help_right) // 2, client[1] - ROW // 2)
        help_opens("a click on Help", "narrow-help-clicked.png")
        key("alt+h")
        help_opens("Alt+H", "narrow-help-alt-h.png")
        key("alt+v")
        screen.wait_shown(POPUP)
        key("Right")
        assert wait_until(lambda: (screen.window(POPUP) or {"rect": (0,)})["rect"][0] >= help_left - 4, 5), \
            f"Right from View did not open Help: {screen.window(POPUP)}"
        help_opens("Right from View", "narrow-help-by-right.png")
        assert desk.alive("Notepad")
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
