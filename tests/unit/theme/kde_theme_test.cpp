#include "library/theme/kde_theme.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/text.h"
#include "library/frame/geometry.h"
#include "library/theme/elements.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_load.h"

namespace aurivo {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kTL = 0x05, kTR = 0x09, kBR = 0x0A, kBL = 0x06;
constexpr std::uint8_t kF = kCornerFill, kS = kCornerStretch;
constexpr std::uint32_t kOverlapped = 0x00CF0000;  // caption, system menu, sizing border, both boxes
constexpr std::uint32_t kFixed = 0x00CA0000;       // caption, system menu, minimize box
constexpr std::uint32_t kMaximized = 0x01000000;

// Colours as the frame pictures hold them (0x00BBGGRR).
constexpr Color kGrey = 0xC0C0C0, kLight = 0xEFEFEF, kMidlight = 0xD5D5D5, kDark = 0x606060, kShadow = 0x303030;
constexpr Color kDarkBlue = 0x800000, kBlack = 0x000000, kPictureColour = 0x996633;

// Element positions of a theme with the title bevel: the sizing pieces,
// the same as a plain border, the title bar, its title area, the bevel's
// four lines, the caption, the client, then the buttons.
constexpr int kTitleBar = 16, kTitleArea = 17, kCaption = 22, kClient = 23, kFirstButton = 24;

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
  void Picture(const std::string& name, int w, int h, const std::string& colour = "#336699") {
    fs::create_directories((folder_ / name).parent_path());
    std::ofstream out(folder_ / name, std::ios::binary);
    out << "/* XPM */\nstatic char * p_xpm[] = {\n\"" << w << ' ' << h << " 1 1\",\n\". c " << colour << "\",\n";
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
    Picture("wm_bottom.xpm", 2, 5, "#FF0000");
    Picture("wm_bottomleft.xpm", 11, 12);
    Picture("wm_left.xpm", 6, 2);
    Picture("activetitlebar.xpm", 3, 20);
    Picture("inactivetitlebar.xpm", 3, 20);
  }

  std::vector<std::string> Load(const std::vector<std::string>& lines) {
    return LoadKdeTheme(lines, folder_.string());
  }

  static TUIElement& At(int index) { return Elements()->At(index); }

  fs::path folder_;
};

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

TEST_F(KdeTheme, WithoutAThemeStateNothingIsRead) {
  DefaultFrame();
  FreeElements();
  Load({});
  EXPECT_FALSE(ThemeGlobals().ThemeLoaded);
  EXPECT_EQ(ThemeImages()->Items.Count(), 0);
  FreeThemeImages();
  EXPECT_EQ(LoadXpmImage("wm_top.xpm", folder_.string()), nullptr);
}

Rect Place(TUIElement& e, Extent size) {
  CalcElementRect(e, size);
  return e.Rect;
}

// The codes of the element-code table, written down: the borders, client,
// caption and system menu have the system's hit codes.
int CodeOf(std::string_view name) {
  static const std::map<std::string_view, int> codes = {
      {"CLIENT", 1},      {"CAPTION", 2},      {"SYSMENU", 3},  {"LEFT", 10},       {"RIGHT", 11},
      {"TOP", 12},        {"TOPLEFT", 13},     {"TOPRIGHT", 14}, {"BOTTOM", 15},    {"BOTTOMLEFT", 16},
      {"BOTTOMRIGHT", 17}, {"BORDER", 18},     {"CLOSE", 256},  {"MINIMIZE", 257}, {"MAXIMIZE", 258},
      {"TITLE", 266},
  };
  return codes.at(name);
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << '[' << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom << ']';
}

struct ExpectedElement {
  const char* code;
  bool inverted;
  std::uint32_t mask;
  std::uint8_t firstFlags;
  Rect rect;  // on a 300 by 200 window
};

void ExpectElements(int first, const std::vector<ExpectedElement>& expected) {
  ASSERT_GE(Elements()->Count(), first + static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    TUIElement& e = Elements()->At(first + static_cast<int>(i));
    const ExpectedElement& want = expected[i];
    SCOPED_TRACE(std::to_string(first + i) + " " + want.code);
    EXPECT_EQ(e.Code, CodeOf(want.code));
    EXPECT_EQ(e.Inverted, want.inverted);
    EXPECT_EQ(e.StyleMask, want.mask);
    EXPECT_EQ(e.LeftTopFlags, want.firstFlags);
    EXPECT_EQ(Place(e, {300, 200}), want.rect);
    EXPECT_TRUE(e.Name.empty());
  }
}

std::vector<std::int32_t> CodesFrom(int first) {
  std::vector<std::int32_t> codes;
  for (int i = first; i < Elements()->Count(); ++i) codes.push_back(Elements()->At(i).Code);
  return codes;
}

