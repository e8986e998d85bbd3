// The hook procedure's cost on the message path, under Wine: SendMessage to a
// window of this thread with our hook procedure installed for the thread,
// against an empty hook procedure installed the same way, in the same run.
// Wine's own hook dispatch dominates both, so the ratio is what tells.
//
//   aurivo_hook_bench.exe [SENDS]

#include <windows.h>

#include <cstdio>
#include <cstdlib>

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
  return 0;
}
