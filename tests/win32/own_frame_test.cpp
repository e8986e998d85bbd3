// Windows that keep a frame that is not the theme's: a program that draws
// its own title bar (it answers WM_NCCALCSIZE with the whole window as its
// client and its own hit codes for what it drew), and a pop-up window with
// a sizing border but no caption. Each is compared with the same window on
// the system's frame, taken at its creation, found already shown, and after
// a theme change; and a program that goes back to the system's frame gets
// the theme's. The frame follows every style a program sets at run time:
// full screen and back, boxes and the sizing border taken away and back.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "library/base/shared_state.h"
#include "library/hook/exclude_config.h"
#include "library/hook/hook_engine.h"
#include "library/hook/subclass.h"
#include "library/hook/window_record.h"
#include "shared/handles.h"
#include "tests/own_frame_programs.h"
#include "tests/win32/frame_test_support.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

constexpr COLORREF kProgramColour = RGB(10, 200, 30);
constexpr COLORREF kThemeColour = RGB(200, 20, 180);
constexpr COLORREF kButtonColour = RGB(250, 160, 0);
constexpr const char* kOwnTitleBarClass = "AurivoOwnTitleBar";
constexpr const char* kPopupClass = "AurivoSizingPopup";

// Whether the own-title-bar program draws its frame itself; when not, it
// leaves its frame to the system, as such programs do when asked to.
bool drawsOwnFrame = true;

void FillClient(HWND window) { test::PaintClient(window, kProgramColour); }

LRESULT CALLBACK OwnTitleBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Tells the system that the frame is now the program's.
      ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    case WM_NCCALCSIZE:
      // The whole window is client: the rectangle is left as it came.
      if (drawsOwnFrame) return 0;
      break;
    case WM_NCHITTEST:
      if (drawsOwnFrame) return test::OwnTitleBarHitTest(window, lParam);
      break;
    case WM_PAINT:
      FillClient(window);
      return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    FillClient(window);
    return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

struct Kind {
  const char* name;
  const char* className;
  DWORD style;
};
const Kind kOwnTitleBar{"a program that draws its own title bar", kOwnTitleBarClass, WS_OVERLAPPEDWINDOW};
const Kind kSizingPopup{"a pop-up with a sizing border and no caption", kPopupClass,
                        WS_POPUP | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX};

constexpr RECT kBounds{60, 60, 560, 460};

RECT ClientInWindow(HWND window) {
  RECT client{}, bounds{};
  ::GetClientRect(window, &client);
  ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  ::GetWindowRect(window, &bounds);
  return RECT{client.left - bounds.left, client.top - bounds.top, client.right - bounds.left,
              client.bottom - bounds.top};
}

bool HasShape(HWND window) {
  UniqueRegion probe(::CreateRectRgn(0, 0, 0, 0));
  return ::GetWindowRgn(window, probe.get()) != ERROR;
}

COLORREF PixelOf(HWND window, int x, int y) {
  WindowDC dc = WindowDC::Whole(window);
  return ::GetPixel(dc.get(), x, y);
}

class OwnFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (auto [name, proc] : {std::pair{kOwnTitleBarClass, &OwnTitleBarProc}, {kPopupClass, &PopupProc}}) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = proc;
      wc.hInstance = ::GetModuleHandleA(nullptr);
      wc.lpszClassName = name;
      wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
      ::RegisterClassA(&wc);
    }
  }
  void SetUp() override {
    drawsOwnFrame = true;
    theme.emplace();
    // A title bar with a close button, borders of the theme's colour.
    theme->Picture("face", test::SolidPicture(8, 8, kThemeColour));
    theme->Picture("button", test::SolidPicture(8, 8, kButtonColour));
    theme->Load({"[LAYOUT]", "BORDER S:0,0 ; BR:0,0 face face face face",
                 "CAPTION S:0,0 ; R:0,30 face face face face caption",
                 "CLOSE SR:-26,4 ; R:-4,26 button button button button close",
                 "MAXIMIZE SR:-52,4 ; R:-30,26 button button button button maximize",
                 "MINIMIZE SR:-78,4 ; R:-56,26 button button button button minimize",
                 "LEFT S:0,30 ; B:4,0 face face face face", "RIGHT SR:-4,30 ; BR:0,0 face face face face",
                 "BOTTOM SB:0,-4 ; BR:0,0 face face face face", "CLIENT :4,30 ; BR:-4,-4 NONE"});
    SharedArea.SetEnabled(1);
    EligibilityLists() = {};
  }
  void TearDown() override {
    hook.reset();
    windows.clear();
    RestoreAllWindows();
    theme.reset();
  }
  void Hook() {
    hook.reset(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, nullptr, ::GetCurrentThreadId()));
    ASSERT_TRUE(hook);
  }
  HWND Make(const Kind& kind) {
    HWND window = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kind.className, "own frame", kind.style,
                                    kBounds.left, kBounds.top, kBounds.right - kBounds.left,
                                    kBounds.bottom - kBounds.top, nullptr, nullptr, ::GetModuleHandleA(nullptr),
                                    nullptr);
    windows.emplace_back(window);
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    ::UpdateWindow(window);
    test::PumpMessages(50);
    return window;
  }
  // What the window is on the system's frame: made before any hook.
  RECT SystemClient(const Kind& kind) {
    HWND window = Make(kind);
    const RECT client = ClientInWindow(window);
    windows.pop_back();
    return client;
  }
  // As a theme change reaches the window.
  void ChangeTheme(HWND window) {
    ::PostMessageA(window, RefreshFrameMessage, 0, 0);
    test::PumpMessages(50);
  }

  std::optional<test::FrameTheme> theme;
  UniqueHook hook;
  std::vector<UniqueWindow> windows;
};