// The frame on a 300 by 200 window with the default pictures: the border is
// the thickest edge (the left one, 6), corners keep their own size.
const std::vector<ExpectedElement> kPictureFrame = {
    {"TOPLEFT", false, kStyleThickFrame, kTL, {0, 0, 5, 6}},
    {"TOP", false, kStyleThickFrame, kTL | kF, {5, 0, 293, 6}},
    {"TOPRIGHT", false, kStyleThickFrame, kTR, {293, 0, 300, 8}},
    {"RIGHT", false, kStyleThickFrame, kTR | kF, {294, 8, 300, 190}},
    {"BOTTOMRIGHT", false, kStyleThickFrame, kBR, {291, 190, 300, 200}},
    {"BOTTOM", false, kStyleThickFrame, kBL | kF, {11, 194, 291, 200}},
    {"BOTTOMLEFT", false, kStyleThickFrame, kBL, {0, 188, 11, 200}},
    {"LEFT", false, kStyleThickFrame, kTL | kF, {0, 6, 6, 188}},
};

TEST_F(KdeTheme, TheDefaultPicturesMakeTheFrameAndTheTitle) {
  DefaultFrame();
  EXPECT_EQ(Load({"[General]", "# nothing of ours"}), std::vector<std::string>{});

  ExpectElements(0, kPictureFrame);
  // The same pieces again as the border of windows that cannot be sized.
  std::vector<ExpectedElement> border = kPictureFrame;
  for (ExpectedElement& e : border) e.code = "BORDER", e.inverted = true;
  ExpectElements(8, border);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(At(8 + i).NormalImage, At(i).NormalImage) << i;

  // A 20-pixel title bar below the top border; the title area 18 high,
  // 2 pixels from the buttons: menu and sticky at the left, close, maximize
  // (with the restore look over it) and iconify at the right, 2 pixels
  // beside close.
  ExpectElements(kTitleBar, {
                                {"TITLE", false, kStyleCaption, kTL | kS, {6, 6, 294, 26}},
                                {"TITLE", false, kStyleCaption, kTL | kF, {48, 6, 230, 24}},
                            });
  ExpectElements(kCaption, {
                               {"CAPTION", false, kStyleCaption, kTL, {48, 6, 230, 24}},
                               {"CLIENT", false, kStyleAll, kTL, {6, 26, 294, 194}},
                               {"SYSMENU", false, kStyleSysMenu, kTL, {6, 6, 26, 26}},
                               {"TITLE", false, kStyleCaption, kTL, {26, 6, 46, 26}},
                               {"CLOSE", false, kStyleSysMenu, kTR, {274, 6, 294, 26}},
                               {"MAXIMIZE", false, kStyleMaximizeBox, kTR, {252, 6, 272, 26}},
                               {"MAXIMIZE", false, kMaximized, kTR, {252, 6, 272, 26}},
                               {"MINIMIZE", false, kStyleMinimizeBox, kTR, {232, 6, 252, 26}},
                           });
  EXPECT_EQ(Elements()->Count(), kFirstButton + 6);
  EXPECT_EQ(ThemeGlobals().WidthFixup, 6 + 6 + 4);
  EXPECT_EQ(ThemeGlobals().HeightFixup, 6 + 20 + 6 + 4);
  EXPECT_EQ(ThemeGlobals().AutoExclude, 1);
  EXPECT_TRUE(ThemeGlobals().ThemeLoaded);

  TImageStore& store = *ThemeImages();
  // The title picture is tiled as it is, the inactive one beside it.
  EXPECT_EQ(At(kTitleArea).NormalImage, store.FindBitmap("activetitlebar"));
  EXPECT_EQ(At(kTitleArea).InactiveImage, store.FindBitmap("inactivetitlebar"));
  // Corners as they are; the left edge is as thick as the border; thinner
  // edges keep their pixels on the outside, the frame colour inside.
  EXPECT_EQ(At(0).NormalImage, store.FindBitmap("wm_topleft"));
  EXPECT_EQ(At(7).NormalImage, store.FindBitmap("wm_left"));
  const Bitmap& bottom = *At(5).NormalImage;
  ASSERT_EQ(bottom.Width(), 2);
  ASSERT_EQ(bottom.Height(), 6);
  EXPECT_EQ(bottom.Pixel(0, 0), kGrey);
  EXPECT_EQ(bottom.Pixel(1, 0), kGrey);
  EXPECT_EQ(bottom.Pixel(0, 1), 0x0000FFu);
  EXPECT_EQ(bottom.Pixel(1, 5), 0x0000FFu);
  const Bitmap& right = *At(3).NormalImage;
  EXPECT_EQ(right.Width(), 6);
  EXPECT_EQ(right.Pixel(1, 0), kGrey);
  EXPECT_EQ(right.Pixel(2, 0), kPictureColour);
  EXPECT_EQ(At(1).NormalImage->Height(), 6);
  EXPECT_EQ(At(1).NormalImage->Pixel(0, 2), kPictureColour);
  EXPECT_EQ(At(1).NormalImage->Pixel(0, 3), kGrey);
}

