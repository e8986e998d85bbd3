"""Winefile's maximized MDI child on the default theme, beside the same
program on Wine's own frame: the child keeps no themed title bar (its client
fills the MDI client, as on Wine's frame), and the frame's themed menu bar
shows the child's icon at its left and the child's minimize, restore and
close buttons at its right end, which work: the icon opens the child's
system menu, restore gives the child its themed frame back, minimize and
close reach the child."""

import subprocess
import sys
import time

import e2e_args
from aurivo_desktop import Desktop, wait_until
from controller_screen import Screen

FRAME = "WFS_Frame"
POPUP = "#32768"
WS_MAXIMIZE = 0x01000000
WS_MINIMIZE = 0x20000000
# The default theme's menu font, Tahoma 8 (11 pixels at 96 dpi), makes
# bar rows 15 high; a button is a square of 13 and a gap of 2, right-aligned
# in the bar, which ends 4 pixels inside the frame's right edge.
ROW = 15
# The theme's CLIENT element starts 30 pixels below a window's top edge.
THEMED_CLIENT_TOP = 30


def mdi(desk):
    """The MDI client's client rectangle and the children: style, window and
    client rectangle on the screen."""
    rc, out = desk.probe("mdi", FRAME)
    assert rc == 0, f"no MDI client in {FRAME}"
    lines = out.splitlines()
    area = tuple(int(v) for v in lines[0].split()[1].split(","))
    children = []
    for line in lines[1:]:
        _, style, window, client = line.split()
        children.append(dict(style=int(style, 16), window=tuple(int(v) for v in window.split(",")),
                             client=tuple(int(v) for v in client.split(","))))
    return area, children


def one_child(desk):
    _, children = mdi(desk)
    assert len(children) == 1, f"winefile should show one child: {children}"
    return children[0]


def settled(desk):
    """The MDI layout once the frame has its size: the maximized child's
    client is the MDI client's, and stays so a moment later."""
    first = mdi(desk)
    if not first[1] or first[1][0]["client"] != first[0]:
        return None
    time.sleep(0.5)
    return first if mdi(desk) == first else None


def client_of(desk, window_class):
    rc, out = desk.probe("client", window_class)
    assert rc == 0, f"no {window_class}"
    return tuple(int(v) for v in out.split())


def look_at_wines_frame(desk):
    desk.set_setting("Enabled", "0")
    proc = desk.start_and_wait("winefile", FRAME)
    try:
        assert wait_until(lambda: mdi(desk)[1] and one_child(desk)["style"] & WS_MAXIMIZE), \
            "winefile's child is not maximized on Wine's frame"
        assert wait_until(lambda: settled(desk)), f"on Wine's frame the maximized child's client is not the MDI " \
                                                  f"client: {mdi(desk)}"
        area, children = mdi(desk)
        desk.screenshot("mdi-wine-frame.png")
        print("Wine's frame:", desk.rect(FRAME), "client", client_of(desk, FRAME), "MDI client", area,
              "child", children[0])
        return area
    finally:
        proc.terminate()
        proc.wait(timeout=20)
        desk.started.remove(proc)


def dark_pixels(screen, shot, box):
    return sum(1 for row in screen.pixels(shot, box) for p in row if sum(p) < 150)


def drawn_pixels(screen, shot, box, blank_x):
    """Pixels of the box unlike the bar's own picture in the same row at
    blank_x, where the bar shows no item."""
    blank = [row[0] for row in screen.pixels(shot, (blank_x, box[1], blank_x + 1, box[3]))]
    return sum(1 for y, row in enumerate(screen.pixels(shot, box)) for p in row
               if sum(abs(a - b) for a, b in zip(p, blank[y])) > 60)


def main():
    args = e2e_args.parse()
    desk = Desktop(args.bin, args.out)
    screen = Screen(desk)
    try:
        wine_area = look_at_wines_frame(desk)

        desk.start_themed_controller()
        desk.start_and_wait("winefile", FRAME)
        assert wait_until(lambda: desk.shaped(FRAME)), "winefile is not themed"
        # Winefile may be shown, and themed, before its child is made.
        assert wait_until(lambda: mdi(desk)[1] and one_child(desk)["style"] & WS_MAXIMIZE), \
            "winefile's child is not maximized"
        # The frame's size is fixed up once it is themed: the child follows.
        assert wait_until(lambda: settled(desk)), f"a strip of the child's frame shows: {mdi(desk)}"
        area, children = mdi(desk)
        child = children[0]
        left, top, right, bottom = desk.rect(FRAME)
        client = client_of(desk, FRAME)
        shot = desk.screenshot("mdi-themed.png")
        print("themed:", (left, top, right, bottom), "client", client, "MDI client", area, "child", child)
        assert area[2] - area[0] == wine_area[2] - wine_area[0], \
            f"the MDI client is not as wide as on Wine's frame: {area} and {wine_area}"

        # The bar's one row lies just above the frame's client area.
        row_top, row_mid = client[1] - ROW, client[1] - ROW // 2
        bar_right = right - 4
        buttons = {name: (bar_right - (3 - i) * ROW, row_top, bar_right - (2 - i) * ROW, client[1])
                   for i, name in enumerate(("minimize", "restore", "close"))}
        for name, box in buttons.items():
            assert dark_pixels(screen, shot, box) >= 4, f"no {name} button drawn at {box}"
        assert drawn_pixels(screen, shot, (left + 6, row_top, left + 6 + 13, client[1]), right - 100) >= 20, \
            "no child icon"

        def press(name):
            box = buttons[name]
            screen.click((box[0] + box[2]) // 2 - 1, row_mid)

        # The icon opens the child's system menu below it.
        screen.click(left + 12, row_mid)
        popup = screen.wait_shown(POPUP)
        desk.screenshot("mdi-system-menu.png")
        print("the icon's menu at", popup["rect"])
        assert abs(popup["rect"][0] - (left + 6)) <= 2 and abs(popup["rect"][1] - (client[1] + 1)) <= 2, \
            f"the child's system menu is not below the icon: {popup['rect']}"
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        screen.wait_gone(POPUP)

        press("restore")
        assert wait_until(lambda: not one_child(desk)["style"] & WS_MAXIMIZE), "restore did not reach the child"
        child = one_child(desk)
        desk.screenshot("mdi-restored.png")
        print("restored child", child)
        assert child["client"][1] - child["window"][1] == THEMED_CLIENT_TOP, "the child has no themed frame again"

        # The child's own themed maximize button brings the bar's buttons back.
        w = child["window"]
        screen.click(w[2] - 45, w[1] + 15)
        assert wait_until(lambda: one_child(desk)["style"] & WS_MAXIMIZE), "the child did not maximize again"
        assert one_child(desk)["client"] == mdi(desk)[0]
        shot = desk.screenshot("mdi-maximized-again.png")
        assert dark_pixels(screen, shot, buttons["close"]) >= 4, "the buttons did not come back"

        press("minimize")
        assert wait_until(lambda: one_child(desk)["style"] & WS_MINIMIZE), "minimize did not reach the child"
        desk.screenshot("mdi-minimized.png")
        w = one_child(desk)["window"]
        screen.click(w[2] - 45, w[1] + 15)
        assert wait_until(lambda: one_child(desk)["style"] & WS_MAXIMIZE), "the minimized child did not maximize"

        press("close")
        assert wait_until(lambda: not mdi(desk)[1]), "close did not reach the child"
        desk.screenshot("mdi-closed.png")
        assert desk.alive(FRAME), "winefile stopped answering"
        print("ok")
    finally:
        desk.stop_all()


if __name__ == "__main__":
    sys.exit(main())
