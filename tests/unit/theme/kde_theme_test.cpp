#include "library/theme/kde_theme.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "library/frame/geometry.h"
#include "library/text.h"
#include "library/theme/elements.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_load.h"

namespace aurivo {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kTL = 0x05, kTR = 0x09, kBR = 0x0A, kBL = 0x06;

// Each test gets its own folder of pictures and a fresh theme state, as a
// theme load starts from.
class KdeTheme : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("aurivo_kde_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    FreshState();
  }
  void TearDown() override {
    FreeElements();
    FreeThemeImages();
    ResetThemeGlobals();
    fs::remove_all(folder_);
  }

  static void FreshState() {
    ResetThemeGlobals();
    CreateElements();
    CreateThemeImages();
  }

  // A w by h picture of one colour.
  void Picture(const std::string& name, int w, int h) {
    fs::create_directories((folder_ / name).parent_path());
    std::ofstream out(folder_ / name, std::ios::binary);
    out << "/* XPM */\nstatic char * p_xpm[] = {\n\"" << w << ' ' << h << " 1 1\",\n\". c #336699\",\n";
    for (int y = 0; y < h; ++y) out << '"' << std::string(static_cast<std::size_t>(w), '.') << (y + 1 < h ? "\",\n" : "\"};\n");
  }

  // The frame pieces under their default names, each of its own size so that
  // a swapped measure shows.
  void DefaultFrame() {
    Picture("wm_topleft.xpm", 5, 6);
    Picture("wm_top.xpm", 2, 3);
    Picture("wm_topright.xpm", 7, 8);
    Picture("wm_right.xpm", 4, 2);
    Picture("wm_bottomright.xpm", 9, 10);
    Picture("wm_bottom.xpm", 2, 5);
    Picture("wm_bottomleft.xpm", 11, 12);
    Picture("wm_left.xpm", 6, 2);
    Picture("activetitlebar.xpm", 3, 20);
    Picture("inactivetitlebar.xpm", 3, 20);
  }

  void Load(const std::vector<std::string>& lines) { LoadKdeTheme(lines, folder_.string()); }

  static TUIElement& At(int index) { return Elements()->At(index); }

  fs::path folder_;
};

struct Corners {
  Point LeftTop;
  Point RightBottom;
  friend bool operator==(const Corners&, const Corners&) = default;
};
std::ostream& operator<<(std::ostream& out, const Corners& c) {
  return out << '(' << c.LeftTop.X << ',' << c.LeftTop.Y << ")-(" << c.RightBottom.X << ',' << c.RightBottom.Y << ')';
}
Corners CornersOf(const TUIElement& e) { return {e.LeftTop, e.RightBottom}; }

struct ExpectedElement {
  const char* code;
  std::uint32_t mask;
  std::uint8_t firstFlags;
  std::uint8_t secondFlags;
  Corners corners;
};

