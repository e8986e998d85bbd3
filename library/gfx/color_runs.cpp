#include "library/gfx/color_runs.h"

namespace aurivo {

std::vector<Rect> FindColorRuns(const std::uint8_t* firstRow, std::ptrdiff_t stride, int width, int height,
                                Color color) {
  std::vector<Rect> runs;
  const std::uint8_t blue = BlueOf(color), green = GreenOf(color), red = RedOf(color);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* pixel = firstRow + y * stride;
    int start = -1;
    for (int x = 0; x < width; ++x, pixel += 3) {
      const bool match = pixel[0] == blue && pixel[1] == green && pixel[2] == red;
      if (match && start < 0) {
        start = x;
      } else if (!match && start >= 0) {
        runs.push_back({start, y, x, y + 1});
        start = -1;
      }
    }
    if (start >= 0) runs.push_back({start, y, width, y + 1});
  }
  return runs;
}

}  // namespace aurivo
