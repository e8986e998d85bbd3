// Themes that leave a window no usable frame, and theme paths that name no
// theme: the windows on the desktop stay visible and usable, with the
// system's frame where the theme gives none.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <fstream>
#include <functional>
#include <string>

#include "library/hook/exclude_config.h"
#include "library/hook/hook_engine.h"
#include "library/hook/subclass.h"
#include "library/hook/window_record.h"
#include "library/process/lifecycle.h"
#include "library/process/message_box_reporter.h"
#include "library/process/theme_module.h"
#include "library/theme/theme_globals.h"
#include "shared/handles.h"
#include "shared/settings.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

std::string TempFolder() {
  char temp[MAX_PATH] = {};
  ::GetTempPathA(sizeof temp, temp);
  std::string folder = std::string(temp) + "aurivo-unusable\\";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

std::string WriteTheme(const std::string& name, const std::string& text) {
  const std::string path = TempFolder() + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A frame whose client area starts 150 pixels down: usable in an ordinary
// window, inverted in one less than 154 pixels tall.
constexpr char kDeepTheme[] = "[LAYOUT]\r\nCLIENT :4,150 ; RB:-4,-4 NONE\r\n";

bool HasRegion(HWND window) {
  UniqueRegion probe(::CreateRectRgn(0, 0, 0, 0));
  return ::GetWindowRgn(window, probe.get()) != ERROR;
}

SIZE ClientSize(HWND window) {
  RECT r{};
  ::GetClientRect(window, &r);
  return {r.right, r.bottom};
}

// The client size the system's own frame leaves in a window of that size.
SIZE SystemClientSize(HWND window, int width, int height) {
  RECT frame{0, 0, 0, 0};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongA(window, GWL_EXSTYLE)));
  return {std::max(0L, width - (frame.right - frame.left)), std::max(0L, height - (frame.bottom - frame.top))};
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
  const DWORD start = ::GetTickCount();
  while (!condition()) {
    if (::GetTickCount() - start > timeoutMs) return false;
    test::PumpMessages(10);
  }
  return true;
}

