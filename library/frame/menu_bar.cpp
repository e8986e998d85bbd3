#include "library/frame/menu_bar.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "library/frame/geometry_win32.h"
#include "library/frame/menu_layout.h"
#include "library/frame/shape.h"
#include "library/frame/window_icon.h"
#include "library/gfx/font.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "shared/handles.h"
#include "shared/screen.h"

namespace aurivo {
namespace {

// The width of the text as it stands, "&" marks included: their room is
// the gap between the bar's items.
int TextWidth(GdiCanvas& surface, const std::string& text) { return surface.TextExtent(text).X; }

bool Enabled(UINT state) { return (state & (MF_GRAYED | MF_DISABLED)) == 0; }

}  // namespace

MenuBarItem DescribeMenuItem(HMENU menu, int index) {
  MenuBarItem item;
  char buffer[256]{};
  const int length = ::GetMenuStringA(menu, static_cast<UINT>(index), buffer, 255, MF_BYPOSITION);
  if (length > 0) item.Text.assign(buffer, static_cast<std::size_t>(length));
  const UINT state = ::GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION);
  item.State = state == static_cast<UINT>(-1) ? 0 : (state & (MF_GRAYED | MF_DISABLED | MF_HILITE));
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_DATA | MIIM_ID | MIIM_SUBMENU;
  if (::GetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &info)) {
    item.Type = info.fType;
    item.Bitmap = info.hbmpItem;
    item.Data = info.dwItemData;
    item.Id = info.wID;
    item.Popup = info.hSubMenu;
  }
  return item;
}

bool IsPictureItem(const MenuBarItem& item) {
  return !IsOwnerDrawnItem(item) &&
         ((item.Type & MFT_BITMAP) != 0 || (item.Text.empty() && item.Bitmap != nullptr));
}

bool IsOwnerDrawnItem(const MenuBarItem& item) { return (item.Type & MFT_OWNERDRAW) != 0; }

namespace {

// The width the owner window gives an owner-drawn item, as the system asks
// for it: none when nobody answers.
int OwnerDrawnWidth(HWND owner, const MenuBarItem& item) {
  if (!owner) return 0;
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_MENU;
  measure.itemID = item.Id;
  measure.itemData = item.Data;
  ::SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
  return static_cast<int>(std::min<UINT>(measure.itemWidth, 0x7FFF));
}

}  // namespace

void DrawOwnerDrawnItem(HDC dc, HWND owner, HMENU menu, const MenuBarItem& item, const Rect& place) {
  if (!owner) return;
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_MENU;
  draw.itemID = item.Id;
  draw.itemAction = ODA_DRAWENTIRE;
  if (item.State & MF_HILITE) draw.itemState |= ODS_SELECTED;
  if (item.State & MF_GRAYED) draw.itemState |= ODS_GRAYED;
  if (item.State & MF_DISABLED) draw.itemState |= ODS_DISABLED;
  draw.hwndItem = reinterpret_cast<HWND>(menu);
  draw.hDC = dc;
  draw.rcItem = RECT{place.Left, place.Top, place.Right, place.Bottom};
  draw.itemData = item.Data;
  // The program may leave its own objects and colours selected.
  const int saved = ::SaveDC(dc);
  ::SendMessageA(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
  if (saved) ::RestoreDC(dc, saved);
}

namespace {

enum class PictureKind { None, Button, Icon, Bitmap };

enum class ButtonGlyph { None, Minimize, Restore, Close };

// The caption button an HBMMENU_MBAR_ picture stands for; the _D ones are
// drawn disabled.
ButtonGlyph GlyphOf(HBITMAP picture, bool& disabled) {
  disabled = picture == HBMMENU_MBAR_MINIMIZE_D || picture == HBMMENU_MBAR_CLOSE_D;
  if (picture == HBMMENU_MBAR_MINIMIZE || picture == HBMMENU_MBAR_MINIMIZE_D) return ButtonGlyph::Minimize;
  if (picture == HBMMENU_MBAR_RESTORE) return ButtonGlyph::Restore;
  if (picture == HBMMENU_MBAR_CLOSE || picture == HBMMENU_MBAR_CLOSE_D) return ButtonGlyph::Close;
  return ButtonGlyph::None;
}

// A caption button of the bar: the system's push-button face with its
// sign drawn in lines, which needs no symbol font.
void DrawBarButton(HDC dc, RECT r, ButtonGlyph glyph, bool disabled, bool pushed) {
  ::DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  const int side = std::min(r.right - r.left, r.bottom - r.top);
  const int inset = std::max(2, side / 4);
  const int offset = pushed ? 1 : 0;
  const int left = r.left + inset + offset;
  const int top = r.top + inset + offset;
  const int right = r.right - inset + offset;  // exclusive
  const int bottom = r.bottom - inset + offset;
  UniquePen pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT)));
  if (!pen || right - left < 3 || bottom - top < 3) return;
  SelectedObject selected(dc, pen.get());
  auto line = [dc](int x1, int y1, int x2, int y2) {
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
  };
  switch (glyph) {
    case ButtonGlyph::Minimize:
      line(left, bottom - 2, right - 1, bottom - 2);
      line(left, bottom - 1, right - 1, bottom - 1);
      break;
    case ButtonGlyph::Restore: {
      // Two windows, the front one lower left.
      const int step = std::max(2, (right - left) / 3);
      const RECT back{left + step, top, right, bottom - step};
      const RECT front{left, top + step, right - step, bottom};
      auto outline = [&line](const RECT& w) {
        line(w.left, w.top, w.right - 1, w.top);
        line(w.left, w.top + 1, w.right - 1, w.top + 1);
        line(w.right - 1, w.top, w.right - 1, w.bottom - 1);
        line(w.right - 1, w.bottom - 1, w.left, w.bottom - 1);
        line(w.left, w.bottom - 1, w.left, w.top);
      };
      outline(back);
      ::FillRect(dc, &front, ::GetSysColorBrush(COLOR_BTNFACE));
      outline(front);
      break;
    }
    case ButtonGlyph::Close:
      line(left, top, right, bottom);
      line(left + 1, top, right, bottom - 1);
      line(right - 1, top, left - 1, bottom);
      line(right - 1, top + 1, left, bottom);
      break;
    default: break;
  }
}

