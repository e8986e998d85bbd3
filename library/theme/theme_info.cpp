#include "library/theme/theme_info.h"

#include <algorithm>
#include <cstring>

#include "library/theme/theme_state.h"

namespace aurivo {

std::vector<std::string>& ThemeInfo() { return CurrentTheme().Info; }

void CopyThemeInfo(const std::vector<std::string>& lines, char* buffer, std::size_t size) {
  if (size == 0) return;
  std::memset(buffer, 0, size);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  std::size_t count = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
}

}  // namespace aurivo
