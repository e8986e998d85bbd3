"""The frame Wine shows for a themed notepad is the frame aurivo-check
renders without Windows: notepad on each bundled theme, placed at the size
of the theme's preview in docs/previews (500x400, active, the pointer away),
matches the preview pixel for pixel. Left out: the title text, the window's
icon, the client area (with the menu bar, which the renderer leaves out) and
what lies outside the window's shape, where the screen shows the desktop.
A native test keeps the previews what aurivo-check renders now."""

import os
import subprocess
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
THEMES = os.path.join(ROOT, "themes")
PREVIEWS = os.path.join(ROOT, "docs", "previews")
PLACE = (40, 40)
SIZE = (500, 400)

# theme file, preview, rectangles left out (window coordinates): what the
# renderer draws otherwise (the title, the window's icon) and the client area.
CASES = [
    ("default/default.lyt", "default.png", [(8, 7, 24, 23), (30, 6, 410, 26), (4, 30, 496, 396)]),
    ("tidewater/themerc", "tidewater.png", [(6, 6, 26, 26), (28, 6, 430, 24), (6, 26, 494, 394)]),
]


def rgb(path, box=None):
    """Rows of (r, g, b) of an image, or of the part of it in box."""
    args = ["convert", path]
    if box:
        left, top, right, bottom = box
        args += ["-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage"]
    width = (box[2] - box[0]) if box else int(subprocess.run(
        ["identify", "-format", "%w", path], capture_output=True, text=True, check=True).stdout)
    raw = subprocess.run(args + ["-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
    return [pixels[y:y + width] for y in range(0, len(pixels), width)]


def inside(x, y, boxes):
    return any(l <= x < r and t <= y < b for l, t, r, b in boxes)


def frame_against(shown, rendered, masked, bare):
    """The frame pixels of the window (those not masked that differ from the
    bare desktop) and, of them, those that differ from the preview."""
    compared, differing = 0, []
    for y in range(SIZE[1]):
        for x in range(SIZE[0]):
            if inside(x, y, masked) or shown[y][x] == bare[y][x]:
                continue
            compared += 1
            if shown[y][x] != rendered[y][x]:
                differing.append((x, y, shown[y][x], rendered[y][x]))
    return compared, differing


def compare(desk, theme, preview, masked, bare):
    rendered = rgb(os.path.join(PREVIEWS, preview))
    assert len(rendered) == SIZE[1] and len(rendered[0]) == SIZE[0], f"{preview} is not {SIZE[0]}x{SIZE[1]}"
    controller = desk.start_themed_controller(os.path.join(THEMES, theme))
    desk.start_and_wait("notepad", "Notepad")
    assert wait_until(lambda: desk.shaped("Notepad")), f"{theme}: notepad is not themed"
    left, top = PLACE
    box = (left, top, left + SIZE[0], top + SIZE[1])
    desk.probe("place", "Notepad", str(left), str(top), str(SIZE[0]), str(SIZE[1]))
    assert wait_until(lambda: desk.rect("Notepad") == box), f"{theme}: notepad is at {desk.rect('Notepad')}"
    # No hover: the pointer over the desktop, far from the window.
    subprocess.run(["xdotool", "mousemove", "1000", "700"], check=True)
    # The frame is on the screen once notepad has painted it at its new
    # place, active and without the hover: screenshots until it shows the
    # preview, the last one kept.
    name = os.path.splitext(preview)[0]
    seen = []

    def frame_shown():
        shot = desk.screenshot(f"preview-{name}-wine.png")
        seen.append(frame_against(rgb(shot, box), rendered, masked, bare))
        compared, differing = seen[-1]
        return compared > 4000 and not differing

    timeout = 20
    shown = wait_until(frame_shown, timeout, 0.5)
    compared, differing = seen[-1]
    print(f"{theme}: {compared} frame pixels compared, {len(differing)} differ after {len(seen)} screenshots",
          differing[:10])
    assert compared > 4000, f"{theme}: after {timeout} s only {compared} pixels of the frame to compare"
    assert shown, f"{theme}: after {timeout} s {len(differing)} pixels still differ from {preview}, " \
                  f"first {differing[:10]}"
    desk.close("Notepad")
    assert wait_until(lambda: not desk.alive("Notepad")), f"{theme}: notepad did not end"
    assert desk.stop_controller(controller) == 0


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    try:
        desk.forget_window_places()
        left, top = PLACE
        bare = rgb(desk.screenshot("preview-desktop.png"), (left, top, left + SIZE[0], top + SIZE[1]))
        for theme, preview, masked in CASES:
            compare(desk, theme, preview, masked, bare)
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
