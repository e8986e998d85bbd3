// Messages of taken windows while a theme is loaded: what goes to the
// themed frame, what reaches the application's own procedure, and what
// happens when a theme word fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "library/frame/context.h"
#include "library/frame/input_state.h"
#include "library/frame/window_words.h"
#include "library/hook/exclude_config.h"
#include "library/hook/hook_engine.h"
#include "library/hook/subclass.h"
#include "library/process/lifecycle.h"
#include "library/theme/elements.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_load.h"
#include "library/theme/theme_lock.h"
#include "shared/handles.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

constexpr const char* kAppClass = "AurivoRoutingApp";

struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool visible;  // the window's visible bit while the application handled it
};
std::vector<Seen> appSeen;

LRESULT CALLBACK AppProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  appSeen.push_back({message, wParam, lParam, (::GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0});
  // Closing is noted, not carried out: the fixture's window lives on.
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) return 0;
  return ::DefWindowProcA(window, message, wParam, lParam);
}

bool AppSaw(UINT message) {
  return std::any_of(appSeen.begin(), appSeen.end(), [message](const Seen& s) { return s.message == message; });
}

class ThemedRouting : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureLibraryStarted();
    WNDCLASSA wc{};
    wc.lpfnWndProc = AppProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kAppClass;
    ::RegisterClassA(&wc);
  }

  void SetUp() override {
    char folder[MAX_PATH] = {};
    ::GetTempPathA(sizeof folder, folder);
    theme = std::string(folder) + "aurivo-routing-test.lyt";
    std::ofstream(theme, std::ios::binary)
        << "[LAYOUT]\r\n"
           "TITLE :0,0 ; R:0,24 NONE NONE NONE NONE title\r\n"
           "CAPTION :24,0 ; R:-30,24 NONE NONE NONE NONE caption\r\n"
           "CLOSE R:-22,4 ; R:-6,20 NONE NONE NONE NONE close\r\n"
           "CLIENT :4,24 ; BR:-4,-4 NONE\r\n"
           "[CODE]\r\n"
           "VARIABLE failing\r\n"
           ": caption::OnPaint failing @ IF -5 @ THEN ;\r\n"
           "VARIABLE exits\r\n"
           ": close::OnMouseExit exits @ 1 + exits ! ;\r\n";
    {
      ThemeAccess access;
      PrepareThemeState();
      RegisterWindowWords();
      ASSERT_EQ(LoadThemeFile(theme).Status, ThemeFileStatus::Loaded);
      ASSERT_TRUE(ThemeGlobals().ThemeLoaded);
    }
    SharedArea.SetEnabled(1);
    EligibilityLists() = {};
    hook.reset(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, nullptr, ::GetCurrentThreadId()));
    window.reset(::CreateWindowExA(0, kAppClass, "routed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                                   nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr));
    ASSERT_NE(FindWindowRecord(window.get()), nullptr);
    // What creating and showing the window posted (its paint, the
    // non-client activation that follows its activation) is handled before
    // a test records what the application sees.
    test::PumpQueued();
    appSeen.clear();
  }

  void TearDown() override {
    hook.reset();
    window.reset();
    RestoreAllWindows();
    ::DeleteFileA(theme.c_str());
  }

  void SetFailing(bool on) { Engine()->InterpretLine(std::string(on ? "1" : "0") + " failing !"); }

  std::string theme;
  UniqueHook hook;
  UniqueWindow window;
};

TEST_F(ThemedRouting, TheFramesMessagesNeverReachTheApplication) {
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  const Case cases[] = {
      {WM_NCPAINT, 1, 0},
      {WM_NCHITTEST, 0, MAKELPARAM(200, 60)},
      {WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(200, 60)},
      {WM_NCACTIVATE, TRUE, 0},
  };
  for (const Case& c : cases) {
    appSeen.clear();
    LRESULT result = ::SendMessageA(window.get(), c.message, c.wParam, c.lParam);
    EXPECT_FALSE(AppSaw(c.message)) << std::hex << c.message;
    if (c.message == WM_NCACTIVATE) {
      EXPECT_EQ(result, 1);
    }
  }
  // The size calculation is the program's to see, as the system would ask
  // it; its answer is the system's, so the theme's stands.
  appSeen.clear();
  RECT proposed{50, 50, 350, 250};
  ::SendMessageA(window.get(), WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&proposed));
  EXPECT_TRUE(AppSaw(WM_NCCALCSIZE));
  EXPECT_EQ(proposed.right - proposed.left, 292) << "the theme's client rectangle, 4 pixels in on each side";
  EXPECT_EQ(proposed.bottom - proposed.top, 172);
  // Everything else reaches it unchanged.
  ::SendMessageA(window.get(), WM_USER + 3, 7, 8);
  ASSERT_TRUE(AppSaw(WM_USER + 3));
  EXPECT_EQ(appSeen.back().wParam, 7u);
}

