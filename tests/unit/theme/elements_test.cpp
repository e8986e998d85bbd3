#include "library/theme/elements.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace aurivo {
namespace {

static_assert(ElementCode("EXCLUDE") == 4352);
static_assert(ElementCode("TRANSPARENT") == -1);

TEST(RectTypesTest, WordsFindTheirRowLetterCaseAndOneBangAside) {
  struct Case {
    const char* word;
    int row;
  } cases[] = {
      {"close", 23}, {"Close", 23}, {"CLOSE", 23}, {"!close", 23}, {"BORDER", 1},
      {"growbox", 8}, {"SIZE", 15}, {"ShrinkFlip", 38}, {"!transparent", 20},
  };
  for (const Case& c : cases) EXPECT_EQ(FindRectTypeRow(c.word), c.row) << c.word;
  // Every name leads back to its own row, so no two rows share a name.
  for (int row = 1; row <= static_cast<int>(RectTypes.size()); ++row)
    EXPECT_EQ(FindRectTypeRow(RectTypeAt(row).Name), row);
}

TEST(RectTypesTest, WordsThatNameNoRowAreInvalid) {
  for (const char* word : {"", "!", "!!CLOSE", "CLOSE2", " CLOSE", "CLOSE ", "MENUBAR", "cl\xc3\xb6se"}) {
    try {
      FindRectTypeRow(word);
      ADD_FAILURE() << "no error for '" << word << "'";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Invalid element code") << word;
    }
  }
}

TEST(RectTypesTest, CodesFindTheFirstRowWithThem) {
  struct Case {
    std::int32_t code;
    int row;
  } cases[] = {
      {4, 8}, {-1, 20}, {-2, 7}, {0, 12}, {256, 23}, {270, 38}, {4352, 34}, {271, -1}, {-3, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindRectTypeRowByCode(c.code), c.row) << c.code;
  EXPECT_THROW(RectTypeAt(0), std::out_of_range);
  EXPECT_THROW(RectTypeAt(39), std::out_of_range);
}

TEST(ElementAppliesTest, StyleConditionByMaskAndInversion) {
  struct Case {
    const char* code;
    bool inverted;
    std::uint32_t style;
    bool applies;
  } cases[] = {
      {"LEFT", false, kStyleThickFrame | kStyleCaption, true},
      {"LEFT", false, kStyleCaption, false},
      {"MAXIMIZE", true, kStyleCaption | kStyleMinimizeBox, true},
      {"MAXIMIZE", true, kStyleCaption | kStyleMaximizeBox, false},
      // CAPTION is two bits: the plain form needs one, the inverted form
      // takes windows that lack one.
      {"CAPTION", false, kStyleBorder, true},
      {"CAPTION", true, kStyleBorder, true},
      {"CAPTION", true, kStyleCaption, false},
      {"CLIENT", false, 0, false},
      {"CLIENT", false, 1, true},
      {"CLIENT", true, 0xFFFFFFFE, true},
      {"CLIENT", true, 0xFFFFFFFF, false},
      // Mask 0: neither form ever applies.
      {"ERROR", false, 0xFFFFFFFF, false},
      {"ERROR", true, 0, false},
  };
  for (const Case& c : cases) {
    TUIElement element;
    element.StyleMask = RectTypeAt(FindRectTypeRow(c.code)).StyleMask;
    element.Inverted = c.inverted;
    EXPECT_EQ(ElementApplies(element, c.style), c.applies) << c.code << " inverted " << c.inverted << " style " << std::hex << c.style;
  }
}

TEST(ElementEventsTest, SlotsInBindingOrderEachToItsOwnField) {
  TUIElement element;
  const char* names[] = {"OnMouseEnter", "OnMouseExit", "OnMouseMove", "OnMouseDown",
                         "OnMouseUp",    "OnIdle",      "OnCalcRect",  "OnPaint"};
  TDefinition* const words[] = {
      reinterpret_cast<TDefinition*>(0x10), reinterpret_cast<TDefinition*>(0x20),
      reinterpret_cast<TDefinition*>(0x30), reinterpret_cast<TDefinition*>(0x40),
      reinterpret_cast<TDefinition*>(0x50), reinterpret_cast<TDefinition*>(0x60),
      reinterpret_cast<TDefinition*>(0x70), reinterpret_cast<TDefinition*>(0x80)};
  for (std::size_t i = 0; i < ElementEvents.size(); ++i) {
    EXPECT_EQ(ElementEvents[i].Name, names[i]);
    element.*ElementEvents[i].Slot = words[i];
  }
  const TDefinition* fields[] = {element.OnMouseEnter, element.OnMouseExit, element.OnMouseMove,
                                 element.OnMouseDown,  element.OnMouseUp,   element.OnIdle,
                                 element.OnCalcRect,   element.OnPaint};
  for (std::size_t i = 0; i < ElementEvents.size(); ++i) EXPECT_EQ(fields[i], words[i]) << names[i];
}

TEST(ElementListTest, ElementsKeepTheirPositionAndAddress) {
  TElementList list;
  TUIElement& first = list.Add();
  first.Name = "first";
  for (int i = 0; i < 100; ++i) list.Add();
  EXPECT_EQ(list.Count(), 101);
  EXPECT_EQ(&list.At(0), &first);
  EXPECT_EQ(list.At(0).Name, "first");
  EXPECT_EQ(list.IndexOf(&list.At(57)), 57);
  TUIElement stranger;
  EXPECT_EQ(list.IndexOf(&stranger), -1);
  for (int index : {-1, 101}) {
    try {
      list.At(index);
      ADD_FAILURE() << "no error for " << index;
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
}

TEST(ElementListTest, ProcessListAndShrinkElementLiveWithTheThemeState) {
  CreateElements().Add().Code = 5;
  ASSERT_NE(Elements(), nullptr);
  EXPECT_EQ(CreateElements().Count(), 0) << "a new list starts empty";
  FreeElements();
  EXPECT_EQ(Elements(), nullptr);

  NewShrinkElement().LeftTop = {3, 4};
  EXPECT_EQ(ShrinkElement()->LeftTop, (Point{3, 4}));
  EXPECT_EQ(NewShrinkElement().LeftTop, (Point{0, 0})) << "a replacement starts all zero";
  FreeShrinkElement();
  EXPECT_EQ(ShrinkElement(), nullptr);
}

}  // namespace
}  // namespace aurivo
