#include "library/frame/painting.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "library/base/shared_state.h"
#include "library/frame/context.h"
#include "library/frame/frame_compositor.h"
#include "library/frame/geometry.h"
#include "library/frame/placed_title.h"
#include "library/frame/geometry_win32.h"
#include "library/frame/menu_bar.h"
#include "library/frame/shape.h"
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

void DrawIcon(HWND window, GdiCanvas& surface, const Rect& r) {
  HICON icon = WindowIcon(window);
  if (icon) ::DrawIconEx(surface.Handle(), r.Left, r.Top, icon, r.Width(), r.Height(), 0, nullptr, DI_NORMAL);
}

// A menu button of a theme that asks for it shows the window's own small
// icon in place of its picture's glyph, inside the slot's bevel.
void DrawMenuButtonIcon(HWND window, GdiCanvas& surface, const TUIElement& element) {
  HICON icon = SmallWindowIcon(window);
  if (!icon) return;
  const Rect& r = element.Rect;
  surface.SetBrushColor(ThemeGlobals().MenuButtonIconBack);
  surface.FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
  const int shift = element.ShowPressed ? 1 : 0;
  const int size = 16;
  ::DrawIconEx(surface.Handle(), r.Left + (r.Width() - size) / 2 + shift, r.Top + (r.Height() - size) / 2 + shift,
               icon, size, size, 0, nullptr, DI_NORMAL);
}

void PaintCaption(GdiCanvas& surface, TUIElement& element, bool active, std::string_view text) {
  const ThemeGlobalValues& globals = ThemeGlobals();
  if (globals.SolidTitle)
    surface.SetBrushColor(active ? globals.TitleColor : globals.InactiveColor);
  else
    surface.SetBrushClear(true);
  surface.SetFont(active ? globals.TitleFont : globals.InactiveFont);
  if (element.OnPaint) {
    RunPaintWord(element);
    return;
  }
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

// The whole-window device context with the client area cut out of its
// clip region, and the window's menu.
struct FramePaint {
  WindowDC dc;
  HMENU menu;
};

FramePaint BeginFramePaint(HWND window, std::uint32_t style, Extent size) {
  FramePaint paint{WindowDC::Whole(window), nullptr};
  if (!paint.dc) return paint;
  paint.menu = ::GetMenu(window);
  const Rect client = CalcClientRect(window, size, Point{}, style, paint.menu);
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

}  // namespace

const Bitmap* ChosenImage(HWND window, const TUIElement& element, bool active) {
  const bool hovered = element.MouseInside && SharedArea.HoverWindow() == WindowHandleValue(window);
  return ChoosePicture(element, active, element.ShowPressed, hovered);
}

void PaintElement(HWND window, GdiCanvas& surface, TUIElement& element, Extent size, std::uint32_t style,
                  bool active, std::string_view text) {
  CalcElementRect(element, size);
  const Bitmap* image = ChosenImage(window, element, active);
  if (element.Code == ElementCode("ICON")) {
    DrawIcon(window, surface, element.Rect);
  } else if (image) {
    if (ElementApplies(element, style)) {
      DrawImage(surface, element, *image);
      if (element.Code == ElementCode("SYSMENU") && ThemeGlobals().MenuButtonIcon)
        DrawMenuButtonIcon(window, surface, element);
    }
  } else if (element.Code != ElementCode("CLIENT") && !element.NoImage) {
    DrawMissingImage(surface, element.Rect);
  }
  if (element.Code == ElementCode("CAPTION")) {
    PaintCaption(surface, element, active, text);
  } else if (element.OnPaint) {
    RunPaintWord(element);
  }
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
  if (!Elements()) return 0;
  const auto style = static_cast<std::uint32_t>(::GetWindowLongA(window, GWL_STYLE));
  const Extent size = OuterSizeOf(window);
  const FrameTitle title = TitleForFrame(window, active);
  FramePaint paint = BeginFramePaint(window, style, size);
  if (!paint.dc) {
    ::Beep(1000, 100);
    return 0;
  }
  GdiCanvas surface(paint.dc.get());
  PaintAllElements(window, surface, size, style, title.Active, title.Text);
  if (!(style & WS_CHILD) && HasMenuItems(paint.menu)) {
    const Rect strip = CalcClientRect(window, size, Point{}, style, nullptr);
    PaintMenuBar(surface, PlanMenuBar(paint.dc.get(), paint.menu, Point{strip.Left, strip.Top}, strip.Right));
  }
  return 0;
}

LRESULT HandleRepaintMessage(HWND window, WPARAM firstIndex, LPARAM secondIndex, bool active) {
  TElementList* elements = Elements();
  if (!elements) return 0;
  const auto style = static_cast<std::uint32_t>(::GetWindowLongA(window, GWL_STYLE));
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
