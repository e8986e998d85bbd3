#include "library/frame/menu_bar.h"

#include <cstdint>
#include <cstdlib>

#include "library/frame/geometry_win32.h"
#include "library/frame/input.h"
#include "library/frame/menu_window.h"
#include "library/frame/shape.h"
#include "library/gfx/font.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_lock.h"
#include "shared/handles.h"

namespace aurivo {
namespace {

// The width of the text as it stands, "&" marks included: their room is
// the gap between the bar's items.
int TextWidth(GdiCanvas& surface, const std::string& text) { return surface.TextExtent(text).X; }

bool Enabled(UINT state) { return (state & (MF_GRAYED | MF_DISABLED)) == 0; }

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

MenuBarItem DescribeMenuItem(HMENU menu, int index) {
  MenuBarItem item;
  char buffer[256]{};
  const int length = ::GetMenuStringA(menu, static_cast<UINT>(index), buffer, 255, MF_BYPOSITION);
  if (length > 0) item.Text.assign(buffer, static_cast<std::size_t>(length));
  const UINT state = ::GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION);
  item.State = state == static_cast<UINT>(-1) ? 0 : (state & (MF_GRAYED | MF_DISABLED | MF_HILITE));
  return item;
}

void DrawMenuItemText(GdiCanvas& surface, const std::string& text, const Rect& rect, bool enabled) {
  surface.FillRect({rect.Left - 2, rect.Top, rect.Right - 2, rect.Bottom - 1});
  // The box is filled; the text goes on it without a background of its
  // own, so the two passes of the embossed look do not cover each other.
  surface.SetBrushClear(true);
  if (enabled) {
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    surface.DrawText(text, r, 0);
    return;
  }
  FontDescription font = ThemeGlobals().MenuFont;
  font.TextColor = SystemColor(COLOR_BTNHIGHLIGHT);
  surface.SetFont(font);
  RECT raised{rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1};
  surface.DrawText(text, raised, 0);
  font.TextColor = SystemColor(COLOR_BTNSHADOW);
  surface.SetFont(font);
  RECT sunken{rect.Left, rect.Top, rect.Right, rect.Bottom};
  surface.DrawText(text, sunken, 0);
}

int DrawMenuItem(GdiCanvas& surface, const Rect& rect, const MenuBarItem& item, bool draw, bool horizontal) {
  surface.SetBrushClear(true);
  FontDescription font = ThemeGlobals().MenuFont;
  surface.SetFont(font);
  const int width = TextWidth(surface, item.Text);
  Rect itemRect = rect;
  itemRect.Right = rect.Left + width + 2;
  const bool enabled = Enabled(item.State);
  if (enabled && horizontal && (item.State & MF_HILITE)) {
    font.TextColor = SystemColor(COLOR_HIGHLIGHTTEXT);
    surface.SetFont(font);
  }
  if (item.State & MF_HILITE) surface.SetBrushColor(SystemColor(COLOR_HIGHLIGHT));
  if (draw) DrawMenuItemText(surface, item.Text, itemRect, enabled);
  if (horizontal) return width + 2;
  return std::abs(ThemeGlobals().MenuFont.Height(ScreenPixelsPerInch())) + 2;
}

void PaintMenuBar(GdiCanvas& surface, HMENU menu, const Rect& bar) {
  TTheme* images = ThemeImages();
  const Bitmap* picture = images ? images->FindBitmap("MenuBar") : nullptr;
  if (!picture || picture->Empty()) {
    RECT r{bar.Left, bar.Top, bar.Right, bar.Bottom};
    ::FillRect(surface.Handle(), &r, ::GetSysColorBrush(COLOR_MENU));
  } else if (ThemeGlobals().TileMenu != 0) {
    TileImage(surface, bar, *picture);
  } else {
    surface.StretchDraw(bar, *picture);
  }
  int x = bar.Left + 2;
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const MenuBarItem item = DescribeMenuItem(menu, i);
    x += DrawMenuItem(surface, {x, bar.Top, bar.Right, bar.Bottom}, item, true, true);
  }
}

