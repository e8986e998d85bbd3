#include "library/frame/menu_bar.h"

#include <cstdlib>

#include "library/frame/geometry_win32.h"
#include "library/frame/shape.h"
#include "library/gfx/font.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_lock.h"
#include "shared/handles.h"

namespace aurivo {
namespace {

int TextWidth(GdiCanvas& surface, const std::string& text) {
  // Measured as drawn: the "&" marks are not part of the width.
  RECT r{0, 0, 0, 0};
  surface.DrawText(text, r, DT_CALCRECT);
  return r.right - r.left;
}

bool Enabled(UINT state) { return (state & (MF_GRAYED | MF_DISABLED)) == 0; }

[[maybe_unused]] char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

MenuBarItem DescribeMenuItem(HMENU menu, int index) {
  MenuBarItem item;
  char buffer[256]{};
  const int length = ::GetMenuStringA(menu, static_cast<UINT>(index), buffer, 255, MF_BYPOSITION);
  if (length > 0) item.Text.assign(buffer, static_cast<std::size_t>(length));
  const UINT state = ::GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION);
  item.State = state == static_cast<UINT>(-1) ? 0 : (state & (MF_GRAYED | MF_DISABLED | MF_HILITE));
  return item;
}

void DrawMenuItemText(GdiCanvas& surface, const std::string& text, const Rect& rect, bool enabled) {
  surface.FillRect({rect.Left - 2, rect.Top, rect.Right - 2, rect.Bottom - 1});
  // The box is filled; the text goes on it without a background of its
  // own, so the two passes of the embossed look do not cover each other.
  surface.SetBrushClear(true);
  if (enabled) {
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    surface.DrawText(text, r, 0);
    return;
  }
  FontDescription font = ThemeGlobals().MenuFont;
  font.TextColor = SystemColor(COLOR_BTNHIGHLIGHT);
  surface.SetFont(font);
  RECT raised{rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1};
  surface.DrawText(text, raised, 0);
  font.TextColor = SystemColor(COLOR_BTNSHADOW);
  surface.SetFont(font);
  RECT sunken{rect.Left, rect.Top, rect.Right, rect.Bottom};
  surface.DrawText(text, sunken, 0);
}

int DrawMenuItem(GdiCanvas& surface, const Rect& rect, const MenuBarItem& item, bool draw, bool horizontal) {
  surface.SetBrushClear(true);
  FontDescription font = ThemeGlobals().MenuFont;
  surface.SetFont(font);
  const int width = TextWidth(surface, item.Text);
  Rect itemRect = rect;
  itemRect.Right = rect.Left + width + 2;
  const bool enabled = Enabled(item.State);
  if (enabled && horizontal && (item.State & MF_HILITE)) {
    font.TextColor = SystemColor(COLOR_HIGHLIGHTTEXT);
    surface.SetFont(font);
  }
  if (item.State & MF_HILITE) surface.SetBrushColor(SystemColor(COLOR_HIGHLIGHT));
  if (draw) DrawMenuItemText(surface, item.Text, itemRect, enabled);
  if (horizontal) return width + 2;
  return std::abs(ThemeGlobals().MenuFont.Height(ScreenPixelsPerInch())) + 2;
}

void PaintMenuBar(GdiCanvas& surface, HMENU menu, const Rect& bar) {
  TTheme* images = ThemeImages();
  const Bitmap* picture = images ? images->FindBitmap("MenuBar") : nullptr;
  if (!picture || picture->Empty()) {
    RECT r{bar.Left, bar.Top, bar.Right, bar.Bottom};
    ::FillRect(surface.Handle(), &r, ::GetSysColorBrush(COLOR_MENU));
  } else if (ThemeGlobals().TileMenu != 0) {
    TileImage(surface, bar, *picture);
  } else {
    surface.StretchDraw(bar, *picture);
  }
  int x = bar.Left + 2;
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const MenuBarItem item = DescribeMenuItem(menu, i);
    x += DrawMenuItem(surface, {x, bar.Top, bar.Right, bar.Bottom}, item, true, true);
  }
}

char MenuAccelerator(const std::string& text) {
  char found = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;  // a literal ampersand
      continue;
    }
    found = text[i + 1];
  }
  return found;
}

bool TrackMenuBar(HWND /*window*/, LPARAM /*position*/, MenuTrackMode /*mode*/) { return false; }

}  // namespace aurivo
