// Frame painting of real windows of the test program, read back pixel by
// pixel from their whole-window device contexts.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "library/forth/errors.h"
#include "library/frame/context.h"
#include "library/frame/geometry_win32.h"
#include "library/frame/painting.h"
#include "library/frame/window_icon.h"
#include "library/hook/hook_engine.h"
#include "library/process/lifecycle.h"
#include "library/theme/theme_globals.h"
#include "tests/win32/frame_test_support.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

constexpr COLORREF kCaption = RGB(0, 160, 0);
constexpr COLORREF kCaptionDown = RGB(0, 0, 200);
constexpr COLORREF kCaptionOff = RGB(128, 128, 128);
constexpr COLORREF kCaptionHover = RGB(255, 255, 0);
constexpr COLORREF kClose = RGB(200, 40, 40);
constexpr COLORREF kCloseDown = RGB(40, 200, 200);
constexpr COLORREF kCloseOff = RGB(90, 60, 30);
constexpr COLORREF kCloseHover = RGB(250, 150, 20);
constexpr COLORREF kBorder = RGB(20, 20, 100);
constexpr COLORREF kTitleBack = RGB(120, 0, 120);
constexpr COLORREF kInactiveBack = RGB(60, 60, 0);
constexpr COLORREF kSentinel = RGB(1, 2, 3);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

constexpr RECT kBounds{40, 40, 340, 240};  // 300 by 200

std::uint32_t HandleValue(HWND window) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)); }

class FramePainting : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureLibraryStarted(); }

  void SetUp() override {
    ASSERT_TRUE(SharedArea.Writable());
    theme.emplace();
    for (auto [name, color] : {std::pair{"cap", kCaption}, {"capdown", kCaptionDown}, {"capoff", kCaptionOff},
                               {"caphover", kCaptionHover}, {"close", kClose}, {"closedown", kCloseDown},
                               {"closeoff", kCloseOff}, {"closehover", kCloseHover}, {"border", kBorder}})
      theme->Picture(name, test::SolidPicture(8, 8, color));
  }
  void TearDown() override {
    window.reset();
    theme.reset();
  }

  // The usual frame, then the given lines.
  void Load(const std::vector<std::string>& more = {}) {
    std::vector<std::string> lines{"[LAYOUT]",
                                   "CLIENT :4,24 ; BR:-4,-4 NONE",
                                   "CAPTION S:0,0 ; R:0,24 cap capdown capoff caphover caption",
                                   "LEFT S:0,24 ; B:4,0 border NONE border NONE left",
                                   "CLOSE SR:-20,4 ; R:-4,20 close closedown closeoff closehover",
                                   "MINIMIZE SR:-40,4 ; R:-24,20 close"};
    lines.insert(lines.end(), more.begin(), more.end());
    theme->Load(lines);
  }
  void Open(const char* title = "Painted", DWORD style = WS_OVERLAPPEDWINDOW, HMENU menu = nullptr) {
    window.emplace(style, kBounds, title, menu);
    test::PumpMessages(100);
  }
  // Through the window's procedure, as the system asks for it.
  void Paint(bool active) {
    window->SetActive(active);
    ASSERT_EQ(::SendMessageA(window->get(), WM_NCPAINT, 1, 0), 0);
  }
  COLORREF At(int x, int y) { return window->Pixel(x, y); }

  std::optional<test::FrameTheme> theme;
  std::optional<test::ThemedWindow> window;
};

TEST_F(FramePainting, EachElementShowsThePictureItsStateCallsFor) {
  Load();
  Open();
  test::ThemedWindow other(WS_OVERLAPPEDWINDOW, {400, 300, 500, 400});
  TUIElement& close = theme->Element(3);
  struct Case {
    const char* name;
    bool active, pressed, inside, hoverHere;
    COLORREF close;
  };
  const Case cases[] = {
      {"normal", true, false, false, true, kClose},
      {"inactive comes first", false, true, true, true, kCloseOff},
      {"pressed before hover", true, true, true, true, kCloseDown},
      {"hover on the hover window", true, false, true, true, kCloseHover},
      {"no hover on another window", true, false, true, false, kClose},
  };
  for (const Case& c : cases) {
    close.ShowPressed = c.pressed;
    close.MouseInside = c.inside;
    SharedArea.SetHoverWindow(HandleValue(c.hoverHere ? window->get() : other.get()));
    Paint(c.active);
    EXPECT_EQ(At(288, 12), c.close) << c.name;
    EXPECT_EQ(At(100, 12), c.active ? kCaption : kCaptionOff) << c.name;
  }
}

