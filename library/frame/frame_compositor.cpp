#include "library/frame/frame_compositor.h"

#include <algorithm>
#include <exception>

#include "library/base/text.h"
#include "library/frame/context.h"
#include "library/frame/geometry.h"
#include "library/frame/placed_title.h"
#include "library/gfx/bitmap_canvas.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_globals.h"

namespace aurivo {
namespace {

// The picture at (x, y), only inside clip and the frame; pixels of a
// transparent picture's transparent colour are left as they are.
void Composite(Bitmap& frame, const Bitmap& image, int x, int y, const Rect& clip) {
  const bool transparent = image.Transparent();
  const Color key = image.TransparentColor() & 0xFFFFFF;
  const int left = std::max({x, clip.Left, 0}), right = std::min({x + image.Width(), clip.Right, frame.Width()});
  const int top = std::max({y, clip.Top, 0}), bottom = std::min({y + image.Height(), clip.Bottom, frame.Height()});
  for (int py = top; py < bottom; ++py)
    for (int px = left; px < right; ++px) {
      const Color c = image.Pixel(px - x, py - y);
      if (!transparent || c != key) frame.SetPixel(px, py, c);
    }
}

// Tiles from the rectangle's top-left corner, the last ones cut at its
// far edges.
void Tile(Bitmap& frame, const Rect& r, const Bitmap& image) {
  if (image.Empty()) return;
  for (int y = r.Top; y < r.Bottom; y += image.Height())
    for (int x = r.Left; x < r.Right; x += image.Width()) Composite(frame, image, x, y, r);
}

void DrawPicture(Bitmap& frame, BitmapCanvas& canvas, const TUIElement& element, const Bitmap& image) {
  if (element.LeftTopFlags & kCornerStretch)
    canvas.StretchDraw(element.Rect, image);
  else if (element.LeftTopFlags & kCornerFill)
    Tile(frame, element.Rect, image);
  else
    Composite(frame, image, element.Rect.Left, element.Rect.Top, {0, 0, frame.Width(), frame.Height()});
}

// Runs one word, recording its failure; the stacks start empty so that
// one word's leftovers do not make the next one fail or pass.
void Run(TDefinition* word, int element, const char* event, std::vector<WordFailure>& failures) {
  if (!word) return;
  TForth* forth = Engine();
  if (!forth) return;
  forth->ClearStacks();
  try {
    word->Execute(*forth);
  } catch (const std::exception& e) {
    failures.push_back({element, event, word->Name, e.what()});
  }
}

// The caption's word, or its title text, with the theme's title brush and
// font, as the library paints a caption.
void PaintCaption(BitmapCanvas& canvas, const TUIElement& element, int index, const FrameState& state,
                  std::vector<WordFailure>& failures) {
  const ThemeGlobalValues& globals = ThemeGlobals();
  if (globals.SolidTitle)
    canvas.SetBrushColor(state.Active ? globals.TitleColor : globals.InactiveColor);
  else
    canvas.SetBrushClear(true);
  canvas.SetFont(state.Active ? globals.TitleFont : globals.InactiveFont);
  if (element.OnPaint) {
    Run(element.OnPaint, index, "OnPaint", failures);
    return;
  }
  if (!state.Title) return;
  const std::string_view text = *state.Title;
  const Rect& r = element.Rect;
  if (globals.TitleTextPlacement != TitlePlacement::Theme) {
    PaintPlacedTitle(canvas, r, state.Active, text);
  } else if (globals.CenterTitle) {
    // Top-aligned, and with a solid background only the padded text is on it.
    std::string padded = "  ";
    padded.append(text);
    padded += "  ";
    canvas.DrawCentredText(r, padded);
  } else {
    canvas.TextRect(r, r.Left + 1, r.Top + 1, text);
  }
}

}  // namespace

const Bitmap* ChoosePicture(const TUIElement& element, bool active, bool pressed, bool hovered) {
  if (!active) return element.InactiveImage;
  if (pressed) return element.PressedImage;
  if (hovered && element.HoverImage) return element.HoverImage;
  return element.NormalImage;
}

std::vector<WordFailure> ComposeFrame(Bitmap& frame, const FrameState& state, TextRasterizer* text) {
  std::vector<WordFailure> failures;
  const Extent size{frame.Width(), frame.Height()};
  BitmapCanvas canvas(frame, text);
  ContextCanvasScope scope(&canvas);
  ContextStyle = state.Style;
  ContextActive = state.Active;
  TElementList* elements = Elements();
  if (!elements) return failures;
  for (int i = 0; i < elements->Count(); ++i) {
    TUIElement& e = elements->At(i);
    try {
      if (TForth* forth = Engine()) forth->ClearStacks();
      CalcElementRect(e, size);
    } catch (const std::exception& ex) {
      failures.push_back({i, "OnCalcRect", e.OnCalcRect ? e.OnCalcRect->Name : std::string(), ex.what()});
    }
    // The window's icon is the system's; the element draws no picture.
    if (e.Code != ElementCode("ICON")) {
      if (const Bitmap* image = ChoosePicture(e, state.Active, i == state.Pressed, i == state.Hovered)) {
        if (ElementApplies(e, state.Style)) DrawPicture(frame, canvas, e, *image);
      } else if (e.Code != ElementCode("CLIENT") && !e.NoImage) {
        DrawMissingImage(canvas, e.Rect);
      }
    }
    if (e.Code == ElementCode("CAPTION"))
      PaintCaption(canvas, e, i, state, failures);
    else
      Run(e.OnPaint, i, "OnPaint", failures);
  }
  return failures;
}

int FindElementForState(std::string_view name, std::uint32_t style) {
  TElementList* elements = Elements();
  if (!elements || name.empty()) return -1;
  for (int i = 0; i < elements->Count(); ++i) {
    const TUIElement& e = elements->At(i);
    if (ElementApplies(e, style) && EqualsIgnoreCase(e.Name, name)) return i;
  }
  std::int32_t code = 0;
  try {
    code = RectTypeAt(FindRectTypeRow(name)).Code;
  } catch (const std::exception&) {
    return -1;
  }
  for (int i = 0; i < elements->Count(); ++i) {
    const TUIElement& e = elements->At(i);
    if (ElementApplies(e, style) && e.Code == code) return i;
  }
  return -1;
}

}  // namespace aurivo
