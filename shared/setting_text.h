#pragma once
// How the text values of the registry settings are read.

#include <cstdint>
#include <optional>
#include <string_view>

#include "shared/decimal_text.h"

namespace aurivo {

// Integers are decimal text (see ParseDecimalInt32); anything else is not
// an integer.
inline std::optional<std::int32_t> ParseIntegerSetting(std::string_view text) { return ParseDecimalInt32(text); }

// Booleans are "1" and "0"; any non-zero integer is on, and text that is not
// an integer gives the default.
inline bool ParseBoolSetting(std::string_view text, bool defaultValue) {
  auto value = ParseIntegerSetting(text);
  return value ? *value != 0 : defaultValue;
}

}  // namespace aurivo
