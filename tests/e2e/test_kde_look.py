"""KDE themes on Wine's notepad and winemine, looked at pixel by pixel.

A theme with only a [General] section: notepad and the fixed-size winemine
both get the plain grey frame, a title shading from dark blue to black with
white text at its left, and stock buttons; winemine has no maximize button;
the caption moves notepad and the close button closes winemine. Maximized,
notepad's maximize button shows the restore picture.

A theme of colours with one XPM button: a plain green title with yellow text
in its middle, the frame in the theme's background colour, and the close
button's picture with its 48-bit and named colours."""

import os
import subprocess
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "themes")
GENERAL_ONLY = os.path.join(DATA, "kde_general", "themerc")
COLOURS = os.path.join(DATA, "kde_colors", "themerc")

BORDER = 4
BAR = 20
SLOT = 20


def near(a, b, tolerance=16):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def pixels(shot, rect):
    """Rows of (r, g, b) inside rect (left, top, right, bottom) of a screenshot."""
    left, top, right, bottom = rect
    w, h = right - left, bottom - top
    raw = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{left}+{top}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return [[tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]


def any_pixel(rows, test):
    return any(test(p) for row in rows for p in row)


def check_plain_frame(desk, shot, window_class, rect, background):
    left, top, right, bottom = rect
    middle = (top + bottom) // 2
    for x, y in ((left + 2, middle), (right - 3, middle), ((left + right) // 2, bottom - 3)):
        colour = desk.pixel(x, y, shot)
        assert near(colour, background, 8), f"{window_class}: the frame at {x},{y} is {colour}, not {background}"
    # The raised bevel: light outside at the top left, dark at the bottom right.
    outer_left = desk.pixel(left, middle, shot)
    outer_right = desk.pixel(right - 1, middle, shot)
    assert sum(outer_left) > sum(background) > sum(outer_right), f"{window_class}: no bevel {outer_left} {outer_right}"


def general_only(desk):
    controller = desk.start_themed_controller(GENERAL_ONLY)
    desk.start_and_wait("notepad", "Notepad")
    assert wait_until(lambda: desk.shaped("Notepad")), "notepad is not themed"
    desk.start_and_wait("winemine", "WineMine")
    assert wait_until(lambda: desk.shaped("WineMine")), "winemine is not themed"
    desk.move_beside("WineMine", "Notepad")
    grey = (192, 192, 192)
    left, top, right, bottom = desk.rect("Notepad")
    # Menu and sticky slots at the left, close, maximize and iconify at the
    # right with two pixels beside close; the title area between them.
    area_left, area_right = left + BORDER + 2 * SLOT + 2, right - BORDER - 3 * SLOT - 2 - 2

    # Inactive, the title is plain light grey (the inactive blend is the frame colour).
    shot = desk.screenshot("kde-general-only-inactive.png")
    inactive = desk.pixel(area_left + 2, top + BORDER + 9, shot)
    assert near(inactive, grey, 8), f"the inactive title is not plain grey: {inactive}"
    desk.click(area_left + 150, top + BORDER + 9)
    assert wait_until(lambda: near(desk.pixel(area_left + 2, top + BORDER + 9), (0, 0, 128), 24)), \
        "notepad's title did not turn active"
    shot = desk.screenshot("kde-general-only.png")

    check_plain_frame(desk, shot, "notepad", (left, top, right, bottom), grey)
    start = desk.pixel(area_left + 2, top + BORDER + 9, shot)
    end = desk.pixel(area_right - 3, top + BORDER + 9, shot)
    print("notepad", (left, top, right, bottom), "title from", start, "to", end)
    assert near(start, (0, 0, 128), 24) and near(end, (0, 0, 0), 24), f"not a blue-to-black title: {start} {end}"
    title = pixels(shot, (area_left, top + BORDER + 1, area_left + 120, top + BORDER + 17))
    assert any_pixel(title, lambda p: min(p) > 200), "no white title text at the left of the title"
    close = (right - BORDER - SLOT, top + BORDER, right - BORDER, top + BORDER + SLOT)
    assert near(desk.pixel(close[0] + 9, close[1] + 9, shot), (0, 0, 0), 40), "no stock close cross"
    assert near(desk.pixel(close[0] + 1, close[1] + 1, shot), grey, 8), "the close slot is not on the frame colour"
    maximize = (close[0] - 2 - SLOT, close[1])
    assert near(desk.pixel(maximize[0] + 5, maximize[1] + 5, shot), (0, 0, 0), 40), "no stock maximize box"
    # Under the mouse a button gets a raised bevel: light at its top left.
    subprocess.run(["xdotool", "mousemove", str(maximize[0] + 10), str(maximize[1] + 10)], check=True)
    assert wait_until(lambda: near(desk.pixel(maximize[0], maximize[1]), (239, 239, 239), 8)), \
        "no raised bevel on the maximize button under the mouse"
    desk.screenshot("kde-general-only-hover.png")
    subprocess.run(["xdotool", "mousemove", str(area_left + 150), str(top + BORDER + 9)], check=True)
    assert wait_until(lambda: near(desk.pixel(maximize[0], maximize[1]), grey, 8)), "the hover bevel stayed"

    mine = desk.rect("WineMine")
    check_plain_frame(desk, shot, "winemine", mine, grey)
    m_left, m_top, m_right, _ = mine
    # No maximize box: its slot is bare frame colour; the iconify bar has moved in.
    bare = pixels(shot, (m_right - BORDER - 2 * SLOT - 2, m_top + BORDER, m_right - BORDER - SLOT - 2,
                         m_top + BORDER + SLOT))
    assert not any_pixel(bare, lambda p: max(p) < 60), "winemine shows a maximize button"
    print("winemine", mine)

    # The close button closes winemine (made active first: a press on an
    # inactive frame is dropped by the activation that follows it).
    desk.click(m_left + BORDER + 2 * SLOT + 8, m_top + BORDER + 9)
    desk.click(m_right - BORDER - SLOT // 2, m_top + BORDER + SLOT // 2)
    assert wait_until(lambda: not desk.alive("WineMine"), 15), "the close button did not close winemine"

    # The caption moves notepad.
    desk.drag(area_left + 60, top + 12, area_left + 60, top + 72)
    moved = desk.rect("Notepad")
    assert abs(moved[1] - (top + 60)) <= 3, f"the caption did not move notepad: {moved}"

    # Maximized, the maximize button shows the restore picture: two boxes.
    desk.click(moved[2] - BORDER - 2 * SLOT - 2 + SLOT // 2, moved[1] + BORDER + SLOT // 2)
    assert wait_until(lambda: desk.rect("Notepad")[2] - desk.rect("Notepad")[0] >= 1000), "notepad did not maximize"
    left, top, right, _ = desk.rect("Notepad")
    shot = desk.screenshot("kde-general-only-maximized.png")
    slot_left = right - BORDER - 2 * SLOT - 2
    restore = pixels(shot, (slot_left, top + BORDER, slot_left + SLOT, top + BORDER + SLOT))
    # The restore picture's front box starts lower than the maximize box's top line.
    assert not near(restore[5][6], (0, 0, 0), 40) and near(restore[8][6], (0, 0, 0), 40), \
        f"the maximize button of a maximized window is no restore button: {restore[5][6]} {restore[8][6]}"

    assert desk.stop_controller(controller) == 0


def colours(desk):
    controller = desk.start_themed_controller(COLOURS)
    desk.start_and_wait("notepad", "Notepad")
    assert wait_until(lambda: desk.shaped("Notepad")), "notepad is not themed"
    left, top, right, bottom = desk.rect("Notepad")
    green = (0, 128, 0)
    assert wait_until(lambda: near(desk.pixel(left + BORDER + SLOT + 5, top + BORDER + 9), green, 8)), \
        "notepad's title is not the theme's green"
    shot = desk.screenshot("kde-colours.png")
    check_plain_frame(desk, shot, "notepad", (left, top, right, bottom), (160, 160, 200))
    area_left, area_right = left + BORDER + SLOT + 2, right - BORDER - 2 * SLOT - 2 - 2
    for x in (area_left + 3, area_right - 4):
        assert near(desk.pixel(x, top + BORDER + 9, shot), green, 8), f"the title is not plain green at {x}"
    width = area_right - area_left
    middle = pixels(shot, (area_left + width // 2 - 20, top + BORDER + 1, area_left + width // 2 + 20,
                           top + BORDER + 17))
    far_left = pixels(shot, (area_left + 2, top + BORDER + 2, area_left + 40, top + BORDER + 16))
    yellow = lambda p: p[0] > 200 and p[1] > 200 and p[2] < 80
    assert any_pixel(middle, yellow), "no yellow text in the middle of the title"
    assert not any_pixel(far_left, yellow), "title text at the left although the theme centres it"
    # The 14 by 12 picture centred in its slot: red frame, white cross, Gray31 bottom row.
    close_left, close_top = right - BORDER - SLOT + 3, top + BORDER + 4
    assert near(desk.pixel(close_left + 1, close_top + 1, shot), (255, 0, 0), 8), "no 48-bit red"
    assert near(desk.pixel(close_left + 3, close_top + 2, shot), (255, 255, 255), 8), "no named white"
    assert near(desk.pixel(close_left + 5, close_top + 11, shot), (79, 79, 79), 8), "no Gray31"
    assert desk.stop_controller(controller) == 0


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    try:
        general_only(desk)
        desk.stop_all()
        colours(desk)
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
