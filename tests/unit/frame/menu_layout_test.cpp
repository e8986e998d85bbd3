#include "library/frame/menu_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aurivo {
namespace {

constexpr int kLeft = 4, kTop = 24, kRight = 150, kRow = 15;

MenuBarSlot Item(int width) { return {width, false, false}; }
MenuBarSlot Break(int width) { return {width, true, false}; }
MenuBarSlot Flush(int width) { return {width, false, true}; }

// Left and right edge and row of each item.
struct Place {
  int left, right, row;
  friend bool operator==(const Place&, const Place&) = default;
};

TEST(MenuLayout, ItemsGoInRowsFromTheLeftAndWrapBeforeTheRightEdge) {
  struct Case {
    const char* what;
    std::vector<MenuBarSlot> slots;
    int rows;
    std::vector<Place> places;
  } cases[] = {
      {"no items, no row", {}, 0, {}},
      {"one row, 2 pixels in", {Item(30), Item(30), Item(30)}, 1, {{6, 36, 0}, {36, 66, 0}, {66, 96, 0}}},
      {"an item that would pass the edge starts a row",
       {Item(40), Item(40), Item(40), Item(40)}, 2, {{6, 46, 0}, {46, 86, 0}, {86, 126, 0}, {6, 46, 1}}},
      {"an item ending on the edge stays", {Item(48), Item(48), Item(48)}, 1, {{6, 54, 0}, {54, 102, 0}, {102, 150, 0}}},
      {"an item wider than the bar keeps a row of its own", {Item(200), Item(10)}, 2, {{6, 206, 0}, {6, 16, 1}}},
      {"a break starts a row", {Item(10), Break(10)}, 2, {{6, 16, 0}, {6, 16, 1}}},
      {"a break on the first item adds no row", {Break(10), Item(10)}, 1, {{6, 16, 0}, {16, 26, 0}}},
      {"flush-right items go to the right end in their order",
       {Item(20), Item(20), Flush(15), Item(15), Item(15)}, 1,
       {{6, 26, 0}, {26, 46, 0}, {105, 120, 0}, {120, 135, 0}, {135, 150, 0}}},
      {"only the last row's flush-right items move",
       {Item(60), Flush(60), Item(60)}, 2, {{6, 66, 0}, {66, 126, 0}, {90, 150, 1}}},
      {"a flush-right item wrapped alone goes right", {Item(100), Flush(50)}, 2, {{6, 106, 0}, {100, 150, 1}}},
      {"none moves left of where it is", {Flush(200)}, 1, {{6, 206, 0}}},
  };
  for (const Case& c : cases) {
    const MenuBarLayout layout = LayoutMenuBar(c.slots, Point{kLeft, kTop}, kRight, kRow);
    EXPECT_EQ(layout.Rows, c.rows) << c.what;
    ASSERT_EQ(layout.Places.size(), c.places.size()) << c.what;
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      const Rect& r = layout.Places[i];
      EXPECT_EQ((Place{r.Left, r.Right, (r.Top - kTop) / kRow}), c.places[i]) << c.what << ", item " << i;
      EXPECT_EQ(r.Top, kTop + c.places[i].row * kRow) << c.what << ", item " << i;
      EXPECT_EQ(r.Bottom, r.Top + kRow) << c.what << ", item " << i;
    }
  }
}

}  // namespace
}  // namespace aurivo
