// Non-client input of real windows of the test program: hit codes, cursors,
// presses and releases with the system commands they send (recorded by
// the window and compared with tables), the shrunk state, hover and the
// stand-down, the caption drag, and the client rectangle.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "library/forth/errors.h"
#include "library/frame/context.h"
#include "library/frame/geometry_win32.h"
#include "library/frame/input.h"
#include "library/frame/painting.h"
#include "library/frame/shape.h"
#include "library/hook/hook_engine.h"
#include "library/process/lifecycle.h"
#include "library/process/theme_module.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_lock.h"
#include "tests/win32/frame_test_support.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

using test::PackScreenPoint;
using test::Seen;

constexpr COLORREF kBorder = RGB(20, 20, 100);
constexpr COLORREF kCaption = RGB(0, 160, 0);
constexpr COLORREF kClose = RGB(200, 40, 40);
constexpr COLORREF kCloseDown = RGB(40, 200, 200);
constexpr COLORREF kCloseHover = RGB(250, 150, 20);

constexpr RECT kBounds{100, 100, 400, 300};  // 300 by 200
constexpr int kCloseIndex = 12;
constexpr int kCaptionIndex = 8;

// Every border code, the caption, the icon and title mapping, buttons, an
// inverted element where something was found before it and where nothing
// was, a NOWHERE element, the client area and a grip over it.
const std::vector<std::string> kLayout = {
    "[LAYOUT]",
    "TOPLEFT :0,0 ; :8,8 border",
    "TOP :8,0 ; R:-8,4 border",
    "TOPRIGHT R:-8,0 ; R:0,8 border",
    "LEFT :0,8 ; B:4,-8 border",
    "RIGHT R:-4,8 ; BR:0,-8 border",
    "BOTTOMLEFT B:0,-8 ; B:8,0 border",
    "BOTTOM B:8,-4 ; BR:-8,0 border",
    "BOTTOMRIGHT BR:-8,-8 ; BR:0,0 border",
    "CAPTION S:4,4 ; R:-4,24 cap",
    "!HELP-CLIENT :60,6 ; :70,20 cap",
    "ICON :6,6 ; :20,20 NONE",
    "TITLE :100,6 ; :150,20 cap",
    "CLOSE SR:-20,6 ; R:-6,20 close closedown NONE closehover closebtn",
    "MINIMIZE SR:-40,6 ; R:-26,20 close closedown",
    "MAXIMIZE SR:-60,6 ; R:-46,20 close closedown",
    "CLIENT :4,24 ; BR:-4,-4 NONE",
    "NOWHERE :200,100 ; :220,120 NONE",
    "!TASKLIST-CLIENT :205,105 ; :215,115 cap",
    "!SAVE-CLIENT :10,100 ; :20,110 cap",
    "GROWBOX BR:-16,-16 ; BR:-4,-4 border",
};

class FrameInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureLibraryStarted(); }

  void SetUp() override {
    ASSERT_TRUE(SharedArea.Writable());
    ASSERT_NE(RepaintMessage, 0u);
    // Away from every test window, so that no hit test of the system's
    // moves the hover state under the test's feet.
    ::SetCursorPos(5, 5);
    theme.emplace();
    for (auto [name, color] : {std::pair{"border", kBorder}, {"cap", kCaption}, {"close", kClose},
                               {"closedown", kCloseDown}, {"closehover", kCloseHover}})
      theme->Picture(name, test::SolidPicture(8, 8, color));
  }
  void TearDown() override {
    window.reset();
    theme.reset();
  }
  void Open(const std::vector<std::string>& more = {}, DWORD style = WS_OVERLAPPEDWINDOW, RECT bounds = kBounds,
            HMENU menu = nullptr) {
    std::vector<std::string> lines = kLayout;
    lines.insert(lines.end(), more.begin(), more.end());
    theme->Load(lines);
    window.emplace(style, bounds, "Input", menu);
    test::PumpMessages(100);
    window->SetActive(true);
    window->Commands.clear();
    window->Repaints.clear();
  }
  LPARAM At(int x, int y) { return test::ScreenPointOf(window->get(), x, y); }
  LRESULT HitTest(int x, int y) { return HandleNCHitTest(window->get(), At(x, y)); }

  std::optional<test::FrameTheme> theme;
  std::optional<test::ThemedWindow> window;
};

struct HitCase {
  int x, y;
  LRESULT code;
  const char* what;
};

