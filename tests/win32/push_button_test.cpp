// The themed "BUTTON" class in this process: buttons created after it is
// installed are painted from the theme's images, read back pixel by pixel.

#include <gtest/gtest.h>

#include "library/frame/push_button_win32.h"
#include "library/process/lifecycle.h"
#include "shared/handles.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

constexpr COLORREF kNormal = RGB(200, 40, 40);
constexpr COLORREF kFocused = RGB(40, 200, 40);
constexpr COLORREF kDisabled = RGB(40, 40, 200);

Bitmap Solid(COLORREF color) {
  Bitmap b(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) b.SetPixel(x, y, color);
  return b;
}

class PushButtonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureLibraryStarted();
    ASSERT_NE(PushButtonThemer(), nullptr);
    PushButtonThemer()->InstallClass();
  }
  static void TearDownTestSuite() { PushButtonThemer()->RestoreClass(); }

  void SetUp() override {
    PushButtonImages() = {&normal, nullptr, &focused, &disabled};
    parent.emplace(std::vector<UINT>{}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ::SetWindowPos(parent->get(), HWND_TOPMOST, 0, 0, 300, 200, SWP_SHOWWINDOW);
  }
  void TearDown() override {
    PushButtonImages() = {};
    buttons.clear();
    parent.reset();
  }

  HWND MakeButton(DWORD style = BS_PUSHBUTTON) {
    // Side by side, so that reading one button's pixels never sees another.
    int x = 10 + static_cast<int>(buttons.size() % 2) * 140;
    int y = 10 + static_cast<int>(buttons.size() / 2 % 3) * 50;
    HWND b = ::CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | style, x, y, 120, 40, parent->get(),
                               nullptr, ::GetModuleHandleA(nullptr), nullptr);
    buttons.emplace_back(b);
    return b;
  }

  // The colour at the button's inner corner, away from the caption, after a
  // real paint through BeginPaint.
  COLORREF Painted(HWND button) {
    ::InvalidateRect(button, nullptr, TRUE);
    ::UpdateWindow(button);
    test::PumpQueued();
    WindowDC dc = WindowDC::Client(button);
    return ::GetPixel(dc.get(), 3, 3);
  }

  Bitmap normal = Solid(kNormal);
  Bitmap focused = Solid(kFocused);
  Bitmap disabled = Solid(kDisabled);
  std::optional<test::RecordingWindow> parent;
  std::vector<UniqueWindow> buttons;
};

TEST_F(PushButtonTest, TheImageFollowsTheButtonsStateAndMissingOnesFallBackToTheNormalOne) {
  struct Case {
    const char* name;
    const Bitmap* focusedImage;
    const Bitmap* disabledImage;
    COLORREF normal, focused, disabled;
  };
  const Case cases[] = {
      {"every image", &focused, &disabled, kNormal, kFocused, kDisabled},
      {"only the normal image", nullptr, nullptr, kNormal, kNormal, kNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buttons.clear();
    PushButtonImages().Focused = c.focusedImage;
    PushButtonImages().Disabled = c.disabledImage;
    HWND button = MakeButton();
    HWND other = MakeButton();
    ::SetFocus(other);
    ASSERT_EQ(::GetFocus(), other);
    EXPECT_EQ(Painted(button), c.normal);
    ::SetFocus(button);
    EXPECT_EQ(Painted(button), c.focused);
    ::EnableWindow(button, FALSE);
    EXPECT_EQ(Painted(button), c.disabled) << "disabled wins over focused";
  }
}

TEST_F(PushButtonTest, EveryKindOfButtonIsPaintedWithTheCaptionCentred) {
  for (DWORD style : {BS_PUSHBUTTON, BS_CHECKBOX, BS_AUTORADIOBUTTON, BS_GROUPBOX}) {
    buttons.clear();
    HWND button = MakeButton(style);
    EXPECT_EQ(Painted(button), kNormal) << style;
    // Some caption pixels differ from the image in the middle of the button.
    WindowDC dc = WindowDC::Client(button);
    int caption = 0;
    for (int y = 10; y < 30; ++y)
      for (int x = 40; x < 80; ++x) caption += ::GetPixel(dc.get(), x, y) != kNormal;
    EXPECT_GT(caption, 0) << style;
  }
}

TEST_F(PushButtonTest, APaintWithADeviceContextDrawsIntoThatContext) {
  HWND button = MakeButton();
  UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 120, -40, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  UniqueBitmap target(::CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  SelectedObject selected(dc.get(), target.get());
  EXPECT_EQ(::SendMessageA(button, WM_PAINT, reinterpret_cast<WPARAM>(dc.get()), 0), 0);
  EXPECT_EQ(::GetPixel(dc.get(), 3, 3), kNormal);
  EXPECT_EQ(::GetPixel(dc.get(), 116, 36), kNormal) << "stretched over the whole button";
}

TEST_F(PushButtonTest, WithoutANormalImageTheSystemPaints) {
  PushButtonImages() = {nullptr, nullptr, &focused, &disabled};
  HWND button = MakeButton();
  ::SetFocus(button);
  COLORREF c = Painted(button);
  EXPECT_NE(c, kNormal);
  EXPECT_NE(c, kFocused);
  EXPECT_NE(c, kDisabled);
}

TEST_F(PushButtonTest, GivingTheClassBackLeavesNewButtonsToTheSystem) {
  PushButtonThemer()->RestoreClass();
  HWND button = MakeButton();
  EXPECT_NE(Painted(button), kNormal);
  buttons.clear();
  PushButtonThemer()->InstallClass();
  EXPECT_EQ(Painted(MakeButton()), kNormal) << "and installing it again themes them again";
}

}  // namespace
}  // namespace aurivo
