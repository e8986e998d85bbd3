// The library's entry point. It runs under the loader lock, where reading
// files, creating windows or showing message boxes can deadlock the host
// program, so it only notes the module handle; the library starts on the
// first call into it.

#include <windows.h>

#include "library/process/lifecycle.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  try {
    switch (reason) {
      case DLL_PROCESS_ATTACH:
        aurivo::SetLibraryModule(instance);
        ::DisableThreadLibraryCalls(instance);
        break;
      case DLL_PROCESS_DETACH:
        // When the process is ending its windows go with it; only an unload
        // by FreeLibrary has windows to give back.
        if (reserved == nullptr) aurivo::ProcessDetach();
        break;
      default:
        break;
    }
  } catch (...) {
  }
  return TRUE;
}