TEST_F(OwnFrames, KeepTheirFrameWhenTakenAtCreationFoundShownAndAfterAThemeChange) {
  enum class Moment { Creation, FoundShown };
  for (const Kind* kind : {&kOwnTitleBar, &kSizingPopup}) {
    const RECT system = SystemClient(*kind);
    for (Moment moment : {Moment::Creation, Moment::FoundShown}) {
      SCOPED_TRACE(std::string(kind->name) + (moment == Moment::Creation ? ", taken at creation" : ", found shown"));
      hook.reset();
      if (moment == Moment::Creation) Hook();
      HWND window = Make(*kind);
      if (moment == Moment::FoundShown) {
        // As a controller's start announces its hook to every window.
        Hook();
        ::SendMessageA(window, HookStartedMessage, 0, 0);
        test::PumpMessages(50);
      }
      ASSERT_NE(FindWindowRecord(window), nullptr) << "the window was not taken at all";
      for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as taken" : "after a theme change");
        if (round == 1) ChangeTheme(window);
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
        const RECT client = ClientInWindow(window);
        EXPECT_TRUE(::EqualRect(&system, &client)) << "client " << client.left << "," << client.top << ","
                                                   << client.right << "," << client.bottom << " against "
                                                   << system.left << "," << system.top << "," << system.right
                                                   << "," << system.bottom;
        EXPECT_FALSE(HasShape(window)) << "the theme's shape was set";
        for (int x : {10, 250, 480}) EXPECT_NE(PixelOf(window, x, 1), kThemeColour) << "a themed pixel at " << x;
        const LPARAM nearTop = MAKELPARAM(kBounds.left + 250, kBounds.top + 1);
        const LPARAM nearClose = MAKELPARAM(kBounds.right - 15, kBounds.top + 15);
        if (kind == &kOwnTitleBar) {
          EXPECT_EQ(PixelOf(window, 250, 10), kProgramColour) << "the program's own title bar is not shown";
          EXPECT_EQ(::SendMessageA(window, WM_NCHITTEST, 0, nearTop), HTCAPTION);
          EXPECT_EQ(::SendMessageA(window, WM_NCHITTEST, 0, nearClose), HTCLOSE);
        } else {
          EXPECT_EQ(::SendMessageA(window, WM_NCHITTEST, 0, nearTop), HTTOP) << "the system's border answers";
          EXPECT_EQ(::SendMessageA(window, WM_NCHITTEST, 0, nearClose), HTCLIENT) << "no caption button";
        }
      }
      windows.clear();
    }
  }
}

TEST_F(OwnFrames, AProgramThatGivesItsFrameBackToTheSystemGetsTheThemes) {
  Hook();
  HWND window = Make(kOwnTitleBar);
  ASSERT_EQ(ClientInWindow(window).top, 0);
  drawsOwnFrame = false;
  ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  test::PumpMessages(50);
  const RECT client = ClientInWindow(window);
  EXPECT_EQ(client.left, 4);
  EXPECT_EQ(client.top, 30);
  EXPECT_TRUE(HasShape(window));
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  EXPECT_EQ(PixelOf(window, 2, 100), kThemeColour) << "the theme's border";
  EXPECT_EQ(PixelOf(window, 20, 28), kThemeColour) << "the theme's title bar";
  // And back to its own.
  drawsOwnFrame = true;
  ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  test::PumpMessages(50);
  EXPECT_EQ(ClientInWindow(window).top, 0);
  EXPECT_FALSE(HasShape(window));
}

