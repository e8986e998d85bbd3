#pragma once
// What lays text into one of our own bitmaps: the portable core has no font
// engine of its own, so a program that has one (a tool with FreeType, say)
// gives it to the software canvas.

#include <string_view>

#include "library/gfx/bitmap.h"
#include "library/gfx/font.h"
#include "library/gfx/types.h"

namespace aurivo {

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;

  // The width of the text (the sum of its advances) and the font's line
  // height, as GetTextExtentPoint32 gives them.
  virtual Point Measure(const FontDescription& font, std::string_view text) = 0;

  // The text in color with the top-left corner of its line at (x, y),
  // blended into target only inside clip. The font's own colour is the
  // caller's business: color is what is drawn.
  virtual void Draw(Bitmap& target, const Rect& clip, Point at, const FontDescription& font, Color color,
                    std::string_view text) = 0;
};

}  // namespace aurivo
