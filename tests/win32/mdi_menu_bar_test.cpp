// An MDI program on a themed desktop: a maximized child keeps the system's
// frame, and the frame's themed menu bar shows and works the child's icon
// and buttons, which the system puts into the frame's menu.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "library/frame/geometry_win32.h"
#include "library/frame/input_state.h"
#include "library/frame/menu_bar.h"
#include "library/frame/window_words.h"
#include "library/hook/exclude_config.h"
#include "library/hook/hook_engine.h"
#include "library/hook/subclass.h"
#include "library/hook/themed_messages.h"
#include "library/process/lifecycle.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_load.h"
#include "library/theme/theme_lock.h"
#include "shared/handles.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

constexpr const char* kFrameClass = "AurivoMdiTestFrame";
constexpr const char* kChildClass = "AurivoMdiTestChild";
constexpr UINT kFirstOfFile = 101;

HWND mdiClient = nullptr;
std::vector<WPARAM> childCommands;  // the WM_SYSCOMMANDs the child got
std::vector<WPARAM> frameCommands;  // the WM_COMMANDs the frame got

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) frameCommands.push_back(wParam);
  return ::DefFrameProcA(window, mdiClient, message, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND) childCommands.push_back(wParam & 0xFFF0);
  return ::DefMDIChildProcA(window, message, wParam, lParam);
}

// Runs step on a thread timer of its own, inside whatever modal loop runs,
// until it answers true (two seconds at most).
class Ticks {
 public:
  explicit Ticks(std::function<bool()> step) {
    current = this;
    step_ = std::move(step);
    timer_ = ::SetTimer(nullptr, 0, 20, &Tick);
  }
  ~Ticks() {
    ::KillTimer(nullptr, timer_);
    current = nullptr;
  }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!current || current->done_) return;
    current->done_ = current->step_() || ++current->count_ > 100;
  }
  static inline Ticks* current = nullptr;
  std::function<bool()> step_;
  UINT_PTR timer_ = 0;
  bool done_ = false;
  int count_ = 0;
};

HWND VisiblePopup() {
  HWND popup = ::FindWindowA("#32768", nullptr);
  return popup && ::IsWindowVisible(popup) ? popup : nullptr;
}

class MdiMenuBar : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureLibraryStarted();
    WNDCLASSA wc{};
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = kFrameClass;
    ::RegisterClassA(&wc);
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = kChildClass;
    wc.hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    ::RegisterClassA(&wc);
  }

  void SetUp() override {
    char folder[MAX_PATH] = {};
    ::GetTempPathA(sizeof folder, folder);
    theme = std::string(folder) + "aurivo-mdi-test.lyt";
    std::ofstream(theme, std::ios::binary) << "[LAYOUT]\r\n"
                                              "TITLE :0,0 ; R:0,24 NONE NONE NONE NONE title\r\n"
                                              "CLIENT :4,24 ; BR:-4,-4 NONE\r\n";
    {
      ThemeAccess access;
      // The hover state must not point into the element list being replaced.
      ResetInputState();
      PrepareThemeState();
      RegisterWindowWords();
      ASSERT_EQ(LoadThemeFile(theme).Status, ThemeFileStatus::Loaded);
    }
    SharedArea.SetEnabled(1);
    EligibilityLists() = {};
    hook.reset(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, nullptr, ::GetCurrentThreadId()));

    menu = ::CreateMenu();
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuA(file, MF_STRING, kFirstOfFile, "First");
    ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    windowMenu = ::CreatePopupMenu();
    ::AppendMenuA(windowMenu, MF_STRING, 200, "Cascade");
    ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(windowMenu), "&Window");
    frame.reset(::CreateWindowExA(0, kFrameClass, "MDI frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                                  nullptr, menu, ::GetModuleHandleA(nullptr), nullptr));
    ASSERT_TRUE(frame);
    CLIENTCREATESTRUCT clientCreate{windowMenu, 1000};
    RECT area{};
    ::GetClientRect(frame.get(), &area);
    mdiClient = ::CreateWindowExA(0, "MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, area.right,
                                  area.bottom, frame.get(), nullptr, ::GetModuleHandleA(nullptr), &clientCreate);
    ASSERT_NE(mdiClient, nullptr);
    MDICREATESTRUCTA childCreate{kChildClass, "Child", ::GetModuleHandleA(nullptr), 0, 0, 200, 150, WS_MAXIMIZE, 0};
    child = reinterpret_cast<HWND>(::SendMessageA(mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&childCreate)));
    ASSERT_NE(child, nullptr);
    auto themed = [this] {
      WindowRecordRef record = FindWindowRecord(child);
      return record && Has(record->Flags, WindowFlag::Decorated);
    };
    ASSERT_TRUE(test::PumpUntil([&] { return ::IsZoomed(child) && themed(); }))
        << "the child is not maximized and themed: maximized " << (::IsZoomed(child) != FALSE) << ", themed "
        << themed();
    childCommands.clear();
    frameCommands.clear();
  }

  void TearDown() override {
    hook.reset();
    frame.reset();
    mdiClient = nullptr;
    RestoreAllWindows();
    ResetInputState();
    ::DeleteFileA(theme.c_str());
  }

  RECT ScreenClient(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  MenuBarPlan Plan() {
    ThemeAccess access;
    return WindowMenuBar(frame.get(), ::GetMenu(frame.get()));
  }
  // A press on the frame's bar at the middle of the item, as the system
  // sends it for a click there. The caller waits for what it brings about.
  void Press(const Rect& place) {
    RECT bounds{};
    ::GetWindowRect(frame.get(), &bounds);
    const int x = bounds.left + (place.Left + place.Right) / 2;
    const int y = bounds.top + (place.Top + place.Bottom) / 2;
    ::SendMessageA(frame.get(), WM_SYSCOMMAND, SC_MOUSEMENU, MAKELPARAM(x, y));
  }
  void Maximize() {
    if (!::IsZoomed(child)) ::SendMessageA(mdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0);
    ASSERT_TRUE(test::PumpUntil([this] { return ::IsZoomed(child) != FALSE; })) << "the child was not maximized";
    childCommands.clear();
  }

  std::string theme;
  UniqueHook hook;
  UniqueWindow frame;
  HMENU menu = nullptr;
  HMENU windowMenu = nullptr;
  HWND child = nullptr;
};

