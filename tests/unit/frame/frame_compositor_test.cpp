#include "library/frame/frame_compositor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "library/frame/context.h"
#include "library/gfx/bmp.h"
#include "tests/unit/theme/layout_test_support.h"

namespace aurivo {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kOverlapped = 0x00CF0000;
constexpr Color kBackground = 0x123456;
constexpr Color kTitleActive = 0x0000FF, kTitleInactive = 0x808080;
constexpr Color kNormal = 0x00FF00, kPressed = 0x00FFFF, kInactive = 0x404040, kHover = 0xFF0000;
constexpr Color kKey = 0xFF00FF;  // the buttons' transparent colour
constexpr Color kMarkerInside = 0x000000, kMarkerLine = 0x0000FF;

// Measures five pixels a character and ten a line, and draws each text as
// a box of that size in its colour.
class BoxText final : public TextRasterizer {
 public:
  Point Measure(const FontDescription&, std::string_view text) override {
    return {5 * static_cast<int>(text.size()), 10};
  }
  void Draw(Bitmap& target, const Rect& clip, Point at, const FontDescription& font, Color color,
            std::string_view text) override {
    const Point need = Measure(font, text);
    for (int y = std::max(at.Y, clip.Top); y < std::min(at.Y + need.Y, clip.Bottom); ++y)
      for (int x = std::max(at.X, clip.Left); x < std::min(at.X + need.X, clip.Right); ++x)
        target.SetPixel(x, y, color);
  }
};

Bitmap Picture(int width, int height, Color color, bool keyCorner) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, color);
  if (keyCorner) picture.SetPixel(0, 0, kKey);
  return picture;
}

// A 100x60 window: a tiled title bar 20 high, a caption over its middle,
// a close button with every picture and a minimize button with neither a
// pressed nor a hover picture, both below the bar on the background, their
// top-left pixel in the transparent colour.
class FrameCompositorTest : public layout_test::LayoutTest {
 protected:
  FrameCompositorTest() {
    folder = fs::temp_directory_path() / ("aurivo_compositor_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    WriteBmpFile(folder / "title_a.bmp", Picture(4, 4, kTitleActive, false));
    WriteBmpFile(folder / "title_i.bmp", Picture(4, 4, kTitleInactive, false));
    for (const auto& [name, color] : {std::pair{"n", kNormal}, std::pair{"p", kPressed}, std::pair{"i", kInactive},
                                      std::pair{"h", kHover}})
      WriteBmpFile(folder / (std::string("button_") + name + ".bmp"), Picture(8, 8, color, true));
    Load(R"([IMAGES]
title_a title_a.bmp
title_i title_i.bmp
button_n button_n.bmp FF00FF
button_p button_p.bmp FF00FF
button_i button_i.bmp FF00FF
button_h button_h.bmp FF00FF

[LAYOUT]
TITLE     F:0,0 ; R:0,20          title_a title_a title_i title_a bar
CAPTION   :20,0 ; R:-20,20        none none none none caption
CLOSE     R:-18,24 ; R:-10,32     button_n button_p button_i button_h close
MINIMIZE  R:-30,24 ; R:-22,32     button_n none button_i none min

[TITLE FONT]
'Tahoma' 8 FFFFFF

[INACTIVE FONT]
'Tahoma' 8 C0C0C0
)",
         folder.string());
  }
  ~FrameCompositorTest() override { fs::remove_all(folder); }

  Bitmap Compose(FrameState state) {
    Bitmap frame(100, 60);
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) frame.SetPixel(x, y, kBackground);
    state.Style = kOverlapped;
    const auto failures = ComposeFrame(frame, state, &text);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(ContextCanvas, nullptr);
    return frame;
  }

  fs::path folder;
  BoxText text;
};

constexpr int kClose = 2, kMinimize = 3;

struct PixelCase {
  const char* what;
  bool active;
  int hovered;
  int pressed;
  Point at;
  Color expected;
};

TEST_F(FrameCompositorTest, EachElementShowsThePictureItsStateSelects) {
  ASSERT_TRUE(Errors().empty());
  const Point close{85, 28}, closeCorner{82, 24}, minimize{73, 28};
  const PixelCase cases[] = {
      {"a tiled title picture", true, -1, -1, {97, 18}, kTitleActive},
      {"the normal picture", true, -1, -1, close, kNormal},
      {"a transparent pixel leaves the background", true, -1, -1, closeCorner, kBackground},
      {"the hover picture of the hovered button", true, kClose, -1, close, kHover},
      {"another button is not hovered", true, kClose, -1, minimize, kNormal},
      {"no hover picture: the normal one", true, kMinimize, -1, minimize, kNormal},
      {"the pressed picture", true, -1, kClose, close, kPressed},
      {"pressed wins over hovered", true, kClose, kClose, close, kPressed},
      {"pressed without a picture: the marker", true, -1, kMinimize, {71, 26}, kMarkerInside},
      {"the marker's red edge", true, -1, kMinimize, {70, 24}, kMarkerLine},
      {"an inactive caption", false, -1, -1, {50, 18}, kTitleInactive},
      {"inactive wins over pressed and hovered", false, kClose, kClose, close, kInactive},
      {"inactive keeps the transparent colour undrawn", false, -1, -1, closeCorner, kBackground},
  };
  for (const PixelCase& c : cases) {
    FrameState state;
    state.Active = c.active;
    state.Hovered = c.hovered;
    state.Pressed = c.pressed;
    EXPECT_EQ(Compose(state).Pixel(c.at.X, c.at.Y), c.expected) << c.what;
  }
}

// The caption without CENTER or SOLID: the text one pixel in from the
// caption's top-left corner, in the title font's colour, cut at its right.
TEST_F(FrameCompositorTest, TitleTextIsPlacedAsTheLibraryPlacesIt) {
  struct TitleCase {
    bool active;
    Point at;
    Color expected;
  } cases[] = {
      {true, {21, 1}, 0xFFFFFF}, {true, {20, 1}, kTitleActive}, {true, {21, 11}, kTitleActive},
      {true, {79, 5}, 0xFFFFFF}, {true, {80, 5}, kTitleActive}, {false, {21, 1}, 0xC0C0C0},
  };
  for (const TitleCase& c : cases) {
    FrameState state;
    state.Active = c.active;
    state.Title = std::string(20, 'x');  // 100 pixels, wider than the caption
    EXPECT_EQ(Compose(state).Pixel(c.at.X, c.at.Y), c.expected) << c.at.X << "," << c.at.Y;
  }
  FrameState untitled;
  EXPECT_EQ(Compose(untitled).Pixel(21, 1), kTitleActive);
}

TEST_F(FrameCompositorTest, ElementsAreFoundByNameThenByCode) {
  EXPECT_EQ(FindElementForState("close", kOverlapped), kClose);
  EXPECT_EQ(FindElementForState("CLOSE", kOverlapped), kClose);
  EXPECT_EQ(FindElementForState("MINIMIZE", kOverlapped), kMinimize);
  EXPECT_EQ(FindElementForState("min", kOverlapped), kMinimize);
  // A dialog's style has no minimize box, so the button does not apply.
  EXPECT_EQ(FindElementForState("MINIMIZE", 0x00C80000), -1);
  EXPECT_EQ(FindElementForState("HELP", kOverlapped), -1);
  EXPECT_EQ(FindElementForState("nosuch", kOverlapped), -1);
}

}  // namespace
}  // namespace aurivo