TEST_F(KdeTheme, AThemeWithOnlyGeneralGetsThePlainFrameAShadedTitleAndStockButtons) {
  EXPECT_EQ(Load({"[General]", "Name=Nothing else"}), std::vector<std::string>{});

  ExpectElements(0, {
                        {"TOPLEFT", false, kStyleThickFrame, kTL, {0, 0, 4, 4}},
                        {"TOP", false, kStyleThickFrame, kTL | kF, {4, 0, 296, 4}},
                        {"TOPRIGHT", false, kStyleThickFrame, kTR, {296, 0, 300, 4}},
                        {"RIGHT", false, kStyleThickFrame, kTR | kF, {296, 4, 300, 196}},
                        {"BOTTOMRIGHT", false, kStyleThickFrame, kBR, {296, 196, 300, 200}},
                        {"BOTTOM", false, kStyleThickFrame, kBL | kF, {4, 196, 296, 200}},
                        {"BOTTOMLEFT", false, kStyleThickFrame, kBL, {0, 196, 4, 200}},
                        {"LEFT", false, kStyleThickFrame, kTL | kF, {0, 4, 4, 196}},
                    });
  ExpectElements(kTitleArea, {{"TITLE", false, kStyleCaption, kTL | kS, {46, 4, 232, 22}}});
  ExpectElements(kCaption, {{"CAPTION", false, kStyleCaption, kTL, {46, 4, 232, 22}},
                            {"CLIENT", false, kStyleAll, kTL, {4, 24, 296, 196}}});
  const std::vector<std::int32_t> buttons = {CodeOf("SYSMENU"),  CodeOf("TITLE"),
                                             CodeOf("CLOSE"),    CodeOf("MAXIMIZE"),
                                             CodeOf("MAXIMIZE"), CodeOf("MINIMIZE")};
  EXPECT_EQ(CodesFrom(kFirstButton), buttons);
  EXPECT_EQ(ThemeGlobals().WidthFixup, 4 + 4 + 4);
  EXPECT_EQ(ThemeGlobals().HeightFixup, 4 + 20 + 4 + 4);

  // The plain frame: light grey with a raised two-pixel bevel outside.
  struct PixelCase {
    int element;
    int x, y;
    Color colour;
  };
  const PixelCase frame[] = {
      {0, 0, 0, kLight}, {0, 1, 1, kMidlight}, {0, 2, 2, kGrey},    {0, 3, 3, kGrey},    {1, 0, 0, kLight},
      {1, 0, 1, kMidlight}, {1, 0, 3, kGrey}, {3, 3, 0, kShadow},   {3, 2, 0, kDark},    {3, 1, 0, kGrey},
      {4, 3, 3, kShadow}, {4, 2, 2, kDark},   {4, 0, 0, kGrey},     {5, 0, 3, kShadow},  {5, 0, 2, kDark},
      {7, 0, 0, kLight},  {7, 1, 0, kMidlight}, {7, 3, 0, kGrey},   {2, 3, 0, kShadow},  {6, 0, 3, kShadow},
  };
  for (const PixelCase& c : frame) {
    const Bitmap* picture = At(c.element).NormalImage;
    ASSERT_NE(picture, nullptr) << c.element;
    EXPECT_EQ(picture->Pixel(c.x, c.y), c.colour) << c.element << " at " << c.x << ',' << c.y;
  }
  // The same frame for windows that cannot be sized.
  EXPECT_EQ(At(8).NormalImage, At(0).NormalImage);

  // Dark blue to black from left to right; inactive plain light grey.
  const Bitmap& active = *At(kTitleArea).NormalImage;
  EXPECT_EQ(active.Width(), 256);
  EXPECT_EQ(active.Pixel(0, 0), kDarkBlue);
  EXPECT_EQ(active.Pixel(255, 0), kBlack);
  const Bitmap& inactive = *At(kTitleArea).InactiveImage;
  EXPECT_EQ(inactive.Width(), 1);
  EXPECT_EQ(inactive.Pixel(0, 0), kGrey);

  // The close button: the stock cross on the frame colour; a raised bevel
  // under the mouse; sunken and one pixel further when pressed.
  const TUIElement& close = At(kFirstButton + 2);
  const PixelCase looks[] = {
      {0, 0, 0, kGrey}, {0, 9, 9, kBlack},  {0, 6, 6, kBlack},   {0, 5, 5, kGrey},   {1, 0, 0, kLight},
      {1, 19, 19, kDark}, {1, 9, 9, kBlack}, {2, 0, 0, kDark},   {2, 19, 19, kLight}, {2, 7, 7, kBlack},
      {2, 6, 6, kGrey},
  };
  for (const PixelCase& c : looks) {
    const Bitmap* picture = c.element == 0 ? close.NormalImage : c.element == 1 ? close.HoverImage : close.PressedImage;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 20);
    EXPECT_EQ(picture->Pixel(c.x, c.y), c.colour) << c.element << " at " << c.x << ',' << c.y;
  }
  EXPECT_EQ(close.InactiveImage, close.NormalImage);
  EXPECT_TRUE(ThemeGlobals().MenuButtonIcon);
  EXPECT_EQ(ThemeGlobals().MenuButtonIconBack, kGrey);
}