TEST_F(MdiMenuBar, AMaximizedChildShowsOnlyItsClientAndGetsTheThemedFrameBackWhenRestored) {
  const RECT area = ScreenClient(mdiClient);
  RECT maximized = ScreenClient(child);
  EXPECT_TRUE(::EqualRect(&maximized, &area)) << "the child's client fills the MDI client: " << maximized.left << ","
                                              << maximized.top << " for " << area.left << "," << area.top;
  UniqueRegion shape(::CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(::GetWindowRgn(child, shape.get()), ERROR) << "no themed shape";
  EXPECT_EQ(::SendMessageA(child, WM_NCHITTEST, 0, MAKELPARAM(area.left + 20, area.top + 20)), HTCLIENT);

  ::SendMessageA(mdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
  ASSERT_TRUE(test::PumpUntil([this] { return !::IsZoomed(child); })) << "the child was not restored";
  RECT bounds{};
  ::GetWindowRect(child, &bounds);
  const RECT restored = ScreenClient(child);
  EXPECT_EQ(restored.left - bounds.left, 4) << "the theme's client rectangle";
  EXPECT_EQ(restored.top - bounds.top, 24);
  EXPECT_NE(::GetWindowRgn(child, shape.get()), ERROR) << "the themed shape";

  Maximize();
  maximized = ScreenClient(child);
  EXPECT_TRUE(::EqualRect(&maximized, &area)) << "maximized again";
  EXPECT_EQ(::GetWindowRgn(child, shape.get()), ERROR);

  // A theme change refreshes every themed frame; this one stays the system's.
  RefreshThemedFrame(*FindWindowRecord(child), child, false);
  // Whatever the refresh posted is handled before the frame is looked at.
  test::PumpQueued();
  maximized = ScreenClient(child);
  EXPECT_TRUE(::EqualRect(&maximized, &area)) << "after a theme change";
  EXPECT_EQ(::GetWindowRgn(child, shape.get()), ERROR) << "after a theme change";
}

TEST_F(MdiMenuBar, TheBarShowsTheChildsIconAtTheLeftAndItsButtonsAtTheRight) {
  const int row = ScreenMenuBarHeight();
  const MenuBarPlan plan = Plan();
  // The frame is 400 wide; its bar runs from 4 to 396. A button is a
  // square of the row less 2, and a gap of 2.
  ASSERT_EQ(plan.Items.size(), 6u) << "icon, File, Window, three buttons";
  EXPECT_EQ(plan.Bar.Left, 4);
  EXPECT_EQ(plan.Bar.Right, 396);
  EXPECT_TRUE(IsPictureItem(plan.Items[0]));
  EXPECT_NE(plan.Items[0].Popup, nullptr) << "the icon opens a menu";
  EXPECT_EQ(plan.Places[0].Left, 6);
  EXPECT_EQ(plan.Places[0].Right, 6 + std::min(row - 2, ::GetSystemMetrics(SM_CXSMICON)) + 2);
  EXPECT_EQ(plan.Items[1].Text, "&File");
  const UINT ids[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
  for (int i = 0; i < 3; ++i) {
    const MenuBarItem& item = plan.Items[3 + i];
    const Rect& place = plan.Places[3 + i];
    EXPECT_TRUE(IsPictureItem(item)) << i;
    EXPECT_EQ(item.Id, ids[i]) << i;
    EXPECT_EQ(place.Left, 396 - (3 - i) * row) << i;
    EXPECT_EQ(place.Right, 396 - (2 - i) * row) << i;
  }

  // Each button shows its sign in the button-text colour on the button face.
  ::RedrawWindow(frame.get(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  WindowDC dc = WindowDC::Whole(frame.get());
  for (int i = 0; i < 3; ++i) {
    const Rect& place = plan.Places[3 + i];
    int text = 0, face = 0;
    for (int y = place.Top + 1; y < place.Bottom - 1; ++y)
      for (int x = place.Left + 1; x < place.Right - 1; ++x) {
        const COLORREF c = ::GetPixel(dc.get(), x, y);
        text += c == ::GetSysColor(COLOR_BTNTEXT);
        face += c == ::GetSysColor(COLOR_BTNFACE);
      }
    EXPECT_GE(text, 4) << "button " << i << " has its sign";
    EXPECT_GE(face, 4) << "button " << i << " has its face";
  }
}

TEST_F(MdiMenuBar, TheButtonsSendTheChildItsSystemCommands) {
  struct Case {
    const char* what;
    int index;
    UINT command;
    std::function<bool(HWND)> done;
  } cases[] = {
      {"minimize", 3, SC_MINIMIZE, [](HWND c) { return ::IsIconic(c) != FALSE; }},
      {"restore", 4, SC_RESTORE, [](HWND c) { return !::IsZoomed(c) && !::IsIconic(c); }},
      {"close", 5, SC_CLOSE, [](HWND c) { return ::IsWindow(c) == FALSE; }},
  };
  for (const Case& c : cases) {
    Maximize();
    const MenuBarPlan plan = Plan();
    ASSERT_EQ(plan.Items.size(), 6u) << c.what;
    Press(plan.Places[c.index]);
    EXPECT_TRUE(test::PumpUntil([&] { return c.done(child); })) << c.what << ": the child did not carry it out";
    EXPECT_EQ(childCommands, std::vector<WPARAM>{c.command}) << c.what;
  }
  const MenuBarPlan plan = Plan();
  EXPECT_EQ(plan.Items.size(), 2u) << "the icon and buttons went with the child";
}

TEST_F(MdiMenuBar, TheIconOpensTheChildsSystemMenuWhoseCommandsReachTheChild) {
  const MenuBarPlan plan = Plan();
  RECT bounds{};
  ::GetWindowRect(frame.get(), &bounds);
  RECT placed{};
  bool sawMenuWindow = false;
  {
    // Restore is the first entry of a maximized child's system menu.
    Ticks watch([&] {
      HWND popup = VisiblePopup();
      if (!popup) return false;
      ::GetWindowRect(popup, &placed);
      sawMenuWindow = ::FindWindowExA(child, nullptr, "TMenuWindow", nullptr) != nullptr;
      ::PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
      ::PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
      return true;
    });
    Press(plan.Places[0]);
  }
  // The chosen entry reaches the child after the popup's loop, through the
  // menu window.
  EXPECT_TRUE(test::PumpUntil([] {
    return std::find(childCommands.begin(), childCommands.end(), SC_RESTORE) != childCommands.end();
  })) << "Restore did not reach the child";
  EXPECT_EQ(placed.left, bounds.left + plan.Places[0].Left) << "below the icon";
  EXPECT_EQ(placed.top, bounds.top + plan.Places[0].Bottom + 1);
  EXPECT_TRUE(sawMenuWindow) << "the child's own system menu";
  EXPECT_FALSE(::IsZoomed(child));
  EXPECT_TRUE(frameCommands.empty()) << "nothing of it reached the frame";
}

TEST_F(MdiMenuBar, TheChildsKeyboardMenuCommandsOpenTheFramesBar) {
  struct Case {
    const char* what;
    LPARAM key;
  } cases[] = {{"Alt+F", 'f'}, {"Alt alone opens File, not the icon", 0}};
  for (const Case& c : cases) {
    frameCommands.clear();
    {
      // Opened from the keyboard: the first entry is selected.
      Ticks watch([&] {
        HWND popup = VisiblePopup();
        if (!popup || !(::GetMenuState(::GetSubMenu(menu, 1), 0, MF_BYPOSITION) & MF_HILITE)) return false;
        ::PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
        return true;
      });
      ::SendMessageA(child, WM_SYSCOMMAND, SC_KEYMENU, c.key);
    }
    // The popup posts its command to the frame after its loop.
    EXPECT_TRUE(test::PumpUntil([] { return !frameCommands.empty(); })) << c.what << ": no command reached the frame";
    EXPECT_EQ(frameCommands, std::vector<WPARAM>{kFirstOfFile}) << c.what;
  }
}

}  // namespace
}  // namespace aurivo
