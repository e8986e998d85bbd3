#pragma once
// The drawing surface over a GDI device context.

#include <windows.h>

#include <optional>

#include "library/gfx/canvas.h"
#include "shared/handles.h"

namespace aurivo {

// Resolves the system colours (top bit set) to what GetSysColor gives now.
COLORREF ResolveColor(Color color);

// A GDI font for the description, at the screen's resolution.
UniqueFont CreateGdiFont(const FontDescription& font);

class GdiCanvas final : public Canvas {
 public:
  // The surface does not own the device context; everything it selects into
  // it is taken out again when the surface ends.
  explicit GdiCanvas(HDC dc);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  HDC Handle() const { return dc_; }

  Color PenColor() const override { return pen_; }
  void SetPenColor(Color color) override;
  Color BrushColor() const override { return brush_; }
  void SetBrushColor(Color color) override;
  void SetBrushClear(bool clear) override;
  bool BrushClear() const override { return brushClear_; }
  void SetFont(const FontDescription& font) override;

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void SetPixel(int x, int y, Color color) override;
  std::optional<Color> GetPixel(int x, int y) const override;
  void Rectangle(const Rect& r) override;
  void FillRect(const Rect& r) override;

  Point TextExtent(std::string_view text) override;
  void TextOut(int x, int y, std::string_view text) override;
  // DrawTextA with the given DT_ flags, in the current font, without
  // background when the brush is clear.
  void DrawText(std::string_view text, RECT& r, UINT flags);
  // Text with its top-left corner at (x, y), clipped to r; unless the brush
  // is clear, r is filled with the brush colour behind it.
  void TextRect(const Rect& r, int x, int y, std::string_view text);

  void Draw(int x, int y, const Bitmap& bitmap) override;
  void StretchDraw(const Rect& r, const Bitmap& bitmap) override;

  // The bounds of everything drawn since the last call (empty for nothing),
  // and a fresh start: what a theme word drew, unclipped.
  Rect TakeDrawnArea();

 private:
  void Drew(const Rect& r);
  void SelectPen();
  void SelectBrush();
  void PrepareText();
  // The memory device context pictures are drawn from: one for the
  // surface's life, whatever the number of pictures.
  HDC SourceDC();

  HDC dc_;
  int savedState_;
  Color pen_ = 0;
  Color brush_ = 0xFFFFFF;
  bool brushClear_ = false;
  FontDescription font_;
  bool fontSelected_ = false;
  UniquePen penObject_;
  UniqueBrush brushObject_;
  UniqueFont fontObject_;
  UniqueMemoryDC sourceDC_;
  Point position_;
  Rect drawn_;
};

}  // namespace aurivo