TEST_F(FrameInput, HitCodesComeFromTheElementsInListOrder) {
  Open();
  const HitCase cases[] = {
      {0, 0, HTTOPLEFT, "corner"},
      {7, 2, HTTOPLEFT, "inside the corner"},
      {8, 2, HTTOP, "an edge both share goes to the later element"},
      {291, 2, HTTOP, "top edge"},
      {292, 2, HTTOPRIGHT, "shared edge"},
      {300, 0, HTTOPRIGHT, "the right edge itself belongs to the element"},
      {301, 0, HTNOWHERE, "beyond every element"},
      {2, 100, HTLEFT, "left"},
      {298, 100, HTRIGHT, "right"},
      {2, 196, HTBOTTOMLEFT, "lower left"},
      {100, 198, HTBOTTOM, "bottom"},
      {298, 198, HTBOTTOMRIGHT, "lower right"},
      {50, 10, HTCAPTION, "caption"},
      {65, 10, HTCAPTION, "an inverted element loses to what was found before it"},
      {12, 12, HTSYSMENU, "ICON reports the system menu"},
      {120, 10, HTCAPTION, "TITLE reports the caption"},
      {287, 12, ElementCode("CLOSE"), "close"},
      {280, 20, ElementCode("CLOSE"), "the bottom right corner of the button"},
      {281, 21, HTCAPTION, "just outside it"},
      {267, 12, ElementCode("MINIMIZE"), "minimize"},
      {247, 12, ElementCode("MAXIMIZE"), "maximize"},
      {150, 100, HTCLIENT, "client"},
      {150, 196, HTCLIENT, "the client's bottom edge, the client listed after the bottom edge"},
      {150, 197, HTBOTTOM, "below the client"},
      {210, 102, HTNOWHERE, "a NOWHERE element"},
      {210, 110, ElementCode("TASKLIST"), "an inverted element where only code 0 was found"},
      {15, 105, HTCLIENT, "an inverted element after the client"},
      {290, 190, HTGROWBOX, "a grip over the client"},
      {296, 196, HTGROWBOX, "the grip over a corner"},
      {297, 196, HTBOTTOMRIGHT, "the corner beside the grip"},
  };
  for (const HitCase& c : cases) EXPECT_EQ(HitTest(c.x, c.y), c.code) << c.what << " at " << c.x << "," << c.y;
  EXPECT_EQ(SharedArea.HoverWindow(), static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window->get())));
  EXPECT_EQ(ContextCanvas, nullptr);
}

TEST_F(FrameInput, TheMenuStripHitsAsTheMenuBarOnlyOnWindowsWithAMenu) {
  const int bar = ScreenMenuBarHeight();
  HMENU empty = ::CreateMenu();
  Open({}, WS_OVERLAPPEDWINDOW, kBounds, empty);
  const HitCase withMenu[] = {
      {150, 24, kMenuBarHitCode, "the strip's top"},
      {150, 24 + bar, kMenuBarHitCode, "its last row, inclusive, even for a menu without items"},
      {150, 25 + bar, HTCLIENT, "below it"},
      {4, 30, kMenuBarHitCode, "its left edge, over the left border"},
      {3, 30, HTLEFT, "beside it"},
      {290, 30, kMenuBarHitCode, "the strip under the grip's column"},
  };
  for (const HitCase& c : withMenu) EXPECT_EQ(HitTest(c.x, c.y), c.code) << c.what;
  window.reset();
  SetUp();
  Open();
  EXPECT_EQ(HitTest(150, 24), HTCLIENT) << "no menu";
}

TEST_F(FrameInput, WindowsLeftOfAndAboveTheScreenAreHitTestedTheSame) {
  Open({}, WS_OVERLAPPEDWINDOW, {-150, -60, 150, 140});
  EXPECT_EQ(HandleNCHitTest(window->get(), PackScreenPoint(-100, -50)), HTCAPTION);
  EXPECT_EQ(HandleNCHitTest(window->get(), PackScreenPoint(-150 + 287, -60 + 12)), ElementCode("CLOSE"));
  EXPECT_EQ(HandleNCHitTest(window->get(), PackScreenPoint(-148, 40)), HTLEFT);
}

TEST_F(FrameInput, WithoutAnElementListTheHitTestAnswersAnError) {
  Open();
  FreeElements();
  EXPECT_EQ(HitTest(50, 10), HTERROR);
}

TEST_F(FrameInput, BorderCodesGetTheSizingCursors) {
  Open();
  struct Case {
    int code;
    LPCSTR cursor;
  };
  const Case cases[] = {{HTGROWBOX, IDC_SIZENWSE}, {HTTOPLEFT, IDC_SIZENWSE},   {HTBOTTOMRIGHT, IDC_SIZENWSE},
                        {HTLEFT, IDC_SIZEWE},      {HTRIGHT, IDC_SIZEWE},       {HTTOP, IDC_SIZENS},
                        {HTBOTTOM, IDC_SIZENS},    {HTTOPRIGHT, IDC_SIZENESW}, {HTBOTTOMLEFT, IDC_SIZENESW}};
  for (const Case& c : cases) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(HandleSetCursor(window->get(), c.code), 1) << c.code;
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, c.cursor)) << c.code;
  }
  for (int code : {HTCAPTION, HTCLIENT, HTNOWHERE, HTBORDER, ElementCode("CLOSE"), kMenuBarHitCode, -2}) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(HandleSetCursor(window->get(), code), 0) << code;
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW)) << code;
  }
}

