#pragma once
// The menu bar a themed window gets in the top strip of its CLIENT
// element: its items read from the menu, laid out in rows and painted. The
// menus opened from it are tracked in menu_tracking.h.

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
  HMENU Menu = nullptr;
  HWND Owner = nullptr;  // the window the menu belongs to, which draws its owner-drawn items
};

// Measures the items on the device context in the theme's menu font (an
// owner-drawn item by asking the owner window, WM_MEASUREITEM) and lays
// them out from the origin, wrapping before right.
MenuBarPlan PlanMenuBar(HDC dc, HMENU menu, Point origin, int right, HWND owner);

// An item its program draws itself (MFT_OWNERDRAW).
bool IsOwnerDrawnItem(const MenuBarItem& item);

// Has the owner window draw the item in its place (WM_DRAWITEM), with the
// states the system gives: selected while highlighted, grayed, disabled.
void DrawOwnerDrawnItem(HDC dc, HWND owner, HMENU menu, const MenuBarItem& item, const Rect& place);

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

// The picture of a picture item centred in its place, a caption button
// drawn pushed while the item is highlighted.
void DrawMenuBarPicture(HDC dc, const MenuBarItem& item, const Rect& place);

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

}  // namespace aurivo
