#pragma once
// What the controller's forms share: its view of the shared area and the
// ids of the messages it registered at start.

#include <windows.h>
#include <shellapi.h>

#include "shared/shared_area.h"

namespace aurivo {

struct ControllerState {
  SharedAreaView SharedArea;
  UINT TickMessage = 0;
  UINT GetInstanceMessage = 0;
  UINT ThemeChangedMessage = 0;
};

// Registers the three messages the controller sends.
void RegisterControllerMessages(ControllerState& state);

// What the controller calls outside itself: the hook library's exports and
// the shell's notification area.
struct ControllerImports {
  void(WINAPI* InstallHook)() = nullptr;
  void(WINAPI* RemoveHook)() = nullptr;
  void(WINAPI* GetThemeInfo)(char* buffer, DWORD size) = nullptr;
  BOOL(WINAPI* ShellNotifyIcon)(DWORD message, PNOTIFYICONDATAA record) = nullptr;
};

}  // namespace aurivo