class UnusableTheme : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSetting("Theme", WriteTheme("deep.lyt", kDeepTheme));
    EnsureLibraryStarted();
    // As in the controller, which tells the user of theme errors.
    SetShowsThemeBoxes(true);
    ReloadTheme();
    ASSERT_TRUE(ThemeGlobals().ThemeLoaded);
    SharedArea.SetEnabled(1);
    EligibilityLists() = {};
    hook_.reset(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, nullptr, ::GetCurrentThreadId()));
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "AurivoPlainWindow";
    ::RegisterClassA(&wc);
    // A program's own window, whose procedure stays ours once taken.
    window_.reset(::CreateWindowExA(WS_EX_NOACTIVATE, wc.lpszClassName, "plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                                    10, 300, 200, nullptr, nullptr, wc.hInstance, nullptr));
    ASSERT_NE(FindWindowRecord(window()), nullptr);
    Resize(300, 200);
  }
  void TearDown() override {
    ResetThemeBoxes();
    hook_.reset();
    RestoreAllWindows();
    window_.reset();
  }

  HWND window() const { return window_.get(); }
  void Resize(int width, int height) {
    ::SetWindowPos(window(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    test::PumpMessages(20);
  }
  // As the controller announces a change.
  void ChangeTheme(const std::string& path) {
    WriteSetting("Theme", path);
    ::SendMessageA(window(), ThemeChangedMessage, static_cast<WPARAM>(++serial_), 0);
  }
  SIZE OuterSize() const {
    RECT r{};
    ::GetWindowRect(window(), &r);
    return {r.right - r.left, r.bottom - r.top};
  }
  // The deep theme's shape and client (4 pixels each side, 150 above) at
  // the window's size: a theme switch keeps the program's client, and may
  // change the window's size for that.
  bool Themed() const {
    const SIZE client = ClientSize(window());
    const SIZE outer = OuterSize();
    return HasRegion(window()) && client.cx == outer.cx - 8 && client.cy == outer.cy - 154;
  }
  bool SystemFramed() const {
    const SIZE client = ClientSize(window());
    const SIZE outer = OuterSize();
    const SIZE system = SystemClientSize(window(), outer.cx, outer.cy);
    return !HasRegion(window()) && client.cx == system.cx && client.cy == system.cy;
  }

  UniqueHook hook_;
  UniqueWindow window_;
  static inline std::atomic<std::int32_t> serial_{5000};
};

TEST_F(UnusableTheme, AWindowTooSmallForTheFrameKeepsTheSystemFrameUntilItFitsAgain) {
  ASSERT_TRUE(Themed());
  Resize(300, 100);
  EXPECT_TRUE(PumpUntil([&] { return SystemFramed(); })) << "the client top would lie below its bottom";
  ::SendMessageA(window(), WM_NCPAINT, 1, 0);
  EXPECT_EQ(::SendMessageA(window(), WM_NCHITTEST, 0, MAKELPARAM(0, 0)),
            ::DefWindowProcA(window(), WM_NCHITTEST, 0, MAKELPARAM(0, 0)))
      << "the system's frame answers";
  Resize(300, 200);
  EXPECT_TRUE(PumpUntil([&] { return Themed(); }));
}

TEST_F(UnusableTheme, AThemeWithoutAUsableFrameGivesEveryWindowTheSystemFrameBack) {
  struct Case {
    const char* name;
    std::string text;
    const char* told;  // none: the theme loads, and gives no window a frame
  };
  for (const Case& c : {Case{"empty.lyt", "", nullptr},
                        Case{"no-client.lyt", "[LAYOUT]\r\nTITLE :0,0 ; R:0,24 NONE\r\n", nullptr},
                        Case{"inverted.lyt", "[LAYOUT]\r\nCLIENT :4,300 ; RB:-4,-200 NONE\r\n", "leaves no client area"}}) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteTheme(c.name, c.text);
    {
      test::MessageBoxCatcher boxes;
      ChangeTheme(path);
      if (c.told) {
        ASSERT_EQ(boxes.Boxes().size(), 1u) << "one error, naming the theme";
        EXPECT_EQ(boxes.Boxes()[0].caption, "Aurivo Theme Load Error");
        EXPECT_NE(boxes.Boxes()[0].text.find(path), std::string::npos) << boxes.Boxes()[0].text;
        EXPECT_NE(boxes.Boxes()[0].text.find(c.told), std::string::npos) << boxes.Boxes()[0].text;
      } else {
        EXPECT_TRUE(boxes.Boxes().empty());
      }
    }
    EXPECT_EQ(ThemeGlobals().ThemeLoaded, c.told == nullptr) << "a frame too large is refused";
    EXPECT_TRUE(PumpUntil([&] { return SystemFramed(); }));
    EXPECT_TRUE(::IsWindowVisible(window()));

    ChangeTheme(WriteTheme("deep.lyt", kDeepTheme));
    EXPECT_TRUE(PumpUntil([&] { return Themed(); })) << "a theme that fits takes the window again";
  }
}

TEST_F(UnusableTheme, APathThatNamesNoThemeFileKeepsTheCurrentTheme) {
  ASSERT_TRUE(Themed());
  const std::string folder = TempFolder();
  for (const std::string& path : {folder.substr(0, folder.size() - 1), folder + "gone.lyt"}) {
    SCOPED_TRACE(path);
    test::MessageBoxCatcher boxes;
    ChangeTheme(path);
    test::PumpMessages(50);
    EXPECT_TRUE(ThemeGlobals().ThemeLoaded);
    EXPECT_TRUE(Themed());
    EXPECT_TRUE(boxes.Boxes().empty()) << "the controller tells the user when it is chosen";
  }
}

}  // namespace
}  // namespace aurivo
