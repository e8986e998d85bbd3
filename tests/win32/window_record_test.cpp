#include "library/hook/window_record.h"

#include <gtest/gtest.h>

#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

TEST(WindowRecordWin32, FindWindowRecordFindsRealWindowsAmongSeveral) {
  test::RecordingWindow a, b, c, unrecorded;
  for (HWND w : {a.get(), b.get(), c.get()}) {
    auto r = std::make_shared<WindowRecord>();
    r->Handle = w;
    r->PrevWndProc = reinterpret_cast<WindowProcAddress>(::GetWindowLongPtrA(w, GWLP_WNDPROC));
    WindowList().PushFront(std::move(r));
  }
  for (HWND w : {a.get(), b.get(), c.get()}) {
    WindowRecordRef r = FindWindowRecord(w);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Handle, w);
    EXPECT_EQ(r->PrevWndProc, reinterpret_cast<WindowProcAddress>(::GetWindowLongPtrA(w, GWLP_WNDPROC)));
  }
  EXPECT_EQ(FindWindowRecord(unrecorded.get()), nullptr);
  EXPECT_EQ(WindowList().Handles(), (std::vector<WindowHandle>{c.get(), b.get(), a.get()}));
  WindowList().TakeAll();
}

}  // namespace
}  // namespace aurivo
