#pragma once
// What the test programs that keep a frame of their own do, shared by the
// Win32 tests and the test program of the end-to-end tests: their painting,
// and the hit codes of one that draws its own title bar.

#include <windows.h>

#include "shared/handles.h"

namespace aurivo::test {

inline constexpr int kOwnCaptionHeight = 30;

inline void FillWith(HDC dc, RECT r, COLORREF colour) {
  UniqueBrush brush(::CreateSolidBrush(colour));
  if (brush) ::FillRect(dc, &r, brush.get());
}

// The whole client in one colour; with a caption colour, the program's own
// caption across its top rows, with a close box in the close colour.
inline void PaintClient(HWND window, COLORREF client, COLORREF caption = CLR_INVALID, COLORREF close = CLR_INVALID) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window, &paint);
  RECT r{};
  ::GetClientRect(window, &r);
  FillWith(dc, r, client);
  if (caption != CLR_INVALID) {
    FillWith(dc, RECT{0, 0, r.right, kOwnCaptionHeight}, caption);
    FillWith(dc, RECT{r.right - kOwnCaptionHeight + 4, 4, r.right - 4, kOwnCaptionHeight - 4}, close);
  }
  ::EndPaint(window, &paint);
}

// A program that draws its own title bar answers WM_NCHITTEST for what it
// drew: its caption is the top rows of the window, with a close box at their
// right end, and a size grip is at the window's bottom-right corner.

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
