#pragma once
// The 64-bit hook host: a program without windows that the 32-bit controller
// starts on a 64-bit Windows, so that the desktop's 64-bit programs get the
// 64-bit library and the same theme as the 32-bit ones.

#include <windows.h>

namespace aurivo {

struct HookHostImports {
  void(WINAPI* InstallHook)() = nullptr;
  void(WINAPI* RemoveHook)() = nullptr;
};

// Installs the hook, then keeps pumping this thread's messages (the system
// runs the hook for programs of the other width on the thread that installed
// it, through its message queue) until the controller's process ends, the
// stop event is set or the thread is told to quit; then removes the hook,
// which gives the 64-bit programs' windows their own frames back. Returns
// the program's exit code.
int RunHookHost(HANDLE controllerProcess, HANDLE stopEvent, const HookHostImports& imports);

}  // namespace aurivo
