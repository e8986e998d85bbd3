// aurivo-stress: a program of the desktop that the controller's hook themes,
// driven hard to measure what the library promises. Run it under Wine with
// the controller running (bench/stress.py sets that up):
//
//   aurivo-stress windows N    open and close N windows, one after another
//   aurivo-stress reloads N    announce N theme changes to every window while
//                              two UI threads of this program resize and
//                              repaint; failed sends, window and GDI counts
//   aurivo-stress hung S       a window of this program hangs for S seconds
//                              while hovered; the slowest hit test elsewhere
//
// Each prints one line of figures and exits 1 when a figure is out of bounds.

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shared/messages.h"
#include "shared/shared_area.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

bool Shaped(HWND window) {
  HRGN probe = ::CreateRectRgn(0, 0, 0, 0);
  const bool shaped = ::GetWindowRgn(window, probe) != ERROR;
  ::DeleteObject(probe);
  return shaped;
}

constexpr UINT kHang = WM_APP + 1;
constexpr UINT kSettle = WM_APP + 2;  // stops churning and rests at one size
constexpr UINT_PTR kChurnTimer = 1;

LRESULT CALLBACK StressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: {
      static thread_local int step = 0;
      ++step;
      ::SetWindowPos(window, nullptr, 0, 0, 300 + step % 40, 200 + step % 25, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      return 0;
    }
    case kHang:
      ::Sleep(static_cast<DWORD>(wParam));
      return 0;
    case kSettle: {
      ::KillTimer(window, kChurnTimer);
      MSG pending;
      while (::PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE))
        if (pending.message != WM_TIMER) {
          ::TranslateMessage(&pending);
          ::DispatchMessageA(&pending);
        }
      ::SetWindowPos(window, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      if (lParam) ::SetTimer(window, kChurnTimer, 15, nullptr);
      return 0;
    }
    case WM_DESTROY:
      if (::GetPropA(window, "quits")) ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcA(window, message, wParam, lParam);
  }
}

HWND MakeWindow(int x, int y, const char* title) {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = StressProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "AurivoStress";
    return ::RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return ::CreateWindowExA(0, "AurivoStress", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 320, 220, nullptr,
                           nullptr, ::GetModuleHandleA(nullptr), nullptr);
}

// A UI thread of its own with one window; churning, it resizes and repaints
// every 15 ms.
struct UiThread {
  std::atomic<HWND> window{nullptr};
  HANDLE thread = nullptr;
  int x;
  bool churn;
  UiThread(int x, bool churn) : x(x), churn(churn) {
    thread = ::CreateThread(nullptr, 0, &UiThread::Main, this, 0, nullptr);
    while (!window.load()) ::Sleep(5);
  }
  static DWORD WINAPI Main(void* param) {
    auto* self = static_cast<UiThread*>(param);
    HWND w = MakeWindow(self->x, 40, "aurivo-stress");
    ::SetPropA(w, "quits", reinterpret_cast<HANDLE>(1));
    if (self->churn) ::SetTimer(w, kChurnTimer, 15, nullptr);
    self->window = w;
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    return 0;
  }
  // True when the thread ended within 20 s of WM_CLOSE.
  bool Close() {
    ::PostMessageA(window.load(), WM_CLOSE, 0, 0);
    const bool ended = ::WaitForSingleObject(thread, 20000) == WAIT_OBJECT_0;
    ::CloseHandle(thread);
    return ended;
  }
};

