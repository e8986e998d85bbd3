// The frame a window is shown with from its composition, first composed and
// then reused, against the same frame painted element by element straight
// onto the window, for the bundled themes in each state a frame shows.

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/frame/context.h"
#include "library/frame/geometry.h"
#include "library/frame/geometry_win32.h"
#include "library/frame/input_state.h"
#include "library/frame/painting.h"
#include "library/frame/window_words.h"
#include "library/process/lifecycle.h"
#include "library/theme/theme_lock.h"
#include "library/theme/theme_load.h"
#include "library/theme/theme_state.h"
#include "shared/handles.h"
#include "library/base/shared_state.h"
#include "shared/shared_area.h"
#include "tests/win32/frame_test_support.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

constexpr RECT kBounds{30, 30, 450, 330};  // 420 by 300

// The frame's pixels, row by row, the client area left out as zero.
std::vector<COLORREF> FramePixels(HWND window) {
  const Extent size = OuterSizeOf(window);
  const auto style = static_cast<std::uint32_t>(::GetWindowLongA(window, GWL_STYLE));
  const Rect client = CalcClientRect(window, size, Point{}, style, ::GetMenu(window));
  WindowDC dc = WindowDC::Whole(window);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < size.Height; ++y)
    for (int x = 0; x < size.Width; ++x) {
      const bool inClient = x >= client.Left && x < client.Right && y >= client.Top && y < client.Bottom;
      pixels.push_back(inClient ? 0 : ::GetPixel(dc.get(), x, y));
    }
  return pixels;
}

// Covers the whole window with one colour, so that a paint that leaves a
// pixel of the frame out is seen.
void Blank(HWND window, COLORREF color) {
  const Extent size = OuterSizeOf(window);
  WindowDC dc = WindowDC::Whole(window);
  UniqueBrush brush(::CreateSolidBrush(color));
  const RECT all{0, 0, size.Width, size.Height};
  ::FillRect(dc.get(), &all, brush.get());
}

// The frame as the painting draws it element by element, straight onto the
// window, over the 3D face colour a composition starts from.
void PaintElementByElement(HWND window, bool active) {
  Blank(window, ::GetSysColor(COLOR_3DFACE));
  const Extent size = OuterSizeOf(window);
  const auto style = static_cast<std::uint32_t>(::GetWindowLongA(window, GWL_STYLE));
  const Rect client = CalcClientRect(window, size, Point{}, style, ::GetMenu(window));
  WindowDC dc = WindowDC::Whole(window);
  ::ExcludeClipRect(dc.get(), client.Left, client.Top, client.Right, client.Bottom);
  GdiCanvas surface(dc.get());
  const FrameTitle title = TitleForFrame(window, active);
  PaintAllElements(window, surface, size, style, title.Active, title.Text);
}

int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
  if (a.size() != b.size()) return -1;
  int different = 0;
  for (std::size_t i = 0; i < a.size(); ++i) different += a[i] != b[i];
  return different;
}

int FindElement(std::int32_t code) {
  TElementList* elements = Elements();
  for (int i = 0; elements && i < elements->Count(); ++i)
    if (elements->At(i).Code == code) return i;
  return -1;
}

