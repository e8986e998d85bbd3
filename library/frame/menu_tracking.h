#pragma once
// The menu bar's tracking: opening the popup of a bar item (or the system
// menu) in the system's modal menu loop, and switching to another bar item
// while a loop runs, asked for by the menu filter hook
// (menu_filter_hook.h) or by a press on the bar.

#include <windows.h>

namespace aurivo {

enum class MenuTrackMode {
  ByPosition,     // position: a screen point packed as in lParam; its x picks the item
  ByAccelerator,  // position: a character code, 0 for the first enabled item
  ByIndex,        // position: an item index
  SystemMenu,     // position: the screen point of the system menu, packed as in lParam
  MouseMove,      // the mouse moved over the bar; opens nothing
};

// Opens a menu of the window. True only when a switch to another bar item
// was posted during a running menu loop, or for the system menu. The
// popups run modal loops and let the theme lock go while they are open.
bool TrackMenuBar(HWND window, LPARAM position, MenuTrackMode mode);

// The library stops: nothing of the menus stays behind in the program (the
// menu hook, the menu window's class).
void StopMenuTracking();

// The popup being opened (WM_INITMENUPOPUP) and the item of the popup
// being selected (WM_MENUSELECT, with its MF_ flags).
void RecordMenuPopup(HMENU popup, int item);
void RecordMenuSelect(HMENU menu, int item, UINT flags);

// The next bar item that may open after the open one, going forward or
// backward around the bar: one with a popup that is not disabled (an item
// without a popup is a command, carried out only when chosen); -1 when
// there is none.
int NextMenuBarItem(bool forward);

// WM_NCMOUSEMOVE over the menu bar; the message goes no further.
LRESULT HandleMenuBarMouseMove(HWND window, LPARAM lParam);

// The process's menu tracking: the bar item opened last and the menu loop
// that runs while its popup is open. It serves one menu loop at a time; the
// tracking and the menu filter hook share it, nothing else uses it.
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
  // The popup now opening was asked for from the keyboard: its loop starts
  // with the first entry selected, as the system's does.
  bool SelectFirstEntry = false;
  // The press last posted to switch items, and whether a key asked for it.
  LPARAM PostedSwitch = 0;
  bool KeySwitchPending = false;
};

MenuTrackState& TrackState();

}  // namespace aurivo
