#pragma once
// Our own in-memory picture: 24-bit pixels, a transparency switch and
// colour, and the pixel format the picture was read in.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "library/gfx/types.h"

namespace aurivo {

class Bitmap {
 public:
  // Pictures larger than this in either direction, or in area, are refused
  // by the readers before anything is allocated.
  static constexpr int kMaxDimension = 16384;
  static constexpr std::int64_t kMaxPixels = 16 * 1024 * 1024;

  Bitmap() = default;
  // A black picture; throws std::length_error beyond the limits above.
  Bitmap(int width, int height);

  // Copies take the picture and its transparency, never the drawing layer's
  // cache of it.
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept = default;
  Bitmap& operator=(Bitmap&& other) noexcept = default;
  ~Bitmap() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Resizes to a black picture of the given size (see the constructor).
  void SetSize(int width, int height);

  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Rows from top to bottom, three bytes a pixel in the order B, G, R, no
  // padding between rows.
  const std::uint8_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 3; }
  std::uint8_t* Row(int y) {
    DropCaches();
    return pixels_.data() + static_cast<std::size_t>(y) * width_ * 3;
  }

  // When on, pixels of the transparent colour are not drawn.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on) { transparent_ = on; }

  // Once a colour has been set, that colour; until then the colour of the
  // bottom-left pixel (black for an empty picture).
  Color TransparentColor() const;
  void SetTransparentColor(Color color) { transparentColor_ = color; }
  bool HasTransparentColor() const { return transparentColor_.has_value(); }

  // Bits per pixel of the file the picture was read from (1, 4, 8, 16, 24 or
  // 32); 24 for pictures made in memory.
  int BitsPerPixel() const { return bitsPerPixel_; }
  void SetBitsPerPixel(int bits) { bitsPerPixel_ = bits; }

  // What the drawing layer made of the picture for the platform (a GDI
  // bitmap, say), kept until the pixels or the size change.
  struct PlatformCache {
    virtual ~PlatformCache() = default;
  };
  PlatformCache* Cache() const { return cache_.get(); }
  void SetCache(std::unique_ptr<PlatformCache> cache) const { cache_ = std::move(cache); }

  // A second slot with the same lifetime, for what the frame derives from
  // the pixels (the shape their transparent colour cuts), so that the two
  // never push each other out.
  PlatformCache* ShapeCache() const { return shapeCache_.get(); }
  void SetShapeCache(std::unique_ptr<PlatformCache> cache) const { shapeCache_ = std::move(cache); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  bool transparent_ = false;
  std::optional<Color> transparentColor_;
  int bitsPerPixel_ = 24;
  void DropCaches() {
    cache_.reset();
    shapeCache_.reset();
  }

  mutable std::unique_ptr<PlatformCache> cache_;
  mutable std::unique_ptr<PlatformCache> shapeCache_;
};

}  // namespace aurivo
