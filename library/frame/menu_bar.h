#pragma once
// The menu bar a themed window gets in the top strip of its CLIENT
// element, and the menus opened from it and from the system-menu button.

#include <windows.h>

#include <string>
#include <vector>

#include "library/gfx/gdi_canvas.h"
#include "library/gfx/types.h"

namespace aurivo {

// One top-level item of a menu as the bar measures and draws it.
struct MenuBarItem {
  std::string Text;          // with "&" before the accelerator letter
  UINT State = 0;            // MF_GRAYED, MF_DISABLED, MF_HILITE bits
  UINT Type = 0;             // MFT_ bits: bitmap, right-justified, row breaks
  HBITMAP Bitmap = nullptr;  // a bitmap or one of the HBMMENU_ pictures
  ULONG_PTR Data = 0;        // for HBMMENU_SYSTEM, the window whose icon it shows
  UINT Id = 0;
  HMENU Popup = nullptr;
};

// The item at index of the menu.
MenuBarItem DescribeMenuItem(HMENU menu, int index);

// An item shown as a picture rather than as text: the icon and the
// buttons of a maximized MDI child, for one.
bool IsPictureItem(const MenuBarItem& item);

// The bar of a menu laid out for a strip of the window: the items, where
// each goes, and the bar as many rows high as they need (window
// coordinates).
struct MenuBarPlan {
  Rect Bar;
  std::vector<MenuBarItem> Items;
  std::vector<Rect> Places;
};

// Measures the items on the device context in the theme's menu font and
// lays them out from the origin, wrapping before right.
MenuBarPlan PlanMenuBar(HDC dc, HMENU menu, Point origin, int right);

// The bar of the window's menu at the window's size: its top strip of the
// CLIENT element.
MenuBarPlan WindowMenuBar(HWND window, HMENU menu);

// The height the bar of the menu takes in a strip from left to right of
// the window: as many menu rows as its items need, none without items.
int MenuBarRowsHeight(HWND window, HMENU menu, int left, int right);

// Whether the window point is on the bar strip at the top of the client
// element's rectangle: at least one row high, even for a menu without
// items, its last row included down to its bottom edge.
bool InMenuBarStrip(HWND window, HMENU menu, const Rect& client, Point point);

// Paints the planned bar: its background, then every item.
void PaintMenuBar(GdiCanvas& surface, const MenuBarPlan& plan);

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
// backward around the bar: one with a popup that is not disabled (an item
// without a popup is a command, carried out only when chosen); -1 when
// there is none.
int NextMenuBarItem(bool forward);

// WM_NCMOUSEMOVE over the menu bar; the message goes no further.
LRESULT HandleMenuBarMouseMove(HWND window, LPARAM lParam);

}  // namespace aurivo
