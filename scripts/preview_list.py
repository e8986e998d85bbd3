"""The bundled themes' previews in docs/previews: name, theme file under
themes/, and the options of aurivo-check --render besides the common ones.
scripts/update-reference renders them; a native test checks they are what
aurivo-check renders now, and an end-to-end test that Wine shows the same
frame."""

COMMON = ["--size", "500x400", "--title", "Notes - Aurivo"]

PREVIEWS = [
    ("default", "default/default.lyt", []),
    ("default-inactive", "default/default.lyt", ["--inactive"]),
    ("tidewater", "tidewater/themerc", []),
    ("template", "template/template.lyt", []),
]
