// What taking a window costs the messages the frame does not handle, under
// Wine: SendMessage of a message of the program's own to a window taken
// with the library's subclass procedure, against a bare window of the same
// class in the same run.
//
//   scripts/wine-run build/win32/bin/aurivo_subclass_bench.exe [SENDS]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "library/hook/subclass.h"
#include "library/process/lifecycle.h"
#include "shared/handles.h"

namespace {

constexpr UINT kProgramsOwn = WM_USER + 7;

LRESULT CALLBACK ProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProgramsOwn) return 1;
  return ::DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ProgramProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "AurivoSubclassBench";
    ::RegisterClassA(&wc);
    registered = true;
  }
  return ::CreateWindowExA(0, "AurivoSubclassBench", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           ::GetModuleHandleA(nullptr), nullptr);
}

double MicrosecondsPerSend(HWND window, int sends) {
  LARGE_INTEGER frequency, start, end;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  for (int i = 0; i < sends; ++i) ::SendMessageA(window, kProgramsOwn, 0, 0);
  ::QueryPerformanceCounter(&end);
  return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart / sends;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int sends = argc > 1 ? std::atoi(argv[1]) : 200000;
  aurivo::EnsureLibraryStarted();
  aurivo::UniqueWindow bare(MakeWindow());
  aurivo::UniqueWindow taken(MakeWindow());
  aurivo::SubclassWindow(taken.get(), aurivo::Decoration::Framed);

  std::vector<double> bareTimes, takenTimes;
  for (int run = 0; run < 7; ++run) {
    bareTimes.push_back(MicrosecondsPerSend(bare.get(), sends));
    takenTimes.push_back(MicrosecondsPerSend(taken.get(), sends));
  }
  const double plain = Median(bareTimes), ours = Median(takenTimes);
  std::printf("%-28s %12s %12s %8s\n", "message", "bare window", "taken", "ratio");
  std::printf("%-28s %10.3f us %10.3f us %8.3f\n", "program's own (pass-through)", plain, ours, ours / plain);
  aurivo::UnsubclassWindow(taken.get());
  return 0;
}