// A handle of a real bitmap, not one of the HBMMENU_ values.
bool IsBitmapObject(HBITMAP picture) {
  const auto value = reinterpret_cast<std::uintptr_t>(picture);
  return value > reinterpret_cast<std::uintptr_t>(HBMMENU_POPUP_MINIMIZE) &&
         picture != HBMMENU_CALLBACK && ::GetObjectType(picture) == OBJ_BITMAP;
}

PictureKind KindOf(const MenuBarItem& item) {
  bool disabled = false;
  if (GlyphOf(item.Bitmap, disabled) != ButtonGlyph::None) return PictureKind::Button;
  if (item.Bitmap == HBMMENU_SYSTEM) {
    // The system's menu bar shows the icon of the window in the item's
    // data; a bitmap there is shown as it is.
    if (IsBitmapObject(reinterpret_cast<HBITMAP>(item.Data))) return PictureKind::Bitmap;
    return PictureKind::Icon;
  }
  if (IsBitmapObject(item.Bitmap)) return PictureKind::Bitmap;
  return PictureKind::None;
}

HBITMAP BitmapOf(const MenuBarItem& item) {
  return item.Bitmap == HBMMENU_SYSTEM ? reinterpret_cast<HBITMAP>(item.Data) : item.Bitmap;
}

// The size a picture item's picture is drawn at in a row of rowHeight.
SIZE PictureSize(const MenuBarItem& item, int rowHeight) {
  const int room = std::max(1, rowHeight - 2);
  switch (KindOf(item)) {
    case PictureKind::Button: return {room, room};
    case PictureKind::Icon: {
      const int side = std::min(room, ::GetSystemMetrics(SM_CXSMICON));
      return {side, side};
    }
    case PictureKind::Bitmap: {
      BITMAP bm{};
      if (!::GetObjectA(BitmapOf(item), sizeof bm, &bm) || bm.bmHeight <= 0) return {0, 0};
      const int height = std::min<int>(room, bm.bmHeight);
      return {static_cast<int>(static_cast<long long>(bm.bmWidth) * height / bm.bmHeight), height};
    }
    default: return {0, 0};
  }
}

int PictureItemWidth(const MenuBarItem& item, int rowHeight) { return PictureSize(item, rowHeight).cx + 2; }

}  // namespace

