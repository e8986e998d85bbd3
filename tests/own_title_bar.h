#pragma once
// The hit codes of a program that draws its own title bar, as such programs
// answer WM_NCHITTEST for what they drew: its caption is the top rows of the
// window, with a close box at their right end and a size grip at the
// window's bottom-right corner. Shared by the Win32 tests and the test
// program of the end-to-end tests.

#include <windows.h>

namespace aurivo::test {

inline constexpr int kOwnCaptionHeight = 30;

inline LRESULT OwnTitleBarHitTest(HWND window, LPARAM point) {
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  const int x = static_cast<short>(LOWORD(point)) - bounds.left;
  const int y = static_cast<short>(HIWORD(point)) - bounds.top;
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  if (x >= width - 6 && y >= height - 6) return HTBOTTOMRIGHT;
  if (y < kOwnCaptionHeight) return x >= width - kOwnCaptionHeight ? HTCLOSE : HTCAPTION;
  return HTCLIENT;
}

}  // namespace aurivo::test
