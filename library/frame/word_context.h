#pragma once
// The context theme words see while a frame operation that does not paint
// (the client rectangle, the window shape, the hit test) runs for a window.

#include <windows.h>

#include <cstdint>
#include <optional>

#include "library/frame/context.h"
#include "library/gfx/gdi_canvas.h"
#include "shared/handles.h"

namespace aurivo {

// A surface on the window's whole-window device context that takes the
// device context only when a word first uses it. Most themes run no word
// during a hit test, which comes with every mouse move, and the device
// context costs more than the hit test itself.
class WindowCanvas final : public Canvas {
 public:
  explicit WindowCanvas(HWND window) : window_(window) {}

  Color PenColor() const override { return Surface().PenColor(); }
  void SetPenColor(Color color) override { Surface().SetPenColor(color); }
  Color BrushColor() const override { return Surface().BrushColor(); }
  void SetBrushColor(Color color) override { Surface().SetBrushColor(color); }
  void SetBrushClear(bool clear) override { Surface().SetBrushClear(clear); }
  bool BrushClear() const override { return Surface().BrushClear(); }
  void SetFont(const FontDescription& font) override { Surface().SetFont(font); }
  void MoveTo(int x, int y) override { Surface().MoveTo(x, y); }
  void LineTo(int x, int y) override { Surface().LineTo(x, y); }
  void SetPixel(int x, int y, Color color) override { Surface().SetPixel(x, y, color); }
  std::optional<Color> GetPixel(int x, int y) const override { return Surface().GetPixel(x, y); }
  void Rectangle(const Rect& r) override { Surface().Rectangle(r); }
  void FillRect(const Rect& r) override { Surface().FillRect(r); }
  Point TextExtent(std::string_view text) override { return Surface().TextExtent(text); }
  void TextOut(int x, int y, std::string_view text) override { Surface().TextOut(x, y, text); }
  void Draw(int x, int y, const Bitmap& bitmap) override { Surface().Draw(x, y, bitmap); }
  void StretchDraw(const Rect& r, const Bitmap& bitmap) override { Surface().StretchDraw(r, bitmap); }

 private:
  GdiCanvas& Surface() const;

  HWND window_;
  // Declared in this order so that the surface goes before its device context.
  mutable std::optional<WindowDC> dc_;
  mutable std::optional<GdiCanvas> surface_;
};

// Sets ContextWindow and ContextStyle, and ContextCanvas to a WindowCanvas
// of the window until the scope ends, also by an error.
class WindowWordContext {
 public:
  WindowWordContext(HWND window, std::uint32_t style);
  WindowWordContext(const WindowWordContext&) = delete;
  WindowWordContext& operator=(const WindowWordContext&) = delete;
  ~WindowWordContext() = default;

 private:
  WindowCanvas canvas_;
  ContextCanvasScope scope_;
};

}  // namespace aurivo
