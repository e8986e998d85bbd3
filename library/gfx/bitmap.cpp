#include "library/gfx/bitmap.h"

#include <stdexcept>

namespace aurivo {

Bitmap::Bitmap(int width, int height) { SetSize(width, height); }

Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      transparent_(other.transparent_),
      transparentColor_(other.transparentColor_),
      bitsPerPixel_(other.bitsPerPixel_) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    transparent_ = other.transparent_;
    transparentColor_ = other.transparentColor_;
    bitsPerPixel_ = other.bitsPerPixel_;
    DropCaches();
  }
  return *this;
}

void Bitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxDimension || height > kMaxDimension ||
      static_cast<std::int64_t>(width) * height > kMaxPixels)
    throw std::length_error("picture too large");
  DropCaches();
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * height * 3, 0);
}

Color Bitmap::Pixel(int x, int y) const {
  const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
  return RGBColor(p[2], p[1], p[0]);
}

void Bitmap::SetPixel(int x, int y, Color color) {
  DropCaches();
  std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
  p[0] = BlueOf(color);
  p[1] = GreenOf(color);
  p[2] = RedOf(color);
}

Color Bitmap::TransparentColor() const {
  if (transparentColor_) return *transparentColor_;
  return Empty() ? 0 : Pixel(0, height_ - 1);
}

}  // namespace aurivo