void ExpectElements(const std::vector<ExpectedElement>& expected) {
  ASSERT_EQ(Elements()->Count(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TUIElement& e = Elements()->At(static_cast<int>(i));
    const ExpectedElement& want = expected[i];
    SCOPED_TRACE(std::to_string(i) + " " + want.code);
    EXPECT_EQ(e.Code, RectTypeAt(FindRectType(want.code)).Code);
    EXPECT_EQ(e.StyleMask, want.mask);
    EXPECT_EQ(e.LeftTopFlags, want.firstFlags);
    EXPECT_EQ(e.RightBottomFlags, want.secondFlags);
    EXPECT_EQ(CornersOf(e), want.corners);
    EXPECT_TRUE(e.Name.empty());
    EXPECT_EQ(e.HoverImage, nullptr);
  }
}

TEST_F(KdeTheme, NoKeysBuildsTheFrameFromTheDefaultPictures) {
  DefaultFrame();
  Load({"[General]", "# nothing of ours"});

  // Edges run between their corners; LEFT, RIGHT and BOTTOM sit one pixel
  // further out; the title bar hangs below TOP between the side edges.
  const std::uint32_t thick = kStyleThickFrame;
  ExpectElements({
      {"TOPLEFT", thick, kTL, kTL, {{0, 0}, {5, 6}}},
      {"TOP", thick, kTL | kCornerStretch, kTR, {{5, 0}, {-7, 3}}},
      {"TOPRIGHT", thick, kTR, kTR, {{-7, 0}, {0, 8}}},
      {"RIGHT", thick, kTR | kCornerStretch, kBR, {{-3, 8}, {1, -10}}},
      {"BOTTOMRIGHT", thick, kBR, kBR, {{-9, -10}, {0, 0}}},
      {"BOTTOM", thick, kBL | kCornerStretch, kBR, {{11, -4}, {-9, 1}}},
      {"BOTTOMLEFT", thick, kBL, kBL, {{0, -12}, {11, 0}}},
      {"LEFT", thick, kTL | kCornerStretch, kBL, {{-1, 6}, {5, -12}}},
      {"TITLE", kStyleCaption, kTL | kCornerFill, kTR, {{5, 3}, {-3, 23}}},
      {"CAPTION", kStyleCaption, kTL, kTR, {{5, 3}, {-3, 23}}},
      {"CLIENT", kStyleAll, kTL, kBR, {{5, 23}, {-3, -4}}},
  });
  EXPECT_EQ(ThemeGlobals().WidthFixup, 3 + 5 + 4);
  EXPECT_EQ(ThemeGlobals().HeightFixup, 4 + 23 + 4);
  EXPECT_EQ(ThemeGlobals().AutoExclude, 1);
  EXPECT_TRUE(ThemeGlobals().ThemeLoaded);

  // One store item per picture read, in the order the elements read them.
  const char* const names[] = {"wm_topleft", "wm_top", "wm_topright", "wm_right", "wm_bottomright",
                               "wm_bottom", "wm_bottomleft", "wm_left", "activetitlebar", "inactivetitlebar"};
  TTheme& store = *ThemeImages();
  ASSERT_EQ(store.Items.Count(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(store.Items.At(i).Name, names[i]);
    EXPECT_EQ(store.Items.At(i).FileName, std::string(names[i]) + ".xpm");
  }
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(At(i).NormalImage, &store.Items.At(i).Bitmap()) << i;
    EXPECT_EQ(At(i).PressedImage, At(i).NormalImage) << i;
    EXPECT_EQ(At(i).InactiveImage, At(i).NormalImage) << i;
    EXPECT_FALSE(At(i).NoImage) << i;
  }
  const TUIElement& title = At(8);
  EXPECT_EQ(title.NormalImage, &store.Items.At(8).Bitmap());
  EXPECT_EQ(title.PressedImage, title.NormalImage);
  EXPECT_EQ(title.InactiveImage, &store.Items.At(9).Bitmap());
  for (int i : {9, 10}) {
    EXPECT_TRUE(At(i).NoImage) << i;
    EXPECT_EQ(At(i).NormalImage, nullptr) << i;
  }
}

TEST_F(KdeTheme, ButtonsFillTheTitleBarFromBothEnds) {
  DefaultFrame();
  Picture("MENU.XPM", 10, 14);
  Picture("CLOSE.XPM", 12, 14);
  Picture("MAXIMIZE.XPM", 13, 14);
  Picture("min.xpm", 14, 14);
  Picture("min_down.xpm", 14, 14);
  Load({
      "[Buttons]",
      "ButtonA=Menu",
      "ButtonB=Sticky",  // no such kind: no button, no space
      "ButtonC=close",
      "ButtonD=MAXIMIZE",
      "ButtonE=",
      "ButtonF=Iconify",
      "MinimizeButton=min.xpm",
      "MinimizeButtonDown=min_down.xpm",
  });

  ASSERT_EQ(Elements()->Count(), 15);
  // 14-pixel buttons in the 20-pixel title bar are moved down by 3.
  const std::vector<ExpectedElement> buttons = {
      {"SYSMENU", kStyleSysMenu, kTL, kTL, {{5, 6}, {15, 20}}},
      {"CLOSE", kStyleSysMenu, kTL, kTL, {{15, 6}, {27, 20}}},
      {"MAXIMIZE", kStyleMaximizeBox, kTR, kTR, {{-16, 6}, {-3, 20}}},
      {"MINIMIZE", kStyleMinimizeBox, kTR, kTR, {{-30, 6}, {-16, 20}}},
  };
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const TUIElement& e = At(11 + static_cast<int>(i));
    SCOPED_TRACE(buttons[i].code);
    EXPECT_EQ(e.Code, RectTypeAt(FindRectType(buttons[i].code)).Code);
    EXPECT_EQ(e.StyleMask, buttons[i].mask);
    EXPECT_EQ(e.LeftTopFlags, buttons[i].firstFlags);
    EXPECT_EQ(e.RightBottomFlags, buttons[i].secondFlags);
    EXPECT_EQ(CornersOf(e), buttons[i].corners);
    ASSERT_NE(e.NormalImage, nullptr);
    EXPECT_EQ(e.InactiveImage, e.NormalImage);
  }
  // No MenuButtonDown: pressed shows the normal picture.
  EXPECT_EQ(At(11).PressedImage, At(11).NormalImage);
  const TUIElement& minimize = At(14);
  EXPECT_NE(minimize.PressedImage, minimize.NormalImage);
  EXPECT_EQ(ThemeImages()->FindBitmap("min_down"), minimize.PressedImage);

  // The title text lies between the buttons; the title bar and the client
  // keep their places.
  EXPECT_EQ(CornersOf(At(9)), (Corners{{27, 3}, {-30, 23}}));
  EXPECT_EQ(CornersOf(At(8)), (Corners{{5, 3}, {-3, 23}}));
  EXPECT_EQ(CornersOf(At(10)), (Corners{{5, 23}, {-3, -4}}));
}

