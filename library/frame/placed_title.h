#pragma once
// A title placed in the caption by the theme's placement (not the layout
// file's own CenterTitle and SolidTitle rules), on the GDI surface of the
// library's painting and on the software surface of the compositor alike.

#include <algorithm>
#include <string>
#include <string_view>

#include "library/gfx/types.h"
#include "library/theme/theme_globals.h"

namespace aurivo {

// The text with a space on each side, centred from top to bottom, at the
// left, middle or right of the caption, and at the left when it does not
// fit; with a text block, that part of the caption is filled first.
template <class Surface>
void PaintPlacedTitle(Surface& surface, const Rect& r, bool active, std::string_view text) {
  const ThemeGlobalValues& globals = ThemeGlobals();
  std::string label = " ";
  label.append(text);
  label += ' ';
  const Point need = surface.TextExtent(label);
  const int width = r.Width();
  int x = r.Left;
  if (need.X <= width) {
    if (globals.TitleTextPlacement == TitlePlacement::Middle) x += width / 2 - need.X / 2;
    if (globals.TitleTextPlacement == TitlePlacement::Right) x += width - need.X;
  }
  if (globals.TitleTextBlock) {
    surface.SetBrushColor(active ? globals.TitleBlockColor : globals.InactiveBlockColor);
    surface.FillRect({x, r.Top, std::min(x + need.X, r.Right), r.Bottom});
  }
  surface.SetBrushClear(true);
  surface.TextRect(r, x, r.Top + (r.Height() - need.Y) / 2, label);
}

}  // namespace aurivo
