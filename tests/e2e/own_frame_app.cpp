// aurivo-ownframe: two small programs of the kinds that keep a frame of
// their own, for the end-to-end tests. One a run:
//
//   aurivo-ownframe titlebar X Y   a program that draws its own title bar: the
//                                  whole 500 by 400 window is its client, its
//                                  caption the top 30 rows in dark green with a
//                                  red close box, answered with its own hit codes
//   aurivo-ownframe popup X Y      a 500 by 400 pop-up window with a sizing
//                                  border and no caption
//   aurivo-ownframe fullscreen X Y a 500 by 400 window on the system's frame
//                                  that F11 takes to full screen and back, as
//                                  browsers and players do
//   aurivo-ownframe ownerdrawn X Y a 500 by 400 window whose menu bar has File
//                                  and an item it draws itself, green, 60 by
//                                  16; choosing it sets the title "Chosen"
//   aurivo-ownframe toolwindow X Y a 300 by 200 tool window (WS_EX_TOOLWINDOW)
//
// All fill their client with light green and end when closed.

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "tests/own_frame_programs.h"

namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 400;
constexpr COLORREF kClientColour = RGB(120, 230, 120);
constexpr COLORREF kCaptionColour = RGB(0, 90, 40);
constexpr COLORREF kCloseColour = RGB(220, 30, 30);

using aurivo::test::FillWith;

// The client in light green, and the program's own caption when it draws one.
void Paint(HWND window, bool ownCaption) {
  if (ownCaption)
    aurivo::test::PaintClient(window, kClientColour, kCaptionColour, kCloseColour);
  else
    aurivo::test::PaintClient(window, kClientColour);
}

LRESULT CALLBACK TitleBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    case WM_NCCALCSIZE:
      return 0;
    case WM_NCHITTEST:
      return aurivo::test::OwnTitleBarHitTest(window, lParam);
    case WM_NCLBUTTONUP:
      if (wParam == HTCLOSE) {
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_PAINT:
      Paint(window, true);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

// Full screen: the caption and the sizing border go and the window covers
// its monitor; back, the style and the placement come back.
void ToggleFullScreen(HWND window) {
  static WINDOWPLACEMENT saved{};
  saved.length = sizeof saved;
  static LONG savedStyle = 0;
  const LONG style = ::GetWindowLongA(window, GWL_STYLE);
  if (style & WS_CAPTION) {
    ::GetWindowPlacement(window, &saved);
    savedStyle = style;
    ::SetWindowLongA(window, GWL_STYLE, style & ~(WS_CAPTION | WS_THICKFRAME));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& m = monitor.rcMonitor;
    ::SetWindowPos(window, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                   SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  } else {
    ::SetWindowLongA(window, GWL_STYLE, savedStyle);
    ::SetWindowPlacement(window, &saved);
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
}

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_F11) ToggleFullScreen(window);
      return 0;
    case WM_PAINT:
      Paint(window, false);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

constexpr UINT kOwnerDrawnItem = 900;

LRESULT CALLBACK OwnerDrawnMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlType != ODT_MENU || measure->itemID != kOwnerDrawnItem) break;
      measure->itemWidth = 60;
      measure->itemHeight = 16;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (draw->CtlType != ODT_MENU || draw->itemID != kOwnerDrawnItem) break;
      FillWith(draw->hDC, draw->rcItem, (draw->itemState & ODS_SELECTED) ? kCaptionColour : RGB(0, 200, 0));
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kOwnerDrawnItem) ::SetWindowTextA(window, "Chosen");
      return 0;
  }
  return PopupProc(window, message, wParam, lParam);
}

HMENU OwnerDrawnMenuBar() {
  HMENU bar = ::CreateMenu();
  HMENU file = ::CreatePopupMenu();
  ::AppendMenuA(file, MF_STRING, 101, "E&xit");
  ::AppendMenuA(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(file), "&File");
  ::AppendMenuA(bar, MF_OWNERDRAW, kOwnerDrawnItem, nullptr);
  return bar;
}

// The programs this one can be, by the word that names them.
struct Kind {
  const char* word;
  const char* className;
  const char* title;
  DWORD style;
  DWORD exStyle;
  WNDPROC proc;
  int width, height;
  bool takesKeyboard;  // shown active: the full-screen window's F11
};
constexpr Kind kKinds[] = {
    {"titlebar", "AurivoOwnTitleBar", "Own title bar", WS_OVERLAPPEDWINDOW, 0, TitleBarProc, kWidth, kHeight, false},
    {"popup", "AurivoSizingPopup", "Sizing pop-up", WS_POPUP | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX, 0,
     PopupProc, kWidth, kHeight, false},
    {"fullscreen", "AurivoFullScreen", "Full screen", WS_OVERLAPPEDWINDOW, 0, PopupProc, kWidth, kHeight, true},
    {"ownerdrawn", "AurivoOwnerDrawnMenu", "Owner-drawn menu", WS_OVERLAPPEDWINDOW, 0, OwnerDrawnMenuProc, kWidth,
     kHeight, false},
    {"toolwindow", "AurivoToolWindow", "Tool window", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW, PopupProc, 300, 200,
     false},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 64;
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds)
    if (std::strcmp(argv[1], k.word) == 0) kind = &k;
  if (!kind) return 64;
  WNDCLASSA wc{};
  wc.lpfnWndProc = kind->proc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kind->className;
  ::RegisterClassA(&wc);
  const bool ownerDrawn = kind->proc == OwnerDrawnMenuProc;
  HWND window = ::CreateWindowExA(kind->exStyle, wc.lpszClassName, kind->title, kind->style, std::atoi(argv[2]),
                                  std::atoi(argv[3]), kind->width, kind->height, nullptr,
                                  ownerDrawn ? OwnerDrawnMenuBar() : nullptr, wc.hInstance, nullptr);
  if (!window) return 1;
  ::ShowWindow(window, kind->takesKeyboard ? SW_SHOW : SW_SHOWNOACTIVATE);
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return 0;
}
