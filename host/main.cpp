// aurivohost64: installs the 64-bit hook for the 32-bit controller that
// started it, and ends with it.

#include <windows.h>

#include "controller/aurivo_exports.h"
#include "host/hook_host.h"
#include "shared/hook_host_command.h"

namespace {

HANDLE ToHandle(std::uint32_t value) {
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(static_cast<std::int32_t>(value)));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    std::optional<aurivo::HookHostCommand> command = aurivo::ParseHookHostArguments(::GetCommandLineA());
    if (!command) return 2;
    HANDLE controller = ToHandle(command->ControllerProcess);
    HANDLE stop = ToHandle(command->StopEvent);
    aurivo::HookHostImports imports;
    imports.InstallHook = &InstallHook;
    imports.RemoveHook = &RemoveHook;
    int exitCode = aurivo::RunHookHost(controller, stop, imports);
    ::CloseHandle(controller);
    ::CloseHandle(stop);
    return exitCode;
  } catch (...) {
  }
  return 1;
}
