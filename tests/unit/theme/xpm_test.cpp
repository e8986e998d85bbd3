#include "library/theme/xpm.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace aurivo {
namespace {

// Expected pixels are written one letter a pixel.
Color LegendColor(char letter) {
  switch (letter) {
    case 'K': return 0x00000000;
    case 'R': return 0x000000FF;
    case 'G': return 0x0000FF00;
    case 'B': return 0x00FF0000;
    case 'W': return 0x00FFFFFF;
    case 'M': return 0x00FF00FF;  // None
    case 'C': return 0x00FFFF00;  // key not in the colour table
    case 'o': return 0x00563412;  // #123456
    case 'D': return 0x004F4F4F;  // gray31
    case 'E': return 0x00898989;  // #898989898989
    case 'F': return 0x000000F0;  // #F00
    case 'S': return 0x004F4F2F;  // dark slate gray
    case 'L': return 0x00D3D3D3;  // light grey
  }
  ADD_FAILURE() << "no colour for " << letter;
  return 0;
}

Bitmap Read(const std::string& text) {
  std::istringstream in(text, std::ios::binary);
  Bitmap bitmap;
  ReadXpm(in, bitmap);
  return bitmap;
}

std::vector<std::string> Pixels(const Bitmap& bitmap) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      Color c = bitmap.Pixel(x, y);
      const char* letters = "KRGBWMCoDEFSL";
      char letter = '?';
      for (const char* l = letters; *l; ++l)
        if (LegendColor(*l) == c) letter = *l;
      row += letter;
    }
    rows.push_back(row);
  }
  return rows;
}

const char* const kHeader = "/* XPM */\nstatic char * test_xpm[] = {\n";