std::string TempThemeFile(const char* name, const std::string& text) {
  char folder[MAX_PATH] = {};
  ::GetTempPathA(sizeof folder, folder);
  const std::string path = std::string(folder) + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

class FrameComposition : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { EnsureLibraryStarted(); }

  void SetUp() override {
    ASSERT_TRUE(SharedArea.Writable());
    theme.emplace();
    ThemeAccess access;
    ResetInputState();
    PrepareThemeState();
    RegisterWindowWords();
    ASSERT_EQ(LoadThemeFile(ThemeFile()).Status, ThemeFileStatus::Loaded) << ThemeFile();
  }
  void TearDown() override {
    window.reset();
    theme.reset();
  }

  std::string ThemeFile() const {
    const std::string name = GetParam();
    if (name == "word-over-buttons") {
      // A title word that paints the whole title bar, buttons and caption
      // included, though they come after it in the list: they stay on top.
      const std::string bitmaps = std::string(AURIVO_THEMES_FOLDER) + "/default/";
      return TempThemeFile("aurivo-composition-test.lyt",
                           "[IMAGES]\r\n"
                           "close_n " + bitmaps + "close_n.bmp\r\n"
                           "close_h " + bitmaps + "close_h.bmp\r\n"
                           "[LAYOUT]\r\n"
                           "TITLE :0,0 ; R:0,30 NONE NONE NONE NONE title\r\n"
                           "CAPTION :30,6 ; R:-40,26 NONE NONE NONE NONE caption\r\n"
                           "CLOSE R:-30,6 ; R:-6,24 close_n close_n close_n close_h close\r\n"
                           "LEFT :0,30 ; B:4,0 NONE\r\n"
                           "CLIENT :4,30 ; RB:-4,-4 NONE\r\n"
                           "[TITLE FONT]\r\n'Tahoma' 9 FFFFFF BOLD\r\n"
                           "[CODE]\r\n"
                           ": title::OnPaint $804020 !BRUSHCOLOR title RECTLEFT title RECTTOP title RECTRIGHT "
                           "title RECTBOTTOM FILLRECT  $00FF00 !PENCOLOR 0 2 MOVETO 400 28 LINETO ;\r\n"
                           ": left::OnPaint $0000FF !BRUSHCOLOR 0 30 4 300 FILLRECT ;\r\n");
    }
    return std::string(AURIVO_THEMES_FOLDER) + "/" + name;
  }

  // The window's frame painted element by element, then shown over other
  // colours from the composition its state calls for (after a change of
  // state, composed anew in what the last one left), from a composition
  // made from nothing, and from the kept one: all are the same pixel for
  // pixel.
  void ExpectComposedAsPainted(const char* state) {
    const bool active = window->Active();
    PaintElementByElement(window->get(), active);
    const std::vector<COLORREF> painted = FramePixels(window->get());
    auto shown = [&](COLORREF under) {
      Blank(window->get(), under);
      EXPECT_EQ(::SendMessageA(window->get(), WM_NCPAINT, 1, 0), 0);
      return FramePixels(window->get());
    };
    EXPECT_EQ(Differences(shown(RGB(1, 2, 3)), painted), 0) << state << ": composed for the new state";
    window->Record().Composed.reset();
    EXPECT_EQ(Differences(shown(RGB(3, 2, 1)), painted), 0) << state << ": composed from nothing";
    EXPECT_NE(window->Record().Composed, nullptr) << state << ": composed and kept";
    EXPECT_EQ(Differences(shown(RGB(2, 3, 1)), painted), 0) << state << ": from the kept composition";
  }

  std::optional<test::FrameTheme> theme;
  std::optional<test::ThemedWindow> window;
};

TEST_P(FrameComposition, ShowsTheFrameAsPaintedElementByElementInEveryState) {
  window.emplace(WS_OVERLAPPEDWINDOW, kBounds, "Composed frame");
  test::PumpMessages(100);
  window->SetActive(true);
  ExpectComposedAsPainted("active");
  window->SetActive(false);
  ExpectComposedAsPainted("inactive");
  window->SetActive(true);

  const int close = FindElement(ElementCode("CLOSE"));
  ASSERT_GE(close, 0);
  TUIElement& button = Elements()->At(close);
  button.MouseInside = true;
  SharedArea.SetHoverWindow(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window->get())));
  ExpectComposedAsPainted("close hovered");
  button.ShowPressed = true;
  ExpectComposedAsPainted("close pressed");
  button.ShowPressed = false;
  button.MouseInside = false;
  SharedArea.SetHoverWindow(0);

  ::SetWindowTextA(window->get(), "Another title, a little longer than the first");
  {
    // The title change is on screen at once, in the theme's frame.
    const std::vector<COLORREF> shown = FramePixels(window->get());
    PaintElementByElement(window->get(), window->Active());
    EXPECT_EQ(Differences(FramePixels(window->get()), shown), 0) << "the title change as shown";
  }
  ExpectComposedAsPainted("new title");
  // The style bit alone: the default theme's maximize word draws the
  // restore glyph for it.
  const LONG style = ::GetWindowLongA(window->get(), GWL_STYLE);
  ::SetWindowLongA(window->get(), GWL_STYLE, style | WS_MAXIMIZE);
  ExpectComposedAsPainted("maximize style");
  ::SetWindowLongA(window->get(), GWL_STYLE, style);
}

TEST_P(FrameComposition, ADialogFrameAndANewSizeAreComposedAnew) {
  window.emplace(WS_POPUP | WS_CAPTION | WS_SYSMENU, kBounds, "Dialog");
  test::PumpMessages(100);
  window->SetActive(true);
  ExpectComposedAsPainted("dialog");
  ::SetWindowPos(window->get(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  test::PumpMessages(50);
  ExpectComposedAsPainted("smaller");
}

INSTANTIATE_TEST_SUITE_P(BundledThemes, FrameComposition,
                         ::testing::Values("default/default.lyt", "tidewater/themerc", "template/template.lyt",
                                           "word-over-buttons"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c && *c != '/' && *c != '.'; ++c)
                             name += *c == '-' ? '_' : *c;
                           return name;
                         });

}  // namespace
}  // namespace aurivo
