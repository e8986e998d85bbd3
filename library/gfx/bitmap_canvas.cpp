#include "library/gfx/bitmap_canvas.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace aurivo {

Color ResolveSystemColor(Color color) {
  if (!IsSystemColor(color)) return color;
  // COLOR_SCROLLBAR to COLOR_INFOBK of the classic scheme, 0x00BBGGRR.
  static constexpr std::array<Color, 25> kClassic{
      0xC8C8C8, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
      0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
      0x000000, 0xC0C0C0, 0xFFFFFF, 0x404040, 0xC0C0C0, 0x000000, 0xE1FFFF};
  const std::size_t index = color & 0xFF;
  return index < kClassic.size() ? kClassic[index] : 0;
}

void BitmapCanvas::Plot(int x, int y, Color resolved) {
  if (x < 0 || y < 0 || x >= target_.Width() || y >= target_.Height()) return;
  target_.SetPixel(x, y, resolved);
}

void BitmapCanvas::Fill(const Rect& r, Color color) {
  const Color resolved = ResolveSystemColor(color);
  const int left = std::max(r.Left, 0), right = std::min(r.Right, target_.Width());
  const int top = std::max(r.Top, 0), bottom = std::min(r.Bottom, target_.Height());
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) target_.SetPixel(x, y, resolved);
}

void BitmapCanvas::LineTo(int x, int y) {
  // Bresenham, the end point left out as GDI leaves it.
  const Color resolved = ResolveSystemColor(pen_);
  int x0 = position_.X, y0 = position_.Y;
  const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  int error = dx + dy;
  while (x0 != x || y0 != y) {
    Plot(x0, y0, resolved);
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y0 += sy;
    }
  }
  position_ = {x, y};
}

void BitmapCanvas::SetPixel(int x, int y, Color color) { Plot(x, y, ResolveSystemColor(color)); }

std::optional<Color> BitmapCanvas::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= target_.Width() || y >= target_.Height()) return std::nullopt;
  return target_.Pixel(x, y);
}

void BitmapCanvas::Rectangle(const Rect& r) {
  if (r.Empty()) return;
  if (!brushClear_) Fill(r, brush_);
  const Color pen = ResolveSystemColor(pen_);
  for (int x = r.Left; x < r.Right; ++x) {
    Plot(x, r.Top, pen);
    Plot(x, r.Bottom - 1, pen);
  }
  for (int y = r.Top; y < r.Bottom; ++y) {
    Plot(r.Left, y, pen);
    Plot(r.Right - 1, y, pen);
  }
}

void BitmapCanvas::FillRect(const Rect& r) {
  if (!brushClear_) Fill(r, brush_);
}

Point BitmapCanvas::TextExtent(std::string_view text) {
  if (text_) return text_->Measure(font_, text);
  const int height = std::max(1, -font_.Height());
  return {static_cast<int>(text.size()) * (height * 6 / 11 + 1), height + height / 4};
}

void BitmapCanvas::DrawClippedText(const Rect& clip, Point at, std::string_view text) {
  if (text.empty()) return;
  const Rect inside{std::max(clip.Left, 0), std::max(clip.Top, 0), std::min(clip.Right, target_.Width()),
                    std::min(clip.Bottom, target_.Height())};
  if (inside.Empty()) return;
  text_->Draw(target_, inside, at, font_, ResolveSystemColor(font_.TextColor), text);
}

// Without a rasterizer, text (and the background GDI would give it) is
// drawn as nothing.
void BitmapCanvas::TextOut(int x, int y, std::string_view text) {
  if (!text_) return;
  // An opaque background covers the text's cell, as GDI's OPAQUE mode does.
  const Point need = TextExtent(text);
  if (!brushClear_) Fill({x, y, x + need.X, y + need.Y}, brush_);
  DrawClippedText({0, 0, target_.Width(), target_.Height()}, {x, y}, text);
}

void BitmapCanvas::TextRect(const Rect& clip, int x, int y, std::string_view text) {
  if (!text_) return;
  if (!brushClear_) Fill(clip, brush_);
  DrawClippedText(clip, {x, y}, text);
}

void BitmapCanvas::DrawCentredText(const Rect& r, std::string_view text) {
  if (!text_) return;
  const Point need = TextExtent(text);
  const int x = r.Left + (r.Width() - need.X) / 2;
  if (!brushClear_) Fill({std::max(x, r.Left), r.Top, std::min(x + need.X, r.Right), std::min(r.Top + need.Y, r.Bottom)}, brush_);
  DrawClippedText(r, {x, r.Top}, text);
}

void BitmapCanvas::Draw(int x, int y, const Bitmap& bitmap) {
  StretchDraw(Rect{x, y, x + bitmap.Width(), y + bitmap.Height()}, bitmap);
}

void BitmapCanvas::StretchDraw(const Rect& r, const Bitmap& bitmap) {
  if (bitmap.Empty() || r.Empty()) return;
  const bool transparent = bitmap.Transparent();
  const Color key = bitmap.TransparentColor();
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, target_.Height()); ++y) {
    const int sy = static_cast<int>(static_cast<long long>(y - r.Top) * bitmap.Height() / r.Height());
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, target_.Width()); ++x) {
      const int sx = static_cast<int>(static_cast<long long>(x - r.Left) * bitmap.Width() / r.Width());
      const Color c = bitmap.Pixel(sx, sy);
      if (!transparent || c != key) target_.SetPixel(x, y, c);
    }
  }
}

}  // namespace aurivo
