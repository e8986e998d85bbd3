#pragma once
// The menu bar a themed window gets in the top strip of its CLIENT
// element, and the menus opened from it and from the system-menu button.

#include <windows.h>

#include <string>

#include "library/gfx/gdi_canvas.h"
#include "library/gfx/types.h"

namespace aurivo {

// One top-level item of a menu as the bar measures and draws it.
struct MenuBarItem {
  std::string Text;  // with "&" before the accelerator letter
  UINT State = 0;    // MF_GRAYED, MF_DISABLED, MF_HILITE bits
};

// The item at index of the menu.
MenuBarItem DescribeMenuItem(HMENU menu, int index);

// Paints the bar of the menu into bar (window coordinates).
void PaintMenuBar(GdiCanvas& surface, HMENU menu, const Rect& bar);

// Measures one item in the theme's menu font and draws it at rect's
// top-left when draw is set. Returns its width plus 2 when horizontal, else
// the font's height plus 2.
int DrawMenuItem(GdiCanvas& surface, const Rect& rect, const MenuBarItem& item, bool draw, bool horizontal);

// The text in the current font, the current brush filled behind it; a
// disabled text is drawn embossed.
void DrawMenuItemText(GdiCanvas& surface, const std::string& text, const Rect& rect, bool enabled);

// The accelerator letter of a menu text: the character after the last
// single "&" ("&&" is a literal ampersand); 0 when there is none.
char MenuAccelerator(const std::string& text);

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

// A menu loop of the thread starts (WM_ENTERMENULOOP): watches its
// messages so that Left, Right and mouse moves over the bar switch items.
void InstallMenuHook();
// The menu loop has ended (WM_EXITMENULOOP): no bar item is open any more.
void RemoveMenuHook();

// The library stops: nothing of the menus stays behind in the program (the
// menu hook, the menu window's class).
void StopMenuTracking();

// The popup being opened (WM_INITMENUPOPUP) and the item of the popup
// being selected (WM_MENUSELECT, with its MF_ flags).
void RecordMenuPopup(HMENU popup, int item);
void RecordMenuSelect(HMENU menu, int item, UINT flags);

// The next bar item that may open after the open one, going forward or
// backward around the bar; -1 when there is none.
int NextMenuBarItem(bool forward);

// WM_NCMOUSEMOVE over the menu bar; the message goes no further.
LRESULT HandleMenuBarMouseMove(HWND window, LPARAM lParam);

}  // namespace aurivo
