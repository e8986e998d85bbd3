// The library's exports. Each is an exception boundary: nothing escapes into
// the calling program.

#include <windows.h>

#include "library/hook/hook_engine.h"
#include "library/lifecycle.h"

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

}  // extern "C"
