#include "library/frame/geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "library/frame/context.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_globals.h"

namespace aurivo {
namespace {

constexpr std::uint8_t T = kCornerTop, B = kCornerBottom, L = kCornerLeft, R = kCornerRight, F = kCornerFill,
                       S = kCornerStretch;

// A rectangle word of our own: moves ContextRect 5 pixels right, as the
// window words that change the rectangle do.
class TMoveRight : public TDefinition {
 public:
  TForthObject* Execute(TForth&) override {
    ContextRect.Left += 5;
    ContextRect.Right += 5;
    return nullptr;
  }
};

constexpr WordSpec kTestWords[] = {{"MOVE", 0, MakeWord<TMoveRight>}};

class GeometryTest : public ::testing::Test {
 protected:
  GeometryTest() {
    InitForth();
    Engine()->DefineWords(kTestWords);
    CreateElements();
    ContextRect = Rect{-1, -1, -1, -1};
  }
  ~GeometryTest() override {
    FreeElements();
    DoneForth();
    ResetThemeGlobals();
  }

  static TUIElement Spec(Point leftTop, std::uint8_t leftTopFlags, Point rightBottom, std::uint8_t rightBottomFlags) {
    TUIElement e;
    e.LeftTop = leftTop;
    e.LeftTopFlags = leftTopFlags;
    e.RightBottom = rightBottom;
    e.RightBottomFlags = rightBottomFlags;
    return e;
  }

  TUIElement& Client(Point leftTop, std::uint8_t ltFlags, Point rightBottom, std::uint8_t rbFlags, bool inverted = false) {
    TUIElement& e = Elements()->Add();
    e = Spec(leftTop, ltFlags, rightBottom, rbFlags);
    e.Code = ElementCode("CLIENT");
    e.StyleMask = kStyleAll;
    e.Inverted = inverted;
    return e;
  }