// The process's own GDI objects, from Wine's handle table (GetGuiResources
// is a stub there); each entry is confirmed with GetObjectType.
int GdiObjects() {
  if (DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<int>(n);
#pragma pack(push, 1)
  struct Entry {
    std::uint64_t Object;
    std::uint32_t Owner;
    std::uint16_t Unique;
    std::uint8_t Type;
    std::uint8_t Flags;
    std::uint64_t User;
  };
#pragma pack(pop)
  auto* peb = reinterpret_cast<const std::uint8_t*>(NtCurrentTeb()->ProcessEnvironmentBlock);
  const auto* table = *reinterpret_cast<const Entry* const*>(peb + 0x94);
  if (!table) return -1;
  int count = 0;
  for (std::uint32_t i = 0; i < 0x10000; ++i)
    if (table[i].Type && ::GetObjectType(reinterpret_cast<HGDIOBJ>(
                             static_cast<std::uintptr_t>(i | (std::uint32_t{table[i].Unique} << 16)))))
      ++count;
  return count;
}

BOOL CALLBACK CountWindow(HWND, LPARAM param) {
  ++*reinterpret_cast<int*>(param);
  return TRUE;
}

int TopLevelWindows() {
  int count = 0;
  ::EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

struct Announcement {
  UINT message;
  std::uint32_t serial;
  int* failed;
};

BOOL CALLBACK AnnounceTo(HWND window, LPARAM param) {
  auto* a = reinterpret_cast<Announcement*>(param);
  DWORD_PTR ignored = 0;
  if (!::SendMessageTimeoutA(window, a->message, a->serial, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                             aurivo::kBroadcastTimeoutMs, &ignored))
    ++*a->failed;
  return TRUE;
}

int Windows(int n) {
  double slowest = 0;
  int late = 0, unthemed = 0;
  for (int i = 0; i < n; ++i) {
    const auto start = Clock::now();
    HWND w = MakeWindow(40 + (i % 10) * 20, 40 + (i % 10) * 20, "aurivo-stress");
    while (!Shaped(w) && MsSince(start) < 3000) {
      Pump();
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    const double took = MsSince(start);
    if (!Shaped(w)) ++unthemed;
    else if (took > 600) ++late;
    slowest = std::max(slowest, took);
    ::DestroyWindow(w);
    Pump();
  }
  std::printf("windows: %d opened and closed, %d not themed, %d themed later than 600 ms, slowest %.0f ms\n", n,
              unthemed, late, slowest);
  return unthemed || late ? 1 : 0;
}

int Reloads(int n) {
  const UINT changed = ::RegisterWindowMessageA(aurivo::kThemeChangedMessageName);
  aurivo::SharedAreaView area = aurivo::CreateSharedArea();
  UiThread first(20, true), second(380, true);
  auto announce = [&](int& failed) {
    std::uint32_t serial = aurivo::NextThemeSerial(area.ThemeSerial(), static_cast<std::uint32_t>(::GetTickCount()));
    area.SetThemeSerial(serial);
    Announcement announcement{changed, serial, &failed};
    ::EnumWindows(AnnounceTo, reinterpret_cast<LPARAM>(&announcement));
  };
  // Counted at rest: the theme just changed, both windows settled at one
  // size and painted, so that the frame's caches hold what they will after.
  auto settle = [&](bool churnAfter) {
    int ignored = 0;
    ::SendMessageA(first.window.load(), kSettle, 0, 0);
    ::SendMessageA(second.window.load(), kSettle, 0, 0);
    announce(ignored);
    ::SendMessageA(first.window.load(), kSettle, 0, churnAfter);
    ::SendMessageA(second.window.load(), kSettle, 0, churnAfter);
  };
  // Counted at rest after each of two halves of the run: what the system
  // and the library make once (the system's own frame painting caches
  // fonts and pictures the first time a window's activation changes, say)
  // is made in the first half; growth is what the second half adds.
  settle(true);
  int failed = 0;
  const auto start = Clock::now();
  for (int i = 0; i < n / 2; ++i) announce(failed);
  settle(false);
  const int gdiBefore = GdiObjects(), windowsBefore = TopLevelWindows();
  settle(true);
  for (int i = n / 2; i < n; ++i) announce(failed);
  const double took = MsSince(start);
  settle(false);
  const int gdiAfter = GdiObjects(), windowsAfter = TopLevelWindows();
  const bool closed = first.Close() && second.Close();
  std::printf("reloads: %d announced in %.1f s, %d failed sends; from the first half to the second, GDI objects "
              "%d -> %d, top-level windows %d -> %d; UI threads %s\n",
              n, took / 1000, failed, gdiBefore, gdiAfter, windowsBefore, windowsAfter,
              closed ? "ended at WM_CLOSE" : "DID NOT END");
  return failed || gdiAfter != gdiBefore || windowsAfter != windowsBefore || !closed ? 1 : 0;
}

int Hung(int seconds) {
  UiThread hanging(20, false);
  HWND mine = MakeWindow(380, 40, "aurivo-stress");
  Pump();
  // The hovered window: the one the mouse was last over.
  ::SendMessageA(hanging.window.load(), WM_NCHITTEST, 0, MAKELPARAM(100, 50));
  ::PostMessageA(hanging.window.load(), kHang, static_cast<WPARAM>(seconds) * 1000, 0);
  ::Sleep(100);
  // The first hit test elsewhere tells the hung window to drop its hover
  // display and waits for it at most the stand-down limit; the window hit
  // is the hovered one from then on. Every hit test is timed.
  double first = 0, slowestOther = 0, bareWait = 0;
  long tests = 0;
  const auto start = Clock::now();
  while (MsSince(start) < seconds * 1000.0 - 500) {
    const auto one = Clock::now();
    ::SendMessageA(mine, WM_NCHITTEST, 0, MAKELPARAM(400, 50));
    const double took = MsSince(one);
    if (tests++ == 0) {
      first = took;
      // What the system makes of the same wait without the library.
      const auto bare = Clock::now();
      DWORD_PTR ignored = 0;
      ::SendMessageTimeoutA(hanging.window.load(), WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, 50, &ignored);
      bareWait = MsSince(bare);
    } else
      slowestOther = std::max(slowestOther, took);
    Pump();
  }
  ::DestroyWindow(mine);
  const bool closed = hanging.Close();
  std::printf("hung: a hovered window hung for %d s; the first hit test elsewhere took %.1f ms (stand-down limit "
              "50 ms; a bare 50 ms SendMessageTimeout to the hung window takes %.1f ms), the slowest of the %ld "
              "others %.1f ms; the hung thread %s\n",
              seconds, first, bareWait, tests - 1, slowestOther, closed ? "ended at WM_CLOSE" : "DID NOT END");
  // The one hit test waits no longer than the limit, as the system keeps it.
  return first > std::max(50.0, bareWait) + 25 || slowestOther > 50 || !closed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const int n = argc > 2 ? std::atoi(argv[2]) : 0;
  if (command == "windows" && n > 0) return Windows(n);
  if (command == "reloads" && n > 0) return Reloads(n);
  if (command == "hung" && n > 0) return Hung(n);
  std::fprintf(stderr, "usage: aurivo-stress windows N | reloads N | hung SECONDS\n");
  return 2;
}
