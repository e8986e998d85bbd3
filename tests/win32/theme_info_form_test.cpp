// The theme information window: the text it asks the library for, line by
// line, and how its modal loop ends.

#include "controller/theme_info_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

using test::RecordingWindow;

// A stand-in for the library's export.
std::string libraryText;
bool terminate = true;
DWORD askedSize = 0;
void WINAPI FakeGetThemeInfo(char* buffer, DWORD size) {
  askedSize = size;
  std::size_t n = std::min<std::size_t>(libraryText.size(), size);
  std::memcpy(buffer, libraryText.data(), n);
  if (terminate && n < size) buffer[n] = '\0';
}

std::string MemoText(const TfmThemeInfo& form) { return form.mInfo->Caption(); }

// Runs inside the modal loop: notes whether the other window is usable,
// then ends the loop the given way.
struct Closer {
  static inline HWND other = nullptr;
  static inline bool otherEnabled = true;
  static inline TfmThemeInfo* form = nullptr;
  static inline int how = 0;
  static void CALLBACK Close(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    otherEnabled = ::IsWindowEnabled(other) != FALSE;
    switch (how) {
      case 0: ::PostMessageA(form->bOK->Handle(), BM_CLICK, 0, 0); break;
      case 1: ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_RETURN, 0); break;
      case 2: ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0); break;
      case 3: ::PostMessageA(form->Handle(), WM_CLOSE, 0, 0); break;
    }
  }
};

TEST(ThemeInfoTest, ShowsTheLibrarysTextLineByLineFetchedAtEveryShow) {
  TfmThemeInfo form(nullptr, &FakeGetThemeInfo);
  struct Case {
    std::string library;
    bool terminated;
    std::string shown;
  };
  const Case cases[] = {
      {"", true, ""},
      {"Name: Brass\nAuthor: someone", true, "Name: Brass\r\nAuthor: someone"},
      {"one\r\ntwo\rthree\n\nfive", true, "one\r\ntwo\r\nthree\r\n\r\nfive"},
      // A library that fills the whole buffer without a terminator.
      {std::string(5000, 'x'), false, std::string(4096, 'x')},
  };
  for (const Case& c : cases) {
    libraryText = c.library;
    terminate = c.terminated;
    Closer::form = &form;
    Closer::how = 0;
    RecordingWindow other;
    Closer::other = other.get();
    ::SetTimer(nullptr, 0, 50, Closer::Close);
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(askedSize, 4097u);
    EXPECT_EQ(MemoText(form), c.shown) << c.library.substr(0, 40);
  }
}

TEST(ThemeInfoTest, OkOrReturnCloseWithOkAndEscapeOrTheCloseBoxWithCancel) {
  libraryText = "text";
  terminate = true;
  TfmThemeInfo form(nullptr, &FakeGetThemeInfo);
  RecordingWindow other;
  ::ShowWindow(other.get(), SW_SHOWNA);
  struct Case {
    int how;
    TModalResult result;
  };
  for (Case c : {Case{0, mrOk}, Case{1, mrOk}, Case{2, mrCancel}, Case{3, mrCancel}}) {
    Closer::form = &form;
    Closer::how = c.how;
    Closer::other = other.get();
    Closer::otherEnabled = true;
    ::SetTimer(nullptr, 0, 50, Closer::Close);
    EXPECT_EQ(form.ShowModal(), c.result) << "way " << c.how;
    EXPECT_FALSE(Closer::otherEnabled) << "the program's other windows wait while it is open";
    EXPECT_TRUE(::IsWindowEnabled(other.get()));
    EXPECT_FALSE(::IsWindowVisible(form.Handle()));
  }
}

TEST(ThemeInfoTest, ADialogOfFixedSizeWithAFixedPitchMemoAndADefaultOkButton) {
  TfmThemeInfo form(nullptr, &FakeGetThemeInfo);
  HWND w = form.Handle();
  RECT client{}, outer{};
  ::GetClientRect(w, &client);
  ::GetWindowRect(w, &outer);
  EXPECT_EQ(client.right, 467);
  EXPECT_EQ(client.bottom, 348);
  EXPECT_NEAR((outer.left + outer.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((outer.top + outer.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  char caption[64] = {};
  ::GetWindowTextA(w, caption, sizeof caption);
  EXPECT_STREQ(caption, "Theme Information");
  LONG style = ::GetWindowLongA(w, GWL_STYLE);
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL), 0);
  EXPECT_TRUE(::GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

  RECT memo = form.mInfo->Bounds();
  EXPECT_EQ(memo.left, 2);
  EXPECT_EQ(memo.top, 4);
  EXPECT_EQ(memo.right - memo.left, 458);
  EXPECT_EQ(memo.bottom - memo.top, 308);
  LONG memoStyle = ::GetWindowLongA(form.mInfo->Handle(), GWL_STYLE);
  EXPECT_EQ(memoStyle & (ES_MULTILINE | ES_READONLY), ES_MULTILINE | ES_READONLY);
  LOGFONTA font{};
  ::GetObjectA(form.mInfo->Font(), sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, "Courier");
  EXPECT_EQ(font.lfHeight, -13);
  EXPECT_EQ(font.lfPitchAndFamily & 3, FIXED_PITCH);

  EXPECT_EQ(form.bOK->Caption(), "OK");
  EXPECT_EQ(form.bOK->Id(), IDOK);
  EXPECT_EQ(::GetWindowLongA(form.bOK->Handle(), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
  RECT ok = form.bOK->Bounds();
  EXPECT_TRUE(ok.top >= memo.bottom && ok.bottom <= 348) << "below the memo, inside the window";
}

}  // namespace
}  // namespace aurivo