TEST_F(FramePainting, AMissingPictureShowsTheMarkerAndAFailedStyleTestHidesAPicture) {
  Load({"!MAXIMIZE SR:-60,4 ; R:-44,20 close", "!MAXIMIZE SR:-80,4 ; R:-64,20 nosuchpicture"});
  Open();
  Paint(true);
  EXPECT_EQ(At(248, 12), kCaption) << "the picture of an element that does not apply";
  // A black box with a red outline and both diagonals, whatever the style.
  struct Probe {
    int x, y;
    COLORREF color;
  };
  const Probe marker[] = {{220, 4, kRed}, {235, 4, kRed}, {220, 19, kRed}, {235, 19, kRed}, {228, 12, kRed},
                          {227, 11, kRed}, {226, 12, kBlack}, {222, 6, kRed}, {223, 6, kBlack}, {221, 5, kRed}};
  for (const Probe& p : marker) EXPECT_EQ(At(p.x, p.y), p.color) << p.x << "," << p.y;

  // The minimize button has no inactive picture.
  EXPECT_EQ(At(266, 12), kClose);
  Paint(false);
  EXPECT_EQ(At(266, 12), kBlack);
  EXPECT_EQ(At(260, 4), kRed);
  EXPECT_EQ(At(266, 10), kRed) << "on a diagonal";
}

TEST_F(FramePainting, TheTitleIsWrittenWhereAndHowTheThemeSays) {
  struct Case {
    const char* name;
    const char* options;
    bool active;
    bool centred;
    COLORREF back;  // behind the text
  };
  const Case cases[] = {
      {"left, clear", "", true, false, kCaption},
      {"left, solid", " SOLID 780078", true, false, kTitleBack},
      {"centred, solid", " CENTER SOLID 780078", true, true, kTitleBack},
      {"centred, solid, inactive", " CENTER SOLID 780078", false, true, kInactiveBack},
  };
  for (const Case& c : cases) {
    SetUp();
    Load({"[TITLE FONT]", std::string("'Tahoma' 10 FFFFFF") + c.options, "[INACTIVE FONT]",
          "'Tahoma' 10 00FFFF 003C3C"});
    Open("Hello");
    Paint(c.active);
    const COLORREF image = c.active ? kCaption : kCaptionOff;
    const bool solid = c.back != image;

    // The extent of what differs from the picture.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 255; ++x)
        if (At(x, y) != image) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << c.name << ": nothing was written";

    if (!c.centred) {
      EXPECT_LE(left, 4) << c.name;
      if (solid) {
        EXPECT_EQ(left, 0) << c.name << ": the whole caption is filled";
        EXPECT_EQ(top, 0) << c.name;
        EXPECT_EQ(At(250, 20), c.back) << c.name;
      } else {
        EXPECT_GE(left, 1) << c.name << ": the text starts one pixel in";
        EXPECT_GE(top, 1) << c.name;
      }
      continue;
    }
    // Centred: only the text padded with two blanks on either side is on the
    // background, from the top; both fonts are Tahoma of 10 points, 13 pixels
    // at the screen's 96 pixels per inch.
    UniqueFont font(::CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
    UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
    SelectedObject selected(dc.get(), font.get());
    SIZE extent{};
    ::GetTextExtentPoint32A(dc.get(), "  Hello  ", 9, &extent);
    EXPECT_NEAR(right - left + 1, extent.cx, 1) << c.name;
    EXPECT_NEAR(left, 300 - 1 - right, 1) << c.name << ": as far from either side of the window";
    EXPECT_EQ(top, 0) << c.name;
    EXPECT_NEAR(bottom, std::min<int>(extent.cy, 24) - 1, 1) << c.name;
    EXPECT_EQ(At(left + 2, 2), c.back) << c.name << ": the padding is on the background";
  }
}

TEST_F(FramePainting, ACaptionWithAnOnPaintWordShowsNoTitleButTheWordsDrawing) {
  Load({"[TITLE FONT]", "'Tahoma' 10 FFFFFF SOLID 780078", "[CODE]", ": caption::OnPaint 0 0 10 10 FILLRECT ;",
        ": left::OnPaint 1 100 255 PUTPIXEL ;"});
  Open("Hello");
  Paint(true);
  EXPECT_EQ(At(5, 5), kTitleBack) << "the word fills with the title background";
  EXPECT_EQ(At(1, 100), kRed) << "after the element's picture";
  EXPECT_EQ(At(2, 100), kBorder);
  for (int y = 0; y < 24; ++y)
    for (int x = 12; x < 200; ++x) ASSERT_EQ(At(x, y), kCaption) << x << "," << y;
}

TEST_F(FramePainting, AWindowWithoutTitleIsPaintedInactiveWithTheLastError) {
  Load();
  Open("");
  const FrameTitle title = TitleForFrame(window->get(), true);
  EXPECT_FALSE(title.Active);
  EXPECT_EQ(title.Text.rfind("GetLastError = ", 0), 0u) << title.Text;
  EXPECT_GT(title.Text.size(), std::string("GetLastError = ").size());
  Paint(true);
  EXPECT_EQ(At(288, 12), kCloseOff);
  ::SetWindowTextA(window->get(), "Titled");
  EXPECT_TRUE(TitleForFrame(window->get(), true).Active);
}

// A 16 by 16 icon in one colour.
UniqueIcon SolidIcon(COLORREF iconColor) {
  WindowDC screen = WindowDC::Client(nullptr);
  UniqueBitmap color(::CreateCompatibleBitmap(screen.get(), 16, 16));
  {
    UniqueMemoryDC dc(::CreateCompatibleDC(screen.get()));
    SelectedObject selected(dc.get(), color.get());
    UniqueBrush brush(::CreateSolidBrush(iconColor));
    RECT all{0, 0, 16, 16};
    ::FillRect(dc.get(), &all, brush.get());
  }
  std::vector<BYTE> zeros(16 * 16 / 8, 0);
  UniqueBitmap mask(::CreateBitmap(16, 16, 1, 1, zeros.data()));
  ICONINFO info{TRUE, 0, 0, mask.get(), color.get()};
  return UniqueIcon(::CreateIconIndirect(&info));
}

TEST_F(FramePainting, TheIconElementShowsTheWindowsLargeIconSizedToIt) {
  Load({"ICON :6,0 ; :30,24 NONE"});
  Open();
  const COLORREF iconColor = RGB(10, 120, 230);
  UniqueIcon icon = SolidIcon(iconColor);
  ASSERT_TRUE(icon);
  ::SendMessageA(window->get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon.get()));
  Paint(true);
  EXPECT_EQ(At(7, 1), iconColor);
  EXPECT_EQ(At(29, 23), iconColor) << "stretched to the element";
  EXPECT_EQ(At(31, 12), kCaption);
  window.reset();
}

