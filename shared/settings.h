#pragma once
// The registry settings under HKEY_CURRENT_USER: text values in the "Config"
// subkey of the program's key.

#include <optional>
#include <string>

namespace aurivo {

inline constexpr const char* kSettingsKey = "Software\\Orlevan\\Aurivo\\0.1";
inline constexpr const char* kConfigSection = "Config";

// The text of Config\name, or none when the key, the value or text is missing.
// Opening the program's key creates it when it does not exist yet.
std::optional<std::string> ReadSetting(const char* name);

// A Boolean setting: decimal integer text, non-zero is on; anything missing
// or not an integer gives the default.
bool ReadBoolSetting(const char* name, bool defaultValue);

// Writes Config\name as text. Throws std::system_error with the system's own
// message when the registry refuses.
void WriteSetting(const char* name, const std::string& value);

}  // namespace aurivo
