// The menus the themed menu bar opens in real windows: the popups of its
// items and the system menu, opened by press, key and index, and the
// switches between bar items while a popup's loop runs; also presses on a
// bar that wraps to a second row.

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
#include "library/frame/menu_tracking.h"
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

// Drives the popup TrackMenuBar opens with posted keys and tells which
// command it posted to the window.
class MenuTracking : public MenuBar {
 protected:
  struct Outcome {
    bool result;
    UINT message;  // 0 when nothing was posted
    WPARAM command;
    LPARAM lParam = 0;
  };
  Outcome Track(LPARAM position, MenuTrackMode mode, std::vector<WPARAM> keys) {
    HWND w = window->get();
    for (WPARAM key : keys) ::PostMessageA(w, WM_KEYDOWN, key, 0);
    bool result;
    {
      ThemeAccess access;
      result = TrackMenuBar(w, position, mode);
    }
    // Keys the popup left are dropped, the first command posted to the
    // window is taken, and the rest (the messages of its children) runs.
    Outcome outcome{result, 0, 0};
    MSG m;
    const DWORD end = ::GetTickCount() + 1000;
    while (static_cast<LONG>(end - ::GetTickCount()) > 0 && ::PeekMessageA(&m, w, 0, 0, PM_REMOVE)) {
      if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) continue;
      if (m.hwnd == w && outcome.message == 0 && (m.message == WM_COMMAND || m.message == WM_SYSCOMMAND)) {
        outcome.message = m.message;
        outcome.command = m.wParam;
        outcome.lParam = m.lParam;
        continue;
      }
      ::DispatchMessageA(&m);
    }
    return outcome;
  }
};

TEST_F(MenuTracking, EachModeOpensThePopupOfItsItem) {
  Load();
  Open();
  HWND w = window->get();
  const int barY = kBarTop + 2;
  const auto [left1, right1] = ItemSpan(1);
  const auto [left2, right2] = ItemSpan(2);
  struct Case {
    const char* what;
    LPARAM position;
    MenuTrackMode mode;
    UINT disabled;  // state of the File item
    UINT message;
    WPARAM command;
  } cases[] = {
      {"a press on Edit", test::ScreenPointOf(w, (left1 + right1) / 2, barY), MenuTrackMode::ByPosition, 0, WM_COMMAND, 201},
      {"a press on Help's right edge", test::ScreenPointOf(w, right2, barY), MenuTrackMode::ByPosition, 0, WM_COMMAND, 301},
      {"a press right of the last item", test::ScreenPointOf(w, right2 + 20, barY), MenuTrackMode::ByPosition, 0, 0, 0},
      {"a press on a disabled File", test::ScreenPointOf(w, kBarLeft + 4, barY), MenuTrackMode::ByPosition,
       MF_DISABLED | MF_GRAYED, WM_COMMAND, 201},
      {"Alt+E", 'E', MenuTrackMode::ByAccelerator, 0, WM_COMMAND, 201},
      {"Alt+h", 'h', MenuTrackMode::ByAccelerator, 0, WM_COMMAND, 301},
      {"Alt+Q matches nothing", 'Q', MenuTrackMode::ByAccelerator, 0, 0, 0},
      {"Alt alone", 0, MenuTrackMode::ByAccelerator, 0, WM_COMMAND, 101},
      {"Alt alone with File disabled", 0, MenuTrackMode::ByAccelerator, MF_DISABLED | MF_GRAYED, WM_COMMAND, 201},
      {"Alt+F with File only grayed", 'F', MenuTrackMode::ByAccelerator, MF_GRAYED, WM_COMMAND, 101},
      {"Alt+F with File disabled", 'F', MenuTrackMode::ByAccelerator, MF_DISABLED | MF_GRAYED, 0, 0},
      {"index 2", 2, MenuTrackMode::ByIndex, 0, WM_COMMAND, 301},
      {"a mouse move", test::ScreenPointOf(w, (left1 + right1) / 2, barY), MenuTrackMode::MouseMove, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ::EnableMenuItem(menu, 0, MF_BYPOSITION | (c.disabled ? c.disabled : MF_ENABLED));
    // A popup opened from the keyboard starts with its first entry
    // selected; one opened by a press starts with none.
    const bool pressed = c.mode == MenuTrackMode::ByPosition || c.mode == MenuTrackMode::MouseMove;
    const Outcome got = Track(c.position, c.mode, pressed ? std::vector<WPARAM>{VK_DOWN, VK_RETURN} :
                                                            std::vector<WPARAM>{VK_RETURN});
    EXPECT_FALSE(got.result) << c.what;
    EXPECT_EQ(got.message, c.message) << c.what;
    EXPECT_EQ(got.command, c.command) << c.what;
  }
}

// A program that draws an item of its bar itself: it measures it 60 by 16
// and fills it green, and notes what the system asked it.
struct OwnerDrawnItem {
  static inline WNDPROC beneath = nullptr;
  static inline int measured = 0;
  static inline std::vector<DRAWITEMSTRUCT> drawn;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MEASUREITEM) {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlType == ODT_MENU && measure->itemID == 900) {
        ++measured;
        measure->itemWidth = 60;
        measure->itemHeight = 16;
        return TRUE;
      }
    }
    if (message == WM_DRAWITEM) {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (draw->CtlType == ODT_MENU && draw->itemID == 900) {
        drawn.push_back(*draw);
        UniqueBrush green(::CreateSolidBrush(RGB(0, 200, 0)));
        ::FillRect(draw->hDC, &draw->rcItem, green.get());
        return TRUE;
      }
    }
    return ::CallWindowProcA(beneath, window, message, wParam, lParam);
  }
};

