#include "library/theme/theme_load.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/gfx/bmp.h"
#include "tests/unit/theme/layout_test_support.h"

namespace aurivo {
namespace {

namespace fs = std::filesystem;
using layout_test::LayoutTest;
using layout_test::LineReport;
using Reports = std::vector<LineReport>;

Bitmap Picture(int width, int height, Color color) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, color);
  picture.SetPixel(0, height - 1, 0x00010203);  // bottom left
  return picture;
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A theme folder with pictures, and another folder that the test makes the
// current directory, holding pictures of the same names that the theme must
// not pick up.
class ThemeFilesTest : public LayoutTest {
 protected:
  ThemeFilesTest() {
    root = fs::temp_directory_path() / ("aurivo_theme_load_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(theme() / "pics");
    fs::create_directories(elsewhere() / "pics");
    WriteBmpFile(theme() / "pics" / "a.bmp", Picture(3, 2, 0x00FF0000));
    WriteBmpFile(elsewhere() / "pics" / "a.bmp", Picture(5, 5, 0x000000FF));
    WriteText(theme() / "notbmp.txt", "BM but no bitmap");
    previous = fs::current_path();
    fs::current_path(elsewhere());
  }
  ~ThemeFilesTest() override {
    fs::current_path(previous);
    fs::remove_all(root);
  }

  fs::path theme() const { return root / "theme"; }
  fs::path elsewhere() const { return root / "elsewhere"; }

  fs::path root;
  fs::path previous;
};

TEST_F(ThemeFilesTest, ImageLinesReadPicturesFromTheLayoutFolderNotTheCurrentOne) {
  const std::string decoy = (elsewhere() / "pics" / "a.bmp").string();
  Load(
      "[IMAGES]\n"
      "a pics\\a.bmp\n"
      "b\tpics/a.bmp\tFF00FF\n"
      "c pics/a.bmp xyz\n"
      "d missing.bmp\n"
      "e notbmp.txt 0\n"
      "f " + decoy + "\n"
      "g pics\n"
      "h\n"
      "[LAYOUT]\n"
      "CLOSE :0,0 :1,1 A d nothere c close\n",
      theme().string() + "/");
  EXPECT_EQ(fs::current_path(), elsewhere());
  EXPECT_EQ(Errors(), (Reports{{5, "Cannot open file missing.bmp"},
                               {6, "Bitmap image is not valid"},
                               {8, "Cannot open file pics"},
                               {9, "Cannot open file "}}));

  ASSERT_EQ(Store().Items.Count(), 8);
  const TImageItem& a = Store().Items.At(0);
  EXPECT_EQ(a.Name, "a");
  EXPECT_EQ(a.FileName, "pics\\a.bmp");
  EXPECT_EQ(a.Bitmap().Width(), 3);
  EXPECT_EQ(a.Bitmap().Pixel(2, 0), 0x00FF0000u);
  EXPECT_EQ(a.Bitmap().BitsPerPixel(), 24);
  EXPECT_FALSE(a.Transparent());

  const TImageItem& b = Store().Items.At(1);
  EXPECT_TRUE(b.Transparent());
  EXPECT_EQ(b.TransparentColor(), 0x00FF00FFu);
  // A colour that is no number still switches transparency on, in the
  // bottom-left pixel's colour.
  const TImageItem& c = Store().Items.At(2);
  EXPECT_TRUE(c.Transparent());
  EXPECT_FALSE(c.Bitmap().HasTransparentColor());
  EXPECT_EQ(c.TransparentColor(), 0x00010203u);
  // Failing lines leave their item, named, with an empty picture.
  for (int i : {3, 4, 6, 7}) {
    EXPECT_TRUE(Store().Items.At(i).Bitmap().Empty()) << i;
    EXPECT_FALSE(Store().Items.At(i).Transparent()) << i;
  }
  EXPECT_EQ(Store().Items.At(3).Name, "d");
  EXPECT_EQ(Store().Items.At(3).FileName, "missing.bmp");
  EXPECT_EQ(Store().Items.At(5).Bitmap().Width(), 5);

  const TUIElement& close = Element(0);
  EXPECT_EQ(close.NormalImage, &a.Bitmap());
  EXPECT_EQ(close.PressedImage, &Store().Items.At(3).Bitmap());
  EXPECT_EQ(close.InactiveImage, nullptr);
  EXPECT_EQ(close.HoverImage, &c.Bitmap());
}

// An RLE8 bitmap of the given size that is all one run of black: a few
// dozen bytes of file for any number of pixels.
void WriteEmptyRle8(const fs::path& path, int width, int height) {
  std::vector<std::uint8_t> file(14 + 40 + 4 + 2, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<std::uint32_t>(file.size()));
  put32(10, 14 + 40 + 4);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  file[26] = 1;   // planes
  file[28] = 8;   // bits per pixel
  file[30] = 1;   // BI_RLE8
  put32(34, 2);   // picture bytes
  put32(46, 1);   // colours used
  file[58] = 0;   // end of line 0 ...
  file[59] = 1;   // ... is the end of the picture
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                              static_cast<std::streamsize>(file.size()));
}

TEST_F(ThemeFilesTest, PicturesBeyondThePixelBudgetRefuseTheThemeNamingThePicture) {
  // Two pictures of 4096 x 2048 take the whole budget of 16 Mi pixels.
  for (const char* name : {"big1.bmp", "big2.bmp", "big3.bmp"}) WriteEmptyRle8(theme() / name, 4096, 2048);
  WriteText(theme() / "t.lyt",
            "[IMAGES]\r\nbig1 big1.bmp\r\nbig2 big2.bmp\r\nbig3 big3.bmp\r\n"
            "[MISC]\r\nWIDTHFIXUP=8\r\n");
  Prepare();
  EXPECT_EQ(LoadThemeFile((theme() / "t.lyt").string()).Status, ThemeFileStatus::Loaded);
  EXPECT_EQ(Errors(), (Reports{{4, "The picture big3.bmp is refused: 4096 x 2048 pixels go beyond the budget of "
                                   "16777216 pixels for all pictures (0 left)"}}));
  EXPECT_FALSE(ThemeGlobals().ThemeLoaded) << "the theme is refused";
  EXPECT_EQ(ThemeGlobals().WidthFixup, 0) << "nothing after the picture is read";
  EXPECT_EQ(Store().Items.At(1).Bitmap().Height(), 2048);
  EXPECT_TRUE(Store().Items.At(2).Bitmap().Empty());

  // Each load has a budget of its own.
  const std::size_t told = Errors().size();
  WriteText(theme() / "t.lyt", "[IMAGES]\r\nbig1 big1.bmp\r\nbig2 big2.bmp\r\n");
  Prepare();
  LoadThemeFile((theme() / "t.lyt").string());
  EXPECT_EQ(Errors().size(), told);
  EXPECT_TRUE(ThemeGlobals().ThemeLoaded);
}

TEST_F(ThemeFilesTest, ThemeFilesLoadFromTheirFolderWhereverTheyAreNamedFrom) {
  WriteText(theme() / "t.lyt",
            "[INFO]\r\nTest theme\r\n[IMAGES]\r\nframe pics\\a.bmp FF\r\n[MISC]\r\nWIDTHFIXUP=8\r\n");
  for (const std::string& path : {(theme() / "t.lyt").string(), std::string("../theme/t.lyt")}) {
    SCOPED_TRACE(path);
    Prepare();
    const ThemeFileResult result = LoadThemeFile(path);
    EXPECT_EQ(result.Kind, ThemeKind::Layout);
    EXPECT_EQ(result.Status, ThemeFileStatus::Loaded);
    EXPECT_EQ(Errors(), Reports{});
    ASSERT_EQ(Store().Items.Count(), 1);
    EXPECT_EQ(Store().Items.At(0).Bitmap().Width(), 3);
    EXPECT_EQ(ThemeInfo(), std::vector<std::string>{"Test theme"});
    EXPECT_EQ(ThemeGlobals().WidthFixup, 8);
    EXPECT_TRUE(ThemeGlobals().ThemeLoaded);
    EXPECT_EQ(fs::current_path(), elsewhere());
  }

  // A fresh state forgets the theme entirely.
  InterpretLine(": word ;");
  NewShrinkElement();
  CreateElements().Add();
  PrepareThemeState();
  EXPECT_EQ(Store().Items.Count(), 0);
  EXPECT_EQ(ElementCount(), 0);
  EXPECT_EQ(ShrinkElement(), nullptr);
  EXPECT_TRUE(ThemeInfo().empty());
  EXPECT_EQ(ThemeGlobals().WidthFixup, 0);
  EXPECT_FALSE(ThemeGlobals().ThemeLoaded);
  EXPECT_EQ(FindWord("word"), nullptr);
  EXPECT_NE(FindWord("CONSTANT"), nullptr);
}

TEST_F(ThemeFilesTest, FilesThatCannotBeReadLoadNothing) {
  struct Case {
    std::string path;
    ThemeKind kind;
    ThemeFileStatus status;
  } cases[] = {
      {(theme() / "missing.lyt").string(), ThemeKind::Layout, ThemeFileStatus::CannotRead},
      {theme().string(), ThemeKind::Layout, ThemeFileStatus::CannotRead},
      {"/dev/null", ThemeKind::Layout, ThemeFileStatus::CannotRead},
      {(theme() / "kde" / "themerc").string(), ThemeKind::Kde, ThemeFileStatus::CannotRead},
  };
  for (const Case& c : cases) {
    const ThemeFileResult result = LoadThemeFile(c.path);
    EXPECT_EQ(result.Kind, c.kind) << c.path;
    EXPECT_EQ(result.Status, c.status) << c.path;
    EXPECT_FALSE(ThemeGlobals().ThemeLoaded) << c.path;
  }
  EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(LayoutTest, TheSlateTestThemeLoadsWithoutErrors) {
  const ThemeFileResult result = LoadThemeFile(AURIVO_TEST_DATA "/themes/slate/slate.lyt");
  EXPECT_EQ(result.Status, ThemeFileStatus::Loaded);
  EXPECT_EQ(Errors(), Reports{});
  EXPECT_EQ(Warnings(), Reports{});
  ASSERT_EQ(Store().Items.Count(), 8);
  for (int i = 0; i < Store().Items.Count(); ++i) EXPECT_FALSE(Store().Items.At(i).Bitmap().Empty()) << i;
  ASSERT_EQ(ElementCount(), 9);
  EXPECT_EQ(Element(2).Name, "close");
  EXPECT_EQ(Element(2).HoverImage, Store().FindBitmap("close_h"));
  EXPECT_NE(Element(3).OnCalcRect, nullptr);
}

}  // namespace
}  // namespace aurivo
