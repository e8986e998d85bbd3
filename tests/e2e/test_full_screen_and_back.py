"""A program that goes full screen the way browsers and players do (F11:
the caption and sizing border go, the window covers the monitor) has no
frame of ours while it is full screen, under Meridian as on Wine's own
frame: its client is the whole monitor and its top rows show its own
picture. Back, it has the theme's frame again at the client it had before;
twice."""

import subprocess
import sys

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import near

CLASS = "AurivoFullScreen"
PROGRAM_CLIENT = (120, 230, 120)
MERIDIAN_TITLE = (60, 128, 210)


def relative(rects):
    outer, client = rects
    return tuple(c - o for c, o in zip(client, (outer[0], outer[1], outer[0], outer[1])))


def settle(desk):
    seen = []

    def steady():
        seen.append(desk.client_rects(CLASS))
        return len(seen) > 2 and seen[-1] == seen[-2] == seen[-3]

    assert wait_until(steady, 10, 0.3), f"the window does not settle: {seen[-3:]}"
    return seen[-1]


def press_f11(desk):
    outer, client = desk.client_rects(CLASS)
    desk.click((client[0] + client[2]) // 2, (client[1] + client[3]) // 2)
    subprocess.run(["xdotool", "key", "F11"], check=True)


def round_trip(desk, name):
    """Full screen and back: the rectangles in each state."""
    press_f11(desk)
    assert wait_until(lambda: desk.client_rects(CLASS)[0] == (0, 0, 1024, 768), 10), \
        f"{name}: not full screen: {desk.client_rects(CLASS)}"
    full = settle(desk)
    shot = desk.screenshot(f"full-screen-{name}.png")
    top = [desk.pixel(x, 3, shot) for x in (10, 500, 1010)]
    press_f11(desk)
    assert wait_until(lambda: desk.client_rects(CLASS)[0] != (0, 0, 1024, 768), 10), f"{name}: still full screen"
    back = settle(desk)
    return full, top, back


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    program = [desk.exe("aurivo-ownframe.exe"), "fullscreen", "100", "80"]
    try:
        proc = desk.start(*program)
        assert desk.wait_window(CLASS)
        before = settle(desk)
        wine_full, _, wine_back = round_trip(desk, "wine")
        print("Wine's frame", before, wine_full, wine_back)
        desk.close(CLASS)
        proc.wait(timeout=20)

        desk.start_themed_controller()
        desk.start(*program)
        assert desk.wait_window(CLASS)
        assert wait_until(lambda: desk.shaped(CLASS)), "the window is not themed"
        themed = settle(desk)
        for round in (1, 2):
            full, top, back = round_trip(desk, f"themed-{round}")
            print("themed", round, full, top, back)
            assert full == wine_full, f"round {round}: full screen {full}, on Wine's frame {wine_full}"
            assert all(near(p, PROGRAM_CLIENT, 8) for p in top), f"round {round}: the top rows show {top}"
            assert back == themed, f"round {round}: back at {back}, before {themed}"
            assert wait_until(lambda: desk.shaped(CLASS)), f"round {round}: the theme's shape did not come back"
            shot = desk.screenshot(f"full-screen-back-{round}.png")
            outer = back[0]
            title = desk.pixel(outer[0] + 200, outer[1] + 12, shot)
            assert near(title, MERIDIAN_TITLE, 16), f"round {round}: the title bar shows {title}"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
