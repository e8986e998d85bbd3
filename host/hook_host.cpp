#include "host/hook_host.h"

namespace aurivo {
namespace {

// False once the thread has been told to quit.
bool PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return false;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return true;
}

}  // namespace

int RunHookHost(HANDLE controllerProcess, HANDLE stopEvent, const HookHostImports& imports) {
  const HANDLE ends[] = {controllerProcess, stopEvent};
  // A controller that is already gone (or a handle that is no process) must
  // not leave a hook behind it.
  if (::WaitForMultipleObjects(2, ends, FALSE, 0) != WAIT_TIMEOUT) return 2;
  if (imports.InstallHook) imports.InstallHook();
  for (;;) {
    DWORD woken = ::MsgWaitForMultipleObjectsEx(2, ends, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_OBJECT_0 + 2) {
      if (!PumpMessages()) break;
      continue;
    }
    // Either handle signalled, or waiting on them failed: no controller to
    // serve any more.
    break;
  }
  if (imports.RemoveHook) imports.RemoveHook();
  return 0;
}

}  // namespace aurivo
