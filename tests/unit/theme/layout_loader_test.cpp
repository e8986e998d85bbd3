#include "library/theme/layout_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "library/frame/control_registry.h"
#include "tests/unit/theme/layout_test_support.h"

namespace aurivo {
namespace {

using layout_test::LayoutTest;
using layout_test::LineReport;
using Reports = std::vector<LineReport>;

constexpr std::uint8_t T = kCornerTop, B = kCornerBottom, L = kCornerLeft, R = kCornerRight, F = kCornerFill,
                       S = kCornerStretch;

TEST(CornerSpecTest, FlagLettersBeforeTheColonThenXAndY) {
  struct Case {
    const char* spec;
    Point point;
    std::uint8_t flags;
    const char* error;  // null: none
  } cases[] = {
      {"R:-22,4", {-22, 4}, R, nullptr},
      {"BR:-6,-6", {-6, -6}, B | R, nullptr},
      {":10,10", {10, 10}, 0, nullptr},
      {"", {0, 0}, 0, nullptr},
      {"tblrfs:1,2", {1, 2}, T | B | L | R | F | S, nullptr},
      {"xRz9:+7,-0", {7, 0}, R, nullptr},  // other characters are no flags
      {"R:-2147483648,2147483647", {-2147483648, 2147483647}, R, nullptr},
      // Numbers that are no integers fail the line; what was read before stays.
      {"R:5", {5, 0}, R, "'' is not a valid integer value"},
      {"B5,4", {0, 0}, B, "'' is not a valid integer value"},
      {"R:x,4", {0, 0}, R, "'x' is not a valid integer value"},
      {"R:1,2,3", {1, 0}, R, "'2,3' is not a valid integer value"},
      {"R: 1,2", {0, 0}, R, "' 1' is not a valid integer value"},
      {"R:2147483648,0", {0, 0}, R, "'2147483648' is not a valid integer value"},
      {"R:$10,0", {0, 0}, R, "'$10' is not a valid integer value"},
      {"R:-,0", {0, 0}, R, "'-' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    Point point{99, 99};
    std::uint8_t flags = 0xFF;
    std::string error;
    try {
      ParseCornerSpec(c.spec, point, flags);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    EXPECT_EQ(point, c.point) << c.spec;
    EXPECT_EQ(flags, c.flags) << c.spec;
    EXPECT_EQ(error, c.error ? c.error : "") << c.spec;
  }
}

class LayoutLoaderTest : public LayoutTest {};

TEST_F(LayoutLoaderTest, ElementLinesGiveTheirFields) {
  for (const char* name : {"a", "b", "c", "d"}) Store().Items.Add().Name = name;
  struct Case {
    const char* line;
    std::int32_t code;
    std::uint32_t styleMask;
    bool inverted;
    Point leftTop;
    std::uint8_t leftTopFlags;
    Point rightBottom;
    std::uint8_t rightBottomFlags;
    bool noImage;
    std::array<const char*, 4> images;  // item names, null for none
    const char* name;
    const char* error;  // null: the line loads
  };
  const std::array<const char*, 4> none{};
  const Case cases[] = {
      {"CLOSE R:-22,4 ; R:-6,20 cl_n cl_d cl_i cl_h close", 256, kStyleSysMenu, false, {-22, 4}, R, {-6, 20}, R,
       false, {}, "close", nullptr},
      {"CLOSE R:-22,4 ; R:-6,20 a b c d Close", 256, kStyleSysMenu, false, {-22, 4}, R, {-6, 20}, R, false,
       {"a", "b", "c", "d"}, "Close", nullptr},
      // The ";" may stand without blanks; tabs are blanks.
      {"caption\tSF:1,2;BR:-3,-4\tA\tnone\tmissing\tB\tcap", 2, kStyleCaption, false, {1, 2}, S | F, {-3, -4},
       B | R, false, {"a", nullptr, nullptr, "b"}, "cap", nullptr},
      {"MINIMIZE-MAXIMIZE :0,0 :10,10 a", 257, kStyleMaximizeBox, false, {0, 0}, 0, {10, 10}, 0, false,
       {"a", nullptr, nullptr, nullptr}, "", nullptr},
      {"!MAXIMIZE-close :0,0 :1,1", 258, kStyleSysMenu, true, {0, 0}, 0, {1, 1}, 0, true, none, "", nullptr},
      // A "!" of the second part only is dropped by the lookup.
      {"MINIMIZE-!MAXIMIZE :0,0 :1,1", 257, kStyleMaximizeBox, false, {0, 0}, 0, {1, 1}, 0, true, none, "", nullptr},
      {"close T:0,0", 256, kStyleSysMenu, false, {0, 0}, T, {0, 0}, 0, true, none, "", nullptr},
      // EXCLUDE never has images; NONE first skips the three words after it.
      {"EXCLUDE :0,0 ; :10,10 a b c d hole", 4352, kStyleAll, false, {0, 0}, 0, {10, 10}, 0, true, none, "hole",
       nullptr},
      {"TITLE :0,0 ; :1,1 None a b c title", 266, kStyleCaption, false, {0, 0}, 0, {1, 1}, 0, true, none, "title",
       nullptr},
      // Failing lines keep what they read before the error.
      {"   ", 0, 0, false, {}, 0, {}, 0, false, none, "", "Invalid element code"},
      {"CLOSE2 :1,1 ; :2,2 a", 0, 0, false, {}, 0, {}, 0, false, none, "", "Invalid element code"},
      {"CLOSE-FOO :1,1 ; :2,2 a", 0, 0, false, {}, 0, {}, 0, false, none, "", "Invalid element code"},
      {"!CLOSE R:1,1 ; :2,x a b c d n", 256, kStyleSysMenu, true, {1, 1}, R, {2, 0}, 0, false, none, "",
       "'x' is not a valid integer value"},
  };
  std::string text = "[LAYOUT]\n";
  for (const Case& c : cases) text += std::string(c.line) + "\n";
  Load(text);

  Reports expectedErrors;
  ASSERT_EQ(ElementCount(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < ElementCount(); ++i) {
    const Case& c = cases[i];
    const TUIElement& e = Element(i);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(e.Code, c.code);
    EXPECT_EQ(e.StyleMask, c.styleMask);
    EXPECT_EQ(e.Inverted, c.inverted);
    EXPECT_EQ(e.LeftTop, c.leftTop);
    EXPECT_EQ(e.LeftTopFlags, c.leftTopFlags);
    EXPECT_EQ(e.RightBottom, c.rightBottom);
    EXPECT_EQ(e.RightBottomFlags, c.rightBottomFlags);
    EXPECT_EQ(e.NoImage, c.noImage);
    const Bitmap* images[] = {e.NormalImage, e.PressedImage, e.InactiveImage, e.HoverImage};
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(images[k], c.images[k] ? Store().FindBitmap(c.images[k]) : nullptr) << "image " << k + 1;
    EXPECT_EQ(e.Name, c.name);
    EXPECT_EQ(e.Rect, Rect{});
    if (c.error) expectedErrors.push_back({i + 2, c.error});
  }
  EXPECT_EQ(Errors(), expectedErrors);
}

TEST_F(LayoutLoaderTest, NamedElementsBecomeConstantsOfTheirPosition) {
  Load(
      "[LAYOUT]\n"
      "CLOSE :0,0 :1,1 none a b c close\n"
      "   \n"  // fails, and still takes position 1
      "TOP :0,0 :1,1 none a b c top\n"
      "[CODE]\n"
      ": both close top ;\n"
      "[LAYOUT]\n"
      "LEFT :0,0 :1,1 none a b c close\n");
  EXPECT_EQ(Errors(), (Reports{{3, "Invalid element code"}}));
  // The second close redefines the constant, with the engine's warning.
  EXPECT_EQ(Warnings(), (Reports{{8, "close is being redefined!"}}));
  EXPECT_EQ(StackAfter("both close top"), (std::vector<std::string>{"integer 0", "integer 2", "integer 3", "integer 2"}));
}

TEST_F(LayoutLoaderTest, EventWordsBindByExactNameAfterTheLastLine) {
  Load(
      "[CODE]\n"
      ": close::OnPaint 1 ;\n"
      ": close::OnIdle 2 ;\n"
      ": OnPaint::close 3 ;\n"
      ": Close::OnMouseEnter 4 ;\n"
      "[LAYOUT]\n"
      "CLOSE :0,0 :1,1 none a b c close\n"
      "CLOSE :0,0 :1,1 none a b c Close\n"
      "CLOSE :0,0 :1,1 none a b c close\n"
      "CLOSE :0,0 :1,1\n"
      "[CODE]\n"
      ": close::OnCalcRect 5 ;\n"
      ": close::OnIdle 6 ;\n"
      ": close::onmousedown 7 ;\n");
  EXPECT_EQ(Errors(), Reports{});
  for (int index : {0, 2}) {
    const TUIElement& close = Element(index);
    EXPECT_EQ(close.OnPaint, FindWord("close::OnPaint"));
    EXPECT_EQ(close.OnCalcRect, FindWord("close::OnCalcRect"));
    // The newest definition wins.
    EXPECT_EQ(close.OnIdle, FindWord("close::OnIdle"));
    ASSERT_NE(close.OnIdle, nullptr);
    for (auto slot : {&TUIElement::OnMouseEnter, &TUIElement::OnMouseExit, &TUIElement::OnMouseMove,
                      &TUIElement::OnMouseDown, &TUIElement::OnMouseUp})
      EXPECT_EQ(close.*slot, nullptr);
  }
  EXPECT_EQ(Element(1).OnMouseEnter, FindWord("Close::OnMouseEnter"));
  EXPECT_EQ(Element(1).OnPaint, nullptr);
  for (const TElementEvent& event : ElementEvents) EXPECT_EQ(Element(3).*event.Slot, nullptr) << event.Name;

  Engine()->ClearStacks();
  Element(0).OnIdle->Execute(*Engine());
  ASSERT_EQ(Engine()->DataStack().size(), 1u);
  EXPECT_EQ(DescribeCell(Engine()->DataStack()[0]), "integer 6");
}

TEST_F(LayoutLoaderTest, SectionNamesAreUpperCasedUpToTheFirstBracket) {
  Load(
      "[title font]\n"
      "'Tahoma' 9 0\n"
      "[MISC] anything after the bracket\n"
      "WIDTHFIXUP=3\n"
      "[]]Layout]]\n"  // delimiters before the name are skipped
      "CLOSE :0,0 :1,1\n"
      "[code\n"
      "1 CONSTANT one\n"
      "[ TITLE FONT ]\n"  // blanks are kept: a control section
      "'Arial' 7 0\n"
      "[Misc]\n"
      "HEIGHTFIXUP=4\n");
  EXPECT_EQ(Errors(), Reports{});
  EXPECT_EQ(ThemeGlobals().TitleFont.Face, "Tahoma");
  EXPECT_EQ(ThemeGlobals().TitleFont.Size, 9);
  EXPECT_EQ(ThemeGlobals().WidthFixup, 3);
  EXPECT_EQ(ThemeGlobals().HeightFixup, 4);
  EXPECT_EQ(ElementCount(), 1);
  EXPECT_EQ(StackAfter("one"), std::vector<std::string>{"integer 1"});
}

class RecordingThemer : public TavControl {
 public:
  explicit RecordingThemer(std::string name) : name_(std::move(name)) {}
  std::string WindowClassName() const override { return name_; }
  void ParseSetting(std::string_view line) override {
    if (line == "fail") throw std::runtime_error("Bad setting");
    lines.emplace_back(line);
  }
  std::vector<std::string> lines;

 private:
  std::string name_;
};

TEST_F(LayoutLoaderTest, OtherSectionsGoToTheThemersOfTheirName) {
  RecordingThemer button("BUTTON");
  RecordingThemer spaced(" TITLE FONT ");
  RecordingThemer edit("EDIT");
  Load(
      "before any section\n"
      "[Button]\n"
      "NORMAL=up\n"
      "# a comment\n"
      "\n"
      "  DOWN = down  \n"
      "fail\n"
      "[ title font ]\n"
      "'Arial' 7 0\n"
      "[COMBOBOX]\n"
      "dropped\n"
      "[BUTTON]\n"
      "FOCUSED=focus\n");
  EXPECT_EQ(button.lines, (std::vector<std::string>{"NORMAL=up", "  DOWN = down  ", "FOCUSED=focus"}));
  EXPECT_EQ(spaced.lines, std::vector<std::string>{"'Arial' 7 0"});
  EXPECT_EQ(edit.lines, std::vector<std::string>{});
  EXPECT_EQ(Errors(), (Reports{{7, "Bad setting"}}));
  EXPECT_EQ(ThemeGlobals().TitleFont, FontDescription{});
}

TEST_F(LayoutLoaderTest, InfoSectionKeepsEveryLineUntilTheNextSection) {
  ThemeInfo() = {"from an earlier theme"};
  Load(
      "[INFO]\n"
      "Slate 1.0\n"
      "# by us\n"
      "\n"
      "   \n"
      "[MISC]\n"
      "# not information\n"
      "[info]\n"
      "more");
  EXPECT_EQ(ThemeInfo(), (std::vector<std::string>{"Slate 1.0", "# by us", "", "   ", "more"}));
  EXPECT_TRUE(ThemeGlobals().ThemeLoaded);
  EXPECT_EQ(ElementCount(), 0);
  EXPECT_EQ(Errors(), Reports{});
}

TEST_F(LayoutLoaderTest, FontLinesSetFaceSizeColourStyleAndTheThemeWideSwitches) {
  Load(
      "[TITLE FONT]\n"
      "'Tahoma' 8 FFFFFF BOLD center SOLID 800000\n"
      "[MENU FONT]\n"
      "'Lucida Console' 9 0000ff italic Underline bogus\n"
      "[INACTIVE FONT]\n"
      "'Old' 12 1 BOLD ITALIC 123\n"
      "'Arial' 7\n");
  const ThemeGlobalValues& g = ThemeGlobals();
  EXPECT_EQ(g.TitleFont, (FontDescription{"Tahoma", 8, 0xFFFFFF, true, false, false}));
  EXPECT_EQ(g.TitleColor, 0x800000u);
  EXPECT_TRUE(g.CenterTitle);
  EXPECT_TRUE(g.SolidTitle);
  // A word that is neither a style nor a colour leaves the section's default.
  EXPECT_EQ(g.MenuFont, (FontDescription{"Lucida Console", 9, 0x0000FF, false, true, true}));
  EXPECT_EQ(g.MenuColor, 0x80000004u);
  // The failing second line keeps its face and size, the colour and style of
  // the first line, and the default background colour.
  EXPECT_EQ(g.InactiveFont, (FontDescription{"Arial", 7, 1, true, true, false}));
  EXPECT_EQ(g.InactiveColor, 0x80000003u);
  EXPECT_EQ(Errors(), (Reports{{7, "'' is not a valid integer value"}}));
}

TEST_F(LayoutLoaderTest, LaterFontLinesReplaceStyleButNeverClearTheSwitches) {
  Load(
      "[TITLE FONT]\n"
      "'Tahoma' 8 0 BOLD CENTER SOLID 1\n"
      "'Verdana' 10 FF\n"
      "[MENU FONT]\n"
      "'Arial' x 0\n");
  const ThemeGlobalValues& g = ThemeGlobals();
  EXPECT_EQ(g.TitleFont, (FontDescription{"Verdana", 10, 0xFF, false, false, false}));
  EXPECT_EQ(g.TitleColor, 0x80000002u);
  EXPECT_TRUE(g.CenterTitle);
  EXPECT_TRUE(g.SolidTitle);
  FontDescription menu;
  menu.Face = "Arial";
  EXPECT_EQ(g.MenuFont, menu);
  EXPECT_EQ(g.MenuColor, 0x80000004u);
  EXPECT_EQ(Errors(), (Reports{{5, "'x' is not a valid integer value"}}));
}

TEST_F(LayoutLoaderTest, OptionLinesTakeKeyEqualsValue) {
  Load(
      "[MISC]\n"
      "WIDTHFIXUP=8\n"
      "WIDTHFIXUP = 9\n"  // the key is "WIDTHFIXUP ": nothing
      "heightfixup=   -3 more\n"
      "MENUFIXUP=19\n"
      "MENUFIXUP=x\n"  // fails; 19 stays
      "TILEMENU=257\n"
      "AUTOEXCLUDE=1\n"
      "WINDOWZOOM=-1\n"
      "UNKNOWN=5\n"
      "=\n"
      "no equals sign\n"
      "SHRINKRECT=R:1,2 ; :3,4\n"
      "SHRINKRECT=:0,0 ; RB:0,20\n");
  const ThemeGlobalValues& g = ThemeGlobals();
  EXPECT_EQ(g.WidthFixup, 8);
  EXPECT_EQ(g.HeightFixup, -3);
  EXPECT_EQ(g.MenuFixup, 19);
  EXPECT_EQ(g.TileMenu, 1);
  EXPECT_EQ(g.AutoExclude, 1);
  EXPECT_EQ(g.WindowZoom, 255);
  EXPECT_EQ(Errors(), (Reports{{6, "'x' is not a valid integer value"}}));

  // The last one replaces the first; only the corner specs are set.
  const TUIElement* shrink = ShrinkElement();
  ASSERT_NE(shrink, nullptr);
  TUIElement expected;
  expected.RightBottom = {0, 20};
  expected.RightBottomFlags = R | B;
  EXPECT_EQ(shrink->LeftTop, expected.LeftTop);
  EXPECT_EQ(shrink->LeftTopFlags, 0);
  EXPECT_EQ(shrink->RightBottom, expected.RightBottom);
  EXPECT_EQ(shrink->RightBottomFlags, expected.RightBottomFlags);
  EXPECT_EQ(shrink->Code, 0);
  EXPECT_EQ(shrink->StyleMask, 0u);
  EXPECT_EQ(ElementCount(), 0);
}

TEST_F(LayoutLoaderTest, ErrorBoxesCarryMessageLastErrorAndLineAndLoadingGoesOn) {
  SetLastErrorSource([]() -> std::uint32_t { return 1234; });
  Load(
      "[CODE]\n"
      "1 2 +\n"
      "dup\n"
      "[LAYOUT]\n"
      "\n"
      "BOGUS\n"
      "CLOSE :0,0 :1,1\n");
  ASSERT_EQ(reporter.reports.size(), 2u);
  const Report& box = reporter.reports[0];
  EXPECT_EQ(box.kind, ReportKind::Error);
  EXPECT_EQ(box.caption, "Aurivo Theme Load Error");
  EXPECT_EQ(box.flags, 0x00250000u);
  EXPECT_EQ(box.text, "Unknown WORD DUP\rGetLastError returned: 1234\rLine 3");
  EXPECT_EQ(reporter.reports[1].text, "Invalid element code\rGetLastError returned: 1234\rLine 6");
  EXPECT_EQ(ElementCount(), 2);
  EXPECT_EQ(Element(1).Code, 256);
  // Nothing is undone: what the first code line left is still there.
  EXPECT_EQ(StackAfter(""), std::vector<std::string>{"integer 3"});

  SetLastErrorSource(nullptr);
  EXPECT_EQ(LayoutErrorText("Bitmap image is not valid", 0, 12), "Bitmap image is not valid\rGetLastError returned: 0\rLine 12");
  EXPECT_EQ(LayoutLineNumber(), 0);
}

TEST_F(LayoutLoaderTest, ConstantsNeedTheEngine) {
  DoneForth();
  Load("[LAYOUT]\nCLOSE :0,0 :1,1 none a b c close\n");
  EXPECT_EQ(Errors(), (Reports{{2, "The Forth engine is not running!"}}));
  EXPECT_EQ(Element(0).Name, "close");
}

TEST_F(LayoutLoaderTest, WithoutAnElementListNothingIsRead) {
  FreeElements();
  Load("[INFO]\ntext\n[MISC]\nWIDTHFIXUP=8\n");
  EXPECT_FALSE(ThemeGlobals().ThemeLoaded);
  EXPECT_EQ(ThemeGlobals().WidthFixup, 0);
  EXPECT_TRUE(ThemeInfo().empty());
}

}  // namespace
}  // namespace aurivo
