#pragma once
// Which theme file a program uses, and which loader reads it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aurivo {

// themes.cfg holds lines NAME=PATH. The first line whose text before its
// first "=" is the program's file name (letter case aside) counts; its value
// is everything after that "=", unchanged, and may be empty. No blanks are
// allowed around the "=".
std::optional<std::string> ProgramThemeFromConfig(const std::vector<std::string>& lines,
                                                  std::string_view programFileName);

enum class ThemeKind { Layout, Kde };

// A path that contains KWMRC or THEMERC anywhere, letter case aside, is a KDE
// window-manager theme; everything else is a layout file. The whole path
// counts, folders included.
ThemeKind ThemeKindOfPath(std::string_view path);

}  // namespace aurivo
