#pragma once
// A drawing surface over one of our own bitmaps, for the tools: paint words
// draw into it natively as they would on a window's frame.
//
// There is no font rasterizer here: text is measured with a fixed cell per
// character scaled by the font's size and drawn as nothing. System colours
// are drawn in the classic Windows defaults.

#include "library/gfx/canvas.h"

namespace aurivo {

class BitmapCanvas final : public Canvas {
 public:
  // Draws into target, which must outlive the surface.
  explicit BitmapCanvas(Bitmap& target) : target_(target) {}

  Color PenColor() const override { return pen_; }
  void SetPenColor(Color color) override { pen_ = color; }
  Color BrushColor() const override { return brush_; }
  void SetBrushColor(Color color) override { brush_ = color; }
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

 private:
  void Plot(int x, int y, Color resolved);
  void Fill(const Rect& r, Color color);

  Bitmap& target_;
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
