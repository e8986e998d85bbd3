"""What the package tests look at besides the screen: registry keys, files
behind Windows paths, and the libraries Wine's programs have loaded."""

import os

from aurivo_desktop import run_wine
from controller_screen import frame_look, near

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Aurivo"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
SETTINGS_KEY = r"HKCU\Software\Orlevan\Aurivo\0.1\Config"
PENDING_KEY = r"HKLM\System\CurrentControlSet\Control\Session Manager"

# Meridian's title bar, active and inactive.
THEMED_TITLES = [(60, 128, 210), (233, 235, 238)]


def without_menu_builder():
    """Shortcuts made in the prefix stay in the prefix: Wine's menu builder
    would copy them into the host's desktop menus."""
    overrides = os.environ.get("WINEDLLOVERRIDES", "")
    os.environ["WINEDLLOVERRIDES"] = ";".join(p for p in (overrides, "winemenubuilder.exe=d") if p)


def reg_values(key):
    """The values of a registry key as {name: text}, or None without the key."""
    rc, out = run_wine(["wine", "reg", "query", key])
    if rc != 0:
        return None
    values = {}
    for line in out.replace("\r", "").splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2] if len(parts) > 2 else ""
    return values


def unix_path(windows_path):
    rc, out = run_wine(["winepath", "-u", windows_path])
    if rc != 0:
        raise AssertionError(f"winepath failed for {windows_path}: {out}")
    return out.strip().splitlines()[-1]


def windows_folder(name):
    """A folder of the prefix's user (LOCALAPPDATA, TEMP, APPDATA) as a Unix path."""
    rc, out = run_wine(["wine", "cmd", "/c", "echo", f"%{name}%"])
    return unix_path(out.strip().splitlines()[-1])


def files_under(folder):
    found = []
    for top, _, names in os.walk(folder):
        found += [os.path.join(top, n) for n in names]
    return sorted(found)


def loaded_libraries(program):
    """The aurivo library files mapped by the running Wine processes of this
    session's prefix whose command line names the program, with the names
    those files have now (a file moved aside shows its new name)."""
    prefix = os.environ["WINEPREFIX"]
    paths = set()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if f"WINEPREFIX={prefix}".encode() not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if program.lower().encode() not in f.read().lower():
                    continue
            with open(f"/proc/{pid}/maps") as f:
                for line in f:
                    fields = line.split(None, 5)
                    if len(fields) == 6 and "aurivo" in os.path.basename(fields[5].strip()).lower():
                        paths.add(fields[5].strip())
        except OSError:
            continue
    return paths


def file_version(path):
    """The FileVersion text of a program's or library's version resource."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-16-le", errors="replace")
    at = text.find("FileVersion\0")
    if at < 0:
        return None
    value = text[at + len("FileVersion\0"):].lstrip("\0")
    return value[:value.index("\0")]


# The machine field of a PE file's header.
I386, AMD64 = 0x14C, 0x8664
FILES_32 = ("aurivoctl.exe", "aurivo.dll")
FILES_64 = ("aurivo64.dll", "aurivohost64.exe")


def pe_machine(path):
    with open(path, "rb") as f:
        header = f.read(4096)
    at = int.from_bytes(header[0x3C:0x40], "little")
    if header[at:at + 4] != b"PE\0\0":
        return None
    return int.from_bytes(header[at + 4:at + 6], "little")


def check_widths(folder):
    """The controller and library of the folder are 32-bit programs, the
    library and hook host for 64-bit programs 64-bit ones."""
    for names, machine in ((FILES_32, I386), (FILES_64, AMD64)):
        for name in names:
            found = pe_machine(os.path.join(folder, name))
            assert found == machine, f"{name} is for machine {found and hex(found)}, not {machine:#x}"


def themed(screen, window_class, shot):
    """The window shows the bundled theme's title bar and carved corner."""
    look = frame_look(screen, window_class, shot)
    return (any(near(look["title"], c, 16) for c in THEMED_TITLES) and look["corner"] == look["background"]), look


def own_frame(screen, window_class, shot):
    look = frame_look(screen, window_class, shot)
    return (not any(near(look["title"], c, 16) for c in THEMED_TITLES) and look["corner"] != look["background"]), look
