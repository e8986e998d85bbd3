// The hook procedure's cost on the message path, under Wine: SendMessage to a
// window of this thread with our hook procedure installed for the thread,
// against an empty hook procedure installed the same way, in the same run.
// Wine's own hook dispatch dominates both, so the ratio is what tells.
// Last, WM_NCHITTEST on a window once another window was hovered (a window
// that stands down as a themed one does), against WM_NULL under our hook:
// the first hit test tells the hovered window, the others send nothing.
//
//   aurivo_hook_bench.exe [SENDS]

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "library/base/shared_state.h"
#include "library/frame/input.h"
#include "library/hook/hook_engine.h"
#include "library/process/lifecycle.h"
#include "shared/handles.h"

namespace {

LRESULT CALLBACK EmptyHook(int code, WPARAM wParam, LPARAM lParam) {
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

double MicrosecondsPerSend(HOOKPROC hook, HWND window, UINT message, int sends) {
  aurivo::UniqueHook installed(::SetWindowsHookExA(WH_CALLWNDPROC, hook, nullptr, ::GetCurrentThreadId()));
  LARGE_INTEGER frequency, start, end;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  for (int i = 0; i < sends; ++i) ::SendMessageA(window, message, 0, 0);
  ::QueryPerformanceCounter(&end);
  return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart / sends;
}

// A hovered window's procedure: it stands down as a themed window does.
LRESULT CALLBACK StandsDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == aurivo::StandDownMessage) return aurivo::HandleStandDownMessage(window);
  return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  int sends = argc > 1 ? std::atoi(argv[1]) : 20000;
  aurivo::EnsureLibraryStarted();
  aurivo::UniqueWindow window(::CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                                nullptr, nullptr, nullptr));
  // The window is its own hover window, so a hit test sends no stand-down.
  aurivo::SharedArea.SetHoverWindow(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window.get())));

  std::printf("%-14s %12s %12s %8s\n", "message", "empty hook", "our hook", "ratio");
  for (UINT message : {static_cast<UINT>(WM_NULL), static_cast<UINT>(WM_NCHITTEST)}) {
    double empty = MicrosecondsPerSend(EmptyHook, window.get(), message, sends);
    double ours = MicrosecondsPerSend(aurivo::CallWndProcHook, window.get(), message, sends);
    std::printf("%-14s %10.2f us %10.2f us %8.3f\n", message == WM_NULL ? "WM_NULL" : "WM_NCHITTEST", empty, ours,
                ours / empty);
  }

  WNDCLASSA standsDown{};
  standsDown.lpfnWndProc = StandsDownProc;
  standsDown.hInstance = ::GetModuleHandleA(nullptr);
  standsDown.lpszClassName = "AurivoBenchHovered";
  ::RegisterClassA(&standsDown);
  aurivo::UniqueWindow hovered(::CreateWindowExA(0, standsDown.lpszClassName, "hovered", WS_OVERLAPPED, 0, 0, 100,
                                                 100, nullptr, nullptr, nullptr, nullptr));
  aurivo::SharedArea.SetHoverWindow(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hovered.get())));
  double hitTests = MicrosecondsPerSend(aurivo::CallWndProcHook, window.get(), WM_NCHITTEST, sends);
  double nulls = MicrosecondsPerSend(aurivo::CallWndProcHook, window.get(), WM_NULL, sends);
  std::printf("%-14s %10.2f us %10.2f us %8.3f  (WM_NULL, then WM_NCHITTEST after another window's hover)\n",
              "after hover", nulls, hitTests, hitTests / nulls);
  return 0;
}
