// A theme that fails everywhere it can: bad lines, missing and broken
// pictures, theme words that fail while rectangles are computed, while the
// frame is painted and on every tick. The program it decorates goes on.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>
#include <string>

#include "library/hook/exclude_config.h"
#include "library/hook/hook_engine.h"
#include "library/hook/subclass.h"
#include "library/process/lifecycle.h"
#include "library/process/message_box_reporter.h"
#include "library/process/theme_module.h"
#include "library/theme/elements.h"
#include "library/theme/theme_globals.h"
#include "shared/handles.h"
#include "shared/messages.h"
#include "shared/settings.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

std::vector<std::string> debugOutput;
void RecordDebugOutput(const std::string& text) { debugOutput.push_back(text); }

TEST(HostileTheme, NeverTakesTheProgramDown) {
  char folder[MAX_PATH] = {};
  ::GetTempPathA(sizeof folder, folder);
  std::string theme = std::string(folder) + "aurivo-hostile.lyt";
  std::string broken = std::string(folder) + "aurivo-hostile-broken.bmp";
  std::ofstream(broken, std::ios::binary) << "BM this is no bitmap";
  std::ofstream(theme, std::ios::binary)
      << "[IMAGES]\r\n"
         "missing nowhere.bmp\r\n"
         "broken " << broken << " FF00FF\r\n"
         "[LAYOUT]\r\n"
         "   \r\n"
         "CLOSE2 :0,0 ; :1,1 NONE\r\n"
         "TITLE :x,0 ; R:0,20 missing\r\n"
         "TITLE S:0,0 ; R:0,24 broken broken broken broken bar\r\n"
         "CAPTION :20,0 ; R:-20,24 NONE NONE NONE NONE caption\r\n"
         "CLOSE R:-20,2 ; R:-4,18 missing missing missing missing close\r\n"
         "CLIENT :4,24 ; BR:-4,-4 NONE NONE NONE NONE client\r\n"
         "[TITLE FONT]\r\n"
         "'Tahoma' big FFFFFF\r\n"
         "[MISC]\r\n"
         "WIDTHFIXUP=wide\r\n"
         "AUTOEXCLUDE=1\r\n"
         "[CODE]\r\n"
         ": bar::OnCalcRect -1 @ ;\r\n"
         ": caption::OnPaint 1 0 / DROP UNDEFINEDWORD ;\r\n"
         ": close::OnIdle BEGIN AGAIN ;\r\n"
         ": client::OnCalcRect client::OnCalcRect ;\r\n"
         ": ; ;\r\n";

  WriteSetting("Theme", theme);
  test::MessageBoxCatcher boxes;  // would close any box that opened
  EnsureLibraryStarted();
  debugOutput.clear();
  SetDebugOutputSink(RecordDebugOutput);
  ReloadTheme();
  EXPECT_TRUE(ThemeGlobals().ThemeLoaded);
  // This is not the controller's process: no box, one report of the load
  // in the debugger output, every failing line in it with file and line.
  EXPECT_TRUE(boxes.Boxes().empty());
  ASSERT_EQ(debugOutput.size(), 1u);
  for (const char* expected : {":2: Cannot open file nowhere.bmp", ":3: Bitmap image is not valid",
                               ":5: Invalid element code", ":13: 'big' is not a valid integer value",
                               ":15: 'wide' is not a valid integer value"})
    EXPECT_NE(debugOutput[0].find(theme + expected), std::string::npos) << expected << "\n" << debugOutput[0];
  debugOutput.clear();

  SharedArea.SetEnabled(1);
  EligibilityLists() = {};
  UniqueHook hook(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, nullptr, ::GetCurrentThreadId()));
  test::RecordingWindow window({}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_NE(FindWindowRecord(window.get()), nullptr);

  UINT tick = ::RegisterWindowMessageA(kTickMessageName);
  RECT proposed{0, 0, 300, 200};
  for (int round = 0; round < 3; ++round) {
    ::SendMessageA(window.get(), WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&proposed));
    ::SendMessageA(window.get(), WM_NCPAINT, 1, 0);
    ::SendMessageA(window.get(), WM_NCHITTEST, 0, MAKELPARAM(100, 10));
    ::SendMessageA(window.get(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window.get()), MAKELPARAM(HTCAPTION, 0));
    ::SendMessageA(window.get(), WM_NCACTIVATE, round % 2, 0);
    ::SendMessageA(window.get(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("still here"));
    ::SendMessageA(window.get(), tick, 0, 0);
    ::SendMessageA(window.get(), RepaintMessage, 0, 1);
    ::SetWindowPos(window.get(), nullptr, 10, 10, 320 + round * 10, 220, SWP_NOZORDER);
    test::PumpMessages(50);
  }
  char title[64] = {};
  ::GetWindowTextA(window.get(), title, sizeof title);
  EXPECT_STREQ(title, "still here");
  // A failing paint or idle word is told at most once, never in a box.
  EXPECT_TRUE(boxes.Boxes().empty());
  int paintReports = 0, idleReports = 0;
  for (const std::string& text : debugOutput) {
    paintReports += text.find("element caption, OnPaint: ") != std::string::npos;
    idleReports += text.find("element close, OnIdle: ") != std::string::npos;
  }
  EXPECT_LE(paintReports, 1);
  EXPECT_LE(idleReports, 1);
  SetDebugOutputSink(nullptr);
  EXPECT_TRUE(::IsWindow(window.get()));
  hook.reset();
  RestoreAllWindows();
  ::DeleteFileA(theme.c_str());
  ::DeleteFileA(broken.c_str());
}

}  // namespace
}  // namespace aurivo