TEST_F(KdeTheme, TheTitleIsShadedFromTheThemesColours) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int activeWidth, activeHeight;
    Color activeFirst, activeLast;  // left and right, or top and bottom
    int inactiveWidth;
    Color inactiveFirst, inactiveLast;
  };
  const Case cases[] = {
      {"defaults", {}, 256, 1, kDarkBlue, kBlack, 1, kGrey, kGrey},
      {"vertical", {"TitlebarLook=shadedVertical"}, 1, 18, kDarkBlue, kBlack, 1, kGrey, kGrey},
      {"plain", {"TitlebarLook=Plain"}, 1, 1, kDarkBlue, kDarkBlue, 1, kGrey, kGrey},
      {"an unknown look is horizontal", {"TitlebarLook=wavy"}, 256, 1, kDarkBlue, kBlack, 1, kGrey, kGrey},
      {"colours as #RRGGBB and r,g,b",
       {"[Colors]", "activeBackground=#102030", "activeBlend= 200, 100 ,0", "inactiveBackground=0,0,0",
        "inactiveBlend=#FFFFFF"},
       256, 1, 0x302010, 0x0064C8, 256, 0x000000, 0xFFFFFF},
      {"equal colours are plain", {"[Colors]", "activeBackground=#102030", "activeBlend=16,32,48"}, 1, 1, 0x302010,
       0x302010, 1, kGrey, kGrey},
      {"the inactive blend defaults to the background", {"[Colors]", "background=#102030"}, 256, 1, kDarkBlue,
       kBlack, 256, kGrey, 0x302010},
      {"values that are no colours keep the defaults",
       {"[Colors]", "activeBackground=blue", "activeBlend=#12345", "inactiveBackground=1,2",
        "inactiveBlend=300,0,0"},
       256, 1, kDarkBlue, kBlack, 1, kGrey, kGrey},
      {"colour keys outside [Colors] are not the title's", {"[General]", "activeBackground=#102030"}, 256, 1,
       kDarkBlue, kBlack, 1, kGrey, kGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshState();
    Load(c.lines);
    const TUIElement& area = At(kTitleArea);
    EXPECT_EQ(area.LeftTopFlags, kTL | kS);
    const Bitmap& active = *area.NormalImage;
    EXPECT_EQ(active.Width(), c.activeWidth);
    EXPECT_EQ(active.Height(), c.activeHeight);
    EXPECT_EQ(active.Pixel(0, 0), c.activeFirst);
    EXPECT_EQ(active.Pixel(active.Width() - 1, active.Height() - 1), c.activeLast);
    const Bitmap& inactive = *area.InactiveImage;
    EXPECT_EQ(inactive.Width(), c.inactiveWidth);
    EXPECT_EQ(inactive.Pixel(0, 0), c.inactiveFirst);
    EXPECT_EQ(inactive.Pixel(inactive.Width() - 1, 0), c.inactiveLast);
  }
}

TEST_F(KdeTheme, TitlePicturesAreTiledAndCutToTheTitleArea) {
  Picture("tall.xpm", 3, 76);
  Load({"TitlebarPixmapActive=tall.xpm", "ButtonA=Off", "ButtonB=Off", "ButtonD=Off", "ButtonE=Off",
        "ButtonF=Off"});
  const TUIElement& area = At(kTitleArea);
  EXPECT_EQ(area.LeftTopFlags, kTL | kF);
  EXPECT_EQ(area.NormalImage->Height(), 76);
  // No inactive picture: the active one serves both.
  EXPECT_EQ(area.InactiveImage, area.NormalImage);
  EXPECT_EQ(Place(At(kTitleArea), {300, 200}), (Rect{6, 4, 294, 22}));
  EXPECT_EQ(Place(At(kClient), {300, 200}).Top, 24);
}