TEST_F(KdeTheme, ButtonsAreCentredInTheTitleBarOrMakeItTaller) {
  struct Case {
    const char* what;
    std::vector<int> heights;  // ButtonA, then ButtonD; 0 for a button without a picture
    std::vector<int> tops;     // each button's top Y
    int titleBottom;
  };
  // The title bar starts at Y 3 and is 20 high.
  const Case cases[] = {
      {"14 high: down by 3", {14}, {6}, 23},
      {"15 high: down by 2, rounded toward zero", {15}, {5}, 23},
      {"each by its own height", {14, 10}, {6, 8}, 23},
      {"as high as the title bar: not moved", {20}, {3}, 23},
      {"taller: the title bar grows, nothing moves", {24, 14}, {3, 3}, 27},
      {"a button without a picture is centred as 0 high", {0, 14}, {13, 6}, 23},
      {"only buttons without pictures: nothing moves", {0}, {3}, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshState();
    fs::remove_all(folder_);
    DefaultFrame();
    std::vector<std::string> lines = {"ButtonA=Menu", "MenuButton=a.xpm", "ButtonD=Close", "CloseButton=d.xpm"};
    if (c.heights.size() == 1) lines.resize(2);
    for (std::size_t i = 0; i < c.heights.size(); ++i)
      if (c.heights[i] > 0) Picture(i == 0 ? "a.xpm" : "d.xpm", 8, c.heights[i]);
    Load(lines);

    ASSERT_EQ(Elements()->Count(), 11 + static_cast<int>(c.heights.size()));
    for (std::size_t i = 0; i < c.heights.size(); ++i) {
      const TUIElement& button = At(11 + static_cast<int>(i));
      EXPECT_EQ(button.LeftTop.Y, c.tops[i]) << i;
      EXPECT_EQ(button.RightBottom.Y, c.tops[i] + c.heights[i]) << i;
    }
    EXPECT_EQ(At(8).RightBottom.Y, c.titleBottom);  // TITLE
    EXPECT_EQ(At(9).RightBottom.Y, c.titleBottom);  // CAPTION
    EXPECT_EQ(At(10).LeftTop.Y, c.titleBottom);     // CLIENT
    EXPECT_EQ(ThemeGlobals().HeightFixup, 4 + c.titleBottom + 4);
  }
}

TEST_F(KdeTheme, MissingPicturesLeaveElementsWithoutSize) {
  // Folders and devices are no pictures: nothing is read from them.
  fs::create_directories(folder_ / "wm_top.xpm");
  Load({"shapePixmapBottom=/dev/null", "ButtonA=Menu", "ButtonD=Close", "CloseButton="});

  ASSERT_EQ(Elements()->Count(), 13);
  EXPECT_EQ(ThemeImages()->Items.Count(), 0);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(At(i).NormalImage, nullptr) << i;
    EXPECT_EQ(At(i).PressedImage, nullptr) << i;
    EXPECT_EQ(At(i).InactiveImage, nullptr) << i;
  }
  EXPECT_FALSE(At(1).NoImage);
  // Only the joins and the one-pixel moves place anything.
  EXPECT_EQ(CornersOf(At(0)), (Corners{{0, 0}, {0, 0}}));
  EXPECT_EQ(CornersOf(At(3)), (Corners{{1, 0}, {1, 0}}));    // RIGHT
  EXPECT_EQ(CornersOf(At(5)), (Corners{{0, 1}, {0, 1}}));    // BOTTOM
  EXPECT_EQ(CornersOf(At(7)), (Corners{{-1, 0}, {-1, 0}}));  // LEFT
  EXPECT_EQ(CornersOf(At(10)), (Corners{{-1, 0}, {1, 1}}));  // CLIENT
  EXPECT_EQ(CornersOf(At(11)), (Corners{{-1, 0}, {-1, 0}}));
  EXPECT_EQ(CornersOf(At(12)), (Corners{{1, 0}, {1, 0}}));
  EXPECT_EQ(ThemeGlobals().WidthFixup, 1 - 1 + 4);
  EXPECT_EQ(ThemeGlobals().HeightFixup, 1 + 0 + 4);
}

