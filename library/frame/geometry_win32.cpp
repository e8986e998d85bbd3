#include "library/frame/geometry_win32.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "library/frame/geometry.h"
#include "library/frame/menu_bar.h"
#include "library/frame/word_context.h"
#include "shared/screen.h"

namespace aurivo {

int ScreenMenuBarHeight() { return MenuBarHeight(ScreenPixelsPerInch()); }

bool HasMenuItems(HMENU menu) { return menu && ::GetMenuItemCount(menu) > 0; }

std::uint32_t FrameStyleOf(HWND window) {
  auto style = static_cast<std::uint32_t>(::GetWindowLongPtrA(window, GWL_STYLE));
  if (::GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) style &= ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  return style;
}

Rect CalcClientRect(HWND window, Extent size, Point offset, std::uint32_t style, HMENU menu) {
  WindowWordContext context(window, style);
  // A child's "menu" is its identifier.
  const bool menuBar = !(style & WS_CHILD) && HasMenuItems(menu);
  Rect client = CalcClientRectFor(size, offset, style, false, ScreenPixelsPerInch());
  // The bar takes as many rows as its items need in the client's width.
  if (menuBar) client.Top += MenuBarRowsHeight(window, menu, client.Left, client.Right);
  return client;
}

ScrollBarPlaces WindowScrollBars(HWND window, const Rect& frameClient, std::uint32_t style) {
  if (!(style & (WS_VSCROLL | WS_HSCROLL))) return ScrollBarPlaces{frameClient, {}, {}, {}};
  const auto exStyle = static_cast<std::uint32_t>(::GetWindowLongPtrA(window, GWL_EXSTYLE));
  return PlaceScrollBars(frameClient, style, exStyle,
                         Extent{::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)});
}

ScrollBarPlaces WindowScrollBarsAt(HWND window, Extent size, std::uint32_t style) {
  return WindowScrollBars(window, CalcClientRect(window, size, Point{}, style, ::GetMenu(window)), style);
}

UniqueRegion ScrollBarRegion(HWND window) {
  const auto style = static_cast<std::uint32_t>(::GetWindowLongPtrA(window, GWL_STYLE));
  if (!(style & (WS_VSCROLL | WS_HSCROLL))) return UniqueRegion();
  RECT bounds{};
  if (!::GetWindowRect(window, &bounds)) return UniqueRegion();
  const ScrollBarPlaces bars =
      WindowScrollBarsAt(window, Extent{bounds.right - bounds.left, bounds.bottom - bounds.top}, style);
  if (!bars.Any()) return UniqueRegion();
  UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
  if (!region) return region;
  for (const Rect& r : {bars.Vertical, bars.Horizontal, bars.SizeBox}) {
    if (r.Empty()) continue;
    UniqueRegion part(::CreateRectRgn(bounds.left + r.Left, bounds.top + r.Top, bounds.left + r.Right,
                                      bounds.top + r.Bottom));
    if (part) ::CombineRgn(region.get(), region.get(), part.get(), RGN_OR);
  }
  return region;
}

Rect CalcProgramClientRect(HWND window, Extent size, Point offset, std::uint32_t style, HMENU menu) {
  return WindowScrollBars(window, CalcClientRect(window, size, offset, style, menu), style).Client;
}

Extent OuterSizeOf(HWND window) {
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  return Extent{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

Extent SystemFrameSize(HWND window) {
  const auto style = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_EXSTYLE));
  const bool menuBar = !(style & WS_CHILD) && HasMenuItems(::GetMenu(window));
  RECT r{0, 0, 0, 0};
  ::AdjustWindowRectEx(&r, style, menuBar, exStyle);
  return Extent{r.right - r.left, r.bottom - r.top};
}