TEST_F(KdeTheme, TitleTextFontColoursAndPlacement) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    TitlePlacement placement;
    bool block;
    FontDescription font;  // the title font; the inactive one differs in colour only
    Color inactiveColour;
  };
  auto font = [](std::string face, int size, bool bold, bool italic, Color colour) {
    FontDescription f;
    f.Face = std::move(face);
    f.Size = size;
    f.Bold = bold;
    f.Italic = italic;
    f.TextColor = colour;
    return f;
  };
  const FontDescription standard = font("Arial", 9, true, false, 0xFFFFFF);
  const Case cases[] = {
      {"defaults: helvetica 12 bold, white and dark grey, at the left", {}, TitlePlacement::Left, false, standard,
       0x808080},
      {"middle", {"TitleAlignment=middle"}, TitlePlacement::Middle, false, standard, 0x808080},
      {"right", {"TitleAlignment=Right"}, TitlePlacement::Right, false, standard, 0x808080},
      {"an unknown alignment is left", {"TitleAlignment=centre"}, TitlePlacement::Left, false, standard, 0x808080},
      {"no picture under the text", {"PixmapUnderTitleText=no"}, TitlePlacement::Left, true, standard, 0x808080},
      {"a picture under the text", {"PixmapUnderTitleText=yes"}, TitlePlacement::Left, false, standard, 0x808080},
      {"a Qt font", {"TitleFont=times,24,5,0,50,1"}, TitlePlacement::Left, false,
       font("Times New Roman", 18, false, true, 0xFFFFFF), 0x808080},
      {"an X font name", {"TitleFont=-adobe-courier-bold-r-normal--14-140-75-75-m-90-iso8859-1"},
       TitlePlacement::Left, false, font("Courier New", 11, true, false, 0xFFFFFF), 0x808080},
      {"another family is kept", {"TitleFont=Lucida,10"}, TitlePlacement::Left, false,
       font("Lucida", 8, true, false, 0xFFFFFF), 0x808080},
      {"a font that cannot be read is the default", {"TitleFont=,x"}, TitlePlacement::Left, false, standard,
       0x808080},
      {"the foreground colours", {"[Colors]", "activeForeground=#FF0000", "inactiveForeground=0,0,255"},
       TitlePlacement::Left, false, font("Arial", 9, true, false, 0x0000FF), 0xFF0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshState();
    Load(c.lines);
    const ThemeGlobalValues& globals = ThemeGlobals();
    EXPECT_EQ(globals.TitleTextPlacement, c.placement);
    EXPECT_EQ(globals.TitleTextBlock, c.block);
    EXPECT_EQ(globals.TitleBlockColor, kDarkBlue);
    EXPECT_EQ(globals.InactiveBlockColor, kGrey);
    EXPECT_EQ(globals.TitleFont, c.font);
    FontDescription inactive = c.font;
    inactive.TextColor = c.inactiveColour;
    EXPECT_EQ(globals.InactiveFont, inactive);
    EXPECT_FALSE(globals.CenterTitle);
    EXPECT_FALSE(globals.SolidTitle);
  }
}

TEST_F(KdeTheme, TheActiveTitleHasASunkenBevelUnlessTheThemeSaysNo) {
  Load({});
  // Dark at the top and left, light at the bottom and right; nothing while
  // inactive, and no part of the window's shape.
  const Rect lines[] = {{46, 4, 232, 5}, {46, 4, 47, 22}, {46, 21, 232, 22}, {231, 4, 232, 22}};
  const Color colours[] = {kDark, kDark, kLight, kLight};
  for (int i = 0; i < 4; ++i) {
    TUIElement& line = At(kTitleArea + 1 + i);
    EXPECT_EQ(line.Code, CodeOf("TITLE")) << i;
    EXPECT_EQ(Place(line, {300, 200}), lines[i]) << i;
    ASSERT_NE(line.NormalImage, nullptr);
    EXPECT_EQ(line.NormalImage->Pixel(0, 0), colours[i]) << i;
    EXPECT_EQ(line.InactiveImage, nullptr) << i;
    EXPECT_TRUE(line.NoImage) << i;
  }

  FreshState();
  Load({"TitleFrameShaded=no"});
  EXPECT_EQ(At(kTitleArea + 1).Code, CodeOf("CAPTION"));
  EXPECT_EQ(At(kTitleArea + 2).Code, CodeOf("CLIENT"));
}