TEST(KdeThemeValue, FindsTheFirstLineOfTheKey) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string value;
  };
  const Case cases[] = {
      {"letter case of the key aside", {"SHAPEPIXMAPTOP=a.xpm"}, "a.xpm"},
      {"the first line counts", {"shapePixmapTop=a.xpm", "shapePixmapTop=b.xpm"}, "a.xpm"},
      {"an empty first value takes the default", {"shapePixmapTop=", "shapePixmapTop=b.xpm"}, "wm_top.xpm"},
      {"the value is kept as it stands", {"shapepixmaptop= a b=c "}, " a b=c "},
      {"a blank before the = is part of the key", {"shapePixmapTop =a.xpm"}, "wm_top.xpm"},
      {"the key ends at the first =", {"x=shapePixmapTop=a.xpm"}, "wm_top.xpm"},
      {"a longer key is another key", {"shapePixmapTopLeft=a.xpm"}, "wm_top.xpm"},
      {"headers, comments and lines without =", {"[General]", "#shapePixmapTop=a.xpm", "shapePixmapTop"},
       "wm_top.xpm"},
      {"no lines", {}, "wm_top.xpm"},
  };
  for (const Case& c : cases) EXPECT_EQ(KdeThemeValue(c.lines, "shapePixmapTop", "wm_top.xpm"), c.value) << c.what;
}

