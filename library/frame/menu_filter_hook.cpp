#include "library/frame/menu_filter_hook.h"

#include "library/frame/input.h"
#include "library/frame/menu_tracking.h"
#include "library/theme/theme_lock.h"

namespace aurivo {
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
    // Selects the first entry of a popup opened from the keyboard; one
    // opened with the mouse starts with nothing selected.
    if (state.SelectFirstEntry) ::PostMessageA(message.hwnd, WM_KEYDOWN, VK_DOWN, 0);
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
      if (TrackMenuBar(BarWindow(message.hwnd), target, MenuTrackMode::ByIndex)) {
        state.KeySwitchPending = true;
        EndRunningPopup(message);
      }
      break;
    }
    case WM_MENUSELECT:
      RecordMenuSelect(reinterpret_cast<HMENU>(message.lParam), LOWORD(message.wParam), HIWORD(message.wParam));
      break;
    case WM_MOUSEMOVE: {
      if (message.pt.x == state.LastPoint.x && message.pt.y == state.LastPoint.y) break;
      // The point of the message's lParam is in client coordinates; the hit
      // test takes a screen point.
      const LPARAM screen = PackPoint(message.pt.x, message.pt.y);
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

}  // namespace aurivo