char MenuAccelerator(const std::string& text) {
  char found = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;  // a literal ampersand
      continue;
    }
    found = text[i + 1];
  }
  return found;
}

namespace {

// The process's menu tracking: the bar item opened last and the menu loop
// that runs while its popup is open. It serves one menu loop at a time.
struct MenuTrackState {
  HHOOK MenuHook = nullptr;
  HMENU TrackedMenu = nullptr;
  int TrackedItem = 0;
  POINT LastPoint{};
  bool FirstMessageSeen = false;
  HMENU PopupMenu = nullptr;
  int PopupItem = 0;
  UINT PopupItemFlags = 0;     // MF_ flags of the selected entry, when known
  HWND TrackedWindow = nullptr;  // the window whose bar item is open
};

MenuTrackState& TrackState() {
  static MenuTrackState state;
  return state;
}

POINT UnpackPoint(LPARAM position) {
  return {static_cast<std::int16_t>(LOWORD(position)), static_cast<std::int16_t>(HIWORD(position))};
}

LPARAM Pack(int x, int y) {
  return static_cast<LPARAM>(static_cast<std::uint16_t>(x) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}

// Whether the popup of the bar item should open now. During a running menu
// loop the switch is posted instead (as a press on the item), and the
// caller ends the running loop; switched is then set.
bool OpenMenuBarItem(HWND window, HMENU menu, int index, const RECT& bounds, int itemLeft, int barTop,
                     bool& switched) {
  MenuTrackState& state = TrackState();
  if (menu == state.TrackedMenu && index == state.TrackedItem) return false;  // already open
  state.TrackedMenu = menu;
  state.TrackedItem = index;
  state.TrackedWindow = window;
  if (!state.MenuHook) return true;
  ::PostMessageA(window, WM_SYSCOMMAND, SC_MOUSEMENU, Pack(bounds.left + itemLeft + 4, bounds.top + barTop + 2));
  switched = true;
  return false;
}

// Runs the popup's modal loop without the theme lock; the command chosen
// is posted to the owner by the system.
void RunPopup(HMENU popup, int x, int y, HWND owner) {
  ThemeLockReleased released;
  ::TrackPopupMenuEx(popup, TPM_LEFTBUTTON, x, y, owner, nullptr);
}

bool TrackSystemMenu(HWND window, LPARAM position) {
  HWND menuWindow = TMenuWindow::Create(window);
  // The menu window goes once the popup's command has been handed on, on
  // every path out of here.
  struct ReleaseAtEnd {
    HWND menuWindow;
    ~ReleaseAtEnd() { TMenuWindow::Release(menuWindow); }
  } release{menuWindow};
  {
    // The system prepares the window's menus as for a menu loop of its
    // own, which ends at once at a point that is on no menu; the window is
    // not redrawn meanwhile.
    ThemeLockReleased unlocked;
    ::LockWindowUpdate(window);
    ::DefWindowProcA(window, WM_SYSCOMMAND, SC_MOUSEMENU, -1);
    ::LockWindowUpdate(nullptr);
  }
  HMENU sys = ::GetSystemMenu(window, FALSE);
  if (!sys || !menuWindow) return true;
  const POINT at = UnpackPoint(position);
  RunPopup(sys, at.x + 1, at.y + 1, menuWindow);
  return true;
}

}  // namespace

bool TrackMenuBar(HWND window, LPARAM position, MenuTrackMode mode) {
  if (mode == MenuTrackMode::SystemMenu) return TrackSystemMenu(window, position);
  HMENU menu = ::GetMenu(window);
  if (!menu || ::GetMenuItemCount(menu) <= 0) return false;
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  const int relX = UnpackPoint(position).x - bounds.left;
  const auto style = static_cast<std::uint32_t>(::GetWindowLongA(window, GWL_STYLE));
  Rect bar = CalcClientRect(window, nullptr, style, bounds.bottom - bounds.top, bounds.right - bounds.left, 0, 0);
  bar.Bottom = bar.Top + ScreenMenuBarHeight();
  const int popupY = bounds.top + bar.Bottom + 1;

  bool switched = false;
  int target = -1;
  int targetLeft = 0;
  {
    // Measuring and highlighting only; the device context goes back before
    // any popup opens.
    WindowDC dc = WindowDC::Whole(window);
    if (!dc) return false;
    GdiCanvas surface(dc.get());
    int x = bar.Left + 2;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      MenuBarItem item = DescribeMenuItem(menu, i);
      const int itemLeft = x;
      x += DrawMenuItem(surface, {x, bar.Top, bar.Right, bar.Bottom}, item, false, true);
      if (item.State & MF_DISABLED) continue;
      bool hit = false;
      switch (mode) {
        case MenuTrackMode::ByAccelerator: {
          const char wanted = static_cast<char>(position);
          hit = wanted == 0 || FoldCase(MenuAccelerator(item.Text)) == FoldCase(wanted);
          break;
        }
        case MenuTrackMode::ByIndex: hit = i == static_cast<int>(position); break;
        case MenuTrackMode::ByPosition: hit = relX <= x; break;
        default: break;
      }
      if (!hit) continue;
      if (OpenMenuBarItem(window, menu, i, bounds, itemLeft, bar.Top, switched)) {
        item.State |= MF_HILITE;
        DrawMenuItem(surface, {itemLeft, bar.Top, bar.Right, bar.Bottom}, item, true, true);
        target = i;
        targetLeft = itemLeft;
      }
      break;
    }
  }
  if (target >= 0) {
    HMENU popup = ::GetSubMenu(menu, target);
    if (popup) {
      RunPopup(popup, bounds.left + targetLeft, popupY, window);
    } else {
      // A bar item without a popup is a command of its own.
      const UINT id = ::GetMenuItemID(menu, target);
      if (id != static_cast<UINT>(-1)) ::PostMessageA(window, WM_COMMAND, id, 0);
    }
    // The loop has ended: no item is open any more (a switch posted during
    // it opens its item afresh), and the frame is repainted without the
    // highlight.
    MenuTrackState& state = TrackState();
    state.TrackedMenu = nullptr;
    state.TrackedItem = 0;
    state.TrackedWindow = nullptr;
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return switched;
}

namespace {

// The message of the menu loop becomes an Escape, which closes the open
// popup; the posted switch then opens the next one.
void EndRunningPopup(MSG& message) {
  message.message = WM_KEYDOWN;
  message.wParam = VK_ESCAPE;
  message.lParam = 0;
}

// The window whose bar is being worked: the one whose item is open, else
// the window of the message.
HWND BarWindow(HWND messageWindow) {
  if (HWND tracked = TrackState().TrackedWindow; tracked && ::IsWindow(tracked)) return tracked;
  HWND parent = ::GetParent(messageWindow);
  return parent ? parent : messageWindow;
}

void FilterMenuMessage(MSG& message) {
  MenuTrackState& state = TrackState();
  if (!state.FirstMessageSeen) {
    state.FirstMessageSeen = true;
    // Selects the first entry of the popup.
    ::PostMessageA(message.hwnd, WM_KEYDOWN, VK_DOWN, 0);
  }
  switch (message.message) {
    case WM_KEYDOWN: {
      int target = -1;
      HMENU barPopup = state.TrackedMenu ? ::GetSubMenu(state.TrackedMenu, state.TrackedItem) : nullptr;
      // In a submenu of the bar item's popup, Left closes the submenu.
      const bool inBarPopup = !state.PopupMenu || state.PopupMenu == barPopup;
      if (message.wParam == VK_RIGHT && !(state.PopupItemFlags & MF_POPUP))
        target = NextMenuBarItem(true);
      else if (message.wParam == VK_LEFT && inBarPopup)
        target = NextMenuBarItem(false);
      if (target < 0) break;
      ThemeAccess access;
      if (TrackMenuBar(BarWindow(message.hwnd), target, MenuTrackMode::ByIndex)) EndRunningPopup(message);
      break;
    }
    case WM_MENUSELECT:
      RecordMenuSelect(reinterpret_cast<HMENU>(message.lParam), LOWORD(message.wParam), HIWORD(message.wParam));
      break;
    case WM_MOUSEMOVE: {
      if (message.pt.x == state.LastPoint.x && message.pt.y == state.LastPoint.y) break;
      // The point of the message's lParam is in client coordinates; the hit
      // test takes a screen point.
      const LPARAM screen = Pack(message.pt.x, message.pt.y);
      HWND window = BarWindow(message.hwnd);
      {
        ThemeAccess access;
        if (HandleNCHitTest(window, screen) == kMenuBarHitCode &&
            TrackMenuBar(window, screen, MenuTrackMode::ByPosition))
          EndRunningPopup(message);
      }
      state.LastPoint = message.pt;
      break;
    }
    default: break;
  }
}

LRESULT CALLBACK MenuFilterProc(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ::CallNextHookEx(TrackState().MenuHook, code, wParam, lParam);
  if (result != 0 || code != MSGF_MENU || lParam == 0) return result;
  try {
    FilterMenuMessage(*reinterpret_cast<MSG*>(lParam));
  } catch (...) {
    // The menu loop goes on unswitched.
  }
  return result;
}

}  // namespace

void InstallMenuHook() {
  MenuTrackState& state = TrackState();
  ::GetCursorPos(&state.LastPoint);
  if (!state.MenuHook)
    state.MenuHook = ::SetWindowsHookExA(WH_MSGFILTER, MenuFilterProc, nullptr, ::GetCurrentThreadId());
}

void RemoveMenuHook() {
  MenuTrackState& state = TrackState();
  if (state.MenuHook) ::UnhookWindowsHookEx(state.MenuHook);
  state.MenuHook = nullptr;
  state.TrackedItem = 0;
  state.FirstMessageSeen = false;
  state.TrackedMenu = nullptr;
  state.TrackedWindow = nullptr;
  state.PopupMenu = nullptr;
  state.PopupItemFlags = 0;
}

void StopMenuTracking() {
  RemoveMenuHook();
  TMenuWindow::UnregisterClass();
}

void RecordMenuPopup(HMENU popup, int item) {
  MenuTrackState& state = TrackState();
  state.PopupMenu = popup;
  state.PopupItem = item;
  state.PopupItemFlags = 0;  // nothing of the new popup is selected yet
}

void RecordMenuSelect(HMENU menu, int item, UINT flags) {
  MenuTrackState& state = TrackState();
  if (flags == 0xFFFF && !menu) return;  // the menu closed
  state.PopupMenu = menu;
  state.PopupItem = item;
  state.PopupItemFlags = flags;
}

int NextMenuBarItem(bool forward) {
  const MenuTrackState& state = TrackState();
  const int start = state.TrackedItem < 0 ? 0 : state.TrackedItem;
  const int count = ::GetMenuItemCount(state.TrackedMenu);
  if (count <= 0) return -1;
  int i = start;
  for (;;) {
    i = forward ? (i + 1) % count : (i - 1 + count) % count;
    if (i == start) return -1;
    if (!(::GetMenuState(state.TrackedMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_DISABLED)) return i;
  }
}

LRESULT HandleMenuBarMouseMove(HWND window, LPARAM lParam) {
  TrackMenuBar(window, lParam, MenuTrackMode::MouseMove);
  return 0;
}

}  // namespace aurivo