// The picture centred in the item's place, a button pushed while it is
// highlighted.
void DrawMenuBarPicture(HDC dc, const MenuBarItem& item, const Rect& place) {
  const SIZE size = PictureSize(item, place.Height());
  if (size.cx <= 0 || size.cy <= 0) return;
  const int x = place.Left + 1;
  const int y = place.Top + (place.Height() - size.cy) / 2;
  switch (KindOf(item)) {
    case PictureKind::Button: {
      bool disabled = false;
      const ButtonGlyph glyph = GlyphOf(item.Bitmap, disabled);
      disabled = disabled || (item.State & (MF_GRAYED | MF_DISABLED)) != 0;
      DrawBarButton(dc, RECT{x, y, x + size.cx, y + size.cy}, glyph, disabled, (item.State & MF_HILITE) != 0);
      break;
    }
    case PictureKind::Icon:
      ::DrawIconEx(dc, x, y, SmallWindowIconOrDefault(reinterpret_cast<HWND>(item.Data)), size.cx, size.cy, 0, nullptr,
                   DI_NORMAL);
      break;
    case PictureKind::Bitmap: {
      BITMAP bm{};
      HBITMAP bitmap = BitmapOf(item);
      if (!::GetObjectA(bitmap, sizeof bm, &bm)) return;
      UniqueMemoryDC source(::CreateCompatibleDC(dc));
      if (!source) return;
      SelectedObject selected(source.get(), bitmap);
      ::SetStretchBltMode(dc, COLORONCOLOR);
      ::StretchBlt(dc, x, y, size.cx, size.cy, source.get(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
      break;
    }
    default: break;
  }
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

MenuBarPlan PlanMenuBar(HDC dc, HMENU menu, Point origin, int right, HWND owner) {
  MenuBarPlan plan;
  plan.Menu = menu;
  plan.Owner = owner;
  const int rowHeight = ScreenMenuBarHeight();
  const int count = ::GetMenuItemCount(menu);
  std::vector<MenuBarSlot> slots;
  if (count > 0) {
    GdiCanvas surface(dc);
    surface.SetFont(ThemeGlobals().MenuFont);
    plan.Items.reserve(static_cast<std::size_t>(count));
    slots.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      MenuBarItem item = DescribeMenuItem(menu, i);
      MenuBarSlot slot;
      slot.Width = IsOwnerDrawnItem(item) ? OwnerDrawnWidth(owner, item)
                   : IsPictureItem(item)  ? PictureItemWidth(item, rowHeight)
                                          : TextWidth(surface, item.Text) + 2;
      slot.NewRow = (item.Type & (MFT_MENUBREAK | MFT_MENUBARBREAK)) != 0;
      slot.FlushRight = (item.Type & MFT_RIGHTJUSTIFY) != 0;
      slots.push_back(slot);
      plan.Items.push_back(std::move(item));
    }
  }
  MenuBarLayout layout = LayoutMenuBar(slots, origin, right, rowHeight);
  plan.Places = std::move(layout.Places);
  plan.Bar = Rect{origin.X, origin.Y, right, origin.Y + layout.Rows * rowHeight};
  return plan;
}

MenuBarPlan WindowMenuBar(HWND window, HMENU menu) {
  const std::uint32_t style = FrameStyleOf(window);
  const Rect strip = CalcClientRect(window, OuterSizeOf(window), Point{}, style, nullptr);
  WindowDC dc = WindowDC::Whole(window);
  if (!dc) return MenuBarPlan{Rect{strip.Left, strip.Top, strip.Right, strip.Top}, {}, {}, menu, window};
  return PlanMenuBar(dc.get(), menu, Point{strip.Left, strip.Top}, strip.Right, window);
}

int MenuBarRowsHeight(HWND window, HMENU menu, int left, int right) {
  WindowDC dc = WindowDC::Whole(window);
  // Without a device context to measure on, one row, as an unwrapped bar.
  if (!dc) return HasMenuItems(menu) ? ScreenMenuBarHeight() : 0;
  return PlanMenuBar(dc.get(), menu, Point{left, 0}, right, window).Bar.Bottom;
}

bool InMenuBarStrip(HWND window, HMENU menu, const Rect& client, Point point) {
  if (point.X < client.Left || point.X > client.Right || point.Y < client.Top) return false;
  const int rowHeight = ScreenMenuBarHeight();
  if (point.Y <= client.Top + rowHeight) return true;
  // Further rows are measured only where they could be: no more rows than
  // items.
  const int count = ::GetMenuItemCount(menu);
  if (count <= 1 || point.Y > client.Top + count * rowHeight) return false;
  return point.Y <= client.Top + MenuBarRowsHeight(window, menu, client.Left, client.Right);
}

void PaintMenuBar(GdiCanvas& surface, const MenuBarPlan& plan) {
  const Rect& bar = plan.Bar;
  TImageStore* images = ThemeImages();
  const Bitmap* picture = images ? images->FindBitmap("MenuBar") : nullptr;
  if (!picture || picture->Empty()) {
    RECT r{bar.Left, bar.Top, bar.Right, bar.Bottom};
    ::FillRect(surface.Handle(), &r, ::GetSysColorBrush(COLOR_MENU));
  } else if (ThemeGlobals().TileMenu != 0) {
    TileImage(surface, bar, *picture);
  } else {
    surface.StretchDraw(bar, *picture);
  }
  for (std::size_t i = 0; i < plan.Items.size(); ++i) {
    const MenuBarItem& item = plan.Items[i];
    const Rect& place = plan.Places[i];
    if (IsOwnerDrawnItem(item)) {
      DrawOwnerDrawnItem(surface.Handle(), plan.Owner, plan.Menu, item, place);
    } else if (IsPictureItem(item)) {
      if (item.State & MF_HILITE) {
        surface.SetBrushColor(SystemColor(COLOR_HIGHLIGHT));
        surface.FillRect({place.Left, place.Top, place.Right, place.Bottom - 1});
      }
      DrawMenuBarPicture(surface.Handle(), item, place);
    } else {
      DrawMenuItem(surface, {place.Left, place.Top, bar.Right, place.Bottom}, item, true, true);
    }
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

}  // namespace aurivo
