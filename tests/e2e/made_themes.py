"""Themes that tests make for themselves, in a folder they name."""

import os

BORDER = 16  # each side of the thick frame, against the system's four


def xpm(path, width, height, colour):
    rows = ",\n".join('"' + "." * width + '"' for _ in range(height))
    with open(path, "w") as f:
        f.write(f'/* XPM */\nstatic char *picture[] = {{\n"{width} {height} 1 1",\n". c {colour}",\n{rows}\n}};\n')


def thick_theme(folder):
    """A KDE theme whose borders are BORDER pixels wide, against the
    system's four."""
    os.makedirs(folder, exist_ok=True)
    pictures = {"TopLeft": (24, BORDER), "Top": (8, BORDER), "TopRight": (24, BORDER),
                "Right": (BORDER, 8), "BottomRight": (24, BORDER), "Bottom": (8, BORDER),
                "BottomLeft": (24, BORDER), "Left": (BORDER, 8)}
    lines = ["[General]", "Name=Thick", "", "[Window Border]"]
    for side, (w, h) in pictures.items():
        xpm(os.path.join(folder, f"{side.lower()}.xpm"), w, h, "#6B4A2B")
        lines.append(f"shapePixmap{side}={side.lower()}.xpm")
    lines += ["", "[Colors]", "background=#6B4A2B", "activeBackground=#8A6A3A", "activeBlend=#C09050"]
    path = os.path.join(folder, "themerc")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path