TEST_F(KdeTheme, ButtonsTakeTwentyPixelSlotsFromBothEnds) {
  struct Button {
    const char* code;
    Rect rect;
  };
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<Button> buttons;
    Rect caption;
  };
  const Case cases[] = {
      {"the default layout",
       {},
       {{"SYSMENU", {4, 4, 24, 24}},
        {"TITLE", {24, 4, 44, 24}},
        {"CLOSE", {276, 4, 296, 24}},
        {"MAXIMIZE", {254, 4, 274, 24}},
        {"MAXIMIZE", {254, 4, 274, 24}},
        {"MINIMIZE", {234, 4, 254, 24}}},
       {46, 4, 232, 22}},
      {"off and unknown values take no slot; no gap beside other buttons",
       {"ButtonA=Off", "ButtonB=close", "ButtonC=nothing", "ButtonD=ICONIFY", "ButtonE=off", "ButtonF=Menu"},
       {{"CLOSE", {4, 4, 24, 24}}, {"MINIMIZE", {276, 4, 296, 24}}, {"SYSMENU", {256, 4, 276, 24}}},
       {26, 4, 254, 22}},
      {"close away from the right end has no gap",
       {"ButtonA=Off", "ButtonB=Off", "ButtonD=Maximize", "ButtonE=Close", "ButtonF=Off"},
       {{"MAXIMIZE", {276, 4, 296, 24}}, {"MAXIMIZE", {276, 4, 296, 24}}, {"CLOSE", {256, 4, 276, 24}}},
       {6, 4, 254, 22}},
      {"an empty value takes the default",
       {"ButtonA=", "ButtonB=Off", "ButtonD=Off", "ButtonE=Off", "ButtonF=Off"},
       {{"SYSMENU", {4, 4, 24, 24}}},
       {26, 4, 294, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshState();
    Load(c.lines);
    ASSERT_EQ(Elements()->Count(), kFirstButton + static_cast<int>(c.buttons.size()));
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
      TUIElement& button = At(kFirstButton + static_cast<int>(i));
      EXPECT_EQ(button.Code, CodeOf(c.buttons[i].code)) << i;
      EXPECT_EQ(Place(button, {300, 200}), c.buttons[i].rect) << i;
    }
    EXPECT_EQ(Place(At(kCaption), {300, 200}), c.caption);
    EXPECT_EQ(Place(At(kTitleArea), {300, 200}), c.caption);
  }
}

TEST_F(KdeTheme, ButtonPicturesAreCentredAndStockOnesFillTheGaps) {
  Picture("close.xpm", 10, 14);
  Picture("close_down.xpm", 10, 14, "#00FF00");
  Picture("iconify.xpm", 24, 4, "white");
  Load({"ButtonA=Off", "ButtonB=Off", "ButtonD=Close", "ButtonE=Maximize", "ButtonF=Iconify",
        "CloseButton=close.xpm", "CloseButtonDown=close_down.xpm", "MaximizeButton=missing.xpm",
        "IconifyButton=iconify.xpm"});
  const TUIElement& close = At(kFirstButton);
  const TUIElement& maximize = At(kFirstButton + 1);
  const TUIElement& iconify = At(kFirstButton + 3);
  struct PixelCase {
    const char* what;
    const Bitmap* picture;
    int x, y;
    Color colour;
  };
  const PixelCase cases[] = {
      {"the theme's picture centred", close.NormalImage, 5, 3, kPictureColour},
      {"its last pixel", close.NormalImage, 14, 16, kPictureColour},
      {"the frame colour round it", close.NormalImage, 4, 3, kGrey},
      {"below it", close.NormalImage, 14, 17, kGrey},
      {"the pressed picture, one pixel on", close.PressedImage, 6, 4, 0x00FF00},
      {"nothing of it before that", close.PressedImage, 5, 3, kGrey},
      {"hover: the normal picture under a bevel", close.HoverImage, 5, 3, kPictureColour},
      {"a missing picture: the stock box", maximize.NormalImage, 5, 5, kBlack},
      {"pressed without a pressed picture: the normal one moved", maximize.PressedImage, 6, 6, kBlack},
      {"a picture wider than the slot is cut, not scaled", iconify.NormalImage, 0, 8, 0xFFFFFF},
      {"its right end", iconify.NormalImage, 19, 11, 0xFFFFFF},
      {"its height kept", iconify.NormalImage, 10, 12, kGrey},
  };
  for (const PixelCase& c : cases) {
    ASSERT_NE(c.picture, nullptr) << c.what;
    EXPECT_EQ(c.picture->Pixel(c.x, c.y), c.colour) << c.what;
  }
  EXPECT_FALSE(ThemeGlobals().MenuButtonIcon);
}

