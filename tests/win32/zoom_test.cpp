#include "library/hook/zoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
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

// A row of the screen's pixels, copied off the screen at once.
std::vector<COLORREF> ScreenRow(int y, int left, int right) {
  WindowDC screen = WindowDC::Client(nullptr);
  UniqueMemoryDC copy(::CreateCompatibleDC(screen.get()));
  UniqueBitmap row(::CreateCompatibleBitmap(screen.get(), right - left, 1));
  SelectedObject selected(copy.get(), row.get());
  ::BitBlt(copy.get(), 0, 0, right - left, 1, screen.get(), left, y, SRCCOPY);
  std::vector<COLORREF> pixels;
  for (int x = 0; x < right - left; ++x) pixels.push_back(::GetPixel(copy.get(), x, 0));
  return pixels;
}

TEST(Zoom, DrawsOnTheScreenAndLeavesItAsItFoundIt) {
  test::RecordingWindow backdrop({}, WS_POPUP | WS_VISIBLE);
  ::SetWindowPos(backdrop.get(), HWND_TOPMOST, 0, 0, 400, 300, SWP_SHOWWINDOW);
  RECT area{0, 0, 400, 300};
  // The backdrop is on screen once its background is.
  const COLORREF background = ::GetSysColor(COLOR_WINDOW);
  ASSERT_TRUE(test::PumpUntil([&] {
    auto row = ScreenRow(150, 0, 400);
    return std::all_of(row.begin(), row.end(), [&](COLORREF c) { return c == background; });
  }));
  auto before = Snapshot(area);
  // Every rectangle of the animation crosses the middle rows with its
  // dotted sides, each shown for half the animation, until the trail takes
  // it away again.
  auto middle = [] { return std::pair{ScreenRow(150, 20, 380), ScreenRow(151, 20, 380)}; };
  const auto middleBefore = middle();
  std::atomic<bool> zooming{true};
  bool drew = false;
  std::thread watch([&] {
    while (zooming && !drew) drew = middle() != middleBefore;
  });
  ZoomRect({200, 150, 200, 150}, {20, 20, 380, 280}, 20);
  zooming = false;
  watch.join();
  EXPECT_TRUE(drew) << "the animation showed on the screen";
  ZoomRect({10, 10, 60, 60}, {300, 200, 390, 290}, 5);
  EXPECT_EQ(Snapshot(area), before);
}

TEST(Zoom, FewerThanOneStepDrawsNothingAndRaises) {
  EXPECT_THROW(ZoomRect({0, 0, 0, 0}, {100, 100, 200, 200}, 0), std::invalid_argument);
}

}  // namespace
}  // namespace aurivo
