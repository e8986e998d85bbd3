#include "library/frame/menu_bar.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "library/base/text.h"
#include "library/frame/geometry_win32.h"
#include "library/frame/input.h"
#include "library/frame/menu_layout.h"
#include "library/frame/menu_window.h"
#include "library/frame/shape.h"
#include "library/frame/window_icon.h"
#include "library/gfx/font.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_lock.h"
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
  return (item.Type & MFT_BITMAP) != 0 || (item.Text.empty() && item.Bitmap != nullptr);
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

// The picture centred in the item's place, a button pushed while it is
// highlighted.
void DrawPicture(HDC dc, const MenuBarItem& item, const Rect& place) {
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

}  // namespace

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

MenuBarPlan PlanMenuBar(HDC dc, HMENU menu, Point origin, int right) {
  MenuBarPlan plan;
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
      slot.Width = IsPictureItem(item) ? PictureItemWidth(item, rowHeight) : TextWidth(surface, item.Text) + 2;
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
  const auto style = static_cast<std::uint32_t>(::GetWindowLongA(window, GWL_STYLE));
  const Rect strip = CalcClientRect(window, OuterSizeOf(window), Point{}, style, nullptr);
  WindowDC dc = WindowDC::Whole(window);
  if (!dc) return MenuBarPlan{Rect{strip.Left, strip.Top, strip.Right, strip.Top}, {}, {}};
  return PlanMenuBar(dc.get(), menu, Point{strip.Left, strip.Top}, strip.Right);
}

