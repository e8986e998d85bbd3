#pragma once
// The hook engine's process-wide state, its start and stop, the global hook
// and its procedure.

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "library/base/shared_state.h"
#include "shared/handles.h"

namespace aurivo {

// Only the controller's process ever installs the hook.
extern UniqueHook HookHandle;

// How long the stand-down send waits for the hover window's program. It runs
// on hit tests of every window of the desktop, so a hung program must never
// hold the others up for long.
inline constexpr UINT kStandDownTimeoutMs = 50;

// On a 64-bit Windows the system runs a global hook for the programs of the
// other width on the thread that installed it, handing it their windows: a
// window of another process is never ours to take, record or answer for.
bool IsWindowOfThisProcess(HWND window);

// What the process does when the controller announces a theme change with
// its number: the process's theme module sets it. None: the change is let be.
using ThemeChangeHandler = void (*)(std::int32_t serial);
void SetThemeChangeHandler(ThemeChangeHandler handler);

// Whether an unhook message carrying this hook number comes from the latest
// controller's hook (or from a sender that names none). One still queued
// from a controller that has ended, after the next one has started, is not.
bool IsCurrentUnhook(WPARAM serial);

void StartHookEngine();
void StopHookEngine();

// What the exports of the same names do, once the library has started.
void InstallHook();
void RemoveHook();

// The WH_CALLWNDPROC procedure: sees every message sent to any window of the
// process before the window procedure does.
LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam);

}  // namespace aurivo