TEST_F(ThemedRouting, ActivationIsFollowedByAPostedNonClientActivation) {
  ::SendMessageA(window.get(), WM_ACTIVATE, WA_ACTIVE, 0x1234);
  EXPECT_TRUE(AppSaw(WM_ACTIVATE));
  MSG posted{};
  ASSERT_TRUE(::PeekMessageA(&posted, window.get(), WM_NCACTIVATE, WM_NCACTIVATE, PM_REMOVE));
  EXPECT_EQ(posted.wParam, static_cast<WPARAM>(WA_ACTIVE));
  EXPECT_EQ(posted.lParam, 0x1234);
}

TEST_F(ThemedRouting, AFailingPaintWordIsSwitchedOffAndTheFrameStaysThemed) {
  SetFailing(true);
  EXPECT_EQ(::SendMessageA(window.get(), WM_NCPAINT, 1, 0), 0);
  EXPECT_EQ(ContextCanvas, nullptr) << "the surface went at the end of the paint";
  EXPECT_FALSE(AppSaw(WM_NCPAINT));
  EXPECT_EQ(Elements()->At(1).OnPaint, nullptr) << "the failing word is off until the theme loads again";
  EXPECT_EQ(::SendMessageA(window.get(), WM_NCPAINT, 1, 0), 0);
  EXPECT_TRUE(::IsWindow(window.get()));
}

