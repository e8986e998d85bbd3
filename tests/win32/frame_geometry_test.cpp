// The client rectangle of real windows with the window words bound to
// them, and the one-time size fix-up.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "library/frame/context.h"
#include "library/frame/geometry_win32.h"
#include "library/hook/themed_messages.h"
#include "library/hook/window_record.h"
#include "library/process/lifecycle.h"
#include "library/theme/theme_engine.h"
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
    EXPECT_EQ(CalcClientRect(window.get(), Extent{300, 200}, Point{10, 20}, c.style, c.menu), c.expected) << c.name;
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

TEST_F(FrameGeometry, TheSizeFixupGivesAFixedSizeWindowTheClientItsProgramAskedFor) {
  // The theme's frame: 10 at each side, 30 on top and 10 at the bottom; the
  // theme's own fix-up values no longer count.
  theme->Load({"[LAYOUT]", "CLIENT :10,30 ; BR:-10,-10 NONE NONE NONE NONE", "[MISC]", "WIDTHFIXUP=99",
               "HEIGHTFIXUP=99"});
  const DWORD fixed = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const int bar = ScreenMenuBarHeight();
  struct Case {
    const char* name;
    DWORD style;
    WindowFlag flags;
    bool menu;
    SIZE given;  // what the record says the fix-up gave last
    bool refit;
    bool fixedUp;
    bool sizedForContent = false;  // the program resized it without moving it
  };
  const Case cases[] = {
      {"a fixed-size window", fixed, WindowFlag::Decorated, false, {0, 0}, false, true},
      {"with a menu bar", fixed, WindowFlag::Decorated, true, {0, 0}, false, true},
      {"a size the fix-up gave is left alone", fixed, WindowFlag::Decorated, false, {300, 200}, false, false},
      {"a theme change fits it again", fixed, WindowFlag::Decorated, false, {300, 200}, true, true},
      {"a window with a sizing border keeps its size", fixed | WS_THICKFRAME, WindowFlag::Decorated, false, {0, 0}, false, false},
      {"a dialog with a sizing border keeps its template's client", fixed | WS_THICKFRAME,
       WindowFlag::Decorated | WindowFlag::DialogSized, false, {0, 0}, false, true},
      {"and a theme change fits it again at the size it was given", fixed | WS_THICKFRAME,
       WindowFlag::Decorated | WindowFlag::DialogSized, false, {300, 200}, true, true},
      {"a resizable window its program sizes for its content", fixed | WS_THICKFRAME, WindowFlag::Decorated, false,
       {0, 0}, false, true, true},
      {"a class without fix-ups", fixed, WindowFlag::Decorated | WindowFlag::NoSizeFixups, false, {0, 0}, false, false},
  };
  for (const Case& c : cases) {
    HMENU menu = nullptr;
    if (c.menu) {
      menu = ::CreateMenu();
      ::AppendMenuA(menu, MF_STRING, 1, "&File");
    }
    UniqueWindow window = PopupWindow(300, 200, c.style, menu);
    // The system's frame for this window: what the program sized it for.
    RECT system{0, 0, 0, 0};
    ::AdjustWindowRectEx(&system, c.style, c.menu, WS_EX_TOPMOST);
    const int askedClientWidth = 300 - (system.right - system.left);
    const int askedClientHeight = 200 - (system.bottom - system.top);
    WindowRecord record;
    record.Handle = window.get();
    record.Flags = c.flags;
    record.SizedForContent = c.sizedForContent;
    record.GivenWidth = c.given.cx;
    record.GivenHeight = c.given.cy;
    if (c.given.cx) {
      record.AskedWidth = 300;
      record.AskedHeight = 200;
    }
    if (c.refit)
      RefitFrame(window.get(), record);
    else
      ApplySizeFixup(window.get(), record);
    const SIZE after = OuterSize(window.get());
    if (c.fixedUp) {
      EXPECT_EQ(after.cx, askedClientWidth + 20) << c.name;
      EXPECT_EQ(after.cy, askedClientHeight + 40 + (c.menu ? bar : 0)) << c.name;
      EXPECT_EQ(record.GivenWidth, after.cx) << c.name;
      EXPECT_EQ(record.GivenHeight, after.cy) << c.name;
      EXPECT_EQ(record.AskedWidth, 300) << c.name;
    } else {
      EXPECT_EQ(after.cx, 300) << c.name;
      EXPECT_EQ(after.cy, 200) << c.name;
    }
    EXPECT_EQ(Has(record.Flags, WindowFlag::SizeFixedUp), c.fixedUp) << c.name;
  }
}

