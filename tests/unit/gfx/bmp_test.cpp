#include "library/gfx/bmp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace aurivo {
namespace {

namespace fs = std::filesystem;

// The picture every good fixture shows (see tests/data/bmp/make_fixtures.py):
// colour indices, top row first, into an eight-colour palette; the 1-bit
// fixtures show the lowest bit of each index in two colours.
constexpr int kGrid[4][5] = {
    {0, 1, 2, 3, 4},
    {0, 0, 7, 5, 1},
    {2, 6, 0, 0, 0},
    {7, 7, 5, 4, 3},
};
constexpr Color kPalette[8] = {
    RGBColor(0, 0, 0),     RGBColor(255, 0, 0),   RGBColor(0, 255, 0),   RGBColor(0, 0, 255),
    RGBColor(255, 255, 0), RGBColor(255, 0, 255), RGBColor(0, 255, 255), RGBColor(255, 255, 255),
};
constexpr Color kMono[2] = {RGBColor(0, 0, 255), RGBColor(255, 255, 0)};

fs::path DataPath(const std::string& name) { return fs::path(AURIVO_TEST_DATA) / "bmp" / name; }

// Runs the call and returns the message of the std::runtime_error it throws.
template <typename F>
std::string ErrorOf(F&& call) {
  try {
    call();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

struct GoodFixture {
  const char* file;
  int bitsPerPixel;
};

void PrintTo(const GoodFixture& fixture, std::ostream* out) { *out << fixture.file; }

class GoodBmpTest : public testing::TestWithParam<GoodFixture> {};

TEST_P(GoodBmpTest, ShowsTheReferencePicture) {
  const GoodFixture& fixture = GetParam();
  const Bitmap bitmap = ReadBmpFile(DataPath(fixture.file));
  ASSERT_EQ(bitmap.Width(), 5);
  ASSERT_EQ(bitmap.Height(), 4);
  EXPECT_EQ(bitmap.BitsPerPixel(), fixture.bitsPerPixel);
  EXPECT_FALSE(bitmap.Transparent());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      const int index = kGrid[y][x];
      const Color expected = fixture.bitsPerPixel == 1 ? kMono[index & 1] : kPalette[index];
      EXPECT_EQ(bitmap.Pixel(x, y), expected) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, GoodBmpTest,
    testing::Values(GoodFixture{"1bit.bmp", 1}, GoodFixture{"1bit_core.bmp", 1},
                    GoodFixture{"4bit_short_palette.bmp", 4}, GoodFixture{"4bit_rle.bmp", 4},
                    GoodFixture{"8bit.bmp", 8}, GoodFixture{"8bit_top_down.bmp", 8},
                    GoodFixture{"8bit_core.bmp", 8}, GoodFixture{"8bit_rle.bmp", 8},
                    GoodFixture{"16bit_555.bmp", 16}, GoodFixture{"16bit_565_bitfields.bmp", 16},
                    GoodFixture{"16bit_555_v3_bitfields.bmp", 16}, GoodFixture{"16bit_565_v5_top_down.bmp", 16},
                    GoodFixture{"24bit.bmp", 24}, GoodFixture{"24bit_core.bmp", 24},
                    GoodFixture{"24bit_top_down.bmp", 24}, GoodFixture{"24bit_gap_before_pixels.bmp", 24},
                    GoodFixture{"32bit.bmp", 32}, GoodFixture{"32bit_v4_rgba_bitfields.bmp", 32}),
    [](const testing::TestParamInfo<GoodFixture>& info) {
      std::string name = fs::path(info.param.file).stem().string();
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(BmpReaderTest, EveryMalformedFileIsNotValid) {
  int seen = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(DataPath("malformed"))) {
    ++seen;
    // A header that asks for more pixels than a picture may have says so.
    const std::string name = entry.path().filename().string();
    const bool huge = name.rfind("huge_", 0) == 0 || name == "height_int_min.bmp";
    const std::string error = ErrorOf([&] { ReadBmpFile(entry.path()); });
    if (huge)
      EXPECT_EQ(error.rfind("Bitmap image is too large (", 0), 0u) << entry.path() << ": " << error;
    else
      EXPECT_EQ(error, "Bitmap image is not valid") << entry.path();
  }
  EXPECT_GT(seen, 0) << "the malformed fixtures are missing";
}

// Files built here: a file header, an info header, the given colour table
// (palette or masks) and pixel bytes.
std::vector<std::uint8_t> InfoBmp(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression,
                                  const std::vector<std::uint32_t>& table, const std::vector<std::uint8_t>& pixels,
                                  std::uint32_t colorsUsed = 0) {
  std::vector<std::uint8_t> out;
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(table.size());
  out.push_back('B');
  out.push_back('M');
  put(offset + static_cast<std::uint32_t>(pixels.size()), 4);
  put(0, 4);
  put(offset, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(static_cast<std::uint32_t>(bits), 2);
  put(compression, 4);
  put(static_cast<std::uint32_t>(pixels.size()), 4);
  put(0, 4);
  put(0, 4);
  put(colorsUsed, 4);
  put(0, 4);
  for (std::uint32_t entry : table) put(entry, 4);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

struct MaskCase {
  const char* what;
  int bits;
  std::uint32_t compression;
  std::vector<std::uint32_t> masks;
  std::uint32_t pixel;
  Color expected;
};

TEST(BmpReaderTest, ChannelsWidenToEightBitsByRepeatingTheirBits) {
  const std::vector<std::uint32_t> k565 = {0xF800, 0x07E0, 0x001F};
  const std::vector<std::uint32_t> k101010 = {0x3FF00000, 0x000FFC00, 0x000003FF};
  const MaskCase cases[] = {
      {"555 full scale", 16, 0, {}, 0x7FFF, RGBColor(255, 255, 255)},
      {"555 half", 16, 0, {}, 0x4210, RGBColor(0x84, 0x84, 0x84)},
      {"555 top bit ignored", 16, 0, {}, 0x8001, RGBColor(0, 0, 8)},
      {"565 green half", 16, 3, k565, 0x0400, RGBColor(0, 130, 0)},
      {"565 red one", 16, 3, k565, 0x0800, RGBColor(8, 0, 0)},
      {"one-bit channels", 16, 3, {0x4, 0x2, 0x1}, 0x5, RGBColor(255, 0, 255)},
      {"three-bit channel", 16, 3, {0x7, 0, 0}, 0x5, RGBColor(0xB6, 0, 0)},
      {"zero mask is black", 16, 3, {0, 0x07E0, 0}, 0xFFFF, RGBColor(0, 255, 0)},
      {"10-bit channels keep their top bits", 32, 3, k101010, 0x2ABC03FF, RGBColor(0xAA, 0xC0, 0xFF)},
      {"32-bit without masks is BGRX", 32, 0, {}, 0xAA123456, RGBColor(0x12, 0x34, 0x56)},
  };
  for (const MaskCase& c : cases) {
    std::vector<std::uint8_t> pixel;
    for (int i = 0; i < 4; ++i) pixel.push_back(static_cast<std::uint8_t>(c.pixel >> (8 * i)));
    const Bitmap bitmap = ReadBmp(InfoBmp(1, 1, c.bits, c.compression, c.masks, pixel));
    EXPECT_EQ(bitmap.Pixel(0, 0), c.expected) << c.what;
  }
}

TEST(BmpReaderTest, IndicesBeyondAShortPaletteAreBlack) {
  const Bitmap bitmap = ReadBmp(InfoBmp(2, 1, 8, 0, {0x00102030}, {0, 5, 0, 0}, 1));
  EXPECT_EQ(bitmap.Pixel(0, 0), RGBColor(0x10, 0x20, 0x30));
  EXPECT_EQ(bitmap.Pixel(1, 0), 0u);
}

TEST(BmpReaderTest, SizeLimitsAreThoseOfBitmap) {
  const int widest = Bitmap::kMaxDimension;
  const Bitmap wide = ReadBmp(InfoBmp(widest, 1, 8, 0, {0x00FFFFFF}, std::vector<std::uint8_t>(widest, 0), 1));
  EXPECT_EQ(wide.Width(), widest);
  EXPECT_EQ(wide.Pixel(widest - 1, 0), RGBColor(255, 255, 255));

  // Past the limits the pixels are never looked for, so a file without them
  // fails the same way as one with them.
  EXPECT_EQ(ErrorOf([&] { ReadBmp(InfoBmp(widest + 1, 1, 8, 0, {0}, std::vector<std::uint8_t>(widest + 4, 0), 1)); }),
            "Bitmap image is too large (16385 x 1 pixels)");
  EXPECT_EQ(ErrorOf([&] { ReadBmp(InfoBmp(1, -(widest + 1), 8, 0, {0}, {})); }),
            "Bitmap image is too large (1 x 16385 pixels)");
  EXPECT_EQ(ErrorOf([&] { ReadBmp(InfoBmp(8192, 4096, 24, 0, {}, {})); }),
            "Bitmap image is too large (8192 x 4096 pixels)");
  EXPECT_EQ(ErrorOf([&] { ReadBmp(InfoBmp(20000, 20000, 24, 0, {}, {})); }),
            "Bitmap image is too large (20000 x 20000 pixels)");
}

TEST(BmpReaderTest, LastRowMayLackItsPadding) {
  // Two rows of one 24-bit pixel: 4 bytes for the first, 3 for the last.
  const Bitmap bitmap = ReadBmp(InfoBmp(1, 2, 24, 0, {}, {1, 2, 3, 0, 4, 5, 6}));
  EXPECT_EQ(bitmap.Pixel(0, 1), RGBColor(3, 2, 1));
  EXPECT_EQ(bitmap.Pixel(0, 0), RGBColor(6, 5, 4));
}

TEST(BmpFileTest, UnopenableFilesNameTheFile) {
  const fs::path missing = DataPath("no_such_picture.bmp");
  EXPECT_EQ(ErrorOf([&] { ReadBmpFile(missing); }), "Cannot open file " + missing.string());
  EXPECT_EQ(ErrorOf([&] { ReadBmpFile(missing.string()); }), "Cannot open file " + missing.string());
  EXPECT_EQ(ErrorOf([&] { ReadBmpFile("no_such_picture.bmp"); }), "Cannot open file no_such_picture.bmp");
  EXPECT_EQ(ErrorOf([&] { ReadBmpFile(DataPath("malformed")); }), "Cannot open file " + DataPath("malformed").string());
}

Bitmap TestPicture() {
  // Odd width, so that rows need padding.
  Bitmap picture(3, 2);
  const Color colours[6] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00123456, 0x00FFFFFF, 0x00000000};
  for (int i = 0; i < 6; ++i) picture.SetPixel(i % 3, i / 3, colours[i]);
  return picture;
}

void ExpectSamePixels(const Bitmap& a, const Bitmap& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) EXPECT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
}

TEST(BmpWriterTest, WritesABottomUp24BitFileThatReadsBack) {
  const Bitmap picture = TestPicture();
  const std::vector<std::uint8_t> file = WriteBmp(picture);
  ASSERT_EQ(file.size(), 54u + 2 * 12);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[10], 54);  // pixels right after the headers
  EXPECT_EQ(file[28], 24);
  // The first stored row is the bottom one, B, G, R of 0x00123456.
  EXPECT_THAT(std::vector<std::uint8_t>(file.begin() + 54, file.begin() + 57), testing::ElementsAre(0x12, 0x34, 0x56));
  const Bitmap back = ReadBmp(file);
  EXPECT_EQ(back.BitsPerPixel(), 24);
  ExpectSamePixels(back, picture);
}

TEST(BmpWriterTest, FilesRoundTripAndUnwritablePathsFail) {
  const fs::path folder = fs::temp_directory_path() / ("aurivo_bmp_test_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "picture.bmp";
  WriteBmpFile(file, TestPicture());
  ExpectSamePixels(ReadBmpFile(file), TestPicture());

  const fs::path unwritable = folder / "missing" / "picture.bmp";
  EXPECT_EQ(ErrorOf([&] { WriteBmpFile(unwritable, TestPicture()); }), "Cannot create file " + unwritable.string());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace aurivo