TEST_F(KdeTheme, AMaximizedWindowsMaximizeButtonShowsTheRestoreLook) {
  Picture("restore.xpm", 8, 8, "#00FF00");
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    Color restorePixel;  // at 7, 7 of the slot
  };
  const Case cases[] = {
      {"the stock restore picture", {}, kGrey},
      {"the theme's MaximizeDownButton", {"MaximizeDownButton=restore.xpm"}, 0x00FF00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshState();
    Load(c.lines);
    const int maximize = kFirstButton + 3;
    TUIElement& normal = At(maximize);
    TUIElement& restore = At(maximize + 1);
    ASSERT_EQ(normal.Code, CodeOf("MAXIMIZE"));
    ASSERT_EQ(restore.Code, CodeOf("MAXIMIZE"));
    // Later in the list: painted over the maximize look and hit first.
    EXPECT_TRUE(ElementApplies(normal, kOverlapped));
    EXPECT_FALSE(ElementApplies(restore, kOverlapped));
    EXPECT_TRUE(ElementApplies(restore, kOverlapped | kMaximized));
    EXPECT_EQ(Place(restore, {300, 200}), Place(normal, {300, 200}));
    EXPECT_EQ(normal.NormalImage->Pixel(5, 5), kBlack);
    EXPECT_EQ(restore.NormalImage->Pixel(7, 7), c.restorePixel);
    EXPECT_NE(restore.HoverImage, nullptr);
    EXPECT_NE(restore.PressedImage, restore.NormalImage);
  }
  // The stock restore picture: the back window's top line, then the front one's.
  FreshState();
  Load({});
  EXPECT_EQ(At(kFirstButton + 4).NormalImage->Pixel(8, 4), kBlack);
  EXPECT_EQ(At(kFirstButton + 4).NormalImage->Pixel(5, 4), kGrey);
  EXPECT_EQ(At(kFirstButton + 4).NormalImage->Pixel(5, 8), kBlack);
}

TEST_F(KdeTheme, AFixedSizeWindowGetsTheWholeFrameWithoutSizingEdgesOrMaximize) {
  DefaultFrame();
  Load({});
  struct Case {
    const char* what;
    std::uint32_t style;
    bool sizing;  // the sizing pieces apply, not the border pieces
    bool maximize;
  };
  const Case cases[] = {
      {"a sizable window", kOverlapped, true, true},
      {"a fixed-size window", kFixed, false, false},
      {"a dialog", 0x80C80000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(ElementApplies(At(i), c.style), c.sizing) << i;
      EXPECT_EQ(ElementApplies(At(8 + i), c.style), !c.sizing) << i;
    }
    for (int i : {kTitleBar, kTitleArea, kCaption, kClient, kFirstButton + 2})  // close
      EXPECT_TRUE(ElementApplies(At(i), c.style)) << i;
    EXPECT_EQ(ElementApplies(At(kFirstButton + 3), c.style), c.maximize);
  }
}

TEST_F(KdeTheme, PictureErrorsNameTheFileAndTheLineAndTheThemeStillLoads) {
  DefaultFrame();
  std::ofstream(folder_ / "wm_top.xpm", std::ios::binary) << "/* XPM */\nstatic char * p[] = {\n\"2\t3\t1\t1\",\n";
  std::ofstream(folder_ / "close.xpm", std::ios::binary)
      << "/* XPM */\nstatic char * p[] = {\n\"2 1 1 1\",\n\". c #GG\",\n\"..\"};\n";

  const std::vector<std::string> errors = Load({"CloseButton=close.xpm"});

  const std::string folder = (folder_ / "").string();
  EXPECT_EQ(errors, (std::vector<std::string>{folder + "wm_top.xpm, line 3: '' is not a valid integer value",
                                              folder + "close.xpm, line 4: '#GG' is not a valid integer value"}));
  // One frame picture short: the plain frame; the close button is the stock one.
  EXPECT_EQ(Elements()->Count(), kFirstButton + 6);
  EXPECT_EQ(At(0).NormalImage, ThemeImages()->FindBitmap("plain frame topleft"));
  EXPECT_EQ(Place(At(kClient), {300, 200}), (Rect{4, 24, 296, 196}));
  EXPECT_EQ(At(kFirstButton + 2).NormalImage->Pixel(9, 9), kBlack);
  EXPECT_TRUE(ThemeGlobals().ThemeLoaded);
  EXPECT_EQ(ThemeGlobals().WidthFixup, 12);
}

