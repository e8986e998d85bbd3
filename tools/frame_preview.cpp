#include "tools/frame_preview.h"

#include <algorithm>
#include <exception>

#include "library/frame/context.h"
#include "library/frame/geometry.h"
#include "library/gfx/bitmap_canvas.h"
#include "library/theme/elements.h"
#include "library/theme/theme_engine.h"

namespace aurivo {
namespace {

constexpr std::int32_t kClientCode = 1;
constexpr std::int32_t kIconCode = 267;

void Tile(BitmapCanvas& canvas, const Rect& r, const Bitmap& image) {
  if (image.Width() <= 0 || image.Height() <= 0) return;
  for (int y = r.Top; y < r.Bottom; y += image.Height())
    for (int x = r.Left; x < r.Right; x += image.Width()) {
      // Clipped to the rectangle: draw only the part that lies inside it.
      const int w = std::min(image.Width(), r.Right - x), h = std::min(image.Height(), r.Bottom - y);
      Bitmap part(w, h);
      for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) part.SetPixel(px, py, image.Pixel(px, py));
      part.SetTransparent(image.Transparent());
      part.SetTransparentColor(image.TransparentColor());
      canvas.Draw(x, y, part);
    }
}

// Runs one word, recording its failure; the stacks start empty so that
// one word's leftovers do not make the next one fail or pass.
bool Run(TDefinition* word, int element, const char* event, std::vector<WordFailure>& failures) {
  if (!word) return true;
  TForth* forth = Engine();
  if (!forth) return true;
  forth->ClearStacks();
  try {
    word->Execute(*forth);
    return true;
  } catch (const std::exception& e) {
    failures.push_back({element, event, word->Name, e.what()});
    return false;
  }
}

}  // namespace

std::vector<WordFailure> PaintPreview(Bitmap& picture, Extent size, std::uint32_t style, bool active) {
  std::vector<WordFailure> failures;
  picture.SetSize(size.Width, size.Height);
  BitmapCanvas canvas(picture);
  ContextCanvasScope scope(&canvas);
  ContextStyle = style;
  ContextActive = active;
  TElementList* elements = Elements();
  if (!elements) return failures;
  for (int i = 0; i < elements->Count(); ++i) {
    TUIElement& e = elements->At(i);
    try {
      if (TForth* forth = Engine()) forth->ClearStacks();
      CalcElementRect(e, size);
    } catch (const std::exception& ex) {
      // The rectangle stays at its corner values, as the library paints it.
      failures.push_back({i, "OnCalcRect", e.OnCalcRect ? e.OnCalcRect->Name : std::string(), ex.what()});
    }
    if (e.Code != kIconCode) {
      const Bitmap* image = active ? e.NormalImage : e.InactiveImage;
      if (image) {
        if (ElementApplies(e, style)) {
          if (e.LeftTopFlags & kCornerStretch)
            canvas.StretchDraw(e.Rect, *image);
          else if (e.LeftTopFlags & kCornerFill)
            Tile(canvas, e.Rect, *image);
          else
            canvas.Draw(e.Rect.Left, e.Rect.Top, *image);
        }
      } else if (e.Code != kClientCode && !e.NoImage) {
        DrawMissingImage(canvas, e.Rect);
      }
    }
    Run(e.OnPaint, i, "OnPaint", failures);
  }
  return failures;
}

std::vector<WordFailure> RunOtherEventWords(Bitmap& picture, std::uint32_t style, bool active) {
  std::vector<WordFailure> failures;
  BitmapCanvas canvas(picture);
  ContextCanvasScope scope(&canvas);
  ContextStyle = style;
  ContextActive = active;
  TElementList* elements = Elements();
  if (!elements) return failures;
  for (int i = 0; i < elements->Count(); ++i) {
    TUIElement& e = elements->At(i);
    Run(e.OnIdle, i, "OnIdle", failures);
    Run(e.OnMouseEnter, i, "OnMouseEnter", failures);
    Run(e.OnMouseExit, i, "OnMouseExit", failures);
  }
  return failures;
}

}  // namespace aurivo