TEST_F(KdeTheme, RelativeNamesAreTakenFromTheThemeFolder) {
  Picture("pics/top.xpm", 2, 3);
  Picture("pics/left.xpm", 6, 2);
  Picture("pics/wm.right.v2.xpm", 4, 2);
  Picture("pics/title.xpm", 3, 20);
  Picture("elsewhere/corner.xpm", 5, 6);
  const std::string corner = (folder_ / "elsewhere" / "corner.xpm").string();
  const fs::path before = fs::current_path();

  LoadKdeTheme({"shapePixmapTop=pics\\top.xpm", "shapePixmapLeft=pics/left.xpm",
                "shapePixmapRight=pics/wm.right.v2.xpm", "shapePixmapTopLeft=" + corner,
                "TitlebarPixmapActive=pics/title.xpm", "TitlebarPixmapInactive=pics/title.xpm"},
               (folder_ / "").string());

  EXPECT_EQ(fs::current_path(), before);
  TTheme& store = *ThemeImages();
  ASSERT_EQ(store.Items.Count(), 6);
  ASSERT_NE(At(0).NormalImage, nullptr);
  EXPECT_EQ(At(0).NormalImage->Width(), 5);
  EXPECT_EQ(store.Items.At(0).Name, "corner");
  EXPECT_EQ(store.Items.At(0).FileName, corner);
  ASSERT_NE(At(1).NormalImage, nullptr);
  EXPECT_EQ(At(1).NormalImage->Height(), 3);
  EXPECT_EQ(store.Items.At(1).Name, "top");
  EXPECT_EQ(store.Items.At(1).FileName, "pics\\top.xpm");
  EXPECT_EQ(store.Items.At(2).Name, "wm");  // cut before the first "."
  EXPECT_NE(At(7).NormalImage, nullptr);
  // The same file for both title pictures is read twice, as two items.
  EXPECT_EQ(store.Items.At(4).Name, "title");
  EXPECT_EQ(store.Items.At(5).Name, "title");
  EXPECT_EQ(At(8).NormalImage, &store.Items.At(4).Bitmap());
  EXPECT_EQ(At(8).InactiveImage, &store.Items.At(5).Bitmap());
}

TEST_F(KdeTheme, AnXpmErrorStopsTheImportAndReachesTheCaller) {
  DefaultFrame();
  std::ofstream(folder_ / "wm_top.xpm", std::ios::binary) << "/* XPM */\nstatic char * p[] = {\n\"2\t3\t1\t1\",\n";

  EXPECT_THROW(Load({}), std::runtime_error);

  // TOP was listed before its picture failed; nothing after it was made.
  ASSERT_EQ(Elements()->Count(), 2);
  EXPECT_EQ(CornersOf(At(0)), (Corners{{0, 0}, {5, 6}}));
  EXPECT_EQ(At(1).NormalImage, nullptr);
  EXPECT_EQ(ThemeImages()->Items.Count(), 2);
  EXPECT_TRUE(ThemeGlobals().ThemeLoaded);
  EXPECT_EQ(ThemeGlobals().WidthFixup, 0);
}

