// aurivoctl: the controller in the notification area.

#include <windows.h>
#include <shellapi.h>

#include <exception>

#include "controller/aurivo_exports.h"
#include "controller/controller.h"
#include "controller/leftovers.h"
#include "controller/window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    // Copies of the library that an upgrade had to move aside.
    aurivo::DeleteLeftoverLibraries(aurivo::ProgramFolder());
    aurivo::ControllerImports imports;
    imports.InstallHook = &InstallHook;
    imports.RemoveHook = &RemoveHook;
    imports.GetThemeInfo = &GetThemeInfo;
    imports.ShellNotifyIcon = &Shell_NotifyIconA;
    return aurivo::RunController(imports);
  } catch (const std::exception& error) {
    aurivo::ShowException(error);
  } catch (...) {
    aurivo::ShowException("Unexpected error");
  }
  return 1;
}
