// The client rectangle of real windows with the window words bound to
// them, and the one-time size fix-up.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "library/forth/engine.h"
#include "library/frame/context.h"
#include "library/frame/geometry_win32.h"
#include "library/hook/window_record.h"
#include "library/lifecycle.h"
#include "library/theme/theme_globals.h"
#include "tests/win32/frame_test_support.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

UniqueWindow PopupWindow(int width, int height, DWORD style = WS_POPUP, HMENU menu = nullptr) {
  return UniqueWindow(::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "geometry", style, 30, 30, width, height, nullptr,
                                        menu, ::GetModuleHandleA(nullptr), nullptr));
}

SIZE OuterSize(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

class FrameGeometry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureLibraryStarted(); }
  void SetUp() override { theme.emplace(); }
  void TearDown() override { theme.reset(); }
  std::optional<test::FrameTheme> theme;
};

TEST_F(FrameGeometry, TheClientRectangleRunsItsWordForTheWindowAndReservesTheMenuBar) {
  theme->Load({"[LAYOUT]", "CLIENT :4,24 ; BR:-4,-4 NONE NONE NONE NONE client", "[CODE]",
               ": client::OnCalcRect 0 0 255 PUTPIXEL WINDOWSTYLE 65536 AND IF 50 !LEFT THEN 1 2 3 ;"});
  UniqueWindow window = PopupWindow(300, 200, WS_POPUP | WS_VISIBLE);
  test::PumpMessages(50);
  {
    WindowDC dc = WindowDC::Whole(window.get());
    ::SetPixel(dc.get(), 0, 0, RGB(1, 1, 1));
  }
  const int bar = ScreenMenuBarHeight();
  HMENU items = ::CreateMenu();
  ::AppendMenuA(items, MF_STRING, 1, "&File");
  HMENU empty = ::CreateMenu();
  struct Case {
    const char* name;
    HMENU menu;
    std::uint32_t style;
    Rect expected;
  };
  const Case cases[] = {
      {"plain", nullptr, WS_POPUP, {14, 44, 306, 216}},
      {"the word sees the style", nullptr, WS_POPUP | WS_MAXIMIZEBOX, {60, 44, 306, 216}},
      {"a menu with items", items, WS_POPUP, {14, 44 + bar, 306, 216}},
      {"a menu without items", empty, WS_POPUP, {14, 44, 306, 216}},
      {"a child has no menu bar", items, WS_CHILD, {14, 44, 306, 216}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcClientRect(window.get(), c.menu, c.style, 200, 300, 20, 10), c.expected) << c.name;
    EXPECT_EQ(ContextCanvas, nullptr) << c.name;
    EXPECT_EQ(ContextWindow, window.get()) << c.name;
    EXPECT_EQ(ContextStyle, c.style) << c.name;
    EXPECT_TRUE(Engine()->DataStack().empty()) << c.name << ": the word's leftovers are gone";
  }
  WindowDC dc = WindowDC::Whole(window.get());
  EXPECT_EQ(::GetPixel(dc.get(), 0, 0), RGB(255, 0, 0)) << "the word drew on the window";
  ::DestroyMenu(items);
  ::DestroyMenu(empty);
}

TEST_F(FrameGeometry, TheSizeFixupMakesTheClientSizePlusTheFixupsTheWindowsSizeOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> misc;
    std::uint32_t flags;
    bool menu;
    int clientWidth, clientHeight;
    SIZE after;
    bool fixedUp;
  };
  const std::vector<std::string> fixups{"WIDTHFIXUP=8", "HEIGHTFIXUP=30", "MENUFIXUP=20"};
  const Case cases[] = {
      {"first size", fixups, Decorated, false, 200, 100, {208, 130}, true},
      {"already fixed up", fixups, Decorated | SizeFixedUp, false, 200, 100, {300, 200}, true},
      {"a class without fix-ups", fixups, Decorated | NoSizeFixups, false, 200, 100, {300, 200}, false},
      {"a theme without fix-ups", {}, Decorated, false, 200, 100, {300, 200}, false},
      {"a window with a menu bar", fixups, Decorated, true, 200, 100, {208, 150}, true},
      {"the nudge of a theme change takes the current client size", fixups, Decorated, false, 0, 0, {308, 230}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::string> lines{"[MISC]"};
    lines.insert(lines.end(), c.misc.begin(), c.misc.end());
    theme->Load(lines);
    HMENU menu = nullptr;
    if (c.menu) {
      menu = ::CreateMenu();
      ::AppendMenuA(menu, MF_STRING, 1, "&File");
    }
    UniqueWindow window = PopupWindow(300, 200, WS_POPUP, menu);
    WindowRecord record;
    record.Handle = window.get();
    record.Flags = c.flags;
    SIZE seenByPrevious{};
    const LRESULT result = ApplySizeFixup(window.get(), record, c.clientWidth, c.clientHeight, [&] {
      seenByPrevious = OuterSize(window.get());
      return LRESULT{42};
    });
    EXPECT_EQ(result, 42) << c.name;
    EXPECT_EQ(seenByPrevious.cx, 300) << c.name << ": the previous procedure comes first";
    const SIZE after = OuterSize(window.get());
    EXPECT_EQ(after.cx, c.after.cx) << c.name;
    EXPECT_EQ(after.cy, c.after.cy) << c.name;
    EXPECT_EQ((record.Flags & SizeFixedUp) != 0, c.fixedUp) << c.name;
  }
}

TEST_F(FrameGeometry, TheNudgeOfAWindowWithoutClientAreaWaitsForARealSize) {
  theme->Load({"[MISC]", "WIDTHFIXUP=8", "HEIGHTFIXUP=30"});
  UniqueWindow window = PopupWindow(0, 0);
  WindowRecord record;
  record.Handle = window.get();
  record.Flags = Decorated;
  int calls = 0;
  ApplySizeFixup(window.get(), record, 0, 0, [&] { return LRESULT(++calls); });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(OuterSize(window.get()).cx, 0) << "never made the fix-ups alone";
  EXPECT_EQ(record.Flags & SizeFixedUp, 0u);
  ApplySizeFixup(window.get(), record, 100, 50, [&] { return LRESULT(++calls); });
  EXPECT_EQ(OuterSize(window.get()).cx, 108);
  EXPECT_NE(record.Flags & SizeFixedUp, 0u);
}

}  // namespace
}  // namespace aurivo
