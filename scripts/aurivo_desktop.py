"""Drives a Wine desktop for the end-to-end tests and the demo.

Runs inside a session of scripts/wine-run, which provides WINEPREFIX and a
DISPLAY with one Wine virtual desktop. Every program started here is ended
here, by its pid.
"""

import os
import shutil
import subprocess
import tempfile
import time

SETTINGS_KEY = r"HKCU\Software\Orlevan\Aurivo\0.1\Config"
CONTROLLER_CLASS = "TAurivoController"
# What an installation on a 64-bit Windows holds: the 32-bit tree's controller
# and library (and the desktop helpers), the 64-bit tree's library and host.
FILES_32 = ("aurivoctl.exe", "aurivo.dll", "aurivo-probe.exe", "aurivo-look.exe")
FILES_64 = ("aurivo64.dll", "aurivohost64.exe")
DEFAULT_THEME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "themes", "default", "default.lyt")


class Desktop:
    def __init__(self, bin_dir, out_dir):
        self.bin_dir = os.path.abspath(bin_dir)
        self.out_dir = os.path.abspath(out_dir)
        os.makedirs(self.out_dir, exist_ok=True)
        self.started = []
        # Every program started here writes its output to a log of its own,
        # where Wine reports a crash; stop_all reads them.
        self.logs = {}

    # Programs -------------------------------------------------------------

    def start(self, program, *args):
        """Starts a Win32 program (a path or one of Wine's own) in the background."""
        return self._start(["wine", program, *args])

    def start_64bit(self, program, *args):
        """Starts one of Wine's 64-bit programs (system32 of a win64 prefix,
        by its full path) with the 64-bit loader, which runs it directly."""
        return self._start([os.environ.get("WINELOADER", "wine"), program, *args])

    def _start(self, command):
        folder = os.path.join(self.out_dir, "logs")
        os.makedirs(folder, exist_ok=True)
        name = os.path.splitext(os.path.basename(command[1].replace("\\", "/")))[0]
        path = os.path.join(folder, f"{len(self.logs) + 1:02d}-{name}.log")
        # A file, not a pipe: the first Wine program of a session starts
        # Wine's own services, which would keep a pipe open for ever.
        with open(path, "wb") as log:
            proc = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.started.append(proc)
        self.logs[proc] = path
        return proc

    def start_and_wait(self, program, window_class, *args, timeout_ms=20000):
        proc = self.start(program, *args)
        if not self.wait_window(window_class, timeout_ms):
            raise AssertionError(f"no {window_class} window after starting {program}")
        return proc

    def start_controller(self):
        return self.start_and_wait(self.exe("aurivoctl.exe"), CONTROLLER_CLASS)

    def start_themed_controller(self, theme=DEFAULT_THEME):
        """Turns theming on with the theme file, puts notepad back where a
        first start puts it and starts the controller."""
        self.set_setting("Enabled", "1")
        self.set_setting("Theme", self.windows_path(theme))
        self.forget_window_places()
        return self.start_controller()

    def stop_controller(self, proc, timeout=20):
        """Ends the controller the way Windows does when the user logs off,
        which asks no question, and waits."""
        rc, out = run_wine(["wine", self.exe("aurivo-look.exe"), "logoff", CONTROLLER_CLASS], timeout=30)
        if rc != 0:
            raise AssertionError(f"the controller did not take the log-off: {rc} {out}")
        return proc.wait(timeout=timeout)

    def windows_path(self, path):
        """The name Wine's programs know a file of this machine by."""
        rc, out = run_wine(["winepath", "-w", os.path.abspath(path)])
        if rc != 0:
            raise AssertionError(f"winepath failed for {path}: {out}")
        return out.strip().splitlines()[-1]

    def exe(self, name):
        return os.path.join(self.bin_dir, name)

    def deaths(self):
        """What every program started here that died is said to have died
        of: a crash that Wine reported in its log, or an exit with a status
        of its own other than 0. A program ended by a signal was ended by the
        test, or by stop_all."""
        found = []
        for proc, path in self.logs.items():
            with open(path, "rb") as f:
                text = f.read().decode("utf-8", "replace")
            crash = next((line for line in text.splitlines() if is_crash_report(line)), None)
            if crash:
                found.append(f"{path}: {crash.strip()}")
            elif proc.poll() is not None and proc.returncode > 0:
                found.append(f"{path}: exited with status {proc.returncode}")
        return found

    def stop_all(self):
        """Ends every program still running, then fails when any program
        started here died on its way."""
        for proc in self.started:
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        self.started.clear()
        deaths = self.deaths()
        self.logs.clear()
        if deaths:
            raise AssertionError("a program the test drove died:\n  " + "\n  ".join(deaths))

    # Looking at the desktop ----------------------------------------------

    def probe(self, *args, timeout=30):
        rc, out = run_wine(["wine", self.exe("aurivo-probe.exe"), *args], timeout=timeout)
        return rc, out.replace("\r", "").rstrip("\n")

    def wait_window(self, window_class, timeout_ms=20000):
        rc, _ = self.probe("wait", window_class, str(timeout_ms), timeout=timeout_ms / 1000 + 30)
        return rc == 0

    def instance_of(self, window_class):
        rc, out = self.probe("instance", window_class)
        if rc != 0:
            raise AssertionError(f"probe instance {window_class} failed with {rc}")
        return out

    def alive(self, window_class):
        return self.probe("alive", window_class)[0] == 0

    def child_text(self, window_class, child_class):
        rc, out = self.probe("text", window_class, child_class)
        if rc != 0:
            raise AssertionError(f"no {child_class} child in {window_class}")
        return out

    def rect(self, window_class):
        rc, out = self.probe("rect", window_class)
        if rc != 0:
            raise AssertionError(f"no {window_class} window")
        return tuple(int(v) for v in out.split())

    def client_rects(self, window_class):
        """The window's rectangle and its client rectangle, both on the screen."""
        rc, out = run_wine(["wine", self.exe("aurivo-look.exe"), "client", window_class], timeout=30)
        if rc != 0:
            raise AssertionError(f"no {window_class} window")
        outer, client = out.replace("\r", "").strip().splitlines()[-1].split("\t")
        return tuple(int(v) for v in outer.split(",")), tuple(int(v) for v in client.split(","))

    def theme_change(self, serial):
        """What the controller sends every top-level window when the theme
        changes, with its counter."""
        rc, out = run_wine(["wine", self.exe("aurivo-look.exe"), "themechange", str(serial)], timeout=60)
        if rc != 0:
            raise AssertionError(f"the theme change was not sent: {out}")

    def show(self, window_class, how):
        """ShowWindow on the window: 3 maximizes it, 9 restores it."""
        rc, out = run_wine(["wine", self.exe("aurivo-look.exe"), "show", window_class, str(how)], timeout=30)
        if rc != 0:
            raise AssertionError(f"no {window_class} window to show")

    def close(self, window_class):
        if self.probe("close", window_class)[0] != 0:
            raise AssertionError(f"no {window_class} window to close")

    def shaped(self, window_class):
        return self.probe("shaped", window_class)[0] == 0

    def pixel(self, x, y, shot=None):
        """The screen's colour at (x, y) as (r, g, b), from a fresh screenshot
        or the one given."""
        path = shot or self.screenshot("pixel.png")
        out = subprocess.run(["convert", path, "-format", f"%[pixel:p{{{x},{y}}}]", "info:"], capture_output=True,
                             text=True, check=True).stdout
        return parse_color(out)

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
        time.sleep(0.5)

    def drag(self, x1, y1, x2, y2):
        subprocess.run(["xdotool", "mousemove", str(x1), str(y1), "mousedown", "1"], check=True)
        time.sleep(0.3)
        for i in range(1, 6):
            subprocess.run(["xdotool", "mousemove", str(x1 + (x2 - x1) * i // 5), str(y1 + (y2 - y1) * i // 5)],
                           check=True)
            time.sleep(0.1)
        subprocess.run(["xdotool", "mouseup", "1"], check=True)
        time.sleep(0.7)

    def move_beside(self, window_class, other_class):
        """Drags a themed window by its caption to the right of another, so
        that neither covers the other whichever comes on top."""
        left, top, _, _ = self.rect(window_class)
        target = self.rect(other_class)[2] + 20
        self.drag(left + 50, top + 14, target + 50, top + 14)
        if not wait_until(lambda: self.rect(window_class)[0] >= self.rect(other_class)[2]):
            raise AssertionError(f"{window_class} did not move beside {other_class}: {self.rect(window_class)}")

    def screenshot(self, name):
        path = os.path.join(self.out_dir, name)
        subprocess.run(["import", "-window", "root", path], check=True, timeout=30)
        return path

    # Input ----------------------------------------------------------------

    def type_text(self, text, x=512, y=384):
        """Types into the active window: the pointer goes over the desktop
        first, since without a window manager the keyboard follows it."""
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
        subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
        time.sleep(0.5)

    # Settings ---------------------------------------------------------------

    def forget_window_places(self):
        """Wine's notepad, winemine and task manager keep where their windows
        were; a test or the demo wants them where a first start puts them."""
        for key in (r"HKCU\Software\Microsoft\Notepad", r"HKCU\Software\Microsoft\WinMine",
                    r"HKCU\Software\Wine\TaskManager"):
            run_wine(["wine", "reg", "delete", key, "/f"])

    def set_setting(self, name, value):
        """Writes Config\\name as text, or deletes it when value is None."""
        if value is None:
            run_wine(["wine", "reg", "delete", SETTINGS_KEY, "/v", name, "/f"])
        else:
            rc, out = run_wine(["wine", "reg", "add", SETTINGS_KEY, "/v", name, "/d", value, "/f"])
            if rc != 0:
                raise AssertionError(f"could not write {name}: {out}")


def install_both_widths(bin32, bin64, folder):
    """Puts both trees' deliverables side by side in folder, as an
    installation on a 64-bit Windows has them."""
    os.makedirs(folder, exist_ok=True)
    for source, names in ((bin32, FILES_32), (bin64, FILES_64)):
        for name in names:
            path = os.path.join(source, name)
            if not os.path.exists(path):
                raise AssertionError(f"{path} is missing: build the win32 and win64 presets first")
            shutil.copy2(path, folder)


def is_crash_report(line):
    """Wine's first line about a program that crashed (the crash dialog is
    off in the test prefixes, so the program then ends)."""
    return line.startswith("wine: Unhandled")


def run_wine(command, timeout=60):
    """Runs a Wine command and returns its exit code and output; a crash
    fails at once. The output goes through a file, not a pipe: the first
    Wine program of a session starts Wine's own services, which would keep a
    pipe open for ever."""
    with tempfile.TemporaryFile(mode="w+") as out:
        rc = subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                            timeout=timeout).returncode
        out.seek(0)
        text = out.read()
    crash = next((line for line in text.splitlines() if is_crash_report(line)), None)
    if crash:
        raise AssertionError(f"{' '.join(command)} crashed: {crash.strip()}")
    return rc, text


def parse_color(text):
    """ImageMagick's srgb(r,g,b) or #RRGGBB as (r, g, b)."""
    text = text.strip()
    if text.startswith("srgb(") or text.startswith("rgb("):
        parts = text[text.index("(") + 1:text.index(")")].split(",")
        return tuple(int(float(p.rstrip("%")) * (2.55 if p.endswith("%") else 1)) for p in parts[:3])
    if text.startswith("#"):
        return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))
    raise ValueError(f"colour {text!r}")


def wait_until(predicate, timeout=10.0, interval=0.2):
    end = time.monotonic() + timeout
    while True:
        if predicate():
            return True
        if time.monotonic() > end:
            return False
        time.sleep(interval)
