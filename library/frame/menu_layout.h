#pragma once
// Where the items of a menu bar go: in rows, one after the other from the
// bar's left, a new row where an item would pass the bar's right edge or
// where it asks for one; the items from the first flush-right one on sit at
// the right end of the last row. Window coordinates.

#include <span>
#include <vector>

#include "library/gfx/types.h"

namespace aurivo {

struct MenuBarSlot {
  int Width = 0;           // the item's width, its gap included
  bool NewRow = false;     // the item starts a row (MF_MENUBREAK, MF_MENUBARBREAK)
  bool FlushRight = false; // this and the later items go to the right (MF_RIGHTJUSTIFY)
};

struct MenuBarLayout {
  std::vector<Rect> Places;  // one per slot
  int Rows = 0;              // 0 without items
};

// Rows are rowHeight high from the origin's Y; the first item of a row
// starts 2 pixels right of the origin's X. An item that is alone in its row
// keeps its width even when it passes right.
MenuBarLayout LayoutMenuBar(std::span<const MenuBarSlot> slots, Point origin, int right, int rowHeight);

}  // namespace aurivo
