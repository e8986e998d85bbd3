#include "library/frame/geometry_win32.h"

#include <atomic>

#include "library/frame/geometry.h"
#include "library/frame/word_context.h"
#include "library/theme/theme_globals.h"

namespace aurivo {

int ScreenPixelsPerInch() {
  // The resolution does not change while a program runs, and this is asked
  // on every hit test.
  static std::atomic<int> known{0};
  int value = known.load(std::memory_order_relaxed);
  if (value == 0) {
    HDC screen = ::GetDC(nullptr);
    value = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ::ReleaseDC(nullptr, screen);
    if (value <= 0) value = 96;
    known.store(value, std::memory_order_relaxed);
  }
  return value;
}

int ScreenMenuBarHeight() { return MenuBarHeight(ScreenPixelsPerInch()); }

bool HasMenuItems(HMENU menu) { return menu && ::GetMenuItemCount(menu) > 0; }

Rect CalcClientRect(HWND window, HMENU menu, std::uint32_t style, int height, int width, int offsetY, int offsetX) {
  WindowWordContext context(window, style);
  // A child's "menu" is its identifier.
  const bool menuBar = !(style & WS_CHILD) && HasMenuItems(menu);
  return CalcClientRectFor(width, height, style, menuBar, offsetX, offsetY, ScreenPixelsPerInch());
}

LRESULT ApplySizeFixup(HWND window, WindowRecord& record, int clientWidth, int clientHeight,
                       const std::function<LRESULT()>& callPrevious) {
  if (record.Flags & (NoSizeFixups | SizeFixedUp)) return callPrevious();
  const ThemeGlobalValues& globals = ThemeGlobals();
  if (globals.WidthFixup == 0 && globals.HeightFixup == 0 && globals.MenuFixup == 0) return callPrevious();
  if (clientWidth == 0 && clientHeight == 0) {
    RECT client{};
    ::GetClientRect(window, &client);
    clientWidth = client.right - client.left;
    clientHeight = client.bottom - client.top;
    // Still nothing to go by: the fix-up waits for a size that means
    // something rather than make the window the fix-ups alone.
    if (clientWidth == 0 && clientHeight == 0) return callPrevious();
  }
  record.Flags |= SizeFixedUp;
  int height = clientHeight + globals.HeightFixup;
  if (HasMenuItems(::GetMenu(window))) height += globals.MenuFixup;
  const int width = clientWidth + globals.WidthFixup;
  const LRESULT result = callPrevious();
  ::SetWindowPos(window, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
  return result;
}

}  // namespace aurivo
