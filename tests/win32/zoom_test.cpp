#include "library/hook/zoom.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "shared/handles.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

// The screen's pixels in a rectangle.
std::vector<COLORREF> Snapshot(const RECT& r) {
  WindowDC screen = WindowDC::Client(nullptr);
  std::vector<COLORREF> pixels;
  for (int y = r.top; y < r.bottom; y += 3)
    for (int x = r.left; x < r.right; x += 3) pixels.push_back(::GetPixel(screen.get(), x, y));
  return pixels;
}

TEST(Zoom, LeavesTheScreenAsItFoundIt) {
  test::RecordingWindow backdrop({}, WS_POPUP | WS_VISIBLE);
  ::SetWindowPos(backdrop.get(), HWND_TOPMOST, 0, 0, 400, 300, SWP_SHOWWINDOW);
  test::PumpMessages(300);
  RECT area{0, 0, 400, 300};
  auto before = Snapshot(area);
  ZoomRect({200, 150, 200, 150}, {20, 20, 380, 280}, 20);
  ZoomRect({10, 10, 60, 60}, {300, 200, 390, 290}, 5);
  EXPECT_EQ(Snapshot(area), before);
}

TEST(Zoom, FewerThanOneStepDrawsNothingAndRaises) {
  EXPECT_THROW(ZoomRect({0, 0, 0, 0}, {100, 100, 200, 200}, 0), std::invalid_argument);
}

}  // namespace
}  // namespace aurivo
