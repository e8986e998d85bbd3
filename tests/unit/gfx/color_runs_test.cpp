#include "library/gfx/color_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aurivo {
namespace {

constexpr Color kKey = RGBColor(255, 0, 255);
constexpr Color kInk = RGBColor(10, 20, 30);

// '#' ink, '.' the key colour, one string per row.
Bitmap Picture(const std::vector<std::string>& rows, Color key = kKey) {
  Bitmap picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, rows[y][x] == '.' ? key : kInk);
  return picture;
}

TEST(ColorRuns, EachMaximalRunOfARowIsOneRectangleInScanOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Rect> runs;
  };
  const Case cases[] = {
      {"no key pixel", {"###", "###"}, {}},
      {"whole picture", {"...", "..."}, {{0, 0, 3, 1}, {0, 1, 3, 2}}},
      {"runs end at the row's end", {"#..", "..#"}, {{1, 0, 3, 1}, {0, 1, 2, 2}}},
      {"several runs in a row", {".#..#."}, {{0, 0, 1, 1}, {2, 0, 4, 1}, {5, 0, 6, 1}}},
      {"single pixels", {"#.#", "###", ".##"}, {{1, 0, 2, 1}, {0, 2, 1, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindColorRuns(Picture(c.rows), kKey), c.runs) << c.name;
}

TEST(ColorRuns, AllThreeComponentsMustMatchAndOnlyTheLow24BitsCount) {
  // Pure red as the key: a colour that differs from it in blue alone is ink.
  Bitmap picture = Picture({"..#."}, RGBColor(255, 0, 0));
  picture.SetPixel(3, 0, RGBColor(255, 0, 1));
  EXPECT_EQ(FindColorRuns(picture, RGBColor(255, 0, 0)), (std::vector<Rect>{{0, 0, 2, 1}}));
  EXPECT_EQ(FindColorRuns(picture, RGBColor(255, 0, 0) | 0x80000000u), (std::vector<Rect>{{0, 0, 2, 1}}));
}

TEST(ColorRuns, RowsMayBePaddedAsInADeviceIndependentBitmap) {
  // Two pixels a row, padded to eight bytes; the padding holds the key colour.
  const std::uint8_t rows[] = {255, 0, 255, 1, 2, 3, 255, 0,  //
                               1, 2, 3, 255, 0, 255, 255, 0};
  EXPECT_EQ(FindColorRuns(rows, 8, 2, 2, kKey), (std::vector<Rect>{{0, 0, 1, 1}, {1, 1, 2, 2}}));
}

struct Marker final : Bitmap::PlatformCache {};

TEST(ColorRuns, TheShapeSlotGoesWithThePixelsAndIsNotCopied) {
  Bitmap picture = Picture({"#."});
  picture.SetShapeCache(std::make_unique<Marker>());
  Bitmap copy(picture);
  EXPECT_EQ(copy.ShapeCache(), nullptr);
  ASSERT_NE(picture.ShapeCache(), nullptr);
  picture.SetTransparentColor(kInk);
  EXPECT_NE(picture.ShapeCache(), nullptr) << "the key colour is part of what the frame keys on";
  picture.SetPixel(0, 0, kKey);
  EXPECT_EQ(picture.ShapeCache(), nullptr);
  picture.SetShapeCache(std::make_unique<Marker>());
  picture.Row(0);
  EXPECT_EQ(picture.ShapeCache(), nullptr);
  picture.SetShapeCache(std::make_unique<Marker>());
  picture.SetSize(1, 1);
  EXPECT_EQ(picture.ShapeCache(), nullptr);
}

}  // namespace
}  // namespace aurivo