int MenuBarRowsHeight(HWND window, HMENU menu, int left, int right) {
  WindowDC dc = WindowDC::Whole(window);
  // Without a device context to measure on, one row, as an unwrapped bar.
  if (!dc) return HasMenuItems(menu) ? ScreenMenuBarHeight() : 0;
  return PlanMenuBar(dc.get(), menu, Point{left, 0}, right).Bar.Bottom;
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
  for (std::size_t i = 0; i < plan.Items.size(); ++i) {
    const MenuBarItem& item = plan.Items[i];
    const Rect& place = plan.Places[i];
    if (IsPictureItem(item)) {
      if (item.State & MF_HILITE) {
        surface.SetBrushColor(SystemColor(COLOR_HIGHLIGHT));
        surface.FillRect({place.Left, place.Top, place.Right, place.Bottom - 1});
      }
      DrawPicture(surface.Handle(), item, place);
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

namespace {

// The process's menu tracking: the bar item opened last and the menu loop
// that runs while its popup is open. It serves one menu loop at a time.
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

MenuTrackState& TrackState() {
  static MenuTrackState state;
  return state;
}

POINT UnpackPoint(LPARAM position) {
  return {static_cast<std::int16_t>(LOWORD(position)), static_cast<std::int16_t>(HIWORD(position))};
}

LPARAM Pack(int x, int y) {
  return static_cast<LPARAM>(static_cast<std::uint16_t>(x) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}

// Whether the popup of the bar item should open now. During a running menu
// loop the switch is posted instead (as a press on the item), and the
// caller ends the running loop; switched is then set.
bool OpenMenuBarItem(HWND window, HMENU menu, int index, const RECT& bounds, const Rect& place, bool& switched) {
  MenuTrackState& state = TrackState();
  if (menu == state.TrackedMenu && index == state.TrackedItem) return false;  // already open
  state.TrackedMenu = menu;
  state.TrackedItem = index;
  state.TrackedWindow = window;
  if (!state.MenuHook) return true;
  state.PostedSwitch = Pack(bounds.left + place.Left + 4, bounds.top + place.Top + 2);
  ::PostMessageA(window, WM_SYSCOMMAND, SC_MOUSEMENU, state.PostedSwitch);
  switched = true;
  return false;
}

// Runs the popup's modal loop without the theme lock; the command chosen
// is posted to the owner by the system.
void RunPopup(HMENU popup, POINT at, HWND owner) {
  ThemeLockReleased released;
  ::TrackPopupMenuEx(popup, TPM_LEFTBUTTON, at.x, at.y, owner, nullptr);
}

bool TrackSystemMenu(HWND window, LPARAM position) {
  HWND menuWindow = TMenuWindow::Create(window);
  // The menu window goes once the popup's command has been handed on, on
  // every path out of here.
  struct ReleaseAtEnd {
    HWND menuWindow;
    ~ReleaseAtEnd() { TMenuWindow::Release(menuWindow); }
  } release{menuWindow};
  {
    // The system prepares the window's menus as for a menu loop of its
    // own, which ends at once at a point that is on no menu; the window is
    // not redrawn meanwhile.
    ThemeLockReleased unlocked;
    ::LockWindowUpdate(window);
    ::DefWindowProcA(window, WM_SYSCOMMAND, SC_MOUSEMENU, -1);
    ::LockWindowUpdate(nullptr);
  }
  HMENU sys = ::GetSystemMenu(window, FALSE);
  if (!sys || !menuWindow) return true;
  const POINT at = UnpackPoint(position);
  RunPopup(sys, POINT{at.x + 1, at.y + 1}, menuWindow);
  return true;
}

// The maximized child of the window's MDI client, if it has one: its icon
// and buttons are in the window's menu bar.
HWND MaximizedMdiChild(HWND frame) {
  HWND client = ::FindWindowExA(frame, nullptr, "MDIClient", nullptr);
  if (!client) return nullptr;
  BOOL maximized = FALSE;
  HWND child = reinterpret_cast<HWND>(::SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
  return child && maximized && ::IsWindow(child) ? child : nullptr;
}

// The window whose system menu the bar item is: the window of an
// HBMMENU_SYSTEM item, or the maximized MDI child whose system menu is the
// item's popup.
HWND SystemMenuWindowOf(HWND frame, const MenuBarItem& item) {
  if (item.Bitmap == HBMMENU_SYSTEM && ::IsWindow(reinterpret_cast<HWND>(item.Data)))
    return reinterpret_cast<HWND>(item.Data);
  if (!item.Popup) return nullptr;
  HWND child = MaximizedMdiChild(frame);
  return child && ::GetSystemMenu(child, FALSE) == item.Popup ? child : nullptr;
}

// A bar item without a popup is a command of its own. The system commands
// of a maximized MDI child's buttons go to the child, as DefFrameProc hands
// them on; others reach the window as WM_COMMAND.
void CarryOutBarCommand(HWND window, const MenuBarItem& item, LPARAM position) {
  if (item.Id == static_cast<UINT>(-1)) return;
  if (item.Id >= 0xF000) {
    if (HWND child = MaximizedMdiChild(window)) {
      // Closing the child may ask the user first.
      ThemeLockReleased unlocked;
      ::SendMessageA(child, WM_SYSCOMMAND, item.Id, position);
      return;
    }
  }
  ::PostMessageA(window, WM_COMMAND, item.Id, 0);
}

}  // namespace

bool TrackMenuBar(HWND window, LPARAM position, MenuTrackMode mode) {
  if (mode == MenuTrackMode::SystemMenu) return TrackSystemMenu(window, position);
  HMENU menu = ::GetMenu(window);
  if (!menu || ::GetMenuItemCount(menu) <= 0) return false;
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  const POINT point = UnpackPoint(position);
  const Point press{point.x - bounds.left, point.y - bounds.top};
  MenuTrackState& state = TrackState();
  // A switch a key asked for reopens by position, but from the keyboard.
  bool fromKeyboard = mode == MenuTrackMode::ByAccelerator || mode == MenuTrackMode::ByIndex;
  if (mode == MenuTrackMode::ByPosition) {
    fromKeyboard = state.KeySwitchPending && position == state.PostedSwitch;
    state.KeySwitchPending = false;
  }

  bool switched = false;
  int target = -1;
  MenuBarItem targetItem;
  Rect targetPlace;
  {
    // Measuring and highlighting only; the device context goes back before
    // any popup opens.
    WindowDC dc = WindowDC::Whole(window);
    if (!dc) return false;
    const auto style = static_cast<std::uint32_t>(::GetWindowLongA(window, GWL_STYLE));
    const Rect strip = CalcClientRect(window, Extent{bounds.right - bounds.left, bounds.bottom - bounds.top}, Point{},
                                      style, nullptr);
    MenuBarPlan plan = PlanMenuBar(dc.get(), menu, Point{strip.Left, strip.Top}, strip.Right);
    GdiCanvas surface(dc.get());
    // A press picks its row; one below the last row (the strip's bottom
    // edge) counts as the last row.
    const int rowHeight = ScreenMenuBarHeight();
    const int lastRowTop = plan.Places.empty() ? strip.Top : plan.Places.back().Top;
    const int pressRowTop =
        std::min(lastRowTop, strip.Top + std::max(0, press.Y - strip.Top) / std::max(1, rowHeight) * rowHeight);
    int rowRight = strip.Left + 2;  // where the row's next item starts unless it was moved right
    int rowTop = strip.Top;
    for (int i = 0; i < static_cast<int>(plan.Items.size()); ++i) {
      MenuBarItem& item = plan.Items[i];
      const Rect& place = plan.Places[i];
      if (place.Top != rowTop) {
        rowTop = place.Top;
        rowRight = strip.Left + 2;
      }
      const bool movedRight = place.Left > rowRight;
      rowRight = place.Right;
      if (item.State & MF_DISABLED) continue;
      bool hit = false;
      switch (mode) {
        case MenuTrackMode::ByAccelerator: {
          const char wanted = static_cast<char>(position);
          // Alt alone opens the first menu, not the icon or a button.
          hit = wanted == 0 ? !IsPictureItem(item) : ToUpperAscii(MenuAccelerator(item.Text)) == ToUpperAscii(wanted);
          break;
        }
        case MenuTrackMode::ByIndex: hit = i == static_cast<int>(position); break;
        case MenuTrackMode::ByPosition:
          // The first enabled item of the row whose right edge is at or
          // right of the press; items moved to the right end only under it.
          hit = place.Top == pressRowTop && press.X <= place.Right && (!movedRight || press.X >= place.Left);
          break;
        default: break;
      }
      if (!hit) continue;
      // While a menu is open, moving onto a command item carries nothing
      // out.
      if (state.MenuHook && !item.Popup) break;
      if (OpenMenuBarItem(window, menu, i, bounds, place, switched)) {
        item.State |= MF_HILITE;
        if (IsPictureItem(item)) {
          // Only the item: its own background, then its picture.
          surface.SetBrushColor(SystemColor(COLOR_HIGHLIGHT));
          if (item.Popup) surface.FillRect({place.Left, place.Top, place.Right, place.Bottom - 1});
          DrawPicture(surface.Handle(), item, place);
        } else {
          DrawMenuItem(surface, {place.Left, place.Top, strip.Right, place.Bottom}, item, true, true);
        }
        target = i;
        targetItem = item;
        targetPlace = place;
      }
      break;
    }
  }
  if (target >= 0) {
    const int popupY = bounds.top + targetPlace.Bottom + 1;
    if (HWND owner = SystemMenuWindowOf(window, targetItem)) {
      // The icon of a maximized MDI child: the child's own system menu,
      // below the icon.
      TrackSystemMenu(owner, Pack(bounds.left + targetPlace.Left - 1, popupY - 1));
    } else if (targetItem.Popup) {
      state.SelectFirstEntry = fromKeyboard;
      RunPopup(targetItem.Popup, POINT{bounds.left + targetPlace.Left, popupY}, window);
    } else {
      CarryOutBarCommand(window, targetItem, position);
    }
    // The loop has ended: no item is open any more (a switch posted during
    // it opens its item afresh), and the frame is repainted without the
    // highlight.
    state.TrackedMenu = nullptr;
    state.TrackedItem = 0;
    state.TrackedWindow = nullptr;
    state.SelectFirstEntry = false;
    if (::IsWindow(window)) ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return switched;
}

namespace {

// The message of the menu loop becomes an Escape, which closes the open
// popup; the posted switch then opens the next one.
void EndRunningPopup(MSG& message) {
  message.message = WM_KEYDOWN;
  message.wParam = VK_ESCAPE;
  message.lParam = 0;
}

// The window whose bar is being worked: the one whose item is open, else
// the window of the message.
HWND BarWindow(HWND messageWindow) {
  if (HWND tracked = TrackState().TrackedWindow; tracked && ::IsWindow(tracked)) return tracked;
  HWND parent = ::GetParent(messageWindow);
  return parent ? parent : messageWindow;
}

void FilterMenuMessage(MSG& message) {
  MenuTrackState& state = TrackState();
  if (!state.FirstMessageSeen) {
    state.FirstMessageSeen = true;
    // Selects the first entry of a popup opened from the keyboard; one
    // opened with the mouse starts with nothing selected.
    if (state.SelectFirstEntry) ::PostMessageA(message.hwnd, WM_KEYDOWN, VK_DOWN, 0);
  }
  switch (message.message) {
    case WM_KEYDOWN: {
      int target = -1;
      HMENU barPopup = state.TrackedMenu ? ::GetSubMenu(state.TrackedMenu, state.TrackedItem) : nullptr;
      // In a submenu of the bar item's popup, Left closes the submenu.
      const bool inBarPopup = !state.PopupMenu || state.PopupMenu == barPopup;
      if (message.wParam == VK_RIGHT && !(state.PopupItemFlags & MF_POPUP))
        target = NextMenuBarItem(true);
      else if (message.wParam == VK_LEFT && inBarPopup)
        target = NextMenuBarItem(false);
      if (target < 0) break;
      ThemeAccess access;
      if (TrackMenuBar(BarWindow(message.hwnd), target, MenuTrackMode::ByIndex)) {
        state.KeySwitchPending = true;
        EndRunningPopup(message);
      }
      break;
    }
    case WM_MENUSELECT:
      RecordMenuSelect(reinterpret_cast<HMENU>(message.lParam), LOWORD(message.wParam), HIWORD(message.wParam));
      break;
    case WM_MOUSEMOVE: {
      if (message.pt.x == state.LastPoint.x && message.pt.y == state.LastPoint.y) break;
      // The point of the message's lParam is in client coordinates; the hit
      // test takes a screen point.
      const LPARAM screen = Pack(message.pt.x, message.pt.y);
      HWND window = BarWindow(message.hwnd);
      {
        ThemeAccess access;
        if (HandleNCHitTest(window, screen) == kMenuBarHitCode &&
            TrackMenuBar(window, screen, MenuTrackMode::ByPosition))
          EndRunningPopup(message);
      }
      state.LastPoint = message.pt;
      break;
    }
    default: break;
  }
}

LRESULT CALLBACK MenuFilterProc(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ::CallNextHookEx(TrackState().MenuHook, code, wParam, lParam);
  if (result != 0 || code != MSGF_MENU || lParam == 0) return result;
  try {
    FilterMenuMessage(*reinterpret_cast<MSG*>(lParam));
  } catch (...) {
    // The menu loop goes on unswitched.
  }
  return result;
}

}  // namespace

void InstallMenuHook() {
  MenuTrackState& state = TrackState();
  ::GetCursorPos(&state.LastPoint);
  if (!state.MenuHook)
    state.MenuHook = ::SetWindowsHookExA(WH_MSGFILTER, MenuFilterProc, nullptr, ::GetCurrentThreadId());
}

void RemoveMenuHook() {
  MenuTrackState& state = TrackState();
  if (state.MenuHook) ::UnhookWindowsHookEx(state.MenuHook);
  state.MenuHook = nullptr;
  state.TrackedItem = 0;
  state.FirstMessageSeen = false;
  state.TrackedMenu = nullptr;
  state.TrackedWindow = nullptr;
  state.PopupMenu = nullptr;
  state.PopupItemFlags = 0;
}

void StopMenuTracking() {
  RemoveMenuHook();
  TMenuWindow::UnregisterClass();
}

void RecordMenuPopup(HMENU popup, int item) {
  MenuTrackState& state = TrackState();
  state.PopupMenu = popup;
  state.PopupItem = item;
  state.PopupItemFlags = 0;  // nothing of the new popup is selected yet
}

void RecordMenuSelect(HMENU menu, int item, UINT flags) {
  MenuTrackState& state = TrackState();
  if (flags == 0xFFFF && !menu) return;  // the menu closed
  state.PopupMenu = menu;
  state.PopupItem = item;
  state.PopupItemFlags = flags;
}

int NextMenuBarItem(bool forward) {
  const MenuTrackState& state = TrackState();
  const int start = state.TrackedItem < 0 ? 0 : state.TrackedItem;
  const int count = ::GetMenuItemCount(state.TrackedMenu);
  if (count <= 0) return -1;
  int i = start;
  for (;;) {
    i = forward ? (i + 1) % count : (i - 1 + count) % count;
    if (i == start) return -1;
    if (!(::GetMenuState(state.TrackedMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_DISABLED) &&
        ::GetSubMenu(state.TrackedMenu, i))
      return i;
  }
}

LRESULT HandleMenuBarMouseMove(HWND window, LPARAM lParam) {
  TrackMenuBar(window, lParam, MenuTrackMode::MouseMove);
  return 0;
}

}  // namespace aurivo