TEST_F(KdeTheme, ThemeFilesNamedThemercAreReadByTheImport) {
  DefaultFrame();
  std::ofstream(folder_ / "themerc", std::ios::binary) << "[Window Border]\r\nshapePixmapLeft=left.xpm\r\n";
  std::ofstream(folder_ / "left.xpm", std::ios::binary) << "/* XPM */\nstatic char * p[] = {\n\"2\t3\t1\t1\",\n";
  const std::string path = (folder_ / "themerc").string();
  const fs::path before = fs::current_path();

  PrepareThemeState();
  ThemeFileResult result = LoadThemeFile(path);
  EXPECT_EQ(result.Kind, ThemeKind::Kde);
  EXPECT_EQ(result.Status, ThemeFileStatus::Loaded);
  ASSERT_EQ(result.PictureErrors.size(), 1u);
  EXPECT_EQ(result.PictureErrors[0], (folder_ / "left.xpm").string() + ", line 3: '' is not a valid integer value");
  EXPECT_EQ(At(0).NormalImage, ThemeImages()->FindBitmap("plain frame topleft"));

  fs::remove(folder_ / "left.xpm");
  Picture("left.xpm", 6, 2);
  PrepareThemeState();
  result = LoadThemeFile(path);
  EXPECT_TRUE(result.PictureErrors.empty());
  EXPECT_EQ(At(7).NormalImage, ThemeImages()->FindBitmap("left"));
  EXPECT_EQ(ThemeGlobals().AutoExclude, 1);
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(KdeTheme, RelativeNamesAreTakenFromTheThemeFolder) {
  DefaultFrame();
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
  TImageStore& store = *ThemeImages();
  const TImageItem* cornerItem = store.FindItem("corner");
  ASSERT_NE(cornerItem, nullptr);
  EXPECT_EQ(cornerItem->FileName, corner);
  EXPECT_EQ(At(0).NormalImage, &cornerItem->Bitmap());
  const TImageItem* topItem = store.FindItem("top");
  ASSERT_NE(topItem, nullptr);
  EXPECT_EQ(topItem->FileName, "pics\\top.xpm");
  EXPECT_NE(store.FindItem("wm"), nullptr);  // cut before the first "."
  EXPECT_EQ(At(7).NormalImage, store.FindBitmap("left"));
  // The same file for both title pictures is read twice, as two items.
  int titles = 0;
  for (int i = 0; i < store.Items.Count(); ++i) titles += store.Items.At(i).Name == "title";
  EXPECT_EQ(titles, 2);
  EXPECT_NE(At(kTitleArea).InactiveImage, At(kTitleArea).NormalImage);
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

TEST_F(KdeTheme, TheBundledThemeLoadsWithItsPiecesWhereTheyBelong) {
  const std::string folder = std::string(AURIVO_THEMES) + "/tidewater/";
  auto lines = ReadTextLines(folder + "themerc");
  ASSERT_TRUE(lines);
  EXPECT_EQ(LoadKdeTheme(*lines, folder), std::vector<std::string>{});

  TImageStore& store = *ThemeImages();
  EXPECT_EQ(At(0).NormalImage, store.FindBitmap("wm_topleft"));
  EXPECT_TRUE(At(0).NormalImage->Transparent());  // rounded corners
  EXPECT_EQ(At(kTitleArea).NormalImage, store.FindBitmap("activetitlebar"));
  EXPECT_EQ(At(kTitleArea).InactiveImage, store.FindBitmap("inactivetitlebar"));

  const int w = 400, h = 300;
  const Extent size{w, h};
  const Rect bar = Place(At(kTitleBar), size);
  const Rect area = Place(At(kTitleArea), size);
  const Rect client = Place(At(kClient), size);
  EXPECT_EQ(bar.Height(), 20);
  EXPECT_EQ(area.Height(), 18);
  EXPECT_EQ(area.Top, bar.Top);
  EXPECT_EQ(client.Top, bar.Bottom);
  EXPECT_EQ(Place(At(0), size).Left, 0);
  EXPECT_EQ(Place(At(4), size).Bottom, h);
  EXPECT_EQ(Place(At(3), size).Right, w);  // the right edge is not cut
  EXPECT_EQ(Place(At(5), size).Bottom, h);
  // Menu at the left (no sticky pin: ButtonB is off); close, maximize,
  // minimize at the right, from the theme's pictures.
  const std::vector<std::int32_t> codes = {CodeOf("SYSMENU"), CodeOf("CLOSE"), CodeOf("MAXIMIZE"),
                                           CodeOf("MAXIMIZE"), CodeOf("MINIMIZE")};
  EXPECT_EQ(CodesFrom(kFirstButton), codes);
  for (int i = kFirstButton; i < Elements()->Count(); ++i) {
    const Rect button = Place(At(i), size);
    EXPECT_TRUE(Inside(button, bar)) << i;
    EXPECT_EQ(button.Width(), 20) << i;
  }
  EXPECT_EQ(Place(At(kFirstButton), size).Left, bar.Left);
  EXPECT_EQ(Place(At(kFirstButton + 1), size).Right, bar.Right);
  // The 18 by 16 close picture centred in its slot: its transparent corner
  // shows the frame's slate, its outline is its own.
  EXPECT_EQ(At(kFirstButton + 1).NormalImage->Pixel(1, 2), 0x9C8371u);
  EXPECT_EQ(At(kFirstButton + 1).NormalImage->Pixel(4, 2), store.FindBitmap("close")->Pixel(3, 0));
  EXPECT_FALSE(ThemeGlobals().TitleTextBlock);
  EXPECT_EQ(ThemeGlobals().TitleFont.TextColor, 0xFFFFFFu);
  EXPECT_EQ(ThemeGlobals().InactiveFont.TextColor, 0x33251Cu);
  EXPECT_EQ(ThemeGlobals().WidthFixup, client.Left + (w - client.Right) + 4);
  EXPECT_EQ(ThemeGlobals().HeightFixup, client.Top + (h - client.Bottom) + 4);
}

}  // namespace
}  // namespace aurivo
