#include "library/frame/menu_layout.h"

namespace aurivo {

MenuBarLayout LayoutMenuBar(std::span<const MenuBarSlot> slots, Point origin, int right, int rowHeight) {
  MenuBarLayout layout;
  layout.Places.reserve(slots.size());
  if (slots.empty()) return layout;
  const int start = origin.X + 2;
  int x = start;
  int row = 0;
  bool rowEmpty = true;
  std::size_t firstFlush = slots.size();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const MenuBarSlot& slot = slots[i];
    if (slot.FlushRight && firstFlush == slots.size()) firstFlush = i;
    if (!rowEmpty && (slot.NewRow || x + slot.Width > right)) {
      ++row;
      x = start;
    }
    const int rowTop = origin.Y + row * rowHeight;
    layout.Places.push_back(Rect{x, rowTop, x + slot.Width, rowTop + rowHeight});
    x += slot.Width;
    rowEmpty = false;
  }
  layout.Rows = row + 1;

  // Only the last row's share of the flush-right items moves, and none
  // further left than it already is.
  int edge = right;
  for (std::size_t i = slots.size(); i-- > firstFlush;) {
    Rect& place = layout.Places[i];
    if (place.Top != layout.Places.back().Top || place.Right >= edge) break;
    const int shift = edge - place.Right;
    place.Left += shift;
    place.Right += shift;
    edge = place.Left;
  }
  return layout;
}

}  // namespace aurivo
