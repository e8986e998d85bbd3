#include "shared/settings.h"

#include <windows.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "shared/handles.h"
#include "shared/setting_text.h"

namespace aurivo {
namespace {

UniqueRegKey OpenProgramKey(LSTATUS& status) {
  HKEY key = nullptr;
  status = ::RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr);
  return UniqueRegKey(status == ERROR_SUCCESS ? key : nullptr);
}

}  // namespace

std::optional<std::string> ReadSetting(const char* name) {
  LSTATUS status = ERROR_SUCCESS;
  UniqueRegKey program = OpenProgramKey(status);
  if (!program) return std::nullopt;
  HKEY raw = nullptr;
  if (::RegOpenKeyExA(program.get(), kConfigSection, 0, KEY_READ, &raw) != ERROR_SUCCESS) return std::nullopt;
  UniqueRegKey config(raw);

  DWORD type = 0;
  DWORD size = 0;
  if (::RegQueryValueExA(config.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  std::vector<char> buffer(size + 1, '\0');
  if (::RegQueryValueExA(config.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  buffer[std::min<std::size_t>(size, buffer.size() - 1)] = '\0';
  return std::string(buffer.data());
}

bool ReadBoolSetting(const char* name, bool defaultValue) {
  auto text = ReadSetting(name);
  return text ? ParseBoolSetting(*text, defaultValue) : defaultValue;
}

void WriteSetting(const char* name, const std::string& value) {
  LSTATUS status = ERROR_SUCCESS;
  UniqueRegKey program = OpenProgramKey(status);
  HKEY raw = nullptr;
  if (program)
    status = ::RegCreateKeyExA(program.get(), kConfigSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                               nullptr, &raw, nullptr);
  UniqueRegKey config(status == ERROR_SUCCESS ? raw : nullptr);
  if (status == ERROR_SUCCESS)
    status = ::RegSetValueExA(config.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>(value.size() + 1));
  if (status != ERROR_SUCCESS) throw std::system_error(static_cast<int>(status), std::system_category());
}

}  // namespace aurivo