TEST_F(FrameGeometry, AProgramsLaterSizeIsFixedUpAgainAndTheFixupsOwnSizeIsNot) {
  theme->Load({"[LAYOUT]", "CLIENT :10,30 ; BR:-10,-10 NONE NONE NONE NONE"});
  const DWORD fixed = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  UniqueWindow window = PopupWindow(300, 200, fixed);
  RECT system{0, 0, 0, 0};
  ::AdjustWindowRectEx(&system, fixed, FALSE, WS_EX_TOPMOST);
  const SIZE frame{system.right - system.left, system.bottom - system.top};
  WindowRecord record;
  record.Handle = window.get();
  record.Flags = WindowFlag::Decorated;
  ApplySizeFixup(window.get(), record);
  ApplySizeFixup(window.get(), record);
  EXPECT_EQ(OuterSize(window.get()).cx, 300 - frame.cx + 20) << "its own size is not fixed up twice";
  // The program asks for another size, as winemine does for a new board.
  ::SetWindowPos(window.get(), nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ApplySizeFixup(window.get(), record);
  EXPECT_EQ(OuterSize(window.get()).cx, 400 - frame.cx + 20);
  EXPECT_EQ(OuterSize(window.get()).cy, 250 - frame.cy + 40);
  EXPECT_EQ(record.AskedWidth, 400);
  EXPECT_EQ(record.AskedHeight, 250);
}

TEST_F(FrameGeometry, ASizeTheUserDragsADialogToIsItsOwn) {
  theme->Load({"[LAYOUT]", "CLIENT :10,30 ; BR:-10,-10 NONE NONE NONE NONE"});
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  UniqueWindow window = PopupWindow(300, 200, style);
  RECT system{0, 0, 0, 0};
  ::AdjustWindowRectEx(&system, style, FALSE, WS_EX_TOPMOST);
  const SIZE frame{system.right - system.left, system.bottom - system.top};
  WindowRecord record;
  record.Handle = window.get();
  record.Flags = WindowFlag::Decorated | WindowFlag::DialogSized;
  ApplySizeFixup(window.get(), record);
  ASSERT_EQ(OuterSize(window.get()).cx, 300 - frame.cx + 20);
  // The program puts its template's size back, as taskmgr does at its
  // start: fitted again. A size it saved from the themed window and
  // restores is left as it is, or the dialog would grow at every start.
  auto programSets = [&](int width, int height) {
    ::SetWindowPos(window.get(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplySizeFixup(window.get(), record);
    return OuterSize(window.get());
  };
  EXPECT_EQ(programSets(300, 200).cx, 300 - frame.cx + 20);
  EXPECT_EQ(programSets(310, 210).cx, 310);
  EXPECT_EQ(OuterSize(window.get()).cy, 210);

  // Every size of the drag, and the one it ends at, stays as the user made it.
  record.UserSizing = true;
  for (int width : {320, 360, 400}) {
    ::SetWindowPos(window.get(), nullptr, 0, 0, width, 250, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplySizeFixup(window.get(), record);
    EXPECT_EQ(OuterSize(window.get()).cx, width);
  }
  record.UserSizing = false;
  NoteUserSize(window.get(), record);
  ApplySizeFixup(window.get(), record);
  EXPECT_EQ(OuterSize(window.get()).cx, 400);
  EXPECT_EQ(OuterSize(window.get()).cy, 250);
  // What the system's frame would need for the client the user sees now.
  EXPECT_EQ(record.AskedWidth, 400 - 20 + frame.cx);
  EXPECT_EQ(record.AskedHeight, 250 - 40 + frame.cy);

  // A new frame keeps that client exactly.
  theme.reset();
  theme.emplace();
  theme->Load({"[LAYOUT]", "CLIENT :4,24 ; BR:-4,-4 NONE NONE NONE NONE"});
  RefitFrame(window.get(), record);
  EXPECT_EQ(OuterSize(window.get()).cx, 400 - 20 + 8);
  EXPECT_EQ(OuterSize(window.get()).cy, 250 - 40 + 28);
}

TEST_F(FrameGeometry, AProgramThatSizesItsWindowForItsContentGetsThatClientAndASavedPlacementIsKept) {
  theme->Load({"[LAYOUT]", "CLIENT :10,30 ; BR:-10,-10 NONE NONE NONE NONE"});
  const DWORD style = WS_OVERLAPPEDWINDOW;
  test::ThemedWindow window(style, {40, 40, 340, 240});
  auto clientSize = [&] {
    RECT r{};
    ::GetClientRect(window.get(), &r);
    return SIZE{r.right, r.bottom};
  };
  // As a console does for its rows and columns: the size the system's
  // frame needs for the client, its place left as it is.
  RECT wanted{0, 0, 400, 240};
  ::AdjustWindowRectEx(&wanted, style, FALSE, 0);
  ::SetWindowPos(window.get(), nullptr, 0, 0, wanted.right - wanted.left, wanted.bottom - wanted.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(clientSize().cx, 400);
  EXPECT_EQ(clientSize().cy, 240);
  EXPECT_TRUE(GivesBackAskedSize(window.get(), window.Record())) << "the system's frame gets the asked size back";

  // A placement it saved from the themed window and puts back: kept.
  ::SetWindowPos(window.get(), nullptr, 50, 50, 500, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(OuterSize(window.get()).cx, 500);
  EXPECT_EQ(OuterSize(window.get()).cy, 300);
  EXPECT_EQ(clientSize().cx, 480);
  EXPECT_FALSE(GivesBackAskedSize(window.get(), window.Record()));
}

TEST_F(FrameGeometry, AfterAnyNumberOfThemeChangesAWindowHasItsOwnSizeInEachTheme) {
  const std::vector<std::string> first{"[LAYOUT]", "CLIENT :10,30 ; BR:-10,-10 NONE NONE NONE NONE"};
  const std::vector<std::string> second{"[LAYOUT]", "CLIENT :3,21 ; BR:-5,-7 NONE NONE NONE NONE"};
  auto use = [&](const std::vector<std::string>& lines) {
    theme.reset();
    theme.emplace();
    theme->Load(lines);
  };
  use(first);
  test::ThemedWindow window(WS_OVERLAPPEDWINDOW, {40, 40, 441, 333});
  const SIZE inFirst = OuterSize(window.get());
  use(second);
  RefitFrame(window.get(), window.Record());
  const SIZE inSecond = OuterSize(window.get());
  ASSERT_NE(inSecond.cx, inFirst.cx);
  for (int change = 1; change <= 500; ++change) {
    const bool toFirst = change % 2 == 1;
    use(toFirst ? first : second);
    RefitFrame(window.get(), window.Record());
    // Now and then the refresh comes twice.
    if (change % 7 == 0) RefitFrame(window.get(), window.Record());
    const SIZE now = OuterSize(window.get());
    const SIZE want = toFirst ? inFirst : inSecond;
    ASSERT_TRUE(now.cx == want.cx && now.cy == want.cy)
        << "after " << change << " changes: " << now.cx << "x" << now.cy << ", not " << want.cx << "x" << want.cy;
  }

  // A moment without a theme gives the window the system's frame at the
  // size it has; the next theme brings it back to its size there.
  ThemeGlobals().ThemeLoaded = false;
  RefreshThemedFrame(window.Record(), window.get(), false);
  use(first);
  RefitFrame(window.get(), window.Record());
  EXPECT_EQ(OuterSize(window.get()).cx, inFirst.cx);
  EXPECT_EQ(OuterSize(window.get()).cy, inFirst.cy);
}

TEST_F(FrameGeometry, ANewThemeKeepsAResizableWindowsClientSize) {
  // The window's procedure is the system's, so its client is the system's
  // until the test gives it the theme's frame.
  theme->Load({"[LAYOUT]", "CLIENT :10,30 ; BR:-10,-10 NONE NONE NONE NONE"});
  UniqueWindow window = PopupWindow(300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  RECT before{};
  ::GetClientRect(window.get(), &before);
  WindowRecord record;
  record.Handle = window.get();
  record.Flags = WindowFlag::Decorated;
  RefitFrame(window.get(), record);
  const SIZE after = OuterSize(window.get());
  EXPECT_EQ(after.cx, before.right + 20);
  EXPECT_EQ(after.cy, before.bottom + 40);
  // The client it keeps is noted as the size the system's frame would need
  // for it, which the next theme is fitted to; the window's outer size was
  // its own, so giving it back leaves it as it is.
  EXPECT_EQ(record.AskedWidth, 300);
  EXPECT_EQ(record.AskedHeight, 200);
  EXPECT_FALSE(record.AskedByProgram);
  EXPECT_FALSE(GivesBackAskedSize(window.get(), record));
}

TEST_F(FrameGeometry, AMaximizedWindowsThemedBordersLieOutsideTheWorkArea) {
  // Borders of 6 at the sides and the bottom, a 30-pixel top with the title.
  theme->Load({"[LAYOUT]", "CLIENT :6,30 ; BR:-6,-6 NONE NONE NONE NONE"});
  UniqueWindow window = PopupWindow(300, 200, WS_OVERLAPPEDWINDOW);
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  MINMAXINFO proposed{};
  proposed.ptMaxPosition = POINT{-4, -4};
  proposed.ptMaxSize = POINT{work.right + 8, work.bottom + 8};
  struct Case {
    const char* name;
    POINT programsPlace;  // what the program answered
    POINT expectedPlace;
    POINT expectedSize;
  };
  const Case cases[] = {
      {"the theme's borders", proposed.ptMaxPosition, {work.left - 6, work.top - 6},
       {work.right - work.left + 12, work.bottom - work.top + 12}},
      {"a place of the program's own is kept", {10, 10}, {10, 10}, proposed.ptMaxSize},
  };
  for (const Case& c : cases) {
    MINMAXINFO info = proposed;
    info.ptMaxPosition = c.programsPlace;
    FitMaximizedToTheme(window.get(), info, proposed);
    EXPECT_EQ(info.ptMaxPosition.x, c.expectedPlace.x) << c.name;
    EXPECT_EQ(info.ptMaxPosition.y, c.expectedPlace.y) << c.name;
    EXPECT_EQ(info.ptMaxSize.x, c.expectedSize.x) << c.name;
    EXPECT_EQ(info.ptMaxSize.y, c.expectedSize.y) << c.name;
  }
}

}  // namespace
}  // namespace aurivo