// A window that answers WM_GETICON only for the kinds it was given, of a
// class with the icons it was given.
class IconWindow {
 public:
  static constexpr const char* kClass = "AurivoIconTestWindow";

  IconWindow(std::vector<std::pair<WPARAM, HICON>> answers, HICON classSmall, HICON classLarge)
      : answers_(std::move(answers)) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    wc.hIcon = classLarge;
    wc.hIconSm = classSmall;
    EXPECT_NE(::RegisterClassExA(&wc), 0);
    window_ = ::CreateWindowExA(WS_EX_TOPMOST, kClass, "Icons", WS_POPUP | WS_SYSMENU, kBounds.left, kBounds.top,
                                kBounds.right - kBounds.left, kBounds.bottom - kBounds.top, nullptr, nullptr,
                                ::GetModuleHandleA(nullptr), this);
    ::ShowWindow(window_, SW_SHOWNOACTIVATE);
    test::PumpMessages(50);
  }
  ~IconWindow() {
    ::DestroyWindow(window_);
    ::UnregisterClassA(kClass, ::GetModuleHandleA(nullptr));
  }
  HWND get() const { return window_; }
  std::vector<WPARAM> asked;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      ::SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<IconWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_GETICON && self) {
      self->asked.push_back(wParam);
      for (auto [kind, icon] : self->answers_)
        if (kind == wParam) return reinterpret_cast<LRESULT>(icon);
      return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
  }

  std::vector<std::pair<WPARAM, HICON>> answers_;
  HWND window_ = nullptr;
};

