#pragma once
// The runs of one colour in a picture, row by row: the pieces a window
// shape is cut from where a picture shows its transparent colour.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "library/gfx/bitmap.h"
#include "library/gfx/types.h"

namespace aurivo {

// Every maximal run of pixels of the colour in each row, as a rectangle one
// pixel high, top row first and left to right within a row. The rows hold
// three bytes a pixel (B, G, R) and start stride bytes apart; only the low
// 24 bits of the colour count.
std::vector<Rect> FindColorRuns(const std::uint8_t* firstRow, std::ptrdiff_t stride, int width, int height,
                                Color color);

inline std::vector<Rect> FindColorRuns(const Bitmap& picture, Color color) {
  if (picture.Empty()) return {};
  return FindColorRuns(picture.Row(0), static_cast<std::ptrdiff_t>(picture.Width()) * 3, picture.Width(),
                       picture.Height(), color);
}

}  // namespace aurivo
