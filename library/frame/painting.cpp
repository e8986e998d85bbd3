#include "library/frame/painting.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "library/base/shared_state.h"
#include "library/frame/context.h"
#include "library/frame/frame_compositor.h"
#include "library/frame/geometry.h"
#include "library/frame/placed_title.h"
#include "library/frame/geometry_win32.h"
#include "library/frame/frame_sides.h"
#include "library/frame/menu_bar.h"
#include "library/frame/shape.h"
#include "library/frame/window_frame.h"
#include "library/frame/window_icon.h"
#include "library/gfx/font_cache.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_reports.h"
#include "library/theme/theme_state.h"
#include "shared/handles.h"
#include "shared/shared_area.h"

namespace aurivo {
namespace {

// The fonts painted with are the theme's: they go with it.
[[maybe_unused]] const bool fontsGoWithTheTheme = (AddThemeStateUser(ClearFontCache), true);

// A paint word that fails is told once and switched off; the frame is
// painted on without it rather than given back to the system.
void RunPaintWord(TUIElement& element) {
  try {
    RunWord(element.OnPaint);
  } catch (const std::exception& e) {
    SwitchOffFailedWord(element, &TUIElement::OnPaint, "OnPaint", e.what());
  }
}

void DrawImage(GdiCanvas& surface, const TUIElement& element, const Bitmap& image) {
  if (element.LeftTopFlags & kCornerStretch)
    surface.StretchDraw(element.Rect, image);
  else if (element.LeftTopFlags & kCornerFill)
    TileImage(surface, element.Rect, image);
  else
    surface.Draw(element.Rect.Left, element.Rect.Top, image);
}

// The window's icons a frame shows, asked once per paint and only when the
// theme has an element that shows one.
struct FrameIcons {
  HICON Large = nullptr;  // the icon element's
  HICON Small = nullptr;  // the menu button's, when the theme asks for it
  friend bool operator==(const FrameIcons&, const FrameIcons&) = default;
};

bool ShowsMenuButtonIcon(const TUIElement& element) {
  return element.Code == ElementCode("SYSMENU") && ThemeGlobals().MenuButtonIcon;
}

FrameIcons IconsFor(HWND window, const TElementList& elements) {
  bool large = false, small = false;
  for (int i = 0; i < elements.Count(); ++i) {
    large = large || elements.At(i).Code == ElementCode("ICON");
    small = small || ShowsMenuButtonIcon(elements.At(i));
  }
  return {large ? WindowIcon(window) : nullptr, small ? SmallWindowIcon(window) : nullptr};
}

void DrawIcon(GdiCanvas& surface, const Rect& r, HICON icon) {
  if (icon) ::DrawIconEx(surface.Handle(), r.Left, r.Top, icon, r.Width(), r.Height(), 0, nullptr, DI_NORMAL);
}

constexpr int kMenuButtonIconSize = 16;

// A menu button of a theme that asks for it shows the window's own small
// icon in place of its picture's glyph, inside the slot's bevel.
void DrawMenuButtonIcon(GdiCanvas& surface, const TUIElement& element, HICON icon) {
  if (!icon) return;
  const Rect& r = element.Rect;
  surface.SetBrushColor(ThemeGlobals().MenuButtonIconBack);
  surface.FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
  const int shift = element.ShowPressed ? 1 : 0;
  const int size = kMenuButtonIconSize;
  ::DrawIconEx(surface.Handle(), r.Left + (r.Width() - size) / 2 + shift, r.Top + (r.Height() - size) / 2 + shift,
               icon, size, size, 0, nullptr, DI_NORMAL);
}

// The caption's brush and font, set before its title or its word.
void PrepareCaption(GdiCanvas& surface, bool active) {
  const ThemeGlobalValues& globals = ThemeGlobals();
  if (globals.SolidTitle)
    surface.SetBrushColor(active ? globals.TitleColor : globals.InactiveColor);
  else
    surface.SetBrushClear(true);
  surface.SetFont(active ? globals.TitleFont : globals.InactiveFont);
}

void PaintTitle(GdiCanvas& surface, const TUIElement& element, bool active, std::string_view text) {
  const ThemeGlobalValues& globals = ThemeGlobals();
  const Rect& r = element.Rect;
  if (globals.TitleTextPlacement != TitlePlacement::Theme) {
    PaintPlacedTitle(surface, r, active, text);
    return;
  }
  if (globals.CenterTitle) {
    // Top-aligned, and with a solid background only the padded text is on it.
    std::string padded = "  ";
    padded.append(text);
    padded += "  ";
    RECT area{r.Left, r.Top, r.Right, r.Bottom};
    surface.DrawText(padded, area, DT_CENTER);
  } else {
    surface.TextRect(r, r.Left + 1, r.Top + 1, text);
  }
}

// What an element shows at a paint, once its rectangle is worked out: the
// picture its state chose, whether it shows pressed, where, and whether the
// window's style lets the picture show.
struct ElementLook {
  const Bitmap* Picture = nullptr;
  bool Pressed = false;
  Rect Area;
  bool Applies = false;
  friend bool operator==(const ElementLook&, const ElementLook&) = default;
};

ElementLook LookOf(HWND window, const TUIElement& element, bool active, std::uint32_t style) {
  return {ChosenImage(window, element, active), element.ShowPressed, element.Rect, ElementApplies(element, style)};
}

// Everything of an element but its OnPaint word: its picture (or the
// window's icon, or the missing-picture marker), the menu button's icon, and
// on the caption its brush and font and, without a word, the title when one
// is given.
void DrawLook(GdiCanvas& surface, const TUIElement& element, const ElementLook& look, bool active,
              const std::string_view* title, const FrameIcons& icons) {
  if (element.Code == ElementCode("ICON")) {
    DrawIcon(surface, look.Area, icons.Large);
  } else if (look.Picture) {
    if (look.Applies) {
      DrawImage(surface, element, *look.Picture);
      if (ShowsMenuButtonIcon(element)) DrawMenuButtonIcon(surface, element, icons.Small);
    }
  } else if (element.Code != ElementCode("CLIENT") && !element.NoImage) {
    DrawMissingImage(surface, look.Area);
  }
  if (element.Code == ElementCode("CAPTION")) {
    PrepareCaption(surface, active);
    if (!element.OnPaint && title) PaintTitle(surface, element, active, *title);
  }
}

Rect Bounds(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// Where an element's look may draw: its rectangle, a picture drawn at its
// own size from the rectangle's corner, the menu button's icon centred on
// it; an icon in an empty rectangle is drawn at the icon's own size, so
// anywhere.
Rect LookReach(const TUIElement& element, const ElementLook& look, Extent size) {
  Rect reach = look.Area;
  if (element.Code == ElementCode("ICON") && look.Area.Empty()) return {0, 0, size.Width, size.Height};
  if (look.Picture && look.Applies && !(element.LeftTopFlags & (kCornerStretch | kCornerFill)))
    reach = Bounds(reach, {look.Area.Left, look.Area.Top, look.Area.Left + look.Picture->Width(),
                           look.Area.Top + look.Picture->Height()});
  if (ShowsMenuButtonIcon(element)) {
    const int left = look.Area.Left + (look.Area.Width() - kMenuButtonIconSize) / 2;
    const int top = look.Area.Top + (look.Area.Height() - kMenuButtonIconSize) / 2;
    reach = Bounds(reach, {left, top, left + kMenuButtonIconSize + 1, top + kMenuButtonIconSize + 1});
  }
  return reach;
}

// The whole-window device context with the client area cut out of its
// clip region, the window's menu and the client area.
struct FramePaint {
  WindowDC dc;
  HMENU menu;
  Rect client;
};

FramePaint BeginFramePaint(HWND window, std::uint32_t style, Extent size) {
  FramePaint paint{WindowDC::Whole(window), nullptr, {}};
  if (!paint.dc) return paint;
  paint.menu = ::GetMenu(window);
  paint.client = CalcClientRect(window, size, Point{}, style, paint.menu);
  const Rect& client = paint.client;
  ::ExcludeClipRect(paint.dc.get(), client.Left, client.Top, client.Right, client.Bottom);
  return paint;
}

// Rectangles as the system treats them: an empty or inverted one covers
// nothing.
bool Overlap(const Rect& a, const Rect& b) {
  return !a.Empty() && !b.Empty() && a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

std::string WindowTitle(HWND window, int& length) {
  char buffer[256] = {};
  length = ::GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// Theme loads in this process: pictures of an earlier theme may have had
// the addresses of today's.
std::atomic<std::uint64_t> themeLoads{0};
[[maybe_unused]] const bool compositionsGoWithTheTheme = (AddThemeStateUser([] { ++themeLoads; }), true);

}  // namespace

// Everything a composed frame shows, and the frame itself.
struct ComposedFrame {
  struct Key {
    std::uint64_t ThemeLoad = 0;
    Extent Size;
    std::uint32_t Style = 0;
    bool Active = false;
    Rect Client;
    // The system colours it is drawn with: the 3D face under what no
    // element draws, and the menu button icon's background.
    COLORREF Face = 0;
    COLORREF MenuButtonIconBack = 0;
    FrameIcons Icons;
    std::vector<ElementLook> Looks;
    friend bool operator==(const Key&, const Key&) = default;
  };
  Key Shows;
  FrameSides Sides;
};

namespace {

// The client area within the window, so that the sides around it cover
// exactly what the frame's clip region leaves.
Rect ClientWithin(Rect client, Extent size) {
  client.Left = std::clamp(client.Left, 0, size.Width);
  client.Right = std::clamp(client.Right, client.Left, size.Width);
  client.Top = std::clamp(client.Top, 0, size.Height);
  client.Bottom = std::clamp(client.Bottom, client.Top, size.Height);
  return client;
}

// The frame from the window's composition, composed anew when something it
// shows has changed, then the title and the elements' OnPaint words in list
// order on the screen. These draw over later elements they would have been
// under: those are drawn again over what they drew, clipped to it. False
// when GDI could not compose, and nothing was painted.
bool PaintComposed(HWND window, WindowFrame& frame, const FramePaint& paint, GdiCanvas& surface, Extent size,
                   std::uint32_t style, const FrameTitle& title, TElementList& elements) {
  ComposedFrame::Key shows{themeLoads.load(),
                           size,
                           style,
                           title.Active,
                           ClientWithin(paint.client, size),
                           ::GetSysColor(COLOR_3DFACE),
                           ResolveColor(ThemeGlobals().MenuButtonIconBack),
                           IconsFor(window, elements),
                           {}};
  shows.Looks.reserve(static_cast<std::size_t>(elements.Count()));
  for (int i = 0; i < elements.Count(); ++i) {
    TUIElement& element = elements.At(i);
    CalcElementRect(element, size);
    shows.Looks.push_back(LookOf(window, element, title.Active, style));
  }
  if (!frame.Composed || !(frame.Composed->Shows == shows)) {
    // Composed anew into the bitmaps the last composition left, when they
    // have the size it needs.
    std::shared_ptr<ComposedFrame> composed = frame.Composed ? frame.Composed : std::make_shared<ComposedFrame>();
    frame.Composed.reset();
    std::vector<Rect> reach;
    for (int i = 0; i < elements.Count(); ++i) reach.push_back(LookReach(elements.At(i), shows.Looks[i], size));
    const bool made = composed->Sides.Compose(
        paint.dc.get(), size, shows.Client, [&](GdiCanvas& side, const Rect& area) {
          for (int i = 0; i < elements.Count(); ++i)
            if (Overlap(reach[i], area))
              DrawLook(side, elements.At(i), shows.Looks[i], title.Active, nullptr, shows.Icons);
        });
    if (!made) return false;
    composed->Shows = std::move(shows);
    frame.Composed = std::move(composed);
  }
  const ComposedFrame::Key& shown = frame.Composed->Shows;
  if (!frame.Composed->Sides.Show(paint.dc.get())) return false;

  for (int i = 0; i < elements.Count(); ++i) {
    TUIElement& element = elements.At(i);
    const bool caption = element.Code == ElementCode("CAPTION");
    if (caption) PrepareCaption(surface, title.Active);
    if (!element.OnPaint && !caption) continue;
    surface.TakeDrawnArea();
    if (element.OnPaint)
      RunPaintWord(element);
    else
      PaintTitle(surface, element, title.Active, title.Text);
    const Rect drawn = surface.TakeDrawnArea();
    if (drawn.Empty()) continue;
    SavedClipRegion clip(paint.dc.get());
    if (!clip) continue;
    ::IntersectClipRect(paint.dc.get(), drawn.Left, drawn.Top, drawn.Right, drawn.Bottom);
    for (int later = i + 1; later < elements.Count(); ++later)
      if (Overlap(LookReach(elements.At(later), shown.Looks[later], size), drawn))
        DrawLook(surface, elements.At(later), shown.Looks[later], title.Active, nullptr, shown.Icons);
  }
  return true;
}

}  // namespace

const Bitmap* ChosenImage(HWND window, const TUIElement& element, bool active) {
  const bool hovered = element.MouseInside && SharedArea.HoverWindow() == WindowHandleValue(window);
  return ChoosePicture(element, active, element.ShowPressed, hovered);
}

void PaintElement(HWND window, GdiCanvas& surface, TUIElement& element, Extent size, std::uint32_t style,
                  bool active, std::string_view text) {
  CalcElementRect(element, size);
  FrameIcons icons;
  if (element.Code == ElementCode("ICON")) icons.Large = WindowIcon(window);
  if (ShowsMenuButtonIcon(element)) icons.Small = SmallWindowIcon(window);
  DrawLook(surface, element, LookOf(window, element, active, style), active, &text, icons);
  if (element.OnPaint) RunPaintWord(element);
}

void PaintAllElements(HWND window, GdiCanvas& surface, Extent size, std::uint32_t style, bool active,
                      std::string_view text) {
  ContextStyle = style;
  ContextWindow = window;
  ContextActive = active;
  ContextCanvasScope scope(&surface);
  TElementList* elements = Elements();
  if (!elements) return;
  for (int i = 0; i < elements->Count(); ++i)
    PaintElement(window, surface, elements->At(i), size, style, active, text);
}

FrameTitle TitleForFrame(HWND window, bool active) {
  int length = 0;
  std::string text = WindowTitle(window, length);
  if (length > 0) return {std::move(text), active};
  const DWORD code = ::GetLastError();
  return {"GetLastError = " + std::to_string(code), false};
}

LRESULT HandleNCPaint(HWND window, WPARAM /*updateRegion*/, bool active) {
  TElementList* elements = Elements();
  if (!elements) return 0;
  const std::uint32_t style = FrameStyleOf(window);
  const Extent size = OuterSizeOf(window);
  const FrameTitle title = TitleForFrame(window, active);
  FramePaint paint = BeginFramePaint(window, style, size);
  if (!paint.dc) {
    ::Beep(1000, 100);
    return 0;
  }
  GdiCanvas surface(paint.dc.get());
  const WindowFrameRef frame = FindWindowFrame(window);
  bool composed = false;
  if (frame) {
    ContextStyle = style;
    ContextWindow = window;
    ContextActive = title.Active;
    ContextCanvasScope scope(&surface);
    composed = PaintComposed(window, *frame, paint, surface, size, style, title, *elements);
  }
  if (!composed) PaintAllElements(window, surface, size, style, title.Active, title.Text);
  if (!(style & WS_CHILD) && HasMenuItems(paint.menu)) {
    const Rect strip = CalcClientRect(window, size, Point{}, style, nullptr);
    PaintMenuBar(surface, PlanMenuBar(paint.dc.get(), paint.menu, Point{strip.Left, strip.Top}, strip.Right, window));
  }
  return 0;
}

LRESULT HandleRepaintMessage(HWND window, WPARAM firstIndex, LPARAM secondIndex, bool active) {
  TElementList* elements = Elements();
  if (!elements) return 0;
  const std::uint32_t style = FrameStyleOf(window);
  const Extent size = OuterSizeOf(window);
  int length = 0;
  const std::string text = WindowTitle(window, length);
  FramePaint paint = BeginFramePaint(window, style, size);
  if (!paint.dc) {
    ::Beep(1000, 100);
    return 0;
  }
  GdiCanvas surface(paint.dc.get());
  ContextStyle = style;
  ContextWindow = window;
  ContextActive = active;
  ContextCanvasScope scope(&surface);
  const std::int32_t first = static_cast<std::int32_t>(firstIndex);
  const std::int32_t second = static_cast<std::int32_t>(secondIndex);
  auto named = [elements](std::int32_t index) { return index >= 0 && index < elements->Count(); };
  if (!named(first) && !named(second)) return 0;

  // In list order, and with every later element that lies over what was
  // painted, so that a button on the caption is not buried when the
  // caption alone changes.
  const std::int32_t start = !named(first) ? second : !named(second) ? first : std::min(first, second);
  std::vector<Rect> painted;
  for (std::int32_t i = start; i < elements->Count(); ++i) {
    TUIElement& element = elements->At(i);
    if (i != first && i != second) {
      CalcElementRect(element, size);
      if (!std::any_of(painted.begin(), painted.end(), [&](const Rect& r) { return Overlap(r, element.Rect); }))
        continue;
    }
    PaintElement(window, surface, element, size, style, active, text);
    painted.push_back(element.Rect);
  }
  return 0;
}

}  // namespace aurivo
