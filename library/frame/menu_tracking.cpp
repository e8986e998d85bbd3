#include "library/frame/menu_tracking.h"

#include <algorithm>
#include <cstdint>

#include "library/base/text.h"
#include "library/frame/geometry_win32.h"
#include "library/frame/input.h"
#include "library/frame/menu_bar.h"
#include "library/frame/menu_filter_hook.h"
#include "library/frame/menu_window.h"
#include "library/theme/theme_lock.h"
#include "shared/handles.h"

namespace aurivo {

MenuTrackState& TrackState() {
  static MenuTrackState state;
  return state;
}

namespace {

// Whether the popup of the bar item should open now. During a running menu
// loop the switch is posted instead (as a press on the item), and the
// caller ends the running loop; switched is then set.
bool OpenMenuBarItem(HWND window, HMENU menu, int index, const RECT& bounds, const Rect& place, bool& switched) {
  MenuTrackState& state = TrackState();
  if (menu == state.TrackedMenu && index == state.TrackedItem) return false;  // already open
  state.TrackedMenu = menu;
  state.TrackedItem = index;
  state.TrackedWindow = window;
  if (!state.MenuHook) return true;
  state.PostedSwitch = PackPoint(bounds.left + place.Left + 4, bounds.top + place.Top + 2);
  ::PostMessageA(window, WM_SYSCOMMAND, SC_MOUSEMENU, state.PostedSwitch);
  switched = true;
  return false;
}

// Runs the popup's modal loop without the theme lock; the command chosen
// is posted to the owner by the system.
void RunPopup(HMENU popup, POINT at, HWND owner) {
  ThemeLockReleased released;
  ::TrackPopupMenuEx(popup, TPM_LEFTBUTTON, at.x, at.y, owner, nullptr);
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
  RunPopup(sys, POINT{at.x + 1, at.y + 1}, menuWindow);
  return true;
}

// The maximized child of the window's MDI client, if it has one: its icon
// and buttons are in the window's menu bar.
HWND MaximizedMdiChild(HWND frame) {
  HWND client = ::FindWindowExA(frame, nullptr, "MDIClient", nullptr);
  if (!client) return nullptr;
  BOOL maximized = FALSE;
  HWND child = reinterpret_cast<HWND>(::SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
  return child && maximized && ::IsWindow(child) ? child : nullptr;
}

// The window whose system menu the bar item is: the window of an
// HBMMENU_SYSTEM item, or the maximized MDI child whose system menu is the
// item's popup.
HWND SystemMenuWindowOf(HWND frame, const MenuBarItem& item) {
  if (item.Bitmap == HBMMENU_SYSTEM && ::IsWindow(reinterpret_cast<HWND>(item.Data)))
    return reinterpret_cast<HWND>(item.Data);
  if (!item.Popup) return nullptr;
  HWND child = MaximizedMdiChild(frame);
  return child && ::GetSystemMenu(child, FALSE) == item.Popup ? child : nullptr;
}

// A bar item without a popup is a command of its own. The system commands
// of a maximized MDI child's buttons go to the child, as DefFrameProc hands
// them on; others reach the window as WM_COMMAND.
void CarryOutBarCommand(HWND window, const MenuBarItem& item, LPARAM position) {
  if (item.Id == static_cast<UINT>(-1)) return;
  if (item.Id >= 0xF000) {
    if (HWND child = MaximizedMdiChild(window)) {
      // Closing the child may ask the user first.
      ThemeLockReleased unlocked;
      ::SendMessageA(child, WM_SYSCOMMAND, item.Id, position);
      return;
    }
  }
  ::PostMessageA(window, WM_COMMAND, item.Id, 0);
}

}  // namespace

bool TrackMenuBar(HWND window, LPARAM position, MenuTrackMode mode) {
  if (mode == MenuTrackMode::SystemMenu) return TrackSystemMenu(window, position);
  HMENU menu = ::GetMenu(window);
  if (!menu || ::GetMenuItemCount(menu) <= 0) return false;
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  const POINT point = UnpackPoint(position);
  const Point press{point.x - bounds.left, point.y - bounds.top};
  MenuTrackState& state = TrackState();
  // A switch a key asked for reopens by position, but from the keyboard.
  bool fromKeyboard = mode == MenuTrackMode::ByAccelerator || mode == MenuTrackMode::ByIndex;
  if (mode == MenuTrackMode::ByPosition) {
    fromKeyboard = state.KeySwitchPending && position == state.PostedSwitch;
    state.KeySwitchPending = false;
  }

  bool switched = false;
  int target = -1;
  MenuBarItem targetItem;
  Rect targetPlace;
  {
    // Measuring and highlighting only; the device context goes back before
    // any popup opens.
    WindowDC dc = WindowDC::Whole(window);
    if (!dc) return false;
    const std::uint32_t style = FrameStyleOf(window);
    const Rect strip = CalcClientRect(window, Extent{bounds.right - bounds.left, bounds.bottom - bounds.top}, Point{},
                                      style, nullptr);
    MenuBarPlan plan = PlanMenuBar(dc.get(), menu, Point{strip.Left, strip.Top}, strip.Right, window);
    GdiCanvas surface(dc.get());
    // A press picks its row; one below the last row (the strip's bottom
    // edge) counts as the last row.
    const int rowHeight = ScreenMenuBarHeight();
    const int lastRowTop = plan.Places.empty() ? strip.Top : plan.Places.back().Top;
    const int pressRowTop =
        std::min(lastRowTop, strip.Top + std::max(0, press.Y - strip.Top) / std::max(1, rowHeight) * rowHeight);
    int rowRight = strip.Left + 2;  // where the row's next item starts unless it was moved right
    int rowTop = strip.Top;
    for (int i = 0; i < static_cast<int>(plan.Items.size()); ++i) {
      MenuBarItem& item = plan.Items[i];
      const Rect& place = plan.Places[i];
      if (place.Top != rowTop) {
        rowTop = place.Top;
        rowRight = strip.Left + 2;
      }
      const bool movedRight = place.Left > rowRight;
      rowRight = place.Right;
      if (item.State & MF_DISABLED) continue;
      bool hit = false;
      switch (mode) {
        case MenuTrackMode::ByAccelerator: {
          const char wanted = static_cast<char>(position);
          // Alt alone opens the first menu, not the icon or a button.
          hit = wanted == 0 ? !IsPictureItem(item) : ToUpperAscii(MenuAccelerator(item.Text)) == ToUpperAscii(wanted);
          break;
        }
        case MenuTrackMode::ByIndex: hit = i == static_cast<int>(position); break;
        case MenuTrackMode::ByPosition:
          // The first enabled item of the row whose right edge is at or
          // right of the press; items moved to the right end only under it.
          hit = place.Top == pressRowTop && press.X <= place.Right && (!movedRight || press.X >= place.Left);
          break;
        default: break;
      }
      if (!hit) continue;
      // While a menu is open, moving onto a command item carries nothing
      // out.
      if (state.MenuHook && !item.Popup) break;
      if (OpenMenuBarItem(window, menu, i, bounds, place, switched)) {
        item.State |= MF_HILITE;
        if (IsOwnerDrawnItem(item)) {
          DrawOwnerDrawnItem(surface.Handle(), window, menu, item, place);
        } else if (IsPictureItem(item)) {
          // Only the item: its own background, then its picture.
          surface.SetBrushColor(SystemColor(COLOR_HIGHLIGHT));
          if (item.Popup) surface.FillRect({place.Left, place.Top, place.Right, place.Bottom - 1});
          DrawMenuBarPicture(surface.Handle(), item, place);
        } else {
          DrawMenuItem(surface, {place.Left, place.Top, strip.Right, place.Bottom}, item, true, true);
        }
        target = i;
        targetItem = item;
        targetPlace = place;
      }
      break;
    }
  }
  if (target >= 0) {
    const int popupY = bounds.top + targetPlace.Bottom + 1;
    if (HWND owner = SystemMenuWindowOf(window, targetItem)) {
      // The icon of a maximized MDI child: the child's own system menu,
      // below the icon.
      TrackSystemMenu(owner, PackPoint(bounds.left + targetPlace.Left - 1, popupY - 1));
    } else if (targetItem.Popup) {
      state.SelectFirstEntry = fromKeyboard;
      RunPopup(targetItem.Popup, POINT{bounds.left + targetPlace.Left, popupY}, window);
    } else {
      CarryOutBarCommand(window, targetItem, position);
    }
    // The loop has ended: no item is open any more (a switch posted during
    // it opens its item afresh), and the frame is repainted without the
    // highlight.
    state.TrackedMenu = nullptr;
    state.TrackedItem = 0;
    state.TrackedWindow = nullptr;
    state.SelectFirstEntry = false;
    if (::IsWindow(window)) ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return switched;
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
    if (!(::GetMenuState(state.TrackedMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_DISABLED) &&
        ::GetSubMenu(state.TrackedMenu, i))
      return i;
  }
}

LRESULT HandleMenuBarMouseMove(HWND window, LPARAM lParam) {
  TrackMenuBar(window, lParam, MenuTrackMode::MouseMove);
  return 0;
}

}  // namespace aurivo
