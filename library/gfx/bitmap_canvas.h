#pragma once
// A drawing surface over one of our own bitmaps, for the tools: paint words
// draw into it natively as they would on a window's frame.
//
// Text goes through the text rasterizer the surface was given. Without one
// it is measured with a fixed cell per character scaled by the font's size
// and drawn as nothing. System colours are drawn in the classic Windows
// defaults.

#include "library/gfx/canvas.h"
#include "library/gfx/text_rasterizer.h"

namespace aurivo {

class BitmapCanvas final : public Canvas {
 public:
  // Draws into target, which must outlive the surface.
  explicit BitmapCanvas(Bitmap& target, TextRasterizer* text = nullptr) : target_(target), text_(text) {}

  Color PenColor() const override { return pen_; }
  void SetPenColor(Color color) override { pen_ = color; }
  Color BrushColor() const override { return brush_; }
  // A colour makes the brush solid again, as on the GDI surface.
  void SetBrushColor(Color color) override {
    brush_ = color;
    brushClear_ = false;
  }
  void SetBrushClear(bool clear) override { brushClear_ = clear; }
  bool BrushClear() const override { return brushClear_; }
  void SetFont(const FontDescription& font) override { font_ = font; }

  void MoveTo(int x, int y) override { position_ = {x, y}; }
  void LineTo(int x, int y) override;
  void SetPixel(int x, int y, Color color) override;
  std::optional<Color> GetPixel(int x, int y) const override;
  void Rectangle(const Rect& r) override;
  void FillRect(const Rect& r) override;
  Point TextExtent(std::string_view text) override;
  void TextOut(int x, int y, std::string_view text) override;
  void Draw(int x, int y, const Bitmap& bitmap) override;
  void StretchDraw(const Rect& r, const Bitmap& bitmap) override;

  // As ExtTextOut with ETO_CLIPPED: the text at (x, y) inside clip only;
  // with a solid brush the whole of clip is filled with it first.
  void TextRect(const Rect& clip, int x, int y, std::string_view text);
  // As DrawText with DT_CENTER on one line: centred across r from its top,
  // clipped to r; with a solid brush the text's own cell is filled first.
  void DrawCentredText(const Rect& r, std::string_view text);

 private:
  void Plot(int x, int y, Color resolved);
  void Fill(const Rect& r, Color color);
  void DrawClippedText(const Rect& clip, Point at, std::string_view text);

  Bitmap& target_;
  TextRasterizer* text_;
  Color pen_ = 0;
  Color brush_ = 0xFFFFFF;
  bool brushClear_ = false;
  FontDescription font_;
  Point position_;
};

// A system colour (top bit set, index in the low byte) in the classic
// Windows defaults; any other colour unchanged.
Color ResolveSystemColor(Color color);

}  // namespace aurivo