TEST_F(FrameInput, PressesAndReleasesSendTheirSystemCommands) {
  Open();
  const LPARAM point = PackScreenPoint(123, -45);
  struct Step {
    bool down;
    int code;
    LRESULT result;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Seen> sent;
  };
  auto command = [point](WPARAM c) { return Seen{WM_SYSCOMMAND, c, point}; };
  const Case cases[] = {
      {"close", {{true, 256, 0}, {false, 256, 0}}, {command(SC_CLOSE)}},
      {"pressed on close, released on minimize", {{true, 256, 0}, {false, 257, 0}}, {}},
      {"released without a press", {{false, 256, 0}}, {}},
      {"minimize", {{true, 257, 0}, {false, 257, 0}}, {command(SC_MINIMIZE)}},
      {"maximize on a normal window", {{true, 258, 0}, {false, 258, 0}}, {command(SC_MAXIMIZE)}},
      {"next", {{true, 259, 0}, {false, 259, 0}}, {command(SC_NEXTWINDOW)}},
      {"previous", {{true, 260, 0}, {false, 260, 0}}, {command(SC_PREVWINDOW)}},
      {"help", {{true, 261, 0}, {false, 261, 0}}, {command(SC_CONTEXTHELP)}},
      {"task list", {{true, 262, 0}, {false, 262, 0}}, {command(SC_TASKLIST)}},
      {"restore has no action of its own", {{true, 263, 1}, {false, 263, 0}}, {}},
      {"screen saver", {{true, 264, 0}, {false, 264, 0}}, {command(SC_SCREENSAVE)}},
      {"monitor power", {{true, 265, 0}, {false, 265, 0}}, {command(SC_MONITORPOWER)}},
      {"system menu", {{true, HTSYSMENU, 0}}, {command(SC_MOUSEMENU)}},
      {"menu bar", {{true, kMenuBarHitCode, 0}}, {command(SC_MOUSEMENU)}},
      {"grip", {{true, HTGROWBOX, 0}}, {command(SC_SIZE)}},
      {"edges and corners",
       {{true, HTLEFT, 0}, {true, HTRIGHT, 0}, {true, HTTOP, 0}, {true, HTTOPLEFT, 0}, {true, HTTOPRIGHT, 0},
        {true, HTBOTTOM, 0}, {true, HTBOTTOMLEFT, 0}, {true, HTBOTTOMRIGHT, 0}},
       {command(SC_SIZE + 1), command(SC_SIZE + 2), command(SC_SIZE + 3), command(SC_SIZE + 4),
        command(SC_SIZE + 5), command(SC_SIZE + 6), command(SC_SIZE + 7), command(SC_SIZE + 8)}},
      {"what the previous procedure handles", {{true, HTCLIENT, 1}, {true, HTNOWHERE, 1}, {true, HTBORDER, 1}}, {}},
  };
  for (const Case& c : cases) {
    window->Commands.clear();
    for (const Step& step : c.steps) {
      const LRESULT result = step.down ? HandleNCLButtonDown(window->get(), step.code, point)
                                       : HandleNCLButtonUp(window->get(), step.code, point);
      EXPECT_EQ(result, step.result) << c.name << ", code " << step.code;
    }
    EXPECT_EQ(window->Commands, c.sent) << c.name;
    EXPECT_EQ(PressedCode, kNothingPressed) << c.name;
  }
}

TEST_F(FrameInput, APressShowsEveryElementOfItsCodePressedAndTheReleaseClearsThem) {
  Open({"CLOSE SR:-80,6 ; R:-66,20 close closedown"});
  const int count = Elements()->Count();
  EXPECT_EQ(HandleNCLButtonDown(window->get(), 256, At(287, 12)), 0);
  EXPECT_EQ(PressedCode, 256);
  std::vector<Seen> each;
  for (int i = 0; i < count; ++i) each.push_back({RepaintMessage, static_cast<WPARAM>(i), -1});
  EXPECT_EQ(window->Repaints, each);
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(theme->Element(i).ShowPressed, theme->Element(i).Code == 256) << i;
  EXPECT_EQ(window->Pixel(287, 12), kCloseDown);
  EXPECT_EQ(window->Pixel(227, 12), kCloseDown);

  window->Repaints.clear();
  EXPECT_EQ(HandleNCLButtonUp(window->get(), 257, At(267, 12)), 0);
  EXPECT_EQ(window->Repaints, each);
  for (int i = 0; i < count; ++i) EXPECT_FALSE(theme->Element(i).ShowPressed) << i;
  EXPECT_EQ(window->Pixel(287, 12), kClose);
  EXPECT_TRUE(window->Commands.empty());
}

