// The tick's OnIdle words on a real window of the test program.

#include <gtest/gtest.h>

#include <fstream>

#include "library/forth/errors.h"
#include "library/frame/context.h"
#include "library/frame/window_words.h"
#include "library/frame/window_words_win32.h"
#include "library/hook/window_record.h"
#include "library/process/lifecycle.h"
#include "library/theme/elements.h"
#include "library/theme/theme_load.h"
#include "library/theme/theme_lock.h"
#include "shared/handles.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

TEST(IdleWords, RunInListOrderOnTheWholeWindowAndAFailingOneIsSwitchedOff) {
  char folder[MAX_PATH] = {};
  ::GetTempPathA(sizeof folder, folder);
  std::string theme = std::string(folder) + "aurivo-idle-test.lyt";
  std::ofstream(theme, std::ios::binary) << "[LAYOUT]\r\n"
                                            "TITLE :0,0 ; R:0,10 NONE NONE NONE NONE painter\r\n"
                                            "TITLE :0,0 ; R:0,10 NONE NONE NONE NONE breaker\r\n"
                                            "TITLE :0,0 ; R:0,10 NONE NONE NONE NONE later\r\n"
                                            "[CODE]\r\n"
                                            ": painter::OnIdle 255 !PENCOLOR 0 0 MOVETO 40 0 LINETO WINDOWACTIVE ;\r\n"
                                            ": breaker::OnIdle -5 @ ;\r\n"
                                            ": later::OnIdle 65280 !PENCOLOR 0 1 MOVETO 40 1 LINETO ;\r\n";
  ThemeAccess access;
  PrepareThemeState();
  RegisterWindowWords();
  ASSERT_EQ(LoadThemeFile(theme).Status, ThemeFileStatus::Loaded);

  test::RecordingWindow window({}, WS_POPUP | WS_VISIBLE);
  ::SetWindowPos(window.get(), HWND_TOPMOST, 0, 0, 200, 100, SWP_SHOWWINDOW);
  // Painted, so that no late paint covers what the words draw.
  ASSERT_TRUE(test::PumpUntil([&] { return !::GetUpdateRect(window.get(), nullptr, FALSE); }));
  WindowRecord record;
  record.Handle = window.get();
  record.Flags = WindowFlag::Active;

  EXPECT_NO_THROW(RunIdleWords(window.get(), record));
  EXPECT_EQ(ContextCanvas, nullptr) << "the surface goes at the end";
  EXPECT_TRUE(ContextActive);
  EXPECT_EQ(Elements()->At(1).OnIdle, nullptr) << "the failing word is switched off";
  EXPECT_NE(Elements()->At(2).OnIdle, nullptr);
  WindowDC dc = WindowDC::Whole(window.get());
  EXPECT_EQ(::GetPixel(dc.get(), 20, 0), RGB(255, 0, 0)) << "the first word drew on the frame";
  EXPECT_EQ(::GetPixel(dc.get(), 20, 1), RGB(0, 255, 0)) << "the word after the failing one ran too";
  ::DeleteFileA(theme.c_str());
}

}  // namespace
}  // namespace aurivo