TEST_F(ThemedRouting, DrawingIsOffWhileTheApplicationEntersTheMenuLoop) {
  ::SendMessageA(window.get(), WM_ENTERMENULOOP, FALSE, 0);
  auto enter = std::find_if(appSeen.begin(), appSeen.end(), [](const Seen& s) { return s.message == WM_ENTERMENULOOP; });
  ASSERT_NE(enter, appSeen.end());
  EXPECT_FALSE(enter->visible) << "drawing is switched off around the application's handling";
  EXPECT_FALSE(AppSaw(WM_SETREDRAW)) << "the switch itself never reaches the application";
  EXPECT_TRUE(::GetWindowLongPtrA(window.get(), GWL_STYLE) & WS_VISIBLE);
  appSeen.clear();
  ::SendMessageA(window.get(), WM_EXITMENULOOP, FALSE, 0);
  EXPECT_TRUE(AppSaw(WM_EXITMENULOOP));
  EXPECT_TRUE(::GetWindowLongPtrA(window.get(), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(ThemedRouting, AHiddenWindowStaysHiddenThroughTheMenuLoop) {
  // The hidden owner of a tray menu goes through the menu loop too.
  ::ShowWindow(window.get(), SW_HIDE);
  ::SendMessageA(window.get(), WM_ENTERMENULOOP, TRUE, 0);
  ::SendMessageA(window.get(), WM_EXITMENULOOP, TRUE, 0);
  EXPECT_FALSE(::IsWindowVisible(window.get()));
}

TEST_F(ThemedRouting, WithoutATheme_TheWindowBehavesAsIfNotTaken) {
  {
    ThemeAccess access;
    ThemeGlobals().ThemeLoaded = false;
  }
  appSeen.clear();
  ::SendMessageA(window.get(), WM_NCHITTEST, 0, MAKELPARAM(200, 60));
  ::SendMessageA(window.get(), WM_NCPAINT, 1, 0);
  EXPECT_TRUE(AppSaw(WM_NCHITTEST));
  EXPECT_TRUE(AppSaw(WM_NCPAINT));
}

TEST_F(ThemedRouting, ATitleChangeLeavesTheShapeAsItIs) {
  ::SendMessageA(window.get(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("renamed"));
  EXPECT_TRUE(AppSaw(WM_SETTEXT));
  EXPECT_FALSE(AppSaw(WM_WINDOWPOSCHANGED)) << "the same region was set again, and the frame worked out anew";
}

TEST_F(ThemedRouting, AThemeChangeWorksTheFrameOutAgainAndKeepsTheClient) {
  RECT outerBefore{}, clientBefore{};
  ::GetWindowRect(window.get(), &outerBefore);
  ::GetClientRect(window.get(), &clientBefore);
  // The new theme's frame: 10 at the sides and the bottom, 30 on top.
  std::ofstream(theme, std::ios::binary) << "[LAYOUT]\r\nCLIENT :10,30 ; BR:-10,-10 NONE\r\n";
  {
    ThemeAccess access;
    PrepareThemeState();
    RegisterWindowWords();
    ASSERT_EQ(LoadThemeFile(theme).Status, ThemeFileStatus::Loaded);
  }
  appSeen.clear();
  ::SendMessageA(window.get(), RefreshFrameMessage, 0, 0);
  RECT outer{}, client{};
  ::GetWindowRect(window.get(), &outer);
  ::GetClientRect(window.get(), &client);
  EXPECT_EQ(client.right, clientBefore.right);
  EXPECT_EQ(client.bottom, clientBefore.bottom);
  EXPECT_EQ(outer.right - outer.left, clientBefore.right + 20);
  EXPECT_EQ(outer.bottom - outer.top, clientBefore.bottom + 40);
  EXPECT_EQ(outer.left, outerBefore.left) << "the window stays where it was";
  EXPECT_EQ(outer.top, outerBefore.top);
  EXPECT_TRUE(AppSaw(WM_WINDOWPOSCHANGED)) << "the program hears of the change the system's way";
  for (const Seen& seen : appSeen) {
    if (seen.message == WM_SIZE) {
      ADD_FAILURE() << "a resize the client did not have: " << LOWORD(seen.lParam) << "x" << HIWORD(seen.lParam);
    }
  }
}

TEST_F(ThemedRouting, APressOnAnInactiveWindowsButtonOutlivesTheActivationItBrings) {
  const LPARAM onClose = MAKELPARAM(50 + 300 - 14, 50 + 12);
  const LRESULT close = ::SendMessageA(window.get(), WM_NCHITTEST, 0, onClose);
  ::SendMessageA(window.get(), WM_NCLBUTTONDOWN, close, onClose);
  ::SendMessageA(window.get(), WM_NCACTIVATE, TRUE, 0);
  appSeen.clear();
  ::SendMessageA(window.get(), WM_NCLBUTTONUP, close, onClose);
  EXPECT_TRUE(std::any_of(appSeen.begin(), appSeen.end(), [](const Seen& s) {
    return s.message == WM_SYSCOMMAND && (s.wParam & 0xFFF0) == SC_CLOSE;
  })) << "the release on the button closes the window";
}

// The hover state as the hit test over the close button leaves it, and
// how often the button's exit word has run.
struct CloseHover {
  bool inside;
  bool hovered;
  int exits;
};

CloseHover HoverOfClose() {
  ThemeAccess access;
  TUIElement& close = Elements()->At(2);
  Engine()->InterpretLine("exits @");
  return {close.MouseInside, HoveredElement == &close, Engine()->PopData().ToInteger()};
}

LPARAM OverClose(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return MAKELPARAM(r.right - 14, r.top + 12);
}

TEST_F(ThemedRouting, AWindowThatGoesOrIsDeactivatedLeavesItsHover) {
  struct Case {
    const char* what;
    std::function<void(HWND)> leave;
    std::function<void(HWND)> back;
  };
  const Case cases[] = {
      {"deactivated", [](HWND w) { ::SendMessageA(w, WM_NCACTIVATE, FALSE, 0); },
       [](HWND w) { ::SendMessageA(w, WM_NCACTIVATE, TRUE, 0); }},
      {"minimized", [](HWND w) { ::ShowWindow(w, SW_MINIMIZE); }, [](HWND w) { ::ShowWindow(w, SW_RESTORE); }},
      {"hidden", [](HWND w) { ::ShowWindow(w, SW_HIDE); }, [](HWND w) { ::ShowWindow(w, SW_SHOW); }},
  };
  {
    ThemeAccess access;
    Engine()->InterpretLine("0 exits !");
  }
  int exits = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(::SendMessageA(window.get(), WM_NCHITTEST, 0, OverClose(window.get())), 256);
    CloseHover hover = HoverOfClose();
    ASSERT_TRUE(hover.inside && hover.hovered);
    c.leave(window.get());
    hover = HoverOfClose();
    EXPECT_FALSE(hover.inside);
    EXPECT_FALSE(hover.hovered);
    EXPECT_EQ(hover.exits, ++exits) << "the exit word ran once";
    c.back(window.get());
    // Whatever coming back posted is handled first.
    test::PumpQueued();
    EXPECT_FALSE(HoverOfClose().inside) << "the window comes back with nothing highlighted";
  }
}

TEST_F(ThemedRouting, TheMouseGoingElsewhereEndsTheHoverAtTheHitTestThere) {
  {
    ThemeAccess access;
    Engine()->InterpretLine("0 exits !");
  }
  EXPECT_EQ(::SendMessageA(window.get(), WM_NCHITTEST, 0, OverClose(window.get())), 256);
  // What another window's hook sends when the mouse goes there: first for
  // its WM_NCHITTEST, then for its WM_SETCURSOR.
  ::SendMessageA(window.get(), StandDownMessage, 0, 0);
  CloseHover hover = HoverOfClose();
  EXPECT_FALSE(hover.inside);
  EXPECT_FALSE(hover.hovered);
  EXPECT_EQ(hover.exits, 1);
  ::SendMessageA(window.get(), StandDownMessage, 1, 0);
  EXPECT_EQ(HoverOfClose().exits, 1) << "nothing left to end";
}

TEST_F(ThemedRouting, AnotherWindowsHoverStaysWhenOneIsDeactivated) {
  UniqueWindow other(::CreateWindowExA(0, kAppClass, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 300, 200,
                                       nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr));
  ASSERT_NE(FindWindowRecord(other.get()), nullptr);
  test::PumpQueued();
  EXPECT_EQ(::SendMessageA(other.get(), WM_NCHITTEST, 0, OverClose(other.get())), 256);
  ::SendMessageA(window.get(), WM_NCACTIVATE, FALSE, 0);
  ::ShowWindow(window.get(), SW_MINIMIZE);
  const CloseHover hover = HoverOfClose();
  EXPECT_TRUE(hover.inside) << "the mouse is over the other window's button";
  EXPECT_TRUE(hover.hovered);
  ::ShowWindow(window.get(), SW_RESTORE);
}

}  // namespace
}  // namespace aurivo
