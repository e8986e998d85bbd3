#include "library/theme/theme_choice.h"

#include "library/base/text.h"

namespace aurivo {

std::optional<std::string> ProgramThemeFromConfig(const std::vector<std::string>& lines,
                                                  std::string_view programFileName) {
  for (const std::string& line : lines) {
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (EqualsIgnoreCase(std::string_view(line).substr(0, equals), programFileName)) return line.substr(equals + 1);
  }
  return std::nullopt;
}

ThemeKind ThemeKindOfPath(std::string_view path) {
  std::string upper = ToUpperAscii(path);
  if (upper.find("KWMRC") != std::string::npos || upper.find("THEMERC") != std::string::npos) return ThemeKind::Kde;
  return ThemeKind::Layout;
}

}  // namespace aurivo