TEST_F(MenuTracking, AnOwnerDrawnItemIsMeasuredAndDrawnByItsProgramAndChosenLikeAnyOther) {
  Load();
  Open();
  HWND w = window->get();
  ::AppendMenuA(menu, MF_OWNERDRAW, 900, reinterpret_cast<LPCSTR>(0x1234));
  OwnerDrawnItem::beneath = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnerDrawnItem::Proc)));
  OwnerDrawnItem::measured = 0;
  OwnerDrawnItem::drawn.clear();
  Paint();
  EXPECT_GT(OwnerDrawnItem::measured, 0) << "the program was not asked the item's size";
  ASSERT_FALSE(OwnerDrawnItem::drawn.empty()) << "the program was not asked to draw the item";
  const DRAWITEMSTRUCT first = OwnerDrawnItem::drawn.back();
  EXPECT_EQ(first.itemData, 0x1234u);
  EXPECT_EQ(first.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(first.itemState, 0u);
  EXPECT_EQ(first.hwndItem, reinterpret_cast<HWND>(menu));
  EXPECT_EQ(first.rcItem.right - first.rcItem.left, 60);
  EXPECT_EQ(first.rcItem.left, ItemSpan(2).second) << "after Help";
  const int x = (first.rcItem.left + first.rcItem.right) / 2;
  const int y = (first.rcItem.top + first.rcItem.bottom) / 2;
  EXPECT_EQ(window->Pixel(x, y), RGB(0, 200, 0)) << "the program's pixels";

  // The states the system gives.
  struct Case {
    const char* what;
    UINT enable;
    bool hilite;
    UINT state;
  };
  // Highlighted last: under Wine a bar item highlighted with HiliteMenuItem
  // stays highlighted here.
  for (const Case& c : {Case{"grayed", MF_GRAYED, false, ODS_GRAYED},
                        Case{"disabled", MF_DISABLED | MF_GRAYED, false, ODS_DISABLED | ODS_GRAYED},
                        Case{"highlighted", MF_ENABLED, true, ODS_SELECTED}}) {
    ::EnableMenuItem(menu, 3, MF_BYPOSITION | c.enable);
    if (c.hilite) ::HiliteMenuItem(w, menu, 3, MF_BYPOSITION | MF_HILITE);
    OwnerDrawnItem::drawn.clear();
    Paint();
    ASSERT_FALSE(OwnerDrawnItem::drawn.empty()) << c.what;
    EXPECT_EQ(OwnerDrawnItem::drawn.back().itemState, c.state) << c.what;
  }
  ::HiliteMenuItem(w, menu, 3, MF_BYPOSITION | MF_UNHILITE);

  // A press on it and its index choose it, as the system's bar does.
  for (auto [position, mode] : {std::pair{test::ScreenPointOf(w, x, kBarTop + 2), MenuTrackMode::ByPosition},
                                {LPARAM{3}, MenuTrackMode::ByIndex}}) {
    const Outcome got = Track(position, mode, {});
    EXPECT_EQ(got.message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(got.command, 900u);
  }
  ::SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnerDrawnItem::beneath));
}

