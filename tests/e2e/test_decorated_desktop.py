"""With the controller running and the default theme chosen, Wine's notepad
and winemine come up in the themed frame: its shape carved at the rounded
corners, its title bar and buttons from the theme. The frame works like a
frame: the caption moves the window, the border resizes it, the close
button closes it, and the programs have their taskbar buttons. After the
controller exits, programs run undecorated."""

import subprocess
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen


def bluish(c):
    return c[2] > c[0] + 40


def reddish(c):
    return c[0] > c[2] + 60 and c[0] > c[1] + 40


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    try:
        controller = desk.start_themed_controller()
        notepad = desk.start_and_wait("notepad", "Notepad")
        assert wait_until(lambda: desk.shaped("Notepad")), "notepad's window got no shape of its own"

        left, top, right, bottom = desk.rect("Notepad")
        shot = desk.screenshot("decorated-notepad.png")
        outside = next(p for p in ((5, 300), (1015, 100), (5, 700), (1015, 700))
                       if not (left <= p[0] < right and top <= p[1] < bottom))
        background = desk.pixel(outside[0], outside[1], shot)
        title = desk.pixel((left + right) // 2, top + 12, shot)
        # Away from the white cross in the middle of the close button.
        close = [desk.pixel(right - dx, top + dy, shot) for dx, dy in ((26, 9), (25, 20), (10, 9), (10, 20))]
        corner = desk.pixel(left, top, shot)
        print("title", title, "close", close, "corner", corner, "background", background)
        assert bluish(title), f"the title bar is not the theme's blue: {title}"
        assert any(reddish(c) for c in close), f"the close button is not the theme's red: {close}"
        assert corner == background, f"the rounded corner is not carved out: {corner} against {background}"

        # Typing still reaches the program.
        desk.type_text("themed", x=(left + right) // 2, y=(top + bottom) // 2)
        typed = wait_until(lambda: desk.child_text("Notepad", "Edit") == "themed")
        desk.screenshot("decorated-notepad-typed.png")
        assert typed, f"typing was lost: {desk.child_text('Notepad', 'Edit')!r}"

        desk.start_and_wait("winemine", "WineMine")
        assert wait_until(lambda: desk.shaped("WineMine")), "winemine is not themed"

        # The caption moves the window.
        desk.drag(left + 250, top + 14, left + 350, top + 114)
        moved = desk.rect("Notepad")
        assert abs(moved[0] - (left + 100)) <= 3 and abs(moved[1] - (top + 100)) <= 3, f"caption drag: {moved}"
        # The right border resizes it.
        left, top, right, bottom = moved
        desk.drag(right - 2, top + 200, right + 48, top + 200)
        resized = desk.rect("Notepad")
        assert abs((resized[2] - resized[0]) - (right - left + 50)) <= 4, f"border drag: {resized}"
        # The frame a resize leaves (title bar, borders and the corners cut
        # out of them) is the frame a whole new paint draws: a minimize and
        # restore paints it all again. Once wider, once narrower.
        def frame(shot):
            l, t, r, b = desk.rect("Notepad")
            return [Screen(desk).pixels(shot, box) for box in
                    ((l, t, r, t + 30), (l, t, l + 4, b), (r - 4, t, r, b), (l, b - 4, r, b))]

        def same_after_repaint(name):
            size = desk.rect("Notepad")
            after_resize = frame(desk.screenshot(f"decorated-notepad-{name}.png"))
            desk.show("Notepad", 6)
            assert wait_until(lambda: desk.rect("Notepad") != size), "notepad was not minimized"
            desk.show("Notepad", 9)
            assert wait_until(lambda: desk.rect("Notepad") == size), "notepad was not restored"
            return wait_until(lambda: frame(desk.screenshot(f"decorated-notepad-{name}-again.png")) == after_resize, 5)

        assert same_after_repaint("wider"), "the frame after a wider resize differs from the frame painted anew"
        l, t, r, b = desk.rect("Notepad")
        desk.drag(r - 2, t + 200, r - 32, t + 200)
        assert wait_until(lambda: desk.rect("Notepad")[2] < r - 20), f"border drag back: {desk.rect('Notepad')}"
        assert same_after_repaint("narrower"), "the frame after a narrower resize differs from the frame painted anew"
        resized = desk.rect("Notepad")

        # The theme's close button closes it (after the question about the
        # typed text, answered No with the keyboard).
        left, top, right, bottom = resized
        desk.click(right - 18, top + 15)
        assert desk.wait_window("#32770"), "the close button asked nothing"
        subprocess.run(["xdotool", "key", "n"], check=True)
        notepad.wait(timeout=20)

        # A themed program started while another runs gets its button on the
        # taskbar like that one (Wine's taskbar gives each button the
        # program window's handle as its id).
        desk.start_and_wait("notepad", "Notepad")
        assert wait_until(lambda: desk.shaped("Notepad"))
        screen = Screen(desk)
        programs = {int(screen.window(cls)["handle"], 16): cls for cls in ("Notepad", "WineMine")}

        def on_taskbar():
            buttons = screen.children("Shell_TrayWnd")
            return {cls for handle, cls in programs.items() if any(b["visible"] for b in buttons.get(handle, []))}

        assert wait_until(lambda: on_taskbar() == set(programs.values())), \
            f"a themed program is missing from the taskbar: only {on_taskbar()}"

        # Once the controller has gone, programs are on their own frames again.
        assert desk.stop_controller(controller) == 0
        assert wait_until(lambda: not desk.shaped("Notepad")), "notepad kept the themed shape"
        left, top, right, bottom = desk.rect("Notepad")
        shot = desk.screenshot("undecorated-notepad.png")
        plain_title = desk.pixel((left + right) // 2, top + 12, shot)
        plain_corner = desk.pixel(left, top, shot)
        assert plain_title != title, f"the title bar is still the theme's: {plain_title}"
        assert plain_corner != background, f"the corner is still carved out: {plain_corner}"
        assert desk.alive("Notepad")
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
