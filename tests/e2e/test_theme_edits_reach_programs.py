"""A theme author's loop: with a copy of themes/template as the theme and
notepad running, editing a picture of the theme reaches notepad's frame
with no menu action (the controller watches the theme's folder). Then a
paint word that fails is added to the layout: the frame stays themed, in
the newly edited colour, painted without that word."""

import os
import shutil
import struct
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen, frame_look

TEMPLATE = os.path.join(os.path.dirname(__file__), "..", "..", "themes", "template")

# The template's title bar twelve rows down (draw.py's gradient there).
TEMPLATE_TITLE = (54, 99, 169)
GREEN = (0, 160, 0)
PURPLE = (160, 0, 160)


def write_solid_bmp(path, width, height, rgb):
    """A 24-bit Windows bitmap of one colour."""
    row = bytes((rgb[2], rgb[1], rgb[0])) * width
    row += bytes((4 - len(row) % 4) % 4)
    data = row * height
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0))
        f.write(data)


def near(a, b, tolerance=16):
    return max(abs(x - y) for x, y in zip(a, b)) <= tolerance


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    theme_folder = os.path.join(desk.out_dir, "live-theme")
    shutil.rmtree(theme_folder, ignore_errors=True)
    shutil.copytree(TEMPLATE, theme_folder)
    theme = os.path.join(theme_folder, "template.lyt")
    try:
        desk.set_setting("Enabled", "1")
        desk.set_setting("AutoApply", "1")
        desk.set_setting("Theme", desk.windows_path(theme))
        desk.forget_window_places()
        controller = desk.start_controller()
        desk.start_and_wait("notepad", "Notepad")
        seen = {}

        def title_is(colour, shot_name):
            def check():
                seen.update(frame_look(screen, "Notepad", desk.screenshot(shot_name)))
                return near(seen["title"], colour)
            return check

        assert wait_until(title_is(TEMPLATE_TITLE, "edit-before.png"), 20, 0.5), f"not in the template's frame: {seen}"

        # The author redraws the title bar pictures; nothing else is done.
        for name in ("title_a.bmp", "title_i.bmp"):
            write_solid_bmp(os.path.join(theme_folder, name), 4, 24, GREEN)
        assert wait_until(title_is(GREEN, "edit-picture.png"), 10, 0.5), f"the edit did not arrive: {seen}"
        print("picture edit shown", seen)

        # A paint word that fails on every paint, and a new colour with it.
        with open(theme, "a", newline="\r\n") as f:
            f.write(": caption::OnPaint  1 0 / DROP ;\n")
        for name in ("title_a.bmp", "title_i.bmp"):
            write_solid_bmp(os.path.join(theme_folder, name), 4, 24, PURPLE)
        assert wait_until(title_is(PURPLE, "edit-failing-word.png"), 10, 0.5), \
            f"the frame with a failing paint word is not themed: {seen}"
        print("failing word, frame still themed", seen)

        assert desk.alive("Notepad")
        assert desk.stop_controller(controller) == 0, "the controller did not end cleanly"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
