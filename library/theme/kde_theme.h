#pragma once
// KDE window-manager themes: a themerc or kwmrc settings file of key=value
// lines with XPM pictures for the frame pieces, the title bar and its
// buttons, made into the same theme state a layout file gives.

#include <string>
#include <string_view>
#include <vector>

#include "library/gfx/bitmap.h"

namespace aurivo {

// The value of the first line whose text before its first "=" equals the
// key, letter case aside: everything after that "=", unchanged. The
// fallback when no line has the key or the first one has an empty value.
std::string KdeThemeValue(const std::vector<std::string>& lines, std::string_view key, std::string_view fallback);

// Reads an XPM picture into a new item of the process's image store and
// returns the item's picture. The item's Name is the file name without its
// folder, cut before its first "."; its FileName is the name as given. A
// relative name is taken from themeFolder (or from the current directory
// when that is empty), which is joined to it, never made current. Both "\"
// and "/" separate folders. Null, with nothing added, when the name is empty,
// names no regular file (a folder, a device or a pipe is no picture), or
// there is no image store. Errors of the XPM reader are not caught: the item
// then stays with what was read.
const Bitmap* LoadXpmImage(const std::string& fileName, const std::string& themeFolder = {});

// Builds the theme from the settings file's lines into the process's theme
// state (element list, image store, theme globals), which the caller has
// created and reset, the way the KDE window manager drew such a theme: the
// frame from the eight shape pictures (a plain one when any is missing),
// for sizable windows and as a plain border for the others; a 20-pixel
// title bar with the title picture tiled in its title area, or a shaded
// title made from the [Colors]; the buttons of ButtonA to ButtonF in
// 20-pixel slots, with stock pictures where the theme has none; the title
// font, colours and alignment; and the size fix-ups. Relative picture names
// are taken from themeFolder. A picture that cannot be read counts as
// missing; the errors, each naming the file and the line, are returned in
// the order met. Does nothing while the element list or the image store
// does not exist.
std::vector<std::string> LoadKdeTheme(const std::vector<std::string>& lines, const std::string& themeFolder);

}  // namespace aurivo
