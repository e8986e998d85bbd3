#pragma once
// A drawing surface over one device context, as theme words and frame
// painting see it. Coordinates are the surface's own (window coordinates
// for a frame). Colours are 0x00BBGGRR; a value with the top bit set names
// a system colour by its low byte and is resolved when the surface draws.
//
// A new surface has a black pen one pixel wide, a solid white brush and the
// surface's default font; changes last as long as the surface.

#include <optional>
#include <string_view>

#include "library/gfx/bitmap.h"
#include "library/gfx/font.h"
#include "library/gfx/types.h"

namespace aurivo {

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual Color PenColor() const = 0;
  virtual void SetPenColor(Color color) = 0;
  virtual Color BrushColor() const = 0;
  virtual void SetBrushColor(Color color) = 0;
  // A clear brush fills nothing, and text is drawn without background.
  virtual void SetBrushClear(bool clear) = 0;
  virtual bool BrushClear() const = 0;

  // The font for text drawn from now on, its colour the text colour.
  virtual void SetFont(const FontDescription& font) = 0;

  virtual void MoveTo(int x, int y) = 0;
  // A line with the pen to (x, y), the end point itself not drawn.
  virtual void LineTo(int x, int y) = 0;
  virtual void SetPixel(int x, int y, Color color) = 0;
  // None for a point outside the surface's clipping region.
  virtual std::optional<Color> GetPixel(int x, int y) const = 0;
  // Outlined with the pen and filled with the brush; Right and Bottom exclusive.
  virtual void Rectangle(const Rect& r) = 0;
  // Filled with the brush, no outline; Right and Bottom exclusive.
  virtual void FillRect(const Rect& r) = 0;

  // Width and height of the text in the current font.
  virtual Point TextExtent(std::string_view text) = 0;
  // Text with its top-left corner at (x, y).
  virtual void TextOut(int x, int y, std::string_view text) = 0;

  // The picture at its own size with its top-left corner at (x, y), or
  // stretched over r; a transparent picture leaves its transparent colour
  // undrawn.
  virtual void Draw(int x, int y, const Bitmap& bitmap) = 0;
  virtual void StretchDraw(const Rect& r, const Bitmap& bitmap) = 0;
};

// A black box with a red cross over r: what the frame shows where an element
// has no picture, on screen and in the tools' previews alike.
void DrawMissingImage(Canvas& canvas, const Rect& r);

}  // namespace aurivo
