#pragma once
// Decimal integer text as both the registry settings and the theme files
// write it. Header only: the portable core reads theme files with it, and
// the shared module is built only for Windows.

#include <cstdint>
#include <optional>
#include <string_view>

namespace aurivo {

// An optional sign and at least one digit, nothing else (no blanks), within
// 32 bits; none for any other text.
inline std::optional<std::int32_t> ParseDecimalInt32(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace aurivo
