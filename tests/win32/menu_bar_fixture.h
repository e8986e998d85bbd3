#pragma once
// The fixture of the menu bar's tests: a themed window with a bar of File,
// Edit and Help, painted and read back pixel by pixel. The bar's painting
// and its tracking are tested in files of their own.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/frame/geometry_win32.h"
#include "library/process/lifecycle.h"
#include "library/theme/theme_globals.h"
#include "shared/handles.h"
#include "tests/win32/frame_test_support.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo::menu_test {

inline constexpr COLORREF kBorder = RGB(20, 20, 100);
inline constexpr COLORREF kMenuText = RGB(200, 0, 0);
inline constexpr COLORREF kBarPicture = RGB(0, 120, 90);
inline constexpr RECT kBounds{40, 40, 340, 240};  // 300 by 200
inline constexpr int kBarLeft = 4;
inline constexpr int kBarTop = 24;

class MenuBar : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureLibraryStarted(); }

  void SetUp() override {
    theme.emplace();
    theme->Picture("border", test::SolidPicture(8, 8, kBorder));
  }
  void TearDown() override {
    window.reset();
    theme.reset();
  }

  void Load(const std::vector<std::string>& more = {}) {
    std::vector<std::string> lines{"[LAYOUT]", "CLIENT :4,24 ; BR:-4,-4 NONE",
                                   "LEFT S:0,0 ; B:4,0 border NONE border NONE left"};
    lines.insert(lines.end(), more.begin(), more.end());
    theme->Load(lines);
    ThemeGlobals().MenuFont.TextColor = kMenuText;
  }
  // A bar of File, Edit and Help; each popup's first entry is 100 times
  // its bar index plus 1.
  void Open() {
    menu = ::CreateMenu();
    const char* names[] = {"&File", "&Edit", "&Help"};
    for (int i = 0; i < 3; ++i) {
      HMENU popup = ::CreatePopupMenu();
      ::AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(100 * i + 101), "First");
      ::AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(100 * i + 102), "Second");
      ::AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), names[i]);
    }
    window.emplace(WS_OVERLAPPEDWINDOW, kBounds, "Menu", menu);
    test::PumpMessages(100);
  }
  // Through the window's procedure, as the system asks for it.
  void Paint() {
    window->SetActive(true);
    ASSERT_EQ(::SendMessageA(window->get(), WM_NCPAINT, 1, 0), 0);
  }

  // Left and right edge (window coordinates) of the bar's item: from 2
  // pixels into the bar, each item as wide as its text as it stands, the
  // "&" included, plus 2, in the default menu font (MS Sans Serif, 8 points
  // at the screen's 96 pixels per inch).
  static std::pair<int, int> ItemSpan(int index) {
    static const char* const names[] = {"&File", "&Edit", "&Help"};
    UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
    UniqueFont font(::CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif"));
    SelectedObject selected(dc.get(), font.get());
    int x = kBarLeft + 2;
    for (int i = 0;; ++i) {
      SIZE text{};
      ::GetTextExtentPoint32A(dc.get(), names[i], static_cast<int>(std::strlen(names[i])), &text);
      if (i == index) return {x, x + text.cx + 2};
      x += text.cx + 2;
    }
  }
  // The columns of the bar's second row in the colour: first and one past
  // the last, or {-1, -1}.
  std::pair<int, int> RunOf(COLORREF color) {
    int first = -1, last = -1;
    for (int x = 0; x < 300; ++x)
      if (window->Pixel(x, kBarTop + 1) == color) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, first < 0 ? -1 : last + 1};
  }
  bool Shows(int index, COLORREF color) {
    const auto [left, right] = ItemSpan(index);
    for (int y = kBarTop; y < kBarTop + ScreenMenuBarHeight() - 1; ++y)
      for (int x = left - 2; x < right - 2; ++x)
        if (window->Pixel(x, y) == color) return true;
    return false;
  }

  std::optional<test::FrameTheme> theme;
  std::optional<test::ThemedWindow> window;
  HMENU menu = nullptr;
};

}  // namespace aurivo::menu_test
