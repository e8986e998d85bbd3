#pragma once
// Small value types of the portable core: points, sizes, rectangles and
// colours.

#include <cstdint>

namespace aurivo {

// A colour in the Windows COLORREF layout 0x00BBGGRR: red in the lowest
// byte. 0x80000000 plus n stands for system colour n.
using Color = std::uint32_t;

constexpr Color RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
constexpr std::uint8_t RedOf(Color c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(Color c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(Color c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

struct Point {
  int X = 0;
  int Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A width and a height: a window's outer size, or what a frame adds to a
// client size.
struct Extent {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const Extent&, const Extent&) = default;
};

// Right and Bottom are exclusive, as in Win32 RECTs.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace aurivo
