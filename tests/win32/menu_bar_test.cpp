// The themed menu bar of real windows: its items read back pixel by pixel
// from the window's device context (the menus it opens are in
// menu_tracking_test.cpp).

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/frame/geometry_win32.h"
#include "library/frame/input.h"
#include "library/frame/menu_bar.h"
#include "library/frame/painting.h"
#include "library/process/lifecycle.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_lock.h"
#include "tests/win32/frame_test_support.h"
#include "tests/win32/menu_bar_fixture.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

using namespace menu_test;

TEST_F(MenuBar, ItemsAreDrawnInTheMenuFontWithHighlightAndEmbossedDisabledLook) {
  Load();
  Open();
  ::HiliteMenuItem(window->get(), menu, 1, MF_BYPOSITION | MF_HILITE);
  ::EnableMenuItem(menu, 2, MF_BYPOSITION | MF_GRAYED);
  Paint();
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF highlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF raised = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  struct Case {
    int index;
    COLORREF color;
    bool shown;
    const char* what;
  } cases[] = {
      {0, kMenuText, true, "a plain item's text in the menu font's colour"},
      {0, highlight, false, "a plain item has no highlight box"},
      {1, highlight, true, "a highlighted item's box"},
      {1, highlightText, true, "a highlighted item's text"},
      {1, kMenuText, false, "a highlighted item's text is not in the font's colour"},
      {2, shadow, true, "a disabled item's shadow pass"},
      {2, raised, true, "a disabled item's raised pass"},
      {2, kMenuText, false, "a disabled item has no text in the font's colour"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shows(c.index, c.color), c.shown) << c.what;
  // The highlight box runs from 2 pixels left of the item to 2 pixels left
  // of its end.
  const auto [left, right] = ItemSpan(1);
  EXPECT_EQ(RunOf(highlight), std::make_pair(left - 2, right - 2)) << "Edit's box, after File's text and 2 pixels";
  EXPECT_EQ(window->Pixel(280, kBarTop + 2), ::GetSysColor(COLOR_MENU)) << "the bar right of the items";
}

TEST_F(MenuBar, TheMenuBarPictureIsStretchedOrTiledBehindTheItems) {
  for (const char* tile : {"0", "1"}) {
    SCOPED_TRACE(tile);
    theme.reset();
    SetUp();
    Load({"[MISC]", std::string("TileMenu=") + tile});
    theme->Picture("MenuBar", test::SolidPicture(7, 5, kBarPicture));
    Open();
    Paint();
    EXPECT_EQ(window->Pixel(280, kBarTop), kBarPicture);
    EXPECT_EQ(window->Pixel(280, kBarTop + ScreenMenuBarHeight() - 1), kBarPicture);
    EXPECT_EQ(window->Pixel(kBarLeft, kBarTop + 2), kBarPicture) << "the bar's left edge";
    EXPECT_TRUE(Shows(0, kMenuText));
    window.reset();
  }
}

TEST_F(MenuBar, TheAcceleratorIsTheLetterAfterTheLastSingleAmpersand) {
  const std::pair<const char*, char> cases[] = {
      {"&File", 'F'}, {"E&xit", 'x'}, {"Fish && &Chips", 'C'}, {"A && B", 0}, {"Plain", 0}, {"End&", 0}, {"&A&B", 'B'},
  };
  for (auto [text, letter] : cases) EXPECT_EQ(MenuAccelerator(text), letter) << text;
}

}  // namespace
}  // namespace aurivo
