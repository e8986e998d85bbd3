"""Wine's console has scroll bars of its own, in its non-client area, and
sizes its window for its rows and columns. Under a layout theme and a KDE
theme its client is the one Wine's own frame gives it (80 columns and 25
rows) and leaves the scroll bar its room inside the theme's borders; the
scroll bar is drawn, answers as a scroll bar and scrolls (page click, down
arrow, wheel); the title bar is the theme's; a theme switch there and back
and Exit keep the client as it was."""

import os
import subprocess
import sys

import e2e_args
from aurivo_desktop import Desktop, parse_color, wait_until
from made_themes import BORDER, thick_theme

THEMES = os.path.join(os.path.dirname(__file__), "..", "..", "themes")
PREVIEWS = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "previews")
CONSOLE = "WineConsoleClass"
HTVSCROLL = 7
WINE_SIDE_BORDERS = 8


def width(r):
    return r[2] - r[0]


def size(r):
    return r[2] - r[0], r[3] - r[1]


def crop_signature(path, box):
    """A hash of the pixels inside box of a screenshot."""
    left, top, right, bottom = box
    return subprocess.run(["convert", path, "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "-format", "%#",
                           "info:"], capture_output=True, text=True, check=True).stdout.strip()


def hit(desk, x, y):
    rc, out = desk.probe("scroll", CONSOLE, str(x), str(y))
    assert rc == 0, f"no console to ask: {out}"
    return int(out.split()[-1])


def start_console(desk):
    desk.start_and_wait("wineconsole", CONSOLE)
    # The console sizes itself once it has measured its font.
    previous = []

    def steady():
        previous.append(desk.client_rects(CONSOLE))
        return len(previous) > 1 and previous[-1] == previous[-2]

    assert wait_until(steady, 15, 0.5), f"the console does not settle: {previous[-1]}"
    return previous[-1]


def close_console(desk):
    desk.close(CONSOLE)
    assert wait_until(lambda: desk.probe("wait", CONSOLE, "0")[0] != 0, 15), "the console did not close"


def scrolls(desk, client, name, action):
    """Whether the action changes what the console's client shows."""
    before = crop_signature(desk.screenshot(f"console-{name}-before.png"), client)

    def changed():
        return crop_signature(desk.screenshot(f"console-{name}.png"), client) != before

    action()
    return wait_until(changed, 5, 0.3)


def check_themed(desk, theme, side_borders, plain):
    """side_borders: what the theme's left and right borders take together."""
    outer, client = start_console(desk)
    print(f"{theme}: console {outer} client {client}, on Wine's frame {plain}")
    bar = width(plain[0]) - width(plain[1]) - WINE_SIDE_BORDERS
    assert width(outer) - width(client) == side_borders + bar, \
        f"{theme}: the client {client} in {outer} leaves no {bar}-pixel column for the scroll bar"
    assert size(client) == size(plain[1]), f"{theme}: the client {client} is not Wine's {plain[1]}"
    bar_x = client[2] + (outer[2] - client[2]) // 2 - 2
    assert client[2] < bar_x < outer[2], f"{theme}: no room for the scroll bar beside {client} in {outer}"
    assert hit(desk, bar_x, client[1] + 40) == HTVSCROLL, f"{theme}: the scroll bar does not answer as one"
    shot = desk.screenshot(f"console-{os.path.basename(theme)}.png")
    arrow = desk.pixel(bar_x, client[1] + 8, shot)
    assert arrow != (0, 0, 0), f"{theme}: the scroll bar's up arrow is not drawn"

    # Sixty lines push the first ones out of the window.
    desk.type_text("for /L %i in (1,1,60) do @echo line %i", x=client[0] + 100, y=client[1] + 100)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    assert wait_until(lambda: crop_signature(desk.screenshot("console-filled.png"), client) !=
                      crop_signature(shot, client), 10), f"{theme}: the console shows no output"
    assert scrolls(desk, client, "page", lambda: desk.click(bar_x, client[1] + 30)), \
        f"{theme}: a click above the thumb does not scroll"
    assert scrolls(desk, client, "arrow", lambda: desk.click(bar_x, client[3] - 8)), \
        f"{theme}: the down arrow does not scroll"
    assert scrolls(desk, client, "wheel", lambda: subprocess.run(
        ["xdotool", "mousemove", str(client[0] + 100), str(client[1] + 100), "click", "4"], check=True)), \
        f"{theme}: the wheel does not scroll"
    return outer, client


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    try:
        plain = start_console(desk)
        plain_client = plain[1]
        plain_style = desk.probe("scroll", CONSOLE, "0", "0")[1].split()[1]
        close_console(desk)

        for theme, side_borders in ((os.path.join(THEMES, "tidewater", "themerc"), 12),
                                    (thick_theme(os.path.join(desk.out_dir, "thick")), 2 * BORDER)):
            controller = desk.start_themed_controller(theme)
            check_themed(desk, os.path.basename(os.path.dirname(theme)), side_borders, plain)
            # Nothing made the console add a scroll bar of its own.
            assert desk.probe("scroll", CONSOLE, "0", "0")[1].split()[1] == plain_style, \
                f"the console's style changed under {theme}"
            close_console(desk)
            assert desk.stop_controller(controller) == 0

        controller = desk.start_themed_controller(os.path.join(THEMES, "default", "default.lyt"))
        outer, client = check_themed(desk, "default", 8, plain)
        assert width(client) == width(plain_client), f"the client {client} is not as wide as on Wine's frame"
        # Above the title text, Meridian's caption is one colour across.
        preview = desk.pixel(250, 3, os.path.join(PREVIEWS, "default.png"))
        caption = desk.pixel(outer[0] + width(outer) - 150, outer[1] + 3)
        assert caption == preview, f"the console's title bar shows {caption}, not Meridian's {preview}"

        # A theme switch there and back.
        for serial, theme in ((9101, os.path.join(THEMES, "tidewater", "themerc")),
                              (9102, os.path.join(THEMES, "default", "default.lyt"))):
            desk.set_setting("Theme", desk.windows_path(theme))
            desk.theme_change(serial)
            settled = []
            assert wait_until(lambda: settled.append(desk.client_rects(CONSOLE)) or
                              (len(settled) > 2 and settled[-1] == settled[-2] == settled[-3] and
                               size(settled[-1][1]) == size(plain_client)), 15, 0.3), \
                f"after the switch to {os.path.basename(theme)} the client is {settled[-1]}, not {plain_client}"

        assert desk.stop_controller(controller) == 0
        assert wait_until(lambda: not desk.shaped(CONSOLE)), "the console kept the themed shape after Exit"
        _, client = desk.client_rects(CONSOLE)
        assert size(client) == size(plain_client), f"after Exit the client is {client}, not {plain_client}"
        close_console(desk)
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
