// Windows that keep a frame that is not the theme's: a program that draws
// its own title bar (it answers WM_NCCALCSIZE with the whole window as its
// client and its own hit codes for what it drew), and a pop-up window with
// a sizing border but no caption. Each is compared with the same window on
// the system's frame, taken at its creation, found already shown, and after
// a theme change; and a program that goes back to the system's frame gets
// the theme's.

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
#include "tests/win32/frame_test_support.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

constexpr COLORREF kProgramColour = RGB(10, 200, 30);
constexpr COLORREF kThemeColour = RGB(200, 20, 180);
constexpr int kOwnCaption = 30;
constexpr const char* kOwnTitleBarClass = "AurivoOwnTitleBar";
constexpr const char* kPopupClass = "AurivoSizingPopup";

// Whether the own-title-bar program draws its frame itself; when not, it
// leaves its frame to the system, as such programs do when asked to.
bool drawsOwnFrame = true;

void FillClient(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window, &paint);
  RECT client{};
  ::GetClientRect(window, &client);
  UniqueBrush brush(::CreateSolidBrush(kProgramColour));
  ::FillRect(dc, &client, brush.get());
  ::EndPaint(window, &paint);
}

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
      if (drawsOwnFrame) {
        RECT bounds{};
        ::GetWindowRect(window, &bounds);
        const int x = static_cast<short>(LOWORD(lParam)) - bounds.left;
        const int y = static_cast<short>(HIWORD(lParam)) - bounds.top;
        if (y < kOwnCaption) return x >= bounds.right - bounds.left - kOwnCaption ? HTCLOSE : HTCAPTION;
        return HTCLIENT;
      }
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
    theme->Load({"[LAYOUT]", "CAPTION S:0,0 ; R:0,30 face face face face caption",
                 "CLOSE SR:-26,4 ; R:-4,26 face face face face close", "LEFT S:0,30 ; B:4,0 face face face face",
                 "RIGHT SR:-4,30 ; BR:0,0 face face face face", "BOTTOM SB:0,-4 ; BR:0,0 face face face face",
                 "CLIENT :4,30 ; BR:-4,-4 NONE"});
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

}  // namespace
}  // namespace aurivo