TEST_F(KdeTheme, ThemeFilesNamedThemercAreReadByTheImport) {
  Picture("wm_top.xpm", 2, 3);
  std::ofstream(folder_ / "themerc", std::ios::binary) << "[Window Border]\r\nshapePixmapLeft=left.xpm\r\n";
  std::ofstream(folder_ / "left.xpm", std::ios::binary) << "/* XPM */\nstatic char * p[] = {\n\"2\t3\t1\t1\",\n";
  const std::string path = (folder_ / "themerc").string();
  const fs::path before = fs::current_path();

  PrepareThemeState();
  EXPECT_THROW(LoadThemeFile(path), std::runtime_error);
  ASSERT_EQ(Elements()->Count(), 8);
  ASSERT_NE(At(1).NormalImage, nullptr);
  EXPECT_EQ(At(1).NormalImage->Height(), 3);

  fs::remove(folder_ / "left.xpm");
  PrepareThemeState();
  const ThemeFileResult result = LoadThemeFile(path);
  EXPECT_EQ(result.Kind, ThemeKind::Kde);
  EXPECT_EQ(result.Status, ThemeFileStatus::Loaded);
  EXPECT_EQ(Elements()->Count(), 11);
  EXPECT_EQ(ThemeGlobals().AutoExclude, 1);
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(KdeTheme, WithoutAThemeStateNothingIsRead) {
  DefaultFrame();
  FreeElements();
  Load({});
  EXPECT_FALSE(ThemeGlobals().ThemeLoaded);
  EXPECT_EQ(ThemeImages()->Items.Count(), 0);
  FreeThemeImages();
  EXPECT_EQ(LoadXpmImage("wm_top.xpm", folder_.string()), nullptr);
}

Rect Place(TUIElement& e, int width, int height) {
  CalcElementRect(e, width, height);
  return e.Rect;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

TEST_F(KdeTheme, TheBundledThemeLoadsWithItsPiecesWhereTheyBelong) {
  const std::string folder = std::string(AURIVO_THEMES) + "/tidewater/";
  auto lines = ReadTextLines(folder + "themerc");
  ASSERT_TRUE(lines);
  LoadKdeTheme(*lines, folder);

  ASSERT_EQ(Elements()->Count(), 15);
  for (int i = 0; i < Elements()->Count(); ++i) {
    if (i == 9 || i == 10) continue;  // CAPTION and CLIENT have no pictures
    ASSERT_NE(At(i).NormalImage, nullptr) << i;
    EXPECT_FALSE(At(i).NormalImage->Empty()) << i;
  }
  EXPECT_NE(At(8).InactiveImage, At(8).NormalImage);  // the title bar greys out
  EXPECT_TRUE(At(0).NormalImage->Transparent());      // rounded corners

  const int w = 400, h = 300;
  const Rect title = Place(At(8), w, h);
  const Rect caption = Place(At(9), w, h);
  const Rect client = Place(At(10), w, h);
  const Rect menu = Place(At(11), w, h);
  const Rect close = Place(At(12), w, h);
  const Rect maximize = Place(At(13), w, h);
  const Rect minimize = Place(At(14), w, h);
  EXPECT_EQ(At(11).Code, ElementCode("SYSMENU"));
  EXPECT_EQ(At(12).Code, ElementCode("CLOSE"));
  EXPECT_EQ(At(13).Code, ElementCode("MAXIMIZE"));
  EXPECT_EQ(At(14).Code, ElementCode("MINIMIZE"));

  // Corners sit in the window's corners, edges along its sides.
  EXPECT_EQ(Place(At(0), w, h).Left, 0);
  EXPECT_EQ(Place(At(0), w, h).Top, 0);
  EXPECT_EQ(Place(At(2), w, h).Right, w);
  EXPECT_EQ(Place(At(4), w, h).Bottom, h);
  EXPECT_EQ(Place(At(6), w, h).Left, 0);
  EXPECT_GE(Place(At(5), w, h).Bottom, h);
  // The title bar runs across the top, a little over 20 pixels high, and
  // the client fills the rest inside a thin border.
  EXPECT_LT(title.Top, 8);
  EXPECT_GE(title.Height(), 18);
  EXPECT_LE(title.Height(), 30);
  EXPECT_GT(title.Width(), w - 16);
  EXPECT_EQ(client.Top, title.Bottom);
  EXPECT_GT(client.Left, 0);
  EXPECT_LT(client.Left, 8);
  EXPECT_LT(client.Right, w);
  EXPECT_GT(client.Right, w - 8);
  EXPECT_GT(client.Bottom, h - 8);
  // The menu button at the left end of the title bar, close at the right end,
  // then maximize and minimize; the title text between them.
  for (const Rect* button : {&menu, &close, &maximize, &minimize}) {
    EXPECT_TRUE(Inside(*button, title));
    EXPECT_FALSE(button->Empty());
  }
  EXPECT_EQ(menu.Left, title.Left);
  EXPECT_EQ(close.Right, title.Right);
  EXPECT_LE(maximize.Right, close.Left);
  EXPECT_LE(minimize.Right, maximize.Left);
  EXPECT_EQ(caption.Left, menu.Right);
  EXPECT_EQ(caption.Right, minimize.Left);
  EXPECT_EQ(ThemeGlobals().WidthFixup, client.Left + (w - client.Right) + 4);
  EXPECT_EQ(ThemeGlobals().HeightFixup, client.Top + (h - client.Bottom) + 4);
}

}  // namespace
}  // namespace aurivo