// Full screen the way browsers and players do it: the caption and sizing
// border go, the window covers the monitor; back, the style and the
// placement come back.
class FullScreen {
 public:
  explicit FullScreen(HWND window) : window_(window) {}
  void Enter() {
    saved_.length = sizeof saved_;
    ::GetWindowPlacement(window_, &saved_);
    style_ = ::GetWindowLongA(window_, GWL_STYLE);
    ::SetWindowLongA(window_, GWL_STYLE, style_ & ~(WS_CAPTION | WS_THICKFRAME));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& m = monitor.rcMonitor;
    ::SetWindowPos(window_, nullptr, m.left, m.top, m.right - m.left, m.bottom - m.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
  void Leave() {
    ::SetWindowLongA(window_, GWL_STYLE, style_);
    ::SetWindowPlacement(window_, &saved_);
    ::SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }

 private:
  HWND window_;
  WINDOWPLACEMENT saved_{};
  LONG style_ = 0;
};

TEST_F(OwnFrames, AWindowGoingFullScreenHasNoFrameOfOursAndGetsTheThemesBackAtTheSameClient) {
  const Kind plain{"a program's window", kPopupClass, WS_OVERLAPPEDWINDOW};
  Hook();
  HWND window = Make(plain);
  const RECT themed = ClientInWindow(window);
  ASSERT_EQ(themed.top, 30) << "the theme's client";
  RECT monitor{};
  {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    monitor = info.rcMonitor;
  }
  FullScreen screen(window);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    screen.Enter();
    test::PumpMessages(50);
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    EXPECT_TRUE(::EqualRect(&bounds, &monitor));
    const RECT whole{0, 0, monitor.right - monitor.left, monitor.bottom - monitor.top};
    const RECT client = ClientInWindow(window);
    EXPECT_TRUE(::EqualRect(&client, &whole)) << client.left << "," << client.top << "," << client.right << ","
                                              << client.bottom;
    EXPECT_FALSE(HasShape(window));
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
    for (LONG x : {10L, 300L, whole.right - 15}) EXPECT_EQ(PixelOf(window, x, 5), kProgramColour) << x;
    EXPECT_EQ(::SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(monitor.right - 15, monitor.top + 15)), HTCLIENT);

    screen.Leave();
    test::PumpMessages(50);
    const RECT back = ClientInWindow(window);
    EXPECT_TRUE(::EqualRect(&back, &themed)) << back.left << "," << back.top << "," << back.right << ","
                                             << back.bottom;
    EXPECT_TRUE(HasShape(window));
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_EQ(PixelOf(window, 20, 28), kThemeColour) << "the theme's title bar is back";
  }
}

TEST_F(OwnFrames, TheButtonsAndEdgesFollowTheStylesAProgramSetsAtRunTime) {
  const Kind plain{"a program's window", kPopupClass, WS_OVERLAPPEDWINDOW};
  Hook();
  HWND window = Make(plain);
  // The theme's buttons, right to left: close, maximize, minimize.
  const int w = kBounds.right - kBounds.left;
  auto hitAt = [&](int x, int y) {
    return ::SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(kBounds.left + x, kBounds.top + y));
  };
  const LRESULT close = hitAt(w - 15, 15), maximize = hitAt(w - 41, 15), minimize = hitAt(w - 67, 15);
  ASSERT_NE(maximize, HTCAPTION);
  ASSERT_NE(minimize, HTCAPTION);
  struct Case {
    const char* change;
    LONG removed;
    LONG exStyle;
    LRESULT atMinimize, atMaximize, atClose, atLeftEdge;
  };
  const Case cases[] = {
      {"all boxes", 0, 0, minimize, maximize, close, HTLEFT},
      {"no maximize box", WS_MAXIMIZEBOX, 0, minimize, HTCAPTION, close, HTLEFT},
      {"no minimize box", WS_MINIMIZEBOX, 0, HTCAPTION, maximize, close, HTLEFT},
      {"no sizing border", WS_THICKFRAME, 0, minimize, maximize, close, HTBORDER},
      // The system gives a tool window a close button only.
      {"a tool window", 0, WS_EX_TOOLWINDOW, HTCAPTION, HTCAPTION, close, HTLEFT},
      {"all boxes again", 0, 0, minimize, maximize, close, HTLEFT},
  };
  const LONG exStyle = ::GetWindowLongA(window, GWL_EXSTYLE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ::SetWindowLongA(window, GWL_EXSTYLE, (exStyle & ~WS_EX_TOOLWINDOW) | c.exStyle);
    ::SetWindowLongA(window, GWL_STYLE, (WS_OVERLAPPEDWINDOW | WS_VISIBLE) & ~c.removed);
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    test::PumpMessages(30);
    EXPECT_EQ(hitAt(w - 67, 15), c.atMinimize);
    EXPECT_EQ(hitAt(w - 41, 15), c.atMaximize);
    EXPECT_EQ(hitAt(w - 15, 15), c.atClose);
    EXPECT_EQ(hitAt(1, 200), c.atLeftEdge);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_EQ(PixelOf(window, w - 41, 15) == kButtonColour, c.atMaximize == maximize) << "the maximize button";
    EXPECT_EQ(PixelOf(window, w - 67, 15) == kButtonColour, c.atMinimize == minimize) << "the minimize button";
  }
}

}  // namespace
}  // namespace aurivo
