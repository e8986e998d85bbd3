// The themed frame's cost under Wine, each against the system's own
// handling of the same kind of window in the same run:
// - for the bundled themes and a theme with transparent corners and
//   buttons, a stretched transparent caption and tiled edges, windows of
//   500 by 400 and 1280 by 1024 taken by the library's own subclass
//   procedure against windows of the same class on the system's frame: a
//   WM_NCPAINT (the frame shown from its composition), the same with the
//   frame composed from nothing each time, WM_NCACTIVATE on and off (the
//   frame composed anew for the other state), RedrawWindow with RDW_FRAME,
//   and a title change with its repaint;
// - BuildWindowRegion of a 1280 by 1024 window with AutoExclude and
//   without, with AutoExclude once for a size already built (a title
//   change: the transparent runs are kept) and once for a new size each
//   time (every picture scanned);
// - WM_NCHITTEST, themed and the system's;
// - a resize and its repaint of a window taken by the library's own
//   subclass procedure, against a window of the same class on the system's
//   frame: the time, and the WM_NCCALCSIZE and WM_NCPAINT each is sent.
//
// A 1280 by 1024 window reaches beyond the 1024 by 768 desktop of the test
// sessions; both windows of a pair lose the same part of their frame.
//
//   scripts/wine-run build/win32/bin/aurivo_frame_bench.exe [ROUNDS [THEMES-FOLDER]]

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "library/base/shared_state.h"
#include "library/frame/input.h"
#include "library/frame/painting.h"
#include "library/frame/shape.h"
#include "library/frame/window_words.h"
#include "library/hook/subclass.h"
#include "library/process/lifecycle.h"
#include "library/process/theme_module.h"
#include "library/theme/layout_loader.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_load.h"
#include "library/theme/theme_lock.h"
#include "library/frame/input_state.h"
#include "library/frame/window_frame.h"
#include "shared/handles.h"

namespace {

using namespace aurivo;

constexpr Color kKey = 0xFF00FF;

// A picture with a rounded look: key-coloured corners and a lighter rim.
Bitmap Piece(int width, int height, Color color, bool transparent) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int dx = std::min(x, width - 1 - x), dy = std::min(y, height - 1 - y);
      const bool corner = transparent && dx + dy < 3;
      picture.SetPixel(x, y, corner ? kKey : (dx == 0 || dy == 0) ? color + 0x202020 : color);
    }
  picture.SetTransparent(transparent);
  if (transparent) picture.SetTransparentColor(kKey);
  return picture;
}

void PrepareTheme() {
  ThemeAccess access;
  ResetInputState();
  PrepareThemeState();
  RegisterWindowWords();
}

bool LoadThemeFrom(const std::string& path) {
  PrepareTheme();
  ThemeAccess access;
  if (LoadThemeFile(path).Status == ThemeFileStatus::Loaded) return true;
  std::fprintf(stderr, "cannot load %s\n", path.c_str());
  return false;
}

void LoadBenchTheme() {
  PrepareTheme();
  struct Picture {
    const char* name;
    int width, height;
    Color color;
    bool transparent;
  };
  const Picture pictures[] = {
      {"corner", 8, 24, 0x804020, true}, {"top", 16, 24, 0x905030, true}, {"side", 4, 16, 0x603010, false},
      {"bottom", 16, 4, 0x603010, true}, {"bottomcorner", 8, 8, 0x603010, true},
      {"button", 16, 14, 0x2020C0, true}, {"buttondown", 16, 14, 0x20C020, true},
  };
  for (const Picture& p : pictures) {
    TImageItem& item = ThemeImages()->Items.Add();
    item.Name = p.name;
    item.SetBitmap(Piece(p.width, p.height, p.color, p.transparent));
  }
  LoadLayout({"[TITLE FONT]", "'Tahoma' 8 FFFFFF BOLD",
              "[LAYOUT]",
              "CLIENT :4,24 ; BR:-4,-4 NONE",
              "TOPLEFT :0,0 ; :8,24 corner",
              "CAPTION S:8,0 ; R:-8,24 top",
              "TOPRIGHT R:-8,0 ; R:0,24 corner",
              "LEFT F:0,24 ; B:4,-8 side",
              "RIGHT FR:-4,24 ; BR:0,-8 side",
              "BOTTOMLEFT B:0,-8 ; B:8,0 bottomcorner",
              "BOTTOM FB:8,-4 ; BR:-8,0 bottom",
              "BOTTOMRIGHT BR:-8,-8 ; BR:0,0 bottomcorner",
              "MINIMIZE R:-58,5 ; R:-42,19 button buttondown",
              "MAXIMIZE R:-40,5 ; R:-24,19 button buttondown",
              "CLOSE R:-22,5 ; R:-6,19 button buttondown"},
             "");
}

