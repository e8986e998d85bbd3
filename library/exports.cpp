// The library's exports. Each is an exception boundary: nothing escapes into
// the calling program.

#include <windows.h>

#include "library/hook/hook_engine.h"
#include "library/process/lifecycle.h"
#include "library/theme/theme_info.h"
#include "library/theme/theme_lock.h"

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
    // Empty first, so the buffer holds a text even when the theme is busy.
    aurivo::CopyThemeInfo({}, buffer, size & 0xFFFF);
    if (!aurivo::EnsureLibraryStarted()) return;
    aurivo::ThemeAccess access;
    aurivo::CopyThemeInfo(aurivo::ThemeInfo(), buffer, size & 0xFFFF);
  } catch (...) {
  }
}

}  // extern "C"
