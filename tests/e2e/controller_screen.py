"""What the controller's end-to-end tests see of the Wine desktop: windows
and their child controls through aurivo-look, and the screen through
screenshots (the tray icon, the rows of an open menu)."""

import collections
import subprocess

from aurivo_desktop import run_wine, wait_until

# The gold of the icon's title bar; the taskbar and its other icons have none.
ICON_GOLD = (0xD8, 0xA2, 0x3A)

# The tray menu's items between its separators: About, Theme Information |
# Enabled, Auto Apply, Configure, Reload Theme | Advanced | Exit.
MENU_GROUPS = [2, 4, 1, 1]
ABOUT, THEME_INFORMATION, ENABLED, AUTO_APPLY, CONFIGURE, RELOAD_THEME, ADVANCED, EXIT = range(8)
YES = 6  # the Yes button of a question box


class Screen:
    def __init__(self, desk):
        self.desk = desk

    # Windows -------------------------------------------------------------

    def look(self, *args):
        rc, out = run_wine(["wine", self.desk.exe("aurivo-look.exe"), *args], timeout=30)
        return rc, [line.split("\t") for line in out.replace("\r", "").splitlines() if "\t" in line]

    def windows(self, window_class=None):
        """Visible top-level windows: dicts with handle, cls, pid, rect, title."""
        _, rows = self.look("windows", *([window_class] if window_class else []))
        return [dict(handle=r[0], cls=r[1], pid=int(r[2]), rect=rect(r[3]), title=r[4] if len(r) > 4 else "")
                for r in rows]

    def window(self, window_class):
        found = self.windows(window_class)
        return found[0] if found else None

    def process_of(self, window_class):
        """The process id of the window of that class, shown or not."""
        rc, out = run_wine(["wine", self.desk.exe("aurivo-look.exe"), "process", window_class], timeout=30)
        assert rc == 0, f"no {window_class} window"
        return int(out.strip())

    def wait_shown(self, window_class, timeout=10):
        assert wait_until(lambda: self.window(window_class) is not None, timeout), f"no {window_class} window shown"
        return self.window(window_class)

    def wait_gone(self, window_class, timeout=10):
        assert wait_until(lambda: self.window(window_class) is None, timeout), f"{window_class} is still shown"

    def children(self, window_class):
        """The child windows of the shown window of that class, by control id."""
        rc, rows = self.look("children", window_class)
        if rc != 0:
            return {}
        out = {}
        for r in rows:
            out.setdefault(int(r[2]), []).append(
                dict(handle=r[0], cls=r[1], rect=rect(r[3]), visible=r[4] == "1", text=r[5] if len(r) > 5 else ""))
        return out

    # Pixels ----------------------------------------------------------------

    def pixels(self, shot, box):
        """The RGB pixels of a rectangle of a screenshot, row by row."""
        left, top, right, bottom = box
        width, height = right - left, bottom - top
        data = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{left}+{top}", "+repage", "-depth", "8",
                               "rgb:-"], check=True, capture_output=True, timeout=30).stdout
        return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]

    def tray_icon(self, shot):
        """The centre of our icon in the taskbar's notification area, or None."""
        bar = self.window("Shell_TrayWnd")
        if bar is None:
            return None
        left, top, right, bottom = bar["rect"]
        # The notification area is at the right end of the taskbar.
        area = (right - 200, top, right, bottom)
        gold = [(area[0] + x, area[1] + y)
                for y, row in enumerate(self.pixels(shot, area))
                for x, p in enumerate(row) if all(abs(a - b) <= 40 for a, b in zip(p, ICON_GOLD))]
        if len(gold) < 8:
            return None
        xs = [x for x, _ in gold]
        ys = [y for _, y in gold]
        # The gold is the icon's top part: its middle is a little lower.
        return (sum(xs) // len(xs), min(ys) + 6)

    def wait_tray_icon(self, timeout=15):
        """The centre of our icon once it is shown in the notification area."""
        found = []
        assert wait_until(lambda: found.append(self.tray_icon(self.desk.screenshot("tray.png"))) or found[-1],
                          timeout), "no controller icon in the notification area"
        return found[-1]

    def open_tray_menu(self, icon, shot_name):
        """Opens the tray menu with a right click on the icon: the menu
        window, the centres of its items and the screenshot they came from."""
        self.click(*icon, button=3)
        menu = self.wait_shown("#32768")
        shot = self.desk.screenshot(shot_name)
        return menu, self.menu_rows(shot, menu["rect"], MENU_GROUPS), shot

    def exit_controller(self, icon, shot_name="exit-menu.png"):
        """Chooses Exit in the tray menu and answers Yes to the question."""
        _, items, _ = self.open_tray_menu(icon, shot_name)
        self.click(*items[EXIT])
        self.wait_shown("#32770")
        controls = self.children("#32770")
        self.click(*centre(controls[YES][0]["rect"]))

    def checked(self, shot, menu_rect, item):
        """Whether the menu row at item shows a check mark in its left margin."""
        x, y = menu_rect[0], item[1]
        margin = self.pixels(shot, (x + 2, y - 6, x + 18, y + 6))
        return sum(1 for row in margin for p in row if sum(p) < 200) >= 4

    def menu_rows(self, shot, menu_rect, groups):
        """Centres of a menu's items, found from the separator lines on the
        screen; groups holds the number of items between the separators."""
        left, top, right, bottom = menu_rect
        rows = self.pixels(shot, menu_rect)
        lines = []
        for y, row in enumerate(rows[1:-1], start=1):
            # A separator is a line across the menu; no row of text is.
            inner = row[4:-4]
            colour, count = collections.Counter(inner).most_common(1)[0]
            if colour != (255, 255, 255) and count >= 0.9 * len(inner):
                if not lines or y > lines[-1] + 1:
                    lines.append(y)
        assert len(lines) == len(groups) - 1, f"separators at {lines}, expected {len(groups) - 1}"
        edges = [1] + lines + [bottom - top - 1]
        centres = []
        for i, count in enumerate(groups):
            a, b = edges[i], edges[i + 1]
            for k in range(count):
                centres.append((left + (right - left) // 2, top + int(a + (b - a) * (k + 0.5) / count)))
        return centres

    # Input -----------------------------------------------------------------

    # The callers wait for what the input should bring about.
    def click(self, x, y, button=1):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", str(button)], check=True)

    def move(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)


def rect(text):
    return tuple(int(v) for v in text.split(","))


def centre(r):
    return ((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)


def near(colour, expected, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def frame_look(screen, window_class, shot):
    """What the top of a window's frame shows: the colour of its title bar
    (the commonest along a row twelve pixels down, so that neither the title's
    letters nor the buttons count), its top-left corner and the desktop's own
    colour beside the window."""
    desk = screen.desk
    left, top, right, bottom = desk.rect(window_class)
    outside = next(p for p in ((5, 300), (1015, 100), (5, 700), (1015, 700))
                   if not (left <= p[0] < right and top <= p[1] < bottom))
    row = screen.pixels(shot, (left + 8, top + 12, right - 8, top + 13))[0]
    return dict(title=collections.Counter(row).most_common(1)[0][0], corner=desk.pixel(left, top, shot),
                background=desk.pixel(outside[0], outside[1], shot))