TEST_F(FrameInput, MaximizeRestoresAMaximizedWindow) {
  Open();
  ::ShowWindow(window->get(), SW_MAXIMIZE);
  test::PumpMessages(100);
  window->Commands.clear();
  HandleNCLButtonDown(window->get(), 258, 0);
  HandleNCLButtonUp(window->get(), 258, 0);
  EXPECT_EQ(window->Commands, (std::vector<Seen>{{WM_SYSCOMMAND, SC_RESTORE, 0}}));
}

// Keeps the thread's idea of the left button as given while it lives.
class LeftButton {
 public:
  explicit LeftButton(bool down) {
    ::GetKeyboardState(saved_);
    BYTE state[256];
    std::copy(std::begin(saved_), std::end(saved_), state);
    state[VK_LBUTTON] = down ? 0x80 : 0;
    ::SetKeyboardState(state);
  }
  ~LeftButton() { ::SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

TEST_F(FrameInput, AHeldPressFollowsTheMouseAcrossTheButtonsEdge) {
  Open();
  {
    LeftButton held(true);
    HandleNCLButtonDown(window->get(), 256, At(287, 12));
    EXPECT_EQ(HitTest(287, 12), 256);
    EXPECT_FALSE(PressedLeft);
    EXPECT_EQ(window->Pixel(287, 12), kCloseDown);

    EXPECT_EQ(HitTest(200, 12), HTCAPTION);
    EXPECT_TRUE(PressedLeft);
    EXPECT_FALSE(theme->Element(kCloseIndex).ShowPressed);
    EXPECT_EQ(PressedCode, 256);
    EXPECT_EQ(window->Pixel(287, 12), kClose) << "away from the button";

    EXPECT_EQ(HitTest(286, 13), 256);
    EXPECT_FALSE(PressedLeft);
    EXPECT_TRUE(theme->Element(kCloseIndex).ShowPressed);
    EXPECT_EQ(window->Pixel(287, 12), kCloseDown) << "back on it";
  }
  {
    // Released somewhere the window never heard of: the next hit test sees it.
    LeftButton up(false);
    EXPECT_EQ(PressedCode, 256);
    HitTest(150, 100);
    EXPECT_EQ(PressedCode, kNothingPressed);
    EXPECT_FALSE(theme->Element(kCloseIndex).ShowPressed);
    EXPECT_EQ(window->Pixel(287, 12), kClose);
  }
  // Losing activation clears a press as well; the activation a press on an
  // inactive window brings does not.
  HandleNCLButtonDown(window->get(), 256, At(287, 12));
  ::SendMessageA(window->get(), WM_NCACTIVATE, TRUE, 0);
  EXPECT_EQ(PressedCode, 256);
  ::SendMessageA(window->get(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(PressedCode, kNothingPressed);
}

TEST_F(FrameInput, TheShrinkButtonsAndMaximizeOnAShrunkWindowChangeOnlyTheShape) {
  Open({"[MISC]", "SHRINKRECT=:0,0 ; R:0,24", "[LAYOUT]", "SHRINK :30,6 ; :40,20 close",
        "UNSHRINK :42,6 ; :52,20 close", "SHRINKFLIP :54,6 ; :64,20 close"});
  HWND w = window->get();
  auto shapeIs = [w](RECT expected) {
    UniqueRegion shape(::CreateRectRgn(0, 0, 0, 0));
    if (::GetWindowRgn(w, shape.get()) == ERROR) return false;
    UniqueRegion wanted(::CreateRectRgn(expected.left, expected.top, expected.right, expected.bottom));
    return ::EqualRgn(shape.get(), wanted.get()) != FALSE;
  };
  auto click = [w](int code) {
    HandleNCLButtonDown(w, code, 0);
    HandleNCLButtonUp(w, code, 0);
  };
  const RECT whole{0, 0, 300, 200};
  const RECT strip{0, 0, 300, 24};
  struct Case {
    const char* name;
    int code;
    bool shrunk;
    RECT shape;
  };
  const Case cases[] = {
      {"shrink", ElementCode("SHRINK"), true, strip},
      {"shrink again", ElementCode("SHRINK"), true, strip},
      {"unshrink", ElementCode("UNSHRINK"), false, whole},
      {"flip", ElementCode("SHRINKFLIP"), true, strip},
      {"flip back", ElementCode("SHRINKFLIP"), false, whole},
  };
  for (const Case& c : cases) {
    click(c.code);
    EXPECT_EQ(Has(window->Record().Flags, WindowFlag::Shrunk), c.shrunk) << c.name;
    EXPECT_TRUE(shapeIs(c.shape)) << c.name;
  }
  EXPECT_TRUE(window->Commands.empty());

  for (WPARAM command : {SC_MAXIMIZE, SC_RESTORE}) {
    click(ElementCode("SHRINK"));
    EXPECT_EQ(HandleSysCommand(w, command, 0), 0) << "only unshrunk";
    EXPECT_FALSE(Has(window->Record().Flags, WindowFlag::Shrunk));
    EXPECT_TRUE(shapeIs(whole));
    EXPECT_EQ(HandleSysCommand(w, command, 0), 1) << "carried out by the previous procedure";
  }
  EXPECT_EQ(HandleSysCommand(w, SC_CLOSE, 0), 1);
  // The menus these open are closed again by an Escape waiting in the queue.
  for (auto [command, position] : {std::pair<WPARAM, LPARAM>{SC_MOUSEMENU, At(150, 100)}, {SC_KEYMENU, ' '},
                                   {SC_KEYMENU, 'f'}}) {
    ::PostMessageA(w, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(HandleSysCommand(w, command, position), 0);
    MSG left;
    while (::PeekMessageA(&left, w, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
  }

  // Without a shrink rectangle the flag is no reason to hold the command back.
  window->Record().Flags |= WindowFlag::Shrunk;
  FreeShrinkElement();
  EXPECT_EQ(HandleSysCommand(w, SC_MAXIMIZE, 0), 1);

  // A window without a record is not shrunk.
  UniqueWindow plain(::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr));
  HandleNCLButtonDown(plain.get(), ElementCode("SHRINK"), 0);
  EXPECT_EQ(HandleNCLButtonUp(plain.get(), ElementCode("SHRINK"), 0), 0);
  EXPECT_EQ(PressedCode, kNothingPressed);
}

TEST_F(FrameInput, HoverRunsTheMouseWordsAndTheStandDownEndsIt) {
  Open({"[CODE]", ": closebtn::OnMouseEnter 1 1 255 PUTPIXEL ;", ": closebtn::OnMouseExit 2 1 65280 PUTPIXEL ;"});
  HWND w = window->get();
  TUIElement& close = theme->Element(kCloseIndex);
  auto mark = [w](int x) {
    WindowDC dc = WindowDC::Whole(w);
    ::SetPixel(dc.get(), x, 1, RGB(1, 1, 1));
  };
  mark(1);
  mark(2);

  EXPECT_EQ(HitTest(287, 12), 256);
  EXPECT_EQ(HoveredElement, &close);
  EXPECT_EQ(HoveredIndex, kCloseIndex);
  EXPECT_TRUE(close.MouseInside);
  EXPECT_EQ(window->Pixel(1, 1), RGB(255, 0, 0)) << "OnMouseEnter ran";
  EXPECT_EQ(window->Pixel(2, 1), RGB(1, 1, 1)) << "OnMouseExit did not";
  ASSERT_FALSE(window->Repaints.empty());
  EXPECT_EQ(window->Repaints.back().LParam, kCloseIndex);
  EXPECT_EQ(window->Pixel(287, 12), kCloseHover);

  window->Repaints.clear();
  EXPECT_EQ(HitTest(200, 12), HTCAPTION);
  EXPECT_FALSE(close.MouseInside);
  EXPECT_EQ(window->Pixel(2, 1), RGB(0, 255, 0)) << "OnMouseExit ran";
  EXPECT_EQ(window->Repaints, (std::vector<Seen>{{RepaintMessage, kCloseIndex, kCaptionIndex}}));
  EXPECT_EQ(window->Pixel(287, 12), kClose);

  window->Repaints.clear();
  HitTest(260, 250);
  EXPECT_EQ(HoveredElement, &theme->Element(kCaptionIndex)) << "a point over no element changes nothing";
  EXPECT_TRUE(window->Repaints.empty());

  // The stand-down from a WM_SETCURSOR elsewhere ends the hover.
  HitTest(287, 12);
  mark(2);
  window->Repaints.clear();
  EXPECT_EQ(::SendMessageA(w, StandDownMessage, 1, 0), 0);
  EXPECT_EQ(HoveredElement, nullptr);
  EXPECT_FALSE(close.MouseInside);
  EXPECT_EQ(window->Pixel(2, 1), RGB(0, 255, 0)) << "OnMouseExit ran";
  EXPECT_EQ(window->Repaints, (std::vector<Seen>{{RepaintMessage, kCloseIndex, static_cast<LPARAM>(-1)}}));
  EXPECT_EQ(window->Pixel(287, 12), kClose);

  // Nothing hovered: nothing to do.
  window->Repaints.clear();
  EXPECT_EQ(::SendMessageA(w, StandDownMessage, 1, 0), 0);
  EXPECT_TRUE(window->Repaints.empty());

  // The stand-down from a WM_NCHITTEST elsewhere ends the hover as well,
  // and a WM_SETCURSOR's after it finds nothing left to do.
  HitTest(287, 12);
  mark(2);
  window->Repaints.clear();
  ::SendMessageA(w, StandDownMessage, 0, 0);
  EXPECT_EQ(HoveredElement, nullptr);
  EXPECT_FALSE(close.MouseInside);
  EXPECT_EQ(window->Pixel(2, 1), RGB(0, 255, 0)) << "OnMouseExit ran";
  EXPECT_EQ(window->Repaints, (std::vector<Seen>{{RepaintMessage, kCloseIndex, static_cast<LPARAM>(-1)}}));
  EXPECT_EQ(window->Pixel(287, 12), kClose);
  window->Repaints.clear();
  mark(2);
  ::SendMessageA(w, StandDownMessage, 1, 0);
  EXPECT_EQ(window->Pixel(2, 1), RGB(1, 1, 1)) << "OnMouseExit ran once";
  EXPECT_TRUE(window->Repaints.empty());
}

TEST_F(FrameInput, AStandDownClearsTheHoverWindowOnlyWhileItNamesTheWindow) {
  Open();
  HWND w = window->get();
  const auto self = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(w));
  HitTest(287, 12);
  ASSERT_EQ(SharedArea.HoverWindow(), self);
  ::SendMessageA(w, StandDownMessage, 0, 0);
  EXPECT_EQ(SharedArea.HoverWindow(), 0u) << "the hook sends no more stand-downs";

  // A hit test on another themed window came first: its name stays.
  HitTest(287, 12);
  SharedArea.SetHoverWindow(self + 4);
  ::SendMessageA(w, StandDownMessage, 1, 0);
  EXPECT_EQ(SharedArea.HoverWindow(), self + 4);
  SharedArea.SetHoverWindow(0);
}

TEST_F(FrameInput, AMouseWordsErrorReachesTheCallerWithTheSurfaceGone) {
  Open({"[CODE]", ": closebtn::OnMouseEnter -5 @ ;"});
  EXPECT_THROW(HandleNCHitTest(window->get(), At(287, 12)), ValueError);
  EXPECT_EQ(ContextCanvas, nullptr);
  EXPECT_TRUE(theme->Element(kCloseIndex).MouseInside);
}

TEST_F(FrameInput, TheClientRectangleIsTheThemesAlsoWithAMenu) {
  HMENU menu = ::CreateMenu();
  ::AppendMenuA(menu, MF_STRING, 1, "&File");
  Open({}, WS_OVERLAPPEDWINDOW, kBounds, menu);
  const int bar = ScreenMenuBarHeight();
  POINT origin{0, 0};
  ::ClientToScreen(window->get(), &origin);
  EXPECT_EQ(origin.x, kBounds.left + 4);
  EXPECT_EQ(origin.y, kBounds.top + 24 + bar);

  WINDOWPOS pos{window->get(), nullptr, 10, 20, 300, 200, 0};
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = RECT{10, 20, 310, 220};
  params.rgrc[1] = RECT{1, 2, 3, 4};
  params.rgrc[2] = RECT{5, 6, 7, 8};
  params.lppos = &pos;
  EXPECT_EQ(HandleNCCalcSize(window->get(), TRUE, reinterpret_cast<LPARAM>(&params)), 0);
  EXPECT_EQ(params.rgrc[0].left, 14);
  EXPECT_EQ(params.rgrc[0].top, 44 + bar);
  EXPECT_EQ(params.rgrc[0].right, 306);
  EXPECT_EQ(params.rgrc[0].bottom, 216);
  EXPECT_EQ(params.rgrc[1].right, 3) << "the other rectangles stay";
  EXPECT_EQ(params.rgrc[2].bottom, 8);

  RECT proposed{10, 20, 410, 320};
  EXPECT_EQ(HandleNCCalcSize(window->get(), FALSE, reinterpret_cast<LPARAM>(&proposed)), 0);
  EXPECT_EQ(proposed.left, 14);
  EXPECT_EQ(proposed.top, 44 + bar);
  EXPECT_EQ(proposed.right, 406);
  EXPECT_EQ(proposed.bottom, 316);
  EXPECT_EQ(ContextCanvas, nullptr);
}

// Whether another thread can have the theme now.
bool ThemeFreeForOthers() {
  bool free = false;
  std::thread other([&free] {
    try {
      ThemeAccess access;
      free = true;
    } catch (const ThemeBusy&) {
    }
  });
  other.join();
  return free;
}

// The caption drag, driven by a timer of the window while its loop runs:
// each tick runs the current step, and a step that answers false runs
// again on the next tick. Steps that wait for the drag to follow keep the
// test independent of how quickly the drag loop sees the cursor move; one
// that waits in vain fails the test and ends the drag.
class CaptionDrag {
 public:
  using Step = std::function<bool()>;

  explicit CaptionDrag(test::ThemedWindow& window) : window_(window) {}

  // Presses the left button over the caption, waits for the drag to take
  // the mouse, runs the steps from the window's timer and returns once they
  // are done.
  void Run(std::vector<Step> steps) {
    steps_.clear();
    steps_.push_back(Until("the drag took the mouse", [this] { return ::GetCapture() == window_.get(); }));
    for (auto& step : steps) steps_.push_back(std::move(step));
    window_.OnTimer = [this] {
      if (::GetCapture() == window_.get()) themeFree.push_back(ThemeFreeForOthers());
      if (next_ < steps_.size() && steps_[next_]()) {
        ++next_;
        waited_ = 0;
      }
    };
    ::GetWindowRect(window_.get(), &start_);
    ::SetForegroundWindow(window_.get());
    origin_ = POINT{start_.left + 150, start_.top + 12};
    ::SetCursorPos(origin_.x, origin_.y);
    // The press must find the button up (an earlier release has arrived)
    // and the cursor over the caption.
    const bool ready = test::PumpUntil([this] {
      POINT at{};
      ::GetCursorPos(&at);
      return at.x == origin_.x && at.y == origin_.y && ::WindowFromPoint(at) == window_.get() &&
             !(::GetAsyncKeyState(VK_LBUTTON) & 0x8000);
    });
    EXPECT_TRUE(ready) << "the caption is not under the cursor with the button up";
    ::SetTimer(window_.get(), 1, 20, nullptr);
    Button(MOUSEEVENTF_LEFTDOWN);
    // The press reaches the window, whose handler runs the loop; the
    // steps end it.
    const DWORD end = ::GetTickCount() + 10000;
    while (next_ < steps_.size() && static_cast<LONG>(end - ::GetTickCount()) > 0) test::PumpMessages(20);
    EXPECT_EQ(next_, steps_.size()) << "the drag's steps did not finish";
    if (window_.get()) ::KillTimer(window_.get(), 1);
    window_.OnTimer = nullptr;
  }

  // Puts the cursor at an offset from the press.
  Step MoveTo(int dx, int dy) {
    return [this, dx, dy] {
      ::SetCursorPos(origin_.x + dx, origin_.y + dy);
      return true;
    };
  }
  // Puts the cursor at an offset from the press and waits until the window
  // stands at the same offset from where it started.
  // On a loaded machine a move can pass unseen; later ticks move the cursor
  // a pixel aside and back, one tick each, so that a move is seen again:
  // two moves within one tick may reach the drag as the first alone.
  Step Follow(int dx, int dy) {
    return Until("the window followed the cursor", [this, dx, dy, tick = 0]() mutable {
      RECT now{};
      ::GetWindowRect(window_.get(), &now);
      if (now.left == start_.left + dx && now.top == start_.top + dy) return true;
      const int aside = tick++ % 4 == 3 ? 1 : 0;
      ::SetCursorPos(origin_.x + dx + aside, origin_.y + dy);
      return false;
    });
  }
  static Step Do(std::function<void()> action) {
    return [action = std::move(action)] {
      action();
      return true;
    };
  }
  static Step Idle() { return [] { return true; }; }

  static void Button(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
  }

  // For every tick inside the drag: whether another thread could have the
  // theme meanwhile.
  std::vector<bool> themeFree;

 private:
  static constexpr int kPatience = 200;  // ticks of 20 ms

  // A step that waits for the condition; waiting in vain fails the test
  // and lets the button go, which ends the drag.
  Step Until(const char* what, std::function<bool()> condition) {
    return [this, what, condition = std::move(condition)] {
      if (condition()) return true;
      if (++waited_ <= kPatience) return false;
      ADD_FAILURE() << "timed out waiting until " << what;
      next_ = steps_.size();
      Button(MOUSEEVENTF_LEFTUP);
      return false;
    };
  }

  test::ThemedWindow& window_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int waited_ = 0;
  RECT start_{};
  POINT origin_{};
};

bool SentMove(const std::vector<Seen>& commands) {
  return std::any_of(commands.begin(), commands.end(),
                     [](const Seen& seen) { return (seen.WParam & 0xFFF0) == SC_MOVE; });
}

TEST_F(FrameInput, TheCaptionDragMovesTheWindowUntilTheButtonIsUp) {
  Open();
  CaptionDrag drag(*window);
  RECT moved{};
  drag.Run({drag.Follow(30, 20), drag.Follow(20, 25),
            CaptionDrag::Do([this, &moved] { ::GetWindowRect(window->get(), &moved); }),
            CaptionDrag::Do([] { CaptionDrag::Button(MOUSEEVENTF_LEFTUP); }), CaptionDrag::Idle(),
            drag.MoveTo(70, 75), CaptionDrag::Idle(), CaptionDrag::Idle()});
  EXPECT_EQ(moved.left, kBounds.left + 20);
  EXPECT_EQ(moved.top, kBounds.top + 25);
  RECT after{};
  ::GetWindowRect(window->get(), &after);
  EXPECT_EQ(after.left, moved.left) << "the window stays once the button is up";
  EXPECT_EQ(::GetCapture(), nullptr);
  ASSERT_FALSE(drag.themeFree.empty());
  EXPECT_TRUE(std::all_of(drag.themeFree.begin(), drag.themeFree.end(), [](bool free) { return free; }))
      << "the theme lock is let go during the drag";
  EXPECT_FALSE(SentMove(window->Commands)) << "the theme's own drag, not the system's";
}

TEST_F(FrameInput, AChildWindowIsDraggedWithinItsParent) {
  theme->Load(kLayout);
  test::RecordingWindow parent({}, WS_POPUP | WS_VISIBLE);
  ::SetWindowPos(parent.get(), HWND_TOPMOST, 50, 50, 600, 500, SWP_SHOWWINDOW);
  window.emplace(WS_CHILD | WS_OVERLAPPEDWINDOW, RECT{20, 30, 320, 230}, "Child", nullptr, parent.get());
  test::PumpMessages(100);
  CaptionDrag drag(*window);
  drag.Run({drag.Follow(15, 10), CaptionDrag::Do([] { CaptionDrag::Button(MOUSEEVENTF_LEFTUP); }),
            CaptionDrag::Idle()});
  RECT placed{};
  ::GetWindowRect(window->get(), &placed);
  ::MapWindowPoints(HWND_DESKTOP, parent.get(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 35);
  EXPECT_EQ(placed.top, 40);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_FALSE(SentMove(window->Commands));
  window.reset();
}

TEST_F(FrameInput, TheCaptionDragEndsWhenTheWindowGoesOrLosesTheCapture) {
  Open();
  auto left = [this] {
    RECT now{};
    ::GetWindowRect(window->get(), &now);
    return now.left;
  };
  {
    CaptionDrag drag(*window);
    int lost = 0;
    drag.Run({drag.Follow(10, 10), CaptionDrag::Do([] { ::ReleaseCapture(); }),
              CaptionDrag::Do([&] { lost = left(); }), drag.MoveTo(50, 50), CaptionDrag::Idle(),
              CaptionDrag::Idle()});
    EXPECT_EQ(lost, kBounds.left + 10);
    EXPECT_EQ(left(), lost) << "the window no longer follows the cursor";
    EXPECT_EQ(::GetCapture(), nullptr);
    CaptionDrag::Button(MOUSEEVENTF_LEFTUP);
    test::PumpMessages(50);
  }
  {
    // Another window taking the capture ends the drag as well, and the drag
    // leaves that window's capture alone.
    test::ThemedWindow other(WS_POPUP, {500, 500, 520, 520});
    CaptionDrag drag(*window);
    int lost = 0;
    drag.Run({drag.Follow(5, 5), CaptionDrag::Do([&] { ::SetCapture(other.get()); }),
              CaptionDrag::Do([&] { lost = left(); }), drag.MoveTo(60, 40), CaptionDrag::Idle(),
              CaptionDrag::Idle()});
    EXPECT_EQ(left(), lost) << "the window no longer follows the cursor";
    EXPECT_EQ(::GetCapture(), other.get());
    ::ReleaseCapture();
    CaptionDrag::Button(MOUSEEVENTF_LEFTUP);
    test::PumpMessages(50);
  }
  {
    HWND dragged = window->get();
    CaptionDrag drag(*window);
    // The window's timer goes with it: destroying it is the last step.
    drag.Run({drag.Follow(5, 5), CaptionDrag::Do([this] { window->Destroy(); })});
    EXPECT_FALSE(::IsWindow(dragged));
    EXPECT_EQ(FindWindowRecord(dragged), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    CaptionDrag::Button(MOUSEEVENTF_LEFTUP);
    test::PumpMessages(50);
  }
}

}  // namespace
}  // namespace aurivo