TEST_F(FramePainting, TheIconComesFromTheFirstQuestionTheWindowAnswers) {
  Load({"ICON :6,0 ; :30,24 NONE"});
  const COLORREF big = RGB(200, 0, 0), small = RGB(0, 200, 0), small2 = RGB(0, 0, 200),
                 classSmall = RGB(200, 200, 0), classLarge = RGB(0, 200, 200);
  UniqueIcon icons[] = {SolidIcon(big), SolidIcon(small), SolidIcon(small2), SolidIcon(classSmall),
                        SolidIcon(classLarge)};
  for (const UniqueIcon& icon : icons) ASSERT_TRUE(icon);
  HICON bigIcon = icons[0].get(), smallIcon = icons[1].get(), small2Icon = icons[2].get();
  HICON classSmallIcon = icons[3].get(), classLargeIcon = icons[4].get();
  struct Case {
    const char* what;
    std::vector<std::pair<WPARAM, HICON>> answers;
    HICON classSmall, classLarge;
    COLORREF shown;
  };
  const Case cases[] = {
      {"large icon first", {{ICON_SMALL, smallIcon}, {ICON_BIG, bigIcon}}, classSmallIcon, classLargeIcon, big},
      {"then the small one", {{ICON_SMALL2, small2Icon}, {ICON_SMALL, smallIcon}}, classSmallIcon, classLargeIcon,
       small},
      {"then ICON_SMALL2", {{ICON_SMALL2, small2Icon}}, classSmallIcon, classLargeIcon, small2},
      {"then the class's small icon", {}, classSmallIcon, classLargeIcon, classSmall},
      {"then the class's large icon", {}, nullptr, classLargeIcon, classLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IconWindow shown(c.answers, c.classSmall, c.classLarge);
    ASSERT_EQ(HandleNCPaint(shown.get(), 1, true), 0);
    WindowDC dc = WindowDC::Whole(shown.get());
    EXPECT_EQ(::GetPixel(dc.get(), 7, 1), c.shown);
    EXPECT_EQ(::GetPixel(dc.get(), 29, 23), c.shown);
  }
  // A small place asks for the small icons first, and has its own picture
  // where the window has none of them.
  struct SmallCase {
    const char* what;
    std::vector<std::pair<WPARAM, HICON>> answers;
    HICON classSmall;
    HICON shown;
  };
  const SmallCase smallCases[] = {
      {"small before large", {{ICON_BIG, bigIcon}, {ICON_SMALL, smallIcon}}, classSmallIcon, smallIcon},
      {"then ICON_SMALL2", {{ICON_BIG, bigIcon}, {ICON_SMALL2, small2Icon}}, classSmallIcon, small2Icon},
      {"then the class's", {{ICON_BIG, bigIcon}}, classSmallIcon, classSmallIcon},
      {"never the large one alone", {{ICON_BIG, bigIcon}}, nullptr, nullptr},
  };
  for (const SmallCase& c : smallCases) {
    IconWindow shown(c.answers, c.classSmall, nullptr);
    EXPECT_EQ(SmallWindowIcon(shown.get()), c.shown) << c.what;
  }
  {
    IconWindow bare({}, nullptr, nullptr);
    // The taskbar may have asked already.
    bare.asked.clear();
    EXPECT_EQ(WindowIcon(bare.get()), ::LoadIcon(nullptr, IDI_APPLICATION)) << "at last the application icon";
    EXPECT_EQ(bare.asked, (std::vector<WPARAM>{ICON_BIG, ICON_SMALL, ICON_SMALL2}));
    ASSERT_EQ(HandleNCPaint(bare.get(), 1, true), 0);
    WindowDC dc = WindowDC::Whole(bare.get());
    EXPECT_NE(::GetPixel(dc.get(), 18, 12), kCaption) << "something is drawn";
  }
}

TEST_F(FramePainting, AWindowThatDoesNotAnswerGetsItsClassIcon) {
  UniqueIcon classIcon = SolidIcon(RGB(200, 200, 0));
  ASSERT_TRUE(classIcon);
  UniqueHandle release(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
  UniqueHandle made(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
  HWND hung = nullptr;
  std::optional<IconWindow> owned;
  // The window's thread makes it, then stops answering until released.
  std::thread owner([&] {
    owned.emplace(std::vector<std::pair<WPARAM, HICON>>{}, classIcon.get(), nullptr);
    hung = owned->get();
    ::SetEvent(made.get());
    ::WaitForSingleObject(release.get(), INFINITE);
    owned.reset();
  });
  ASSERT_EQ(::WaitForSingleObject(made.get(), 10000), WAIT_OBJECT_0);
  EXPECT_EQ(WindowIcon(hung), classIcon.get());
  ::SetEvent(release.get());
  owner.join();
}

TEST_F(FramePainting, TheClientAreaIsNeverPaintedAlsoAfterTiling) {
  theme->Picture("tile", test::SolidPicture(7, 5, RGB(200, 200, 0)));
  Load({"TOP F:0,0 ; BR:0,0 tile", "BORDER S:0,0 ; BR:0,0 border"});
  Open();
  {
    WindowDC client = WindowDC::Client(window->get());
    UniqueBrush sentinel(::CreateSolidBrush(kSentinel));
    RECT all{0, 0, 292, 172};
    ::FillRect(client.get(), &all, sentinel.get());
  }
  Paint(true);
  EXPECT_EQ(At(2, 100), kBorder);
  EXPECT_EQ(At(150, 2), kBorder);
  for (auto [x, y] : {std::pair{4, 24}, {295, 24}, {4, 195}, {295, 195}, {150, 100}})
    EXPECT_EQ(At(x, y), kSentinel) << x << "," << y;
  EXPECT_EQ(At(3, 24), kBorder);
  EXPECT_EQ(At(296, 195), kBorder);
}

// What no element draws (here the right edge) is the system's face colour as
// it is at the paint, also when the frame is shown from its composition.
TEST_F(FramePainting, UndrawnPixelsShowTheSystemsFaceColourAsItIsNow) {
  Load();
  Open();
  Paint(true);
  const COLORREF face = ::GetSysColor(COLOR_3DFACE);
  EXPECT_EQ(At(298, 100), face);
  const INT which = COLOR_3DFACE;
  const COLORREF changed = face == RGB(10, 200, 30) ? RGB(30, 10, 200) : RGB(10, 200, 30);
  ASSERT_TRUE(::SetSysColors(1, &which, &changed));
  Paint(true);
  EXPECT_EQ(At(298, 100), changed);
  ::SetSysColors(1, &which, &face);
}

// A window's own scroll bars lie in its non-client area, inside the theme's
// client element: the program's client leaves them room, they answer their
// own hit codes, and the system draws them over whatever was there.
TEST_F(FramePainting, AWindowsOwnScrollBarsTakeTheirPlaceInsideTheThemedFrame) {
  Load();
  Open("Scrolled", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL);
  const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
  auto client = [&] {
    RECT r{}, bounds{};
    ::GetClientRect(window->get(), &r);
    ::MapWindowPoints(window->get(), HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    ::GetWindowRect(window->get(), &bounds);
    return Rect{r.left - bounds.left, r.top - bounds.top, r.right - bounds.left, r.bottom - bounds.top};
  };
  EXPECT_EQ(client(), (Rect{4, 24, 296 - cx, 196 - cy}));
  {
    WindowDC dc = WindowDC::Whole(window->get());
    UniqueBrush sentinel(::CreateSolidBrush(kSentinel));
    RECT bars{4, 24, 296, 196};
    ::FillRect(dc.get(), &bars, sentinel.get());
  }
  Paint(true);
  for (auto [x, y] : {std::pair{296 - cx / 2, 100}, {150, 196 - cy / 2}, {296 - cx / 2, 196 - cy / 2}})
    EXPECT_NE(At(x, y), kSentinel) << "nothing drew the bars at " << x << "," << y;
  EXPECT_EQ(At(150, 100), kSentinel) << "the client was painted";
  EXPECT_EQ(At(2, 100), kBorder);
  EXPECT_EQ(At(100, 12), kCaption);

  auto hit = [&](int x, int y) {
    return ::SendMessageA(window->get(), WM_NCHITTEST, 0, MAKELPARAM(kBounds.left + x, kBounds.top + y));
  };
  EXPECT_EQ(hit(296 - cx / 2, 100), HTVSCROLL);
  EXPECT_EQ(hit(150, 196 - cy / 2), HTHSCROLL);
  EXPECT_EQ(hit(296 - cx / 2, 196 - cy / 2), HTBOTTOMRIGHT);
  EXPECT_EQ(hit(150, 100), HTCLIENT);
  EXPECT_EQ(hit(2, 100), HTLEFT);

  // Hiding a bar is a change of frame: the client takes its place.
  ::ShowScrollBar(window->get(), SB_VERT, FALSE);
  EXPECT_EQ(client(), (Rect{4, 24, 296, 196 - cy}));
  EXPECT_EQ(hit(296 - cx / 2, 100), HTCLIENT);
}

TEST_F(FramePainting, TheMenuBarStripIsPaintedAboveTheClientArea) {
  Load();
  HMENU menu = ::CreateMenu();
  ::AppendMenuA(menu, MF_STRING, 1, "&File");
  Open("Menu", WS_OVERLAPPEDWINDOW, menu);
  const int bar = ScreenMenuBarHeight();
  RECT client{};
  ::GetClientRect(window->get(), &client);
  EXPECT_EQ(client.bottom, 196 - 24 - bar) << "the client area lost the bar's height";
  Paint(true);
  EXPECT_EQ(At(150, 24), ::GetSysColor(COLOR_MENU));
  EXPECT_EQ(At(150, 24 + bar - 1), ::GetSysColor(COLOR_MENU));
  EXPECT_EQ(At(2, 30), kBorder);
}

TEST_F(FramePainting, TheRepaintMessagePaintsOnlyTheElementsItNames) {
  Load();
  Open();
  Paint(true);
  theme->Element(3).ShowPressed = true;
  theme->Element(1).ShowPressed = true;
  EXPECT_EQ(HandleRepaintMessage(window->get(), static_cast<WPARAM>(-1), -1, true), 0);
  EXPECT_EQ(At(288, 12), kClose);
  HandleRepaintMessage(window->get(), 3, -1, true);
  EXPECT_EQ(At(288, 12), kCloseDown);
  EXPECT_EQ(At(100, 12), kCaption) << "the caption was not named";
  HandleRepaintMessage(window->get(), 99, 1, true);
  EXPECT_EQ(At(100, 12), kCaptionDown);
  EXPECT_EQ(At(288, 12), kCloseDown) << "the button on the caption is painted over it again";
  theme->Element(3).ShowPressed = false;
  HandleRepaintMessage(window->get(), 3, 1, true);
  EXPECT_EQ(At(288, 12), kClose) << "in list order, whatever the order of the indices";
}

TEST_F(FramePainting, AFailingPaintWordIsSwitchedOffAndTheFrameIsPaintedWithoutIt) {
  Load({"[CODE]", ": left::OnPaint -5 @ ;"});
  Open();
  EXPECT_EQ(HandleNCPaint(window->get(), 1, true), 0);
  EXPECT_EQ(ContextCanvas, nullptr);
  EXPECT_EQ(theme->Element(2).OnPaint, nullptr);
  EXPECT_EQ(At(2, 100), kBorder) << "the element itself is painted";
  EXPECT_EQ(At(288, 12), kClose) << "and so are the elements after it";
}

TEST_F(FramePainting, ARectangleWordsErrorAbandonsThePaintWithTheSurfaceGone) {
  Load({"[CODE]", ": left::OnCalcRect -5 @ ;"});
  Open();
  EXPECT_THROW(HandleNCPaint(window->get(), 1, true), ValueError);
  EXPECT_EQ(ContextCanvas, nullptr);
  EXPECT_THROW(HandleRepaintMessage(window->get(), 2, -1, true), ValueError);
  EXPECT_EQ(ContextCanvas, nullptr);
  // Painting goes on working afterwards.
  theme->Element(2).OnCalcRect = nullptr;
  Paint(true);
  EXPECT_EQ(At(2, 100), kBorder);
}

// Titles placed as KDE themes place them: the label with a space on each
// side, at the left, in the middle or at the right of the caption (at the
// left when it does not fit), centred from top to bottom; with a text block,
// exactly the label's width is filled, the caption's height high.
TEST_F(FramePainting, PlacedTitlesFollowTheAlignmentAndFillTheirBlock) {
  constexpr COLORREF kBlock = RGB(10, 20, 200);
  struct Case {
    const char* name;
    TitlePlacement placement;
    bool block;
    const char* title;
  };
  const Case cases[] = {
      {"left", TitlePlacement::Left, false, "Hello"},
      {"middle", TitlePlacement::Middle, false, "Hello"},
      {"right", TitlePlacement::Right, false, "Hello"},
      {"middle with a block", TitlePlacement::Middle, true, "Hello"},
      {"right with a block", TitlePlacement::Right, true, "Hello"},
      {"too long for the caption: at the left", TitlePlacement::Right, true,
       "A title far too long to fit in a caption of two hundred pixels"},
  };
  for (const Case& c : cases) {
    SetUp();
    // The caption is 200 pixels wide and 24 high, with nothing over it.
    theme->Load({"[LAYOUT]", "CLIENT :4,24 ; BR:-4,-4 NONE", "CAPTION S:0,0 ; R:-100,24 cap", "[TITLE FONT]",
                 "'Tahoma' 10 FFFFFF"});
    ThemeGlobalValues& globals = ThemeGlobals();
    globals.TitleTextPlacement = c.placement;
    globals.TitleTextBlock = c.block;
    globals.TitleBlockColor = kBlock;
    Open(c.title);
    Paint(true);

    UniqueFont font = CreateGdiFont(globals.TitleFont);
    WindowDC screen = WindowDC::Client(nullptr);
    SelectedObject selected(screen.get(), font.get());
    const std::string label = std::string(" ") + c.title + " ";
    SIZE need{};
    ::GetTextExtentPoint32A(screen.get(), label.c_str(), static_cast<int>(label.size()), &need);
    SIZE space{};
    ::GetTextExtentPoint32A(screen.get(), " ", 1, &space);
    int start = 0;
    if (need.cx <= 200 && c.placement == TitlePlacement::Middle) start = 100 - need.cx / 2;
    if (need.cx <= 200 && c.placement == TitlePlacement::Right) start = 200 - need.cx;

    // What the text wrote: neither the picture nor the block.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 200; ++x)
        if (At(x, y) != kCaption && At(x, y) != kBlock) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << c.name << ": nothing was written";
    EXPECT_GE(left, start + space.cx - 1) << c.name;
    EXPECT_LE(left, start + space.cx + 3) << c.name;
    EXPECT_LE(right, std::min<int>(start + need.cx - space.cx, 199)) << c.name;
    EXPECT_NEAR((top + bottom) / 2.0, 12, 2.5) << c.name << ": not centred from top to bottom";
    if (c.block) {
      EXPECT_EQ(At(start, 0), kBlock) << c.name;
      EXPECT_EQ(At(start, 23), kBlock) << c.name;
      EXPECT_EQ(At(std::min<int>(start + need.cx, 200) - 1, 0), kBlock) << c.name;
      if (start > 0) {
        EXPECT_EQ(At(start - 1, 0), kCaption) << c.name;
      }
      if (start + need.cx < 200) {
        EXPECT_EQ(At(start + need.cx, 0), kCaption) << c.name;
      }
    } else {
      EXPECT_EQ(At(start + space.cx / 2, 0), kCaption) << c.name << ": no block without the option";
    }
  }
}

// A menu button of a theme that asks for it shows the window's small icon,
// centred in the button, on the given colour; without an icon, its picture.
TEST_F(FramePainting, MenuButtonsShowTheWindowsSmallIcon) {
  constexpr COLORREF kIconBack = RGB(10, 200, 30);
  Load({"SYSMENU S:4,2 ; :24,22 close"});
  ThemeGlobals().MenuButtonIcon = true;
  ThemeGlobals().MenuButtonIconBack = kIconBack;
  Open();
  Paint(true);
  EXPECT_EQ(At(14, 12), kClose) << "no icon: the picture";

  HICON icon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  ASSERT_NE(icon, nullptr);
  ::SendMessageA(window->get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  Paint(true);
  EXPECT_EQ(At(4, 2), kClose) << "the button's edge is its picture's";
  EXPECT_EQ(At(5, 3), kIconBack) << "round the icon";
  int drawn = 0;
  for (int y = 4; y < 20; ++y)
    for (int x = 6; x < 22; ++x) drawn += At(x, y) != kIconBack && At(x, y) != kClose;
  EXPECT_GT(drawn, 20) << "the icon is drawn in the middle of the button";
  for (int x = 6; x < 22; ++x) EXPECT_NE(At(x, 12), kClose) << x;

  ThemeGlobals().MenuButtonIcon = false;
  Paint(true);
  EXPECT_EQ(At(14, 12), kClose) << "a layout theme's menu button keeps its picture";
}

}  // namespace
}  // namespace aurivo