namespace {

RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return monitor.rcWork;
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

Extent WorkAreaSize(HWND window) {
  const RECT work = WorkAreaOf(window);
  return Extent{work.right - work.left, work.bottom - work.top};
}

std::uint32_t StyleOf(HWND window) { return FrameStyleOf(window); }

// The theme's frame (outer size less client) as it is drawn at that size;
// none when the theme leaves no client there.
std::optional<Extent> ThemeFrameAt(HWND window, Extent at, std::uint32_t style) {
  const Rect client = CalcClientRect(window, at, Point{}, style, ::GetMenu(window));
  if (client.Empty()) return std::nullopt;
  return Extent{at.Width - client.Width(), at.Height - client.Height()};
}

// The asked size fitted to the theme, noted as given. The theme's frame is
// measured at the asked size, or at the size the window has when the theme
// leaves no client at the asked one (a deep title over a small asked
// size); then once more at the size that gives, as a menu bar takes the
// rows its items need at that width.
Extent FitAskedSize(HWND window, WindowFrame& record, std::uint32_t style) {
  const Extent asked{record.AskedWidth, record.AskedHeight};
  const Extent systemFrame = SystemFrameSize(window);
  const Extent limit = WorkAreaSize(window);
  std::optional<Extent> frame = ThemeFrameAt(window, asked, style);
  if (!frame) frame = ThemeFrameAt(window, OuterSizeOf(window), style);
  Extent target = frame ? FitInFrame(asked, systemFrame, *frame, limit) : asked;
  if (frame && target != asked) {
    const std::optional<Extent> there = ThemeFrameAt(window, target, style);
    if (there && *there != *frame) target = FitInFrame(asked, systemFrame, *there, limit);
  }
  record.GivenWidth = target.Width;
  record.GivenHeight = target.Height;
  record.Flags |= WindowFlag::SizeFixedUp;
  return target;
}

bool IsFixedSize(std::uint32_t style) { return !(style & WS_THICKFRAME); }

// What a new size of the window, other than the one we gave it, stands for.
enum class NewSize {
  Ignored,              // minimized, maximized, in the user's drag, or exempt from fix-ups
  AskedForSystemFrame,  // the program sized the window for the system's frame: its client is kept
  OwnOuter,             // the window's outer size is its own: the client it has now is kept from here on
};

// A fixed-size window keeps the client its program asks for at every size
// the program sets. So does a resizable window that its program sizes for
// its content, which it measured against the system's frame (a console to
// its rows and columns): the program keeps its place and changes only its
// size. A dialog keeps the client of its template, for which its controls
// were laid out, and gets it again when its program puts that size back
// (taskmgr at its start); any other size of a resizable window, its
// creation's included, is one its user chose and its program may save and
// restore: fitting those would grow the window at every start.
NewSize MeaningOf(HWND window, const WindowFrame& record, std::uint32_t style, Extent outer, bool sizedForContent) {
  if (Has(record.Flags, WindowFlag::NoSizeFixups) || record.UserSizing || ::IsIconic(window) ||
      ::IsZoomed(window) || outer == Extent{record.GivenWidth, record.GivenHeight})
    return NewSize::Ignored;
  if (IsFixedSize(style) || sizedForContent) return NewSize::AskedForSystemFrame;
  if (Has(record.Flags, WindowFlag::DialogSized) &&
      (record.GivenWidth == 0 || (record.AskedByProgram && outer == Extent{record.AskedWidth, record.AskedHeight})))
    return NewSize::AskedForSystemFrame;
  return NewSize::OwnOuter;
}

// The client the window has at that outer size becomes the one it keeps,
// noted as the outer size it would have in the system's frame.
void NoteOwnSize(HWND window, WindowFrame& record, std::uint32_t style, Extent outer) {
  const Rect client = CalcClientRect(window, outer, Point{}, style, ::GetMenu(window));
  const Extent system = SystemFrameSize(window);
  record.AskedWidth = client.Width() + system.Width;
  record.AskedHeight = client.Height() + system.Height;
  record.AskedByProgram = false;
  record.GivenWidth = outer.Width;
  record.GivenHeight = outer.Height;
}

// The window is still at the size we gave it for the asked one, so a new
// frame is fitted to the asked size again rather than to the size it has,
// which would carry the last theme's rounding along.
bool AtGivenSize(HWND window, const WindowFrame& record, std::uint32_t style) {
  if (Has(record.Flags, WindowFlag::NoSizeFixups) || record.AskedWidth <= 0) return false;
  return IsFixedSize(style) || OuterSizeOf(window) == Extent{record.GivenWidth, record.GivenHeight};
}

}  // namespace

void NoteSizeRequest(WindowFrame& record, const WINDOWPOS& pos) {
  // A request that keeps the size (the one nested in setting the window's
  // shape, say) says nothing of the size change on its way.
  if (pos.flags & SWP_NOSIZE) return;
  // Our own refits change the frame as well; the fix-up's own resize sends
  // no WM_WINDOWPOSCHANGING at all.
  record.SizedForContent = !(pos.flags & SWP_FRAMECHANGED) && (pos.flags & SWP_NOMOVE) && !record.UserSizing;
}

