#pragma once
// The hook engine's process-wide state, its start and stop, the global hook
// and its procedure.

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "shared/handles.h"
#include "shared/shared_area_layout.h"

namespace aurivo {

// Only the controller's process ever installs the hook.
extern UniqueHook HookHandle;
extern SharedAreaView SharedArea;
extern std::atomic<std::int32_t> LastThemeSerial;

extern UINT UnhookMessage;
extern UINT TickMessage;
extern UINT GetInstanceMessage;
extern UINT ThemeChangedMessage;
extern UINT StandDownMessage;
extern UINT RefreshFrameMessage;

// How long the stand-down send waits for the hover window's program. It runs
// on hit tests of every window of the desktop, so a hung program must never
// hold the others up for long.
inline constexpr UINT kStandDownTimeoutMs = 50;

// On a 64-bit Windows the system runs a global hook for the programs of the
// other width on the thread that installed it, handing it their windows: a
// window of another process is never ours to take, record or answer for.
bool IsWindowOfThisProcess(HWND window);

void StartHookEngine();
void StopHookEngine();

// What the exports of the same names do, once the library has started.
void InstallHook();
void RemoveHook();

// The WH_CALLWNDPROC procedure: sees every message sent to any window of the
// process before the window procedure does.
LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam);

}  // namespace aurivo