TEST(Xpm, ReadsPixelsAndTransparency) {
  struct Case {
    const char* what;
    std::string body;  // after the header comment and the declaration
    std::vector<std::string> pixels;
    bool transparent;
  };
  const Case cases[] = {
      {"hex colours come out in COLORREF layout, any letter case",
       "\"4 1 4 1\",\n\"r c #FF0000\",\n\"g c #00ff00\",\n\"b c #0000Ff\",\n\"o c #123456\",\n\"rgbo\"};\n",
       {"RGBo"}, false},
      {"None gives magenta and transparency, in any letter case",
       "\"2 2 2 1\",\n\"  c None\",\n\". c #000000\",\n\" .\",\n\". \"};\n", {"MK", "KM"}, true},
      {"NONE", "\"1 1 1 1\",\n\"n c NONE\",\n\"n\"};\n", {"M"}, true},
      {"keys are case-sensitive", "\"2 1 2 1\",\n\"a c #FF0000\",\n\"A c #0000FF\",\n\"aA\"};\n", {"RB"}, false},
      {"unknown names and an empty colour are black, unknown keys cyan",
       "\"4 1 3 1\",\n\"w c nosuchcolour\",\n\"e c \",\n\"f c\",\n\"wefx\"};\n", {"KKKC"}, false},
      {"X11 colour names, letter case and blanks aside",
       "\"6 1 6 1\",\n\"w c white\",\n\"k c Black\",\n\"r c RED\",\n\"g c green\",\n\"b c Blue\",\n"
       "\"o c gray31\",\n\"wkrgbo\"};\n",
       {"WKRGBD"}, false},
      {"names with blanks, and the grey spelling",
       "\"3 1 3 1\",\n\"a c dark slate gray\",\n\"b c Grey31\",\n\"c c light grey\",\n\"abc\"};\n", {"SDL"},
       false},
      {"48-bit, 36-bit and 12-bit colours: the top 8 bits of each channel",
       "\"4 1 4 1\",\n\"a c #898989898989\",\n\"b c #FFFF00000000\",\n\"c c #12F34F56F\",\n"
       "\"d c #F00\",\n\"abcd\"};\n",
       {"ERoF"}, false},
      {"further keys before and after c; c is the one used",
       "\"3 1 3 1\",\n\"a s red c #FF0000\",\n\"b c #00FF00 s green m white\",\n"
       "\"c m black g4 #FFFFFF g grey c blue s x\",\n\"abc\"};\n",
       {"RGB"}, false},
      {"a colour line with no c key is read the older way",
       "\"1 1 1 1\",\n\"a m #FF0000\",\n\"a\"};\n", {"R"}, false},
      {"two characters per pixel", "\"2 1 2 2\",\n\"aa c #FF0000\",\n\"bb c #00FF00\",\n\"aabb\"};\n", {"RG"},
       false},
      {"a short key at the end of a row finds nothing",
       "\"2 1 2 2\",\n\"aa c #FF0000\",\n\"b c #00FF00\",\n\"aab\"};\n", {"RC"}, false},
      // The empty row after the long one would show keys spilt into it.
      {"a row longer than the width sets only the pixels inside",
       "\"2 3 2 1\",\n\"r c #FF0000\",\n\"g c #00FF00\",\n\"rgrg\",\n\"\",\n\"gr\"};\n", {"RG", "KK", "GR"},
       false},
      {"rows not in the file stay black", "\"2 3 1 1\",\n\"r c #FF0000\",\n\"rr\"};\n", {"RR", "KK", "KK"},
       false},
      {"a short row leaves the rest of it black", "\"3 1 1 1\",\n\"r c #FF0000\",\n\"r\"};\n", {"RKK"}, false},
      {"rows ending in a comma, then the closing brace on its own line",
       "\"2 2 1 1\",\n\"r c #FF0000\",\n\"rr\",\n\"rr\",\n};\n", {"RR", "RR"}, false},
      {"a last row ending in the bare quote keeps its last pixel",
       "\"2 2 1 1\",\n\"r c #FF0000\",\n\"rr\",\n\"rr\"\n};\n", {"RR", "RR"}, false},
      {"comment and empty lines are skipped; further values are ignored",
       "/* columns rows colors chars-per-pixel */\n\"2 1 2 1 0 0 XPMEXT\",\n\n/* colors */\n\"r c #FF0000\",\n"
       "\"g\tc #00FF00\",\n/* pixels */\n\n\"gr\"};\n",
       {"GR"}, false},
      {"a values line with a trailing blank, and CR LF line ends",
       "\"2 1 1 1 \",\r\n\"r c #FF0000\",\r\n\"rr\"};\r\n", {"RR"}, false},
      {"the first of two lines for a key counts", "\"1 1 2 1\",\n\"r c #FF0000\",\n\"r c #0000FF\",\n\"r\"};\n",
       {"R"}, false},
      {"eight digits fit in 32 bits; the low 24 bits are the colour",
       "\"2 1 2 1\",\n\"a c #FF00FF00\",\n\"b c #0000FF0000\",\n\"ab\"};\n", {"GR"}, false},
      {"a comment as the file's last line is read as a row",
       "\"1 1 1 1\",\n\"* c #FF0000\",\n/* end */\n", {"R"}, false},
      {"a file that ends inside the colour lines is black",
       "\"2 2 5 1\",\n\"r c #FF0000\",\n", {"KK", "KK"}, false},
      {"a file that ends inside a row", "\"3 2 1 1\",\n\"r c #FF0000\",\n\"rrr", {"RKK", "KKK"}, false},
      {"a colour count far beyond the file", "\"1 1 2000000000 1\",\n\"r c #FF0000\",\n\"r\"};\n", {"K"},
       false},
      {"an empty picture", "\"0 0 0 1\"};\n", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap bitmap = Read(kHeader + c.body);
    EXPECT_EQ(Pixels(bitmap), c.pixels);
    EXPECT_EQ(bitmap.BitsPerPixel(), 24);
    EXPECT_EQ(bitmap.Transparent(), c.transparent);
    if (c.transparent) {
      EXPECT_EQ(bitmap.TransparentColor(), 0x00FF00FFu);
    }
  }
}

TEST(Xpm, PicturesAre24BitWhateverTheBitmapWasBefore) {
  Bitmap bitmap(5, 5);
  bitmap.SetBitsPerPixel(8);
  bitmap.SetPixel(0, 1, 0x00FFFFFF);
  std::istringstream in(std::string(kHeader) + "\"1 2 1 1\",\n\"r c #FF0000\",\n\"r\"};\n");
  ReadXpm(in, bitmap);
  EXPECT_EQ(Pixels(bitmap), (std::vector<std::string>{"R", "K"}));
  EXPECT_EQ(bitmap.BitsPerPixel(), 24);
}

TEST(Xpm, Failures) {
  struct Case {
    const char* what;
    std::string body;
    std::string message;
    int width;  // what the bitmap had been set to when the error came
    int height;
  };
  const Case cases[] = {
      // Lines 1 and 2 are the header comment and the declaration.
      {"no file content at all", "", "line 2: XPM image has 0 characters per pixel", 0, 0},
      {"characters per pixel missing", "\"2 2 1\",\n", "line 3: XPM image has 0 characters per pixel", 0, 0},
      {"characters per pixel 0", "\"2 2 1 0\",\n\"a c #FF0000\",\n\"aa\",\n",
       "line 3: XPM image has 0 characters per pixel", 0, 0},
      {"a number without digits", "\"2 x 1 1\",\n", "line 3: '' is not a valid integer value", 0, 0},
      {"numbers separated by tabs", "\"2\t2 1 1\",\n", "line 3: '' is not a valid integer value", 0, 0},
      {"a number beyond 32 bits", "\"99999999999 2 1 1\",\n", "line 3: '99999999999' is not a valid integer value",
       0, 0},
      {"too wide", "\"16385 1 1 1\",\n", "line 3: XPM image is too large (16385 x 1 pixels)", 0, 0},
      {"too many pixels", "\"8192 8192 1 1\",\n", "line 3: XPM image is too large (8192 x 8192 pixels)", 0, 0},
      {"a size whose area overflows 32 bits", "\"2147483647 2147483647 1 1\",\n",
       "line 3: XPM image is too large (2147483647 x 2147483647 pixels)", 0, 0},
      {"eleven hexadecimal digits", "\"2 1 1 1\",\n\"a c #FFFF0000FFF\",\n",
       "line 4: '#FFFF0000FFF' is not a valid integer value", 2, 1},
      {"more than twelve hexadecimal digits", "\"2 1 2 1\",\n\"a c #000000\",\n\"b c #FFFF0000FFFF0\",\n",
       "line 5: '#FFFF0000FFFF0' is not a valid integer value", 2, 1},
      {"a hash without digits", "\"2 1 1 1\",\n\"a c #\",\n", "line 4: '#' is not a valid integer value", 2, 1},
      {"not hexadecimal", "\"2 1 1 1\",\n\n/* colors */\n\"a c #GG0000\",\n",
       "line 6: '#GG0000' is not a valid integer value", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap bitmap;
    std::istringstream in(kHeader + c.body);
    try {
      ReadXpm(in, bitmap);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_EQ(bitmap.Width(), c.width);
    EXPECT_EQ(bitmap.Height(), c.height);
  }
}

TEST(Xpm, AnErrorKeepsWhatWasAlreadySet) {
  Bitmap bitmap;
  std::istringstream in(std::string(kHeader) + "\"2 1 3 1\",\n\"  c None\",\n\"a c #12345\",\n\"b c #nope\",\n");
  EXPECT_THROW(ReadXpm(in, bitmap), std::runtime_error);
  EXPECT_EQ(bitmap.Width(), 2);
  EXPECT_TRUE(bitmap.Transparent());
  EXPECT_EQ(bitmap.TransparentColor(), 0x00FF00FFu);
}

class XpmFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("aurivo_xpm_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(XpmFile, ReadsAFileByNameWithoutMovingTheCurrentDirectory) {
  std::filesystem::path file = dir_ / "close.xpm";
  std::ofstream(file, std::ios::binary) << kHeader << "\"2 1 2 1\",\n\"  c None\",\n\"r c #FF0000\",\n\" r\"};\n";
  std::filesystem::path before = std::filesystem::current_path();
  Bitmap bitmap;
  ReadXpm(file.string(), bitmap);
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_EQ(Pixels(bitmap), (std::vector<std::string>{"MR"}));
  EXPECT_TRUE(bitmap.Transparent());
}

TEST_F(XpmFile, ErrorsInAFileNameTheFileAndTheLine) {
  std::filesystem::path file = dir_ / "top.xpm";
  std::ofstream(file, std::ios::binary) << kHeader << "\"2 1 2 1\",\n\"  c None\",\n\"r c #12345678901\",\n\" r\"};\n";
  Bitmap bitmap;
  try {
    ReadXpm(file.string(), bitmap);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), file.string() + ", line 5: '#12345678901' is not a valid integer value");
  }
}

TEST_F(XpmFile, FilesThatCannotBeReadAreErrors) {
  std::string missing = (dir_ / "missing.xpm").string();
  Bitmap bitmap;
  try {
    ReadXpm(missing, bitmap);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), "Cannot open file " + missing);
  }
  // A folder opens on Linux but cannot be read; Windows does not open it.
  std::string folder = dir_.string();
  try {
    ReadXpm(folder, bitmap);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
#ifdef _WIN32
    EXPECT_EQ(e.what(), "Cannot open file " + folder);
#else
    EXPECT_EQ(e.what(), "Cannot read file " + folder);
#endif
  }
}