void ApplySizeFixup(HWND window, WindowFrame& record) {
  const bool sizedForContent = std::exchange(record.SizedForContent, false);
  const std::uint32_t style = StyleOf(window);
  const Extent outer = OuterSizeOf(window);
  switch (MeaningOf(window, record, style, outer, sizedForContent)) {
    case NewSize::Ignored:
      return;
    case NewSize::OwnOuter:
      NoteOwnSize(window, record, style, outer);
      return;
    case NewSize::AskedForSystemFrame:
      break;
  }
  record.AskedWidth = outer.Width;
  record.AskedHeight = outer.Height;
  record.AskedByProgram = true;
  const Extent target = FitAskedSize(window, record, style);
  if (target == outer) return;
  ::SetWindowPos(window, nullptr, 0, 0, target.Width, target.Height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
}

void NoteUserSize(HWND window, WindowFrame& record) {
  const std::uint32_t style = StyleOf(window);
  if (IsFixedSize(style)) return;
  const Extent outer = OuterSizeOf(window);
  if (MeaningOf(window, record, style, outer, false) == NewSize::Ignored) return;
  NoteOwnSize(window, record, style, outer);
}

bool GivesBackAskedSize(HWND window, const WindowFrame& record) {
  return record.AskedByProgram && OuterSizeOf(window) == Extent{record.GivenWidth, record.GivenHeight};
}

void RefitFrame(HWND window, WindowFrame& record) {
  const std::uint32_t style = StyleOf(window);
  UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  Extent target{};
  if (::IsIconic(window) || ::IsZoomed(window)) {
    flags |= SWP_NOSIZE;
  } else if (AtGivenSize(window, record, style)) {
    target = FitAskedSize(window, record, style);
  } else {
    // The frame the window has now stands for the one its client was made for.
    const Extent outer = OuterSizeOf(window);
    RECT now{};
    ::GetClientRect(window, &now);
    // The scroll bars are in both frames.
    const Rect client = CalcProgramClientRect(window, outer, Point{}, style, ::GetMenu(window));
    target = FixedUpSize(outer, Extent{outer.Width - now.right, outer.Height - now.bottom}, client,
                         WorkAreaSize(window));
    ::SetWindowPos(window, nullptr, 0, 0, target.Width, target.Height, flags);
    if (!Has(record.Flags, WindowFlag::NoSizeFixups) && !IsFixedSize(style))
      NoteOwnSize(window, record, style, OuterSizeOf(window));
    return;
  }
  ::SetWindowPos(window, nullptr, 0, 0, target.Width, target.Height, flags);
}

void FitMaximizedToTheme(HWND window, MINMAXINFO& info, const MINMAXINFO& defaults) {
  const bool ownPlace = info.ptMaxPosition.x != defaults.ptMaxPosition.x ||
                        info.ptMaxPosition.y != defaults.ptMaxPosition.y;
  const bool ownSize = info.ptMaxSize.x != defaults.ptMaxSize.x || info.ptMaxSize.y != defaults.ptMaxSize.y;
  if (ownPlace || ownSize) return;
  const std::uint32_t style = StyleOf(window);
  // A child is maximized inside its parent's client, which the system has
  // already worked out.
  if (style & WS_CHILD) return;
  const RECT work = WorkAreaOf(window);
  const Extent area{work.right - work.left, work.bottom - work.top};
  // The theme's borders at the work area's size, without the menu bar, which
  // lies inside the client's top.
  const Rect client = CalcClientRect(window, area, Point{}, style | WS_MAXIMIZE, nullptr);
  if (client.Empty()) return;
  const int left = std::max(0, client.Left);
  const int right = std::max(0, area.Width - client.Right);
  const int bottom = std::max(0, area.Height - client.Bottom);
  // The caption stays on the screen: only a border as thick as the bottom
  // one goes above the work area, as with the system's frame.
  const int top = std::min(bottom, std::max(0, client.Top));
  // The maximized position is relative to the monitor, the work area's
  // offset included.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  POINT origin{0, 0};
  if (::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
    origin = POINT{monitor.rcMonitor.left, monitor.rcMonitor.top};
  info.ptMaxPosition = POINT{work.left - origin.x - left, work.top - origin.y - top};
  info.ptMaxSize = POINT{area.Width + left + right, area.Height + top + bottom};
}

}  // namespace aurivo
