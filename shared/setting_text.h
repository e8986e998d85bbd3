#pragma once
// How the text values of the registry settings are read.

#include <cstdint>
#include <optional>
#include <string_view>

namespace aurivo {

// Decimal integer text: an optional sign and at least one digit, nothing
// else, within 32 bits. Anything else is not an integer.
inline std::optional<std::int32_t> ParseIntegerSetting(std::string_view text) {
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

// Booleans are "1" and "0"; any non-zero integer is on, and text that is not
// an integer gives the default.
inline bool ParseBoolSetting(std::string_view text, bool defaultValue) {
  auto value = ParseIntegerSetting(text);
  return value ? *value != 0 : defaultValue;
}

}  // namespace aurivo
