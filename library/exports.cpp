// The library's exports. Each is an exception boundary: nothing escapes into
// the calling program.

#include <windows.h>

#include "library/hook/hook_engine.h"
#include "library/lifecycle.h"
#include "library/theme/theme_info.h"

extern "C" {

void WINAPI InstallHook() {
  try {
    if (aurivo::EnsureLibraryStarted()) aurivo::InstallHook();
  } catch (...) {
  }
}

void WINAPI RemoveHook() {
  try {
    if (aurivo::EnsureLibraryStarted()) aurivo::RemoveHook();
  } catch (...) {
  }
}

// The information text of the theme loaded in the calling process. Only the
// low 16 bits of size count.
void WINAPI GetThemeInfo(char* buffer, DWORD size) {
  try {
    if (buffer == nullptr) return;
    static const std::vector<std::string> none;
    aurivo::CopyThemeInfo(aurivo::EnsureLibraryStarted() ? aurivo::ThemeInfo() : none, buffer, size & 0xFFFF);
  } catch (...) {
  }
}

}  // extern "C"