LRESULT CALLBACK ThemedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == RepaintMessage) return HandleRepaintMessage(window, wParam, lParam, true);
    switch (message) {
      case WM_NCCALCSIZE: return HandleNCCalcSize(window, wParam, lParam);
      case WM_NCHITTEST: return HandleNCHitTest(window, lParam);
      case WM_NCPAINT: return HandleNCPaint(window, wParam, true);
      case WM_NCACTIVATE: HandleNCPaint(window, wParam, true); return 1;
      default: break;
    }
  } catch (...) {
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow(const char* className, WNDPROC proc, DWORD style, int x, int y, int width, int height) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  ::RegisterClassA(&wc);
  return ::CreateWindowExA(0, className, "Benchmark window", style, x, y, width, height, nullptr, nullptr,
                           ::GetModuleHandleA(nullptr), nullptr);
}

void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
}

double MicrosecondsEach(int rounds, const std::function<void(int)>& run) {
  run(0);  // warm up
  LARGE_INTEGER frequency, start, end;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  for (int i = 0; i < rounds; ++i) run(i);
  ::QueryPerformanceCounter(&end);
  return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) / rounds;
}

// What the windows of this thread are sent, counted by a hook of the thread.
struct Sent {
  double calcSize = 0;
  double paint = 0;
};
HWND countedWindow = nullptr;
Sent counted;