// Every XPM picture the installed packages ship is read to a picture or to one
// of the reader's own errors; a crash, a hang or a leak shows up here (and
// under valgrind).
TEST(Xpm, ReadsEveryXpmFileUnderUsrShare) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  auto options = std::filesystem::directory_options::skip_permission_denied;
  for (auto it = std::filesystem::recursive_directory_iterator("/usr/share", options, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    std::string extension = it->path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".xpm" && it->is_regular_file()) files.push_back(it->path());
  }
  if (files.empty()) GTEST_SKIP() << "no XPM files under /usr/share";

  const std::regex ownError(
      "(.*, )?line [0-9]+: ('.*' is not a valid integer value|XPM image is too large \\(.*\\)|XPM image has 0 characters per pixel)|"
      "Cannot (open|read) file .*");
  int pictures = 0;
  std::vector<std::string> failures;
  for (const auto& file : files) {
    Bitmap bitmap;
    try {
      ReadXpm(file.string(), bitmap);
      ++pictures;
      EXPECT_EQ(bitmap.BitsPerPixel(), 24) << file;
    } catch (const std::exception& e) {
      EXPECT_TRUE(std::regex_match(e.what(), ownError)) << file << ": " << e.what();
      failures.push_back(file.string() + ": " + e.what());
    }
  }
  std::cout << files.size() << " XPM files under /usr/share: " << pictures << " pictures, " << failures.size()
            << " errors\n";
  for (const auto& failure : failures) std::cout << "  " << failure << '\n';
}

}  // namespace
}  // namespace aurivo