TEST_F(MenuTracking, ACommandOfTheSystemMenuReachesTheWindowAsASystemCommand) {
  Load();
  Open();
  HWND w = window->get();
  RECT bounds{};
  ::GetWindowRect(w, &bounds);
  // Up from no selection picks the last entry (Close, or what the system
  // adds after it).
  HMENU sys = ::GetSystemMenu(w, FALSE);
  const UINT last = ::GetMenuItemID(sys, ::GetMenuItemCount(sys) - 1);
  ASSERT_GT(last, 0xEFFFu);
  window->Commands.clear();
  const Outcome got = Track(test::PackScreenPoint(bounds.left + 4, bounds.top + 4), MenuTrackMode::SystemMenu,
                            {VK_UP, VK_RETURN});
  EXPECT_TRUE(got.result);
  // The popup's owner hands the command on and then goes.
  EXPECT_EQ(got.message, 0u) << "nothing is posted to the window itself";
  EXPECT_TRUE(test::PumpUntil([&] {
    return std::any_of(window->Commands.begin(), window->Commands.end(),
                       [&](const test::Seen& seen) { return seen.Message == WM_SYSCOMMAND && seen.WParam == last; });
  }));
  EXPECT_TRUE(test::PumpUntil([&] { return ::FindWindowExA(w, nullptr, "TMenuWindow", nullptr) == nullptr; }));
  // The entries were set up for the themed window, a normal sizeable one.
  EXPECT_EQ(::GetMenuState(sys, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(::GetMenuState(sys, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(::GetMenuState(sys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(MenuTracking, AWindowWithoutMenuItemsOpensNothing) {
  Load();
  Open();
  HMENU empty = ::CreateMenu();
  ::SetMenu(window->get(), empty);
  const Outcome got = Track(0, MenuTrackMode::ByAccelerator, {VK_DOWN, VK_RETURN});
  EXPECT_FALSE(got.result);
  EXPECT_EQ(got.message, 0u);
  ::SetMenu(window->get(), nullptr);
  ::DestroyMenu(empty);
  ::DestroyMenu(menu);
}

TEST_F(MenuTracking, LeftAndRightInAnOpenPopupSwitchToTheNextEnabledBarItem) {
  Load();
  Open();
  HWND w = window->get();
  RECT bounds{};
  ::GetWindowRect(w, &bounds);
  struct Case {
    const char* what;
    int open;
    WPARAM key;
    bool editDisabled;
    int next;  // -1: no switch
  } cases[] = {
      {"Right from File", 0, VK_RIGHT, false, 1},
      {"Right from Help wraps to File", 2, VK_RIGHT, false, 0},
      {"Left from File wraps to Help", 0, VK_LEFT, false, 2},
      {"Right skips a disabled Edit", 0, VK_RIGHT, true, 2},
      {"Left skips a disabled Edit", 2, VK_LEFT, true, 0},
  };
  for (const Case& c : cases) {
    ::EnableMenuItem(menu, 1, MF_BYPOSITION | (c.editDisabled ? MF_DISABLED | MF_GRAYED : MF_ENABLED));
    const Outcome got = Track(c.open, MenuTrackMode::ByIndex, {c.key});
    EXPECT_FALSE(got.result) << c.what;
    ASSERT_EQ(got.message, static_cast<UINT>(WM_SYSCOMMAND)) << c.what;
    EXPECT_EQ(got.command, static_cast<WPARAM>(SC_MOUSEMENU)) << c.what;
    // The posted press lands on the next item's part of the bar.
    const auto [left, right] = ItemSpan(c.next);
    const int x = static_cast<std::int16_t>(LOWORD(got.lParam)) - bounds.left;
    const int y = static_cast<std::int16_t>(HIWORD(got.lParam)) - bounds.top;
    EXPECT_TRUE(left <= x && x < right) << c.what << ": " << x;
    EXPECT_TRUE(kBarTop <= y && y < kBarTop + ScreenMenuBarHeight()) << c.what << ": " << y;
    {
      ThemeAccess access;
      EXPECT_EQ(HandleNCHitTest(w, got.lParam), kMenuBarHitCode) << c.what;
    }
  }
}

// Watches the open popup from the window's timer, which runs inside the
// popup's loop; each tick sees the popup window (none when no popup is
// open) until watch answers true, for two seconds at most.
class OpenPopup {
 public:
  OpenPopup(test::ThemedWindow& window, std::function<bool(HWND popup)> watch) : window_(window) {
    window_.OnTimer = [this, watch = std::move(watch)] {
      if (done_) return;
      HWND popup = ::FindWindowA("#32768", nullptr);
      if (popup && !::IsWindowVisible(popup)) popup = nullptr;
      done_ = watch(popup);
      if (!done_ && ++ticks_ > 100) {
        // Given up: the popup closes, so the test goes on to fail.
        if (popup) ::PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
        done_ = true;
      }
    };
    ::SetTimer(window_.get(), 1, 20, nullptr);
  }
  ~OpenPopup() {
    ::KillTimer(window_.get(), 1);
    window_.OnTimer = nullptr;
  }

 private:
  test::ThemedWindow& window_;
  bool done_ = false;
  int ticks_ = 0;
};

TEST_F(MenuTracking, APopupOpensBelowItsItemWithItsFirstEntrySelected) {
  Load();
  Open();
  HWND w = window->get();
  RECT bounds{};
  ::GetWindowRect(w, &bounds);
  const auto [left, right] = ItemSpan(1);
  RECT placed{};
  bool firstSelected = false;
  bool highlighted = false;
  {
    HMENU edit = ::GetSubMenu(menu, 1);
    OpenPopup watch(*window, [&](HWND popup) {
      if (!popup) return false;
      ::GetWindowRect(popup, &placed);
      firstSelected = (::GetMenuState(edit, 0, MF_BYPOSITION) & MF_HILITE) != 0;
      if (!firstSelected) return false;  // the selection may come a tick later
      highlighted = window->Pixel(left, kBarTop + 2) == ::GetSysColor(COLOR_HIGHLIGHT);
      ::PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
      return true;
    });
    const Outcome got = Track(1, MenuTrackMode::ByIndex, {});
    EXPECT_FALSE(got.result);
    EXPECT_EQ(got.message, 0u) << "Escape chose nothing";
  }
  EXPECT_EQ(placed.left, bounds.left + left);
  EXPECT_EQ(placed.top, bounds.top + kBarTop + ScreenMenuBarHeight() + 1);
  EXPECT_TRUE(firstSelected);
  EXPECT_TRUE(highlighted) << "the open item is highlighted on the bar";
  EXPECT_TRUE(test::PumpUntil([&] { return !Shows(1, ::GetSysColor(COLOR_HIGHLIGHT)); }))
      << "the highlight goes with the popup";
}

TEST_F(MenuTracking, MovingTheMouseAlongTheBarSwitchesToTheItemUnderIt) {
  Load();
  Open();
  HWND w = window->get();
  RECT bounds{};
  ::GetWindowRect(w, &bounds);
  const auto [left, right] = ItemSpan(2);
  const int x = bounds.left + (left + right) / 2;
  const int y = bounds.top + kBarTop + 3;
  int step = 0;
  Outcome got{};
  {
    // The cursor goes over Help, a pixel further on each tick, until the
    // popup of File gives way.
    OpenPopup watch(*window, [&](HWND popup) {
      if (!popup) return step > 0;
      INPUT input{};
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
      input.mi.dx = ((x + step % 2) * 65536 + 65535) / ::GetSystemMetrics(SM_CXSCREEN);
      input.mi.dy = (y * 65536 + 65535) / ::GetSystemMetrics(SM_CYSCREEN);
      ::SendInput(1, &input, sizeof input);
      ++step;
      return false;
    });
    ::SetCursorPos(bounds.left + kBarLeft + 4, y);
    test::PumpMessages(50);
    got = Track(0, MenuTrackMode::ByIndex, {});
  }
  ASSERT_EQ(got.message, static_cast<UINT>(WM_SYSCOMMAND));
  EXPECT_EQ(got.command, static_cast<WPARAM>(SC_MOUSEMENU));
  const int postedX = static_cast<std::int16_t>(LOWORD(got.lParam)) - bounds.left;
  EXPECT_TRUE(left <= postedX && postedX < right) << postedX;
}

}  // namespace
}  // namespace aurivo

namespace aurivo {
namespace {

// Whether an entry of the popup is selected once the popup's loop has run
// on for a while: the watch waits two timer ticks after the popup shows,
// and a timer tick comes only once the messages posted before it are
// handled, so any selection posted when the loop began has been made.
bool SelectedOnOpen(test::ThemedWindow& window, HMENU popup, const std::function<void()>& open) {
  int shownTicks = 0;
  bool selected = false;
  {
    OpenPopup watch(window, [&](HWND shown) {
      if (!shown) return false;
      if (++shownTicks < 2) return false;
      for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
        if (::GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) selected = true;
      ::PostMessageA(shown, WM_KEYDOWN, VK_ESCAPE, 0);
      return true;
    });
    open();
  }
  EXPECT_EQ(shownTicks, 2) << "the popup did not show";
  return selected;
}

TEST_F(MenuTracking, OnlyAMenuOpenedFromTheKeyboardStartsWithItsFirstEntrySelected) {
  Load();
  Open();
  HWND w = window->get();
  const auto [left, right] = ItemSpan(1);
  HMENU edit = ::GetSubMenu(menu, 1);
  struct Case {
    const char* what;
    LPARAM position;
    MenuTrackMode mode;
    bool selected;
  } cases[] = {
      {"a click on Edit", test::ScreenPointOf(w, (left + right) / 2, kBarTop + 2), MenuTrackMode::ByPosition, false},
      {"Alt+E", 'E', MenuTrackMode::ByAccelerator, true},
      {"Edit by index, as Left and Right open it", 1, MenuTrackMode::ByIndex, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectedOnOpen(*window, edit, [&] { Track(c.position, c.mode, {}); }), c.selected) << c.what;
  }
}

TEST_F(MenuTracking, ASwitchByKeySelectsTheFirstEntryOfTheNextMenuAndOneByMouseDoesNot) {
  Load();
  Open();
  HWND w = window->get();
  RECT bounds{};
  ::GetWindowRect(w, &bounds);
  HMENU edit = ::GetSubMenu(menu, 1);
  // Right in File's popup posts the press that reopens the bar at Edit.
  const Outcome byKey = Track(0, MenuTrackMode::ByIndex, {VK_RIGHT});
  ASSERT_EQ(byKey.command, static_cast<WPARAM>(SC_MOUSEMENU));
  EXPECT_TRUE(SelectedOnOpen(*window, edit, [&] { Track(byKey.lParam, MenuTrackMode::ByPosition, {}); }))
      << "Right reopens the bar at Edit with its first entry selected";
  // The same press again is a click of the user's: nothing is selected.
  EXPECT_FALSE(SelectedOnOpen(*window, edit, [&] { Track(byKey.lParam, MenuTrackMode::ByPosition, {}); }))
      << "a later click at the same place";
}

struct HitCase {
  int x, y;
  LRESULT code;
  const char* what;
};

// A narrow window whose bar needs two rows: five items of 42 pixels (a
// picture 40 by 10 and the gap) from x 6 in a bar from 4 to 148 go three
// to the first row and two to the second.
class MenuBarWrap : public MenuTracking {
 protected:
  static constexpr RECT kNarrow{40, 40, 192, 240};  // 152 by 200
  static constexpr COLORREF kItemColor = RGB(250, 170, 20);

  void OpenNarrow() {
    Load();
    row = ScreenMenuBarHeight();
    ASSERT_GE(row, 12) << "a row holds the 10 pixels high picture";
    picture.reset(::CreateCompatibleBitmap(screen(), 40, 10));
    {
      UniqueMemoryDC dc(::CreateCompatibleDC(screen()));
      SelectedObject selected(dc.get(), picture.get());
      UniqueBrush brush(::CreateSolidBrush(kItemColor));
      RECT all{0, 0, 40, 10};
      ::FillRect(dc.get(), &all, brush.get());
    }
    menu = ::CreateMenu();
    for (int i = 0; i < 5; ++i) {
      HMENU popup = ::CreatePopupMenu();
      ::AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(100 * i + 101), "First");
      ::AppendMenuA(menu, MF_POPUP | MF_BITMAP, reinterpret_cast<UINT_PTR>(popup),
                    reinterpret_cast<LPCSTR>(picture.get()));
    }
    window.emplace(WS_OVERLAPPEDWINDOW, kNarrow, "Narrow", menu);
    test::PumpMessages(100);
  }
  void TearDown() override {
    MenuTracking::TearDown();
    picture.reset();
  }
  static HDC screen() {
    static HDC dc = ::GetDC(nullptr);
    return dc;
  }

  int row = 0;
  UniqueBitmap picture;
};

TEST_F(MenuBarWrap, TheBarTakesTwoRowsAndTheClientFollows) {
  OpenNarrow();
  HWND w = window->get();
  RECT client{};
  ::GetClientRect(w, &client);
  POINT origin{0, 0};
  ::ClientToScreen(w, &origin);
  EXPECT_EQ(origin.x, 40 + 4);
  EXPECT_EQ(origin.y, 40 + 24 + 2 * row) << "the client starts below the second row";
  EXPECT_EQ(client.right, 152 - 8);
  EXPECT_EQ(client.bottom, 200 - 4 - 24 - 2 * row);

  const MenuBarPlan plan = WindowMenuBar(w, menu);
  EXPECT_EQ(plan.Bar, (Rect{4, 24, 148, 24 + 2 * row}));
  const Rect places[] = {{6, 24, 48, 24 + row},          {48, 24, 90, 24 + row},
                         {90, 24, 132, 24 + row},        {6, 24 + row, 48, 24 + 2 * row},
                         {48, 24 + row, 90, 24 + 2 * row}};
  ASSERT_EQ(plan.Places.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(plan.Places[i], places[i]) << "item " << i;

  Paint();
  EXPECT_EQ(window->Pixel(20, 24 + row + row / 2), kItemColor) << "the fourth item on the second row";
  EXPECT_EQ(window->Pixel(70, 24 + row + row / 2), kItemColor) << "the fifth";
  EXPECT_EQ(window->Pixel(120, 24 + row + row / 2), ::GetSysColor(COLOR_MENU)) << "the second row's rest";

  // The hit test knows both rows, down to the bar's bottom edge inclusive.
  const HitCase hits[] = {
      {100, 24 + 2, kMenuBarHitCode, "the first row"},
      {120, 24 + row + 2, kMenuBarHitCode, "the second row right of its items"},
      {100, 24 + 2 * row, kMenuBarHitCode, "the bottom edge"},
      {100, 24 + 2 * row + 1, HTCLIENT, "below the bar"},
  };
  ThemeAccess access;
  for (const HitCase& c : hits)
    EXPECT_EQ(HandleNCHitTest(w, test::ScreenPointOf(w, c.x, c.y)), c.code) << c.what;
}

TEST_F(MenuBarWrap, PressesAndKeysReachTheItemsOfTheSecondRow) {
  OpenNarrow();
  HWND w = window->get();
  RECT bounds{};
  ::GetWindowRect(w, &bounds);
  struct Case {
    const char* what;
    int x, y;
    WPARAM command;  // 0: nothing opens
  } presses[] = {
      {"the third item on the first row", 100, 24 + 3, 301},
      {"the fourth, first on the second row", 20, 24 + row + 3, 401},
      {"the fifth", 60, 24 + row + 3, 501},
      {"right of the second row's items", 100, 24 + row + 3, 0},
      {"the bottom edge counts as the last row", 60, 24 + 2 * row, 501},
  };
  for (const Case& c : presses) {
    const Outcome got = Track(test::ScreenPointOf(w, c.x, c.y), MenuTrackMode::ByPosition, {VK_DOWN, VK_RETURN});
    EXPECT_EQ(got.command, c.command) << c.what;
  }

  // A popup opens below its own row.
  RECT placed{};
  {
    OpenPopup watch(*window, [&](HWND popup) {
      if (!popup) return false;
      ::GetWindowRect(popup, &placed);
      ::PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
      return true;
    });
    Track(4, MenuTrackMode::ByIndex, {});
  }
  EXPECT_EQ(placed.left, bounds.left + 48);
  EXPECT_EQ(placed.top, bounds.top + 24 + 2 * row + 1);

  // Right from the third item goes on to the fourth, on the second row:
  // the posted press lands there.
  const Outcome right = Track(2, MenuTrackMode::ByIndex, {VK_RIGHT});
  ASSERT_EQ(right.command, static_cast<WPARAM>(SC_MOUSEMENU));
  EXPECT_EQ(static_cast<std::int16_t>(LOWORD(right.lParam)) - bounds.left, 6 + 4);
  EXPECT_EQ(static_cast<std::int16_t>(HIWORD(right.lParam)) - bounds.top, 24 + row + 2);
}

}  // namespace
}  // namespace aurivo