  std::vector<std::string> Stack() const {
    std::vector<std::string> out;
    for (const Cell& c : Engine()->DataStack()) out.push_back(DescribeCell(c));
    return out;
  }
};

TEST_F(GeometryTest, CornersCountFromTheRightAndBottomEdgesOnlyWithRAndB) {
  struct Case {
    Point leftTop;
    std::uint8_t ltFlags;
    Point rightBottom;
    std::uint8_t rbFlags;
    int width, height;
    Rect rect;
  } cases[] = {
      {{-20, 2}, R, {-4, 18}, R, 300, 100, {280, 2, 296, 18}},
      {{-20, 2}, R, {-4, 18}, R, 500, 100, {480, 2, 496, 18}},
      {{0, -30}, B, {0, 0}, R | B, 320, 200, {0, 170, 320, 200}},
      {{4, 4}, T | L | F | S, {-4, -4}, R | B | T | L, 100, 50, {4, 4, 96, 46}},
      {{3, 3}, 0x30, {7, 7}, 0x30, 100, 50, {3, 3, 7, 7}},  // letters that are no flags
      // Not normalised: the theme's order stands.
      {{10, 10}, 0, {5, 5}, 0, 100, 50, {10, 10, 5, 5}},
      {{-4, 0}, R, {4, 0}, 0, 100, 50, {96, 0, 4, 0}},
      // 32-bit arithmetic wraps.
      {{INT_MAX, 0}, R, {0, INT_MIN}, B, 1, -1, {INT_MIN, 0, 0, INT_MAX}},
  };
  for (const Case& c : cases) {
    TUIElement e = Spec(c.leftTop, c.ltFlags, c.rightBottom, c.rbFlags);
    CalcElementRect(e, Extent{c.width, c.height});
    EXPECT_EQ(e.Rect, c.rect) << c.leftTop.X << "," << c.leftTop.Y << " " << c.width << "x" << c.height;
  }
  EXPECT_EQ(ContextRect, (Rect{-1, -1, -1, -1}));  // untouched without a word
}

TEST_F(GeometryTest, OnCalcRectWordsChangeTheRectangleAndTheStacksAreEmptiedAfterThem) {
  InterpretLine(": hole::OnCalcRect MOVE 1 2 3 >R ;");
  TUIElement e = Spec({-20, 2}, R, {-4, 18}, R);
  e.OnCalcRect = FindWord("hole::OnCalcRect");
  InterpretLine("42");
  CalcElementRect(e, Extent{300, 100});
  EXPECT_EQ(e.Rect, (Rect{285, 2, 301, 18}));
  EXPECT_EQ(ContextRect, e.Rect);
  EXPECT_EQ(Stack(), std::vector<std::string>{});
  EXPECT_TRUE(Engine()->ReturnStack().empty());
}

TEST_F(GeometryTest, AFailingOnCalcRectWordKeepsTheCornerValuesAndTheStacks) {
  InterpretLine(": bad::OnCalcRect 7 MOVE 1 0 / ;");
  TUIElement e = Spec({1, 2}, 0, {3, 4}, 0);
  e.OnCalcRect = FindWord("bad::OnCalcRect");
  EXPECT_THROW(CalcElementRect(e, Extent{100, 100}), ValueError);
  EXPECT_EQ(e.Rect, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(ContextRect, (Rect{6, 2, 8, 4}));
  EXPECT_EQ(Stack(), std::vector<std::string>{"integer 7"});

  DoneForth();
  EXPECT_THROW(CalcElementRect(e, Extent{100, 100}), EngineError);
  EXPECT_EQ(e.Rect, (Rect{1, 2, 3, 4}));
}

TEST_F(GeometryTest, TheClientRectangleIsTheFirstApplicableClientElementMoved) {
  EXPECT_EQ(CalcClientRectFor(Extent{300, 200}, Point{7, 9}, 0x00CF0000, false), (Rect{7, 9, 7, 9}));

  TUIElement& other = Elements()->Add();
  other = Spec({0, 0}, 0, {0, 0}, R | B);
  other.Code = ElementCode("CAPTION");
  other.StyleMask = kStyleAll;
  Client({50, 50}, 0, {60, 60}, 0, /*inverted=*/true);  // not for a style of all ones
  Client({4, 24}, 0, {-4, -4}, R | B);
  Client({0, 0}, 0, {10, 10}, 0);  // a later one never counts

  EXPECT_EQ(CalcClientRectFor(Extent{300, 200}, Point{}, 0xFFFFFFFF, false), (Rect{4, 24, 296, 196}));
  EXPECT_EQ(CalcClientRectFor(Extent{300, 200}, Point{-10, 100}, 0xFFFFFFFF, false), (Rect{-6, 124, 286, 296}));
  EXPECT_EQ(CalcClientRectFor(Extent{300, 200}, Point{}, 0x00CF0000, false), (Rect{50, 50, 60, 60}));
  // Every CLIENT element needs some style bit.
  EXPECT_EQ(CalcClientRectFor(Extent{300, 200}, Point{2, 3}, 0, false), (Rect{52, 53, 62, 63}));
  Elements()->At(1).Inverted = false;
  Elements()->At(1).StyleMask = kStyleThickFrame;
  EXPECT_EQ(CalcClientRectFor(Extent{300, 200}, Point{2, 3}, kStyleCaption, false), (Rect{6, 27, 298, 199}));
}

TEST_F(GeometryTest, AMenuBarWithItemsTakesTheTopOfTheClientRectangleOfNonChildWindows) {
  Client({4, 24}, 0, {-4, -4}, R | B);
  // An 8-point font is 11 pixels high on a 96 dpi screen; the sign of the
  // height does not matter.
  ThemeGlobals().MenuFont.Size = 8;
  EXPECT_EQ(MenuBarHeight(), 15);
  ThemeGlobals().MenuFont.Size = -8;
  EXPECT_EQ(MenuBarHeight(), 15);
  EXPECT_EQ(MenuBarHeight(120), 17);

  const std::uint32_t overlapped = 0x00CF0000;
  EXPECT_EQ(CalcClientRectFor(Extent{300, 200}, Point{}, overlapped, true), (Rect{4, 39, 296, 196}));
  EXPECT_EQ(CalcClientRectFor(Extent{300, 200}, Point{}, overlapped, false), (Rect{4, 24, 296, 196}));
  EXPECT_EQ(CalcClientRectFor(Extent{300, 200}, Point{}, overlapped | kStyleChild, true), (Rect{4, 24, 296, 196}));

  FreeElements();
  EXPECT_EQ(CalcClientRectFor(Extent{300, 200}, Point{5, 5}, overlapped, true), (Rect{5, 20, 5, 5}));
}

TEST_F(GeometryTest, TheClientElementsOnCalcRectWordRunsWithTheCallersContext) {
  TUIElement& client = Client({0, 0}, 0, {10, 10}, 0);
  InterpretLine(": client::OnCalcRect MOVE 99 ;");
  client.OnCalcRect = FindWord("client::OnCalcRect");
  EXPECT_EQ(CalcClientRectFor(Extent{300, 200}, Point{1, 1}, 0x00CF0000, false), (Rect{6, 1, 16, 11}));
  EXPECT_EQ(client.Rect, (Rect{5, 0, 15, 10}));
  EXPECT_EQ(Stack(), std::vector<std::string>{});
}

// Wine's console: 80x25 cells of 8x16 under a 17-pixel scroll bar, inside a
// frame that leaves (4, 30, 661, 430).
struct ScrollBarCase {
  const char* name;
  std::uint32_t style;
  std::uint32_t exStyle;
  Rect frameClient;
  ScrollBarPlaces expected;
};

constexpr std::uint32_t V = kStyleVScroll, H = kStyleHScroll;
const ScrollBarCase kScrollBarCases[] = {
    {"none", 0, 0, {4, 30, 661, 430}, {{4, 30, 661, 430}, {}, {}, {}}},
    {"vertical at the right", V, 0, {4, 30, 661, 430}, {{4, 30, 644, 430}, {644, 30, 661, 430}, {}, {}}},
    {"vertical at the left", V, kExStyleLeftScrollBar, {4, 30, 661, 430},
     {{21, 30, 661, 430}, {4, 30, 21, 430}, {}, {}}},
    {"horizontal at the bottom", H, 0, {4, 30, 661, 430}, {{4, 30, 661, 413}, {}, {4, 413, 661, 430}, {}}},
    {"both, with the size box between", V | H, 0, {4, 30, 661, 430},
     {{4, 30, 644, 413}, {644, 30, 661, 413}, {4, 413, 644, 430}, {644, 413, 661, 430}}},
    {"both at the left", V | H, kExStyleLeftScrollBar, {4, 30, 661, 430},
     {{21, 30, 661, 413}, {4, 30, 21, 413}, {21, 413, 661, 430}, {4, 413, 21, 430}}},
    {"a client as narrow as the bar still has it", V, 0, {0, 0, 17, 50}, {{0, 0, 0, 50}, {0, 0, 17, 50}, {}, {}}},
    {"narrower than the bar: none", V | H, 0, {0, 0, 16, 17}, {{0, 0, 16, 17}, {}, {}, {}}},
    {"as tall as the bar: no horizontal one", H, 0, {0, 0, 50, 17}, {{0, 0, 50, 17}, {}, {}, {}}},
};

TEST(PlaceScrollBars, LeavesTheClientWhatTheBarsDoNotTake) {
  for (const ScrollBarCase& c : kScrollBarCases) {
    const ScrollBarPlaces got = PlaceScrollBars(c.frameClient, c.style, c.exStyle, Extent{17, 17});
    EXPECT_EQ(got.Client, c.expected.Client) << c.name;
    EXPECT_EQ(got.Vertical, c.expected.Vertical) << c.name;
    EXPECT_EQ(got.Horizontal, c.expected.Horizontal) << c.name;
    EXPECT_EQ(got.SizeBox, c.expected.SizeBox) << c.name;
  }
}

}  // namespace
}  // namespace aurivo

namespace aurivo {
namespace {

// Winemine asks for 160x226 with Wine's frame of 6 by 44 (154x182 of
// client); themes with other frames must still leave it 154x182.
struct FixupCase {
  const char* name;
  Extent asked;
  Extent systemFrame;
  Rect themeClient;  // for the asked size
  Extent limit;
  Extent expected;
};

const FixupCase kFixupCases[] = {
    {"thicker theme frame grows the window", {160, 226}, {6, 44}, {4, 45, 156, 222}, {1024, 768}, {162, 231}},
    {"thinner theme frame shrinks it", {160, 226}, {6, 44}, {2, 20, 158, 224}, {1024, 768}, {158, 204}},
    {"same frame keeps the size", {160, 226}, {6, 44}, {3, 41, 157, 223}, {1024, 768}, {160, 226}},
    {"never past the work area", {600, 700}, {8, 46}, {4, 300, 596, 696}, {1024, 768}, {600, 768}},
    {"a window already past the work area is not cut", {600, 900}, {8, 46}, {4, 100, 596, 896}, {1024, 768},
     {600, 900}},
    {"no client under the theme keeps the size", {160, 226}, {6, 44}, {4, 250, 156, 222}, {1024, 768}, {160, 226}},
    {"smaller than the system frame keeps the size", {4, 30}, {6, 44}, {0, 0, 4, 30}, {1024, 768}, {4, 30}},
};

TEST(FixedUpSize, GivesTheAskedClientUnderTheTheme) {
  for (const FixupCase& c : kFixupCases) {
    EXPECT_EQ(FixedUpSize(c.asked, c.systemFrame, c.themeClient, c.limit), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace aurivo
