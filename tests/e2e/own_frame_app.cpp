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
//
// All fill their client with light green and end when closed.

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "tests/own_title_bar.h"

namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 400;
constexpr int kCaption = aurivo::test::kOwnCaptionHeight;
constexpr COLORREF kClientColour = RGB(120, 230, 120);
constexpr COLORREF kCaptionColour = RGB(0, 90, 40);
constexpr COLORREF kCloseColour = RGB(220, 30, 30);

void Fill(HDC dc, RECT r, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
}

// The client in light green, and the program's own caption when it draws one.
void Paint(HWND window, bool ownCaption) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window, &paint);
  RECT client{};
  ::GetClientRect(window, &client);
  Fill(dc, client, kClientColour);
  if (ownCaption) {
    Fill(dc, RECT{0, 0, client.right, kCaption}, kCaptionColour);
    Fill(dc, RECT{client.right - kCaption + 4, 4, client.right - 4, kCaption - 4}, kCloseColour);
  }
  ::EndPaint(window, &paint);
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
  static WINDOWPLACEMENT saved{sizeof saved};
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 64;
  const bool titleBar = std::strcmp(argv[1], "titlebar") == 0;
  const bool fullScreen = std::strcmp(argv[1], "fullscreen") == 0;
  if (!titleBar && !fullScreen && std::strcmp(argv[1], "popup") != 0) return 64;
  WNDCLASSA wc{};
  wc.lpfnWndProc = titleBar ? TitleBarProc : PopupProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = titleBar ? "AurivoOwnTitleBar" : fullScreen ? "AurivoFullScreen" : "AurivoSizingPopup";
  ::RegisterClassA(&wc);
  const DWORD style =
      titleBar || fullScreen ? WS_OVERLAPPEDWINDOW : WS_POPUP | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX;
  const char* title = titleBar ? "Own title bar" : fullScreen ? "Full screen" : "Sizing pop-up";
  HWND window = ::CreateWindowExA(0, wc.lpszClassName, title, style,
                                  std::atoi(argv[2]), std::atoi(argv[3]), kWidth, kHeight, nullptr, nullptr,
                                  wc.hInstance, nullptr);
  if (!window) return 1;
  ::ShowWindow(window, fullScreen ? SW_SHOW : SW_SHOWNOACTIVATE);
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return 0;
}
