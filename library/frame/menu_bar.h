#pragma once
// The menu bar a themed window gets in the top strip of its CLIENT
// element, and the menus opened from it and from the system-menu button.

#include <windows.h>

#include "library/gfx/gdi_canvas.h"
#include "library/gfx/types.h"

namespace aurivo {

// Paints the bar of the menu into bar (window coordinates).
void PaintMenuBar(GdiCanvas& surface, HMENU menu, const Rect& bar);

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

}  // namespace aurivo