LRESULT CALLBACK CountSent(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto& message = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (message.hwnd == countedWindow) {
      if (message.message == WM_NCCALCSIZE) ++counted.calcSize;
      if (message.message == WM_NCPAINT) ++counted.paint;
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Resizes the window rounds times, each to a new width, and has it repainted
// at once; returns the time per resize and what one resize was sent.
std::pair<double, Sent> Resizes(HWND window, int rounds) {
  UniqueHook hook(::SetWindowsHookExA(WH_CALLWNDPROC, CountSent, nullptr, ::GetCurrentThreadId()));
  countedWindow = window;
  counted = Sent{};
  const double each = MicrosecondsEach(rounds, [window](int i) {
    ::SetWindowPos(window, nullptr, 0, 0, 480 + (i % 2) * 40, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  });
  countedWindow = nullptr;
  // The warm-up resize is counted as well.
  return {each, Sent{counted.calcSize / (rounds + 1), counted.paint / (rounds + 1)}};
}

// What one window costs to paint.
struct PaintCost {
  double paint = 0;       // WM_NCPAINT
  double paintAnew = 0;   // WM_NCPAINT with nothing kept from the last one
  double activation = 0;  // WM_NCACTIVATE, on and off by turns
  double redraw = 0;      // RedrawWindow(RDW_FRAME)
  double titleChange = 0; // SetWindowText and its repaint
};

// A visible window of a class whose procedure is the system's, at the
// desktop's corner and on top, taken by the library or not.
PaintCost MeasurePaint(bool taken, Extent size, int rounds) {
  UniqueWindow window(MakeWindow("AurivoBenchPainted", ::DefWindowProcA, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 size.Width, size.Height));
  ::SetWindowPos(window.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (taken) {
    SubclassWindow(window.get(), Decoration::Framed);
    ::SetWindowPos(window.get(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  Pump();
  HWND w = window.get();
  PaintCost cost;
  cost.paint = MicrosecondsEach(rounds, [w](int) { ::SendMessageA(w, WM_NCPAINT, 1, 0); });
  const WindowFrameRef frame = taken ? FindWindowFrame(w) : nullptr;
  cost.paintAnew = MicrosecondsEach(rounds, [w, &frame](int) {
    if (frame) frame->Composed.reset();
    ::SendMessageA(w, WM_NCPAINT, 1, 0);
  });
  cost.activation = MicrosecondsEach(rounds, [w](int i) { ::SendMessageA(w, WM_NCACTIVATE, i % 2 == 0, 0); });
  ::SendMessageA(w, WM_NCACTIVATE, TRUE, 0);
  cost.redraw = MicrosecondsEach(rounds, [w](int) {
    ::RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
  });
  cost.titleChange = MicrosecondsEach(rounds, [w](int i) {
    ::SetWindowTextA(w, i % 2 ? "Benchmark window, another title" : "Benchmark window");
    ::RedrawWindow(w, nullptr, nullptr, RDW_UPDATENOW);
  });
  if (taken) UnsubclassWindow(w);
  Pump();
  return cost;
}

void Row(const char* what, double ours, const char* against, double theirs) {
  std::printf("%-44s %10.1f us   %-28s %10.1f us   ratio %8.3f\n", what, ours, against, theirs, ours / theirs);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const std::string themes = argc > 2 ? argv[2] : "themes";
  aurivo::EnsureLibraryStarted();
  ThemeGlobals().ThemeLoaded = true;

  struct Painted {
    std::string what;
    PaintCost themed, system;
  };
  std::vector<Painted> painted;
  const std::pair<const char*, std::string> paintThemes[] = {
      {"bench theme", ""}, {"default", themes + "/default/default.lyt"}, {"tidewater", themes + "/tidewater/themerc"}};
  for (const auto& [name, path] : paintThemes) {
    if (path.empty())
      LoadBenchTheme();
    else if (!LoadThemeFrom(path))
      return 1;
    ThemeGlobals().ThemeLoaded = true;
    for (const Extent size : {Extent{500, 400}, Extent{1280, 1024}}) {
      const PaintCost themed = MeasurePaint(true, size, rounds);
      const PaintCost system = MeasurePaint(false, size, rounds);
      painted.push_back({std::string(name) + ", " + std::to_string(size.Width) + "x" + std::to_string(size.Height),
                         themed, system});
    }
  }
  LoadBenchTheme();

  // Two windows of the same size and style, one themed, one the system's.
  UniqueWindow themed(MakeWindow("AurivoBenchThemed", ThemedProc, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 500, 400));
  UniqueWindow plain(MakeWindow("AurivoBenchPlain", ::DefWindowProcA, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 520, 10, 500, 400));
  Pump();

  const double themedPaint = MicrosecondsEach(rounds, [&](int) { ::SendMessageA(themed.get(), WM_NCPAINT, 1, 0); });
  const double systemPaint = MicrosecondsEach(rounds, [&](int) { ::SendMessageA(plain.get(), WM_NCPAINT, 1, 0); });

  // The system's hit test costs far more over the caption than elsewhere,
  // so both are measured at the same two places of their windows.
  const int hits = rounds * 50;
  auto hitTest = [hits](HWND window, int x, int y) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    const LPARAM point = MAKELPARAM(bounds.left + x, bounds.top + y);
    return MicrosecondsEach(hits, [&](int) { ::SendMessageA(window, WM_NCHITTEST, 0, point); });
  };
  const double themedCaptionHit = hitTest(themed.get(), 400, 12);
  const double systemCaptionHit = hitTest(plain.get(), 400, 12);
  const double themedClientHit = hitTest(themed.get(), 250, 200);
  const double systemClientHit = hitTest(plain.get(), 250, 200);

  // The shape of a large window; windows may be larger than the screen.
  const auto style = static_cast<std::uint32_t>(WS_OVERLAPPEDWINDOW);
  UniqueWindow large(MakeWindow("AurivoBenchLarge", ::DefWindowProcA, WS_POPUP, 0, 0, 1280, 1024));
  auto build = [&](int) { UniqueRegion region = BuildWindowRegion(large.get(), style); };
  ThemeGlobals().AutoExclude = 0;
  const double plainShape = MicrosecondsEach(rounds, build);
  ThemeGlobals().AutoExclude = 1;
  const double keptShape = MicrosecondsEach(rounds, build);
  // More sizes than a picture keeps runs for, so that every build scans.
  std::vector<UniqueWindow> sizes;
  for (int i = 0; i < 16; ++i)
    sizes.emplace_back(MakeWindow("AurivoBenchLarge", ::DefWindowProcA, WS_POPUP, 0, 0, 1280 - i, 1024 - i));
  auto buildEach = [&](int i) { UniqueRegion region = BuildWindowRegion(sizes[i % sizes.size()].get(), style); };
  const int scans = std::max(16, rounds / 4);
  const double scannedShape = MicrosecondsEach(scans, buildEach);
  ThemeGlobals().AutoExclude = 0;
  const double plainEachShape = MicrosecondsEach(scans, buildEach);

  // Windows of one class, one of them taken as the hook takes a window.
  ThemeGlobals().ThemeLoaded = true;
  UniqueWindow systemFramed(MakeWindow("AurivoBenchResized", ::DefWindowProcA, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                                       420, 500, 400));
  UniqueWindow taken(MakeWindow("AurivoBenchResized", ::DefWindowProcA, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 520, 420,
                                500, 400));
  SubclassWindow(taken.get(), Decoration::Framed);
  ::SetWindowPos(taken.get(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  Pump();
  const auto [themedResize, themedSent] = Resizes(taken.get(), rounds);
  const auto [systemResize, systemSent] = Resizes(systemFramed.get(), rounds);
  UnsubclassWindow(taken.get());

  std::printf("%d rounds, %d hit tests\n", rounds, hits);
  for (const Painted& p : painted) {
    std::printf("%s, taken against the system's frame:\n", p.what.c_str());
    Row("  WM_NCPAINT, shown from its composition", p.themed.paint, "WM_NCPAINT", p.system.paint);
    Row("  WM_NCPAINT, composed from nothing", p.themed.paintAnew, "WM_NCPAINT", p.system.paintAnew);
    Row("  WM_NCACTIVATE, composed anew", p.themed.activation, "WM_NCACTIVATE", p.system.activation);
    Row("  RedrawWindow(RDW_FRAME)", p.themed.redraw, "the same", p.system.redraw);
    Row("  title change and repaint", p.themed.titleChange, "the same", p.system.titleChange);
  }
  Row("WM_NCPAINT, bench theme, own procedure", themedPaint, "the system's", systemPaint);
  Row("WM_NCHITTEST over the caption, themed", themedCaptionHit, "the system's", systemCaptionHit);
  Row("WM_NCHITTEST over the client area, themed", themedClientHit, "the system's", systemClientHit);
  Row("BuildWindowRegion 1280x1024, AutoExclude", keptShape, "without AutoExclude", plainShape);
  Row("  the same, each time a size not built yet", scannedShape, "without AutoExclude", plainEachShape);
  Row("resize + repaint, taken, 480/520x400", themedResize, "the system's", systemResize);
  std::printf("  sent on each resize: taken %.2f WM_NCCALCSIZE %.2f WM_NCPAINT, the system's %.2f and %.2f\n",
              themedSent.calcSize, themedSent.paint, systemSent.calcSize, systemSent.paint);
  return 0;
}
