"""Notepad sets no icon of its own on its window (its class carries it), yet
its themed frame shows the icon in the theme's ICON element, as Wine's own
caption does: the icon's pixels in the themed title bar are found among those
of the icon on Wine's frame of the same program."""

import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen

# Meridian's ICON element, in window coordinates.
ICON = (8, 7, 24, 23)
# A column of the bare title bar between the icon and the caption.
BARE_COLUMN = 26


def differs(a, b, tolerance=40):
    return sum(abs(x - y) for x, y in zip(a, b)) > tolerance


def icon_pixels(screen, shot, rect):
    """The pixels of the ICON element that are not the title bar's own, as
    {(x, y): colour} relative to the element."""
    left, top = rect[0], rect[1]
    patch = screen.pixels(shot, (left + ICON[0], top + ICON[1], left + ICON[2], top + ICON[3]))
    bare = screen.pixels(shot, (left + BARE_COLUMN, top + ICON[1], left + BARE_COLUMN + 1, top + ICON[3]))
    return {(x, y): p for y, row in enumerate(patch) for x, p in enumerate(row) if differs(p, bare[y][0])}


def best_match(screen, shot, rect, icon):
    """How many of the icon's pixels appear, at one offset, in the top-left
    corner of a window of the screenshot."""
    left, top = rect[0], rect[1]
    corner = screen.pixels(shot, (left, top, left + 48, top + 40))
    best = 0
    for dy in range(0, 40 - 16):
        for dx in range(0, 48 - 16):
            best = max(best, sum(1 for (x, y), p in icon.items() if not differs(corner[dy + y][dx + x], p, 12)))
    return best


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        # Wine's own frame first, with no controller running.
        desk.forget_window_places()
        plain = desk.start_and_wait("notepad", "Notepad")
        assert wait_until(lambda: screen.window("Notepad") is not None), "notepad is not shown"
        own_rect = desk.rect("Notepad")
        own_shot = desk.screenshot("icon-wine-frame.png")
        own_icon = icon_pixels(screen, own_shot, own_rect)
        desk.probe("close", "Notepad")
        plain.wait(timeout=20)

        controller = desk.start_themed_controller()
        desk.start_and_wait("notepad", "Notepad")
        assert wait_until(lambda: desk.shaped("Notepad")), "notepad is not themed"
        found = {}

        def drawn():
            found["rect"] = desk.rect("Notepad")
            found["shot"] = desk.screenshot("icon-themed-frame.png")
            found["icon"] = icon_pixels(screen, found["shot"], found["rect"])
            return len(found["icon"]) >= 40

        assert wait_until(drawn, 10, 0.5), f"no icon in the themed frame: {len(found['icon'])} pixels of it"
        match = best_match(screen, own_shot, own_rect, found["icon"])
        print("themed icon pixels", len(found["icon"]), "found on Wine's frame", match,
              "(pixels off the bar at the same place on Wine's frame:", len(own_icon), ")")
        assert match >= 0.8 * len(found["icon"]), \
            f"the themed icon is not the one Wine's frame shows: {match} of {len(found['icon'])} pixels"
        assert desk.stop_controller(controller) == 0
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
