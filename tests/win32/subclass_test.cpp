// Taking windows over and giving them back, with the hook procedure
// installed for this thread and the library's modules linked in, so the
// records can be looked at directly.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/base/text.h"
#include "library/hook/exclude_config.h"
#include "library/hook/hook_engine.h"
#include "library/hook/subclass.h"
#include "library/hook/window_record.h"
#include "library/process/lifecycle.h"
#include "shared/handles.h"
#include "shared/messages.h"

namespace aurivo {
namespace {

constexpr const char* kAppClass = "AurivoTestApp";
constexpr const wchar_t* kWideAppClass = L"AurivoTestWideApp";

// What the application's own procedure saw, in order.
std::vector<UINT> appSeen;
std::wstring lastWideText;

LRESULT CALLBACK AppProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  appSeen.push_back(message);
  return ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK WideAppProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  appSeen.push_back(message);
  if (message == WM_SETTEXT) lastWideText = reinterpret_cast<const wchar_t*>(lParam);
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// A menu bar with one item; the window it is given to destroys it.
HMENU MenuBarWithOneItem() {
  HMENU menu = ::CreateMenu();
  ::AppendMenuA(menu, MF_STRING, 1, "&File");
  return menu;
}

class SubclassTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureLibraryStarted();
    WNDCLASSA wc{};
    wc.lpfnWndProc = AppProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kAppClass;
    ::RegisterClassA(&wc);
    WNDCLASSW wide{};
    wide.lpfnWndProc = WideAppProc;
    wide.hInstance = ::GetModuleHandleA(nullptr);
    wide.lpszClassName = kWideAppClass;
    ::RegisterClassW(&wide);
  }
  void SetUp() override {
    SharedArea.SetEnabled(1);
    EligibilityLists() = {};
    hook.reset(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, nullptr, ::GetCurrentThreadId()));
    ASSERT_TRUE(hook);
    appSeen.clear();
  }
  void TearDown() override {
    hook.reset();
    windows.clear();
    RestoreAllWindows();
  }

  HWND Make(DWORD style, HWND parent = nullptr, HMENU menu = nullptr, const char* className = kAppClass) {
    HWND w = ::CreateWindowExA(0, className, "app", style, 10, 10, 200, 150, parent, menu,
                               ::GetModuleHandleA(nullptr), nullptr);
    windows.emplace_back(w);
    return w;
  }
  static WNDPROC ProcOf(HWND w) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(w, GWLP_WNDPROC)); }

  UniqueHook hook;
  std::vector<UniqueWindow> windows;
};

TEST_F(SubclassTest, WhichWindowsAreTakenAndHow) {
  HWND framed = Make(WS_OVERLAPPEDWINDOW);
  HWND plainPopup = Make(WS_POPUP);
  HWND withMenu = Make(WS_OVERLAPPEDWINDOW, nullptr, MenuBarWithOneItem());
  HWND childWithSysMenu = Make(WS_CHILD | WS_SYSMENU, framed);
  HWND childUnderMenu = Make(WS_CHILD, withMenu);
  HWND childUnderNoMenu = Make(WS_CHILD, framed);
  HWND ownedPopup = Make(WS_POPUP, framed);

  struct Case {
    const char* what;
    HWND window;
    bool recorded;
    WindowFlag flags;
  };
  const Case cases[] = {
      {"framed top-level window", framed, true, WindowFlag::Decorated},
      {"popup without parent, owner or frame", plainPopup, true, WindowFlag::None},
      {"child with a system menu", childWithSysMenu, true, WindowFlag::Decorated},
      {"child of a window with a menu bar", childUnderMenu, true, WindowFlag::None},
      {"child of a window without a menu bar", childUnderNoMenu, false, WindowFlag::None},
      {"owned popup of a window without a menu bar", ownedPopup, false, WindowFlag::None},
  };
  for (const Case& c : cases) {
    WindowRecordRef record = FindWindowRecord(c.window);
    ASSERT_EQ(record != nullptr, c.recorded) << c.what;
    EXPECT_EQ(ProcOf(c.window) == &SubclassWndProc, c.recorded) << c.what;
    if (!record) continue;
    EXPECT_EQ(record->Flags, c.flags) << c.what;
    EXPECT_EQ(reinterpret_cast<WNDPROC>(record->PrevWndProc), &AppProc) << c.what;
  }
}

TEST_F(SubclassTest, TheExcludeListsDecide) {
  char self[MAX_PATH];
  ::GetModuleFileNameA(nullptr, self, sizeof self);
  std::string module = std::string(self).substr(std::string(self).rfind('\\') + 1);

  EligibilityLists().NoSizeFixupClasses = {"AURIVOTESTAPP"};
  HWND fixupFree = Make(WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(FindWindowRecord(fixupFree)->Flags, WindowFlag::Decorated | WindowFlag::NoSizeFixups);

  EligibilityLists() = {};
  EligibilityLists().NoNestModules = {ToUpperAscii(module)};
  HWND parent = Make(WS_OVERLAPPEDWINDOW, nullptr, MenuBarWithOneItem());
  HWND nested = Make(WS_CHILD, parent);
  EXPECT_NE(FindWindowRecord(parent), nullptr) << "windows with a frame are still decorated";
  EXPECT_EQ(FindWindowRecord(nested), nullptr) << "but none is taken as nested";

  EligibilityLists() = {};
  EligibilityLists().ExcludedClasses = {"AURIVOTESTAPP"};
  HWND excludedClass = Make(WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(FindWindowRecord(excludedClass), nullptr);

  EligibilityLists() = {};
  EligibilityLists().ExcludedModules = {ToUpperAscii(module)};
  HWND excludedModule = Make(WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(FindWindowRecord(excludedModule), nullptr);
  EXPECT_EQ(ProcOf(excludedModule), &AppProc);
}

TEST_F(SubclassTest, ARefreshRewritesTheFlagsButKeepsTheFirstPreviousProcedure) {
  HWND w = Make(WS_OVERLAPPEDWINDOW);
  WindowRecordRef record = FindWindowRecord(w);
  record->Flags |= WindowFlag::Active | WindowFlag::SizeFixedUp | WindowFlag::Shrunk;
  // A new first size calculation of a window without frame styles.
  ::SetWindowLongPtrA(w, GWL_STYLE, WS_POPUP);
  SubclassWindow(w, Decoration::Nested);
  EXPECT_EQ(FindWindowRecord(w), record);
  EXPECT_EQ(record->Flags, WindowFlag::None);
  SubclassWindow(w, Decoration::Framed);
  EXPECT_EQ(record->Flags, WindowFlag::Decorated);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(record->PrevWndProc), &AppProc);
  EXPECT_EQ(ProcOf(w), &SubclassWndProc);
}

TEST_F(SubclassTest, MessagesReachTheApplicationUnchangedAndDestructionEndsTheRecord) {
  for (std::uint8_t gate : {1, 0}) {
    SCOPED_TRACE(gate ? "gate open" : "gate closed");
    SharedArea.SetEnabled(1);
    HWND w = Make(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(FindWindowRecord(w), nullptr);
    SharedArea.SetEnabled(gate);
    appSeen.clear();
    EXPECT_EQ(::SendMessageA(w, WM_USER + 7, 0, 0), 0);
    ASSERT_FALSE(appSeen.empty());
    EXPECT_EQ(appSeen.back(), static_cast<UINT>(WM_USER + 7));

    appSeen.clear();
    ::DestroyWindow(windows.back().release());
    windows.pop_back();
    EXPECT_EQ(FindWindowRecord(w), nullptr) << "the record ends with its window";
    EXPECT_NE(std::find(appSeen.begin(), appSeen.end(), static_cast<UINT>(WM_DESTROY)), appSeen.end());
    EXPECT_NE(std::find(appSeen.begin(), appSeen.end(), static_cast<UINT>(WM_NCDESTROY)), appSeen.end());
  }
}

TEST_F(SubclassTest, TheGateClosedTakesNoNewWindows) {
  SharedArea.SetEnabled(0);
  HWND w = Make(WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(FindWindowRecord(w), nullptr);
}

// Another program's subclass on top of ours.
WNDPROC beneathOther = nullptr;
int otherCalls = 0;
LRESULT CALLBACK OtherSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ++otherCalls;
  return ::CallWindowProcA(beneathOther, window, message, wParam, lParam);
}

TEST_F(SubclassTest, GivingBackLeavesAChainBuiltOnTopOfOursWorking) {
  HWND clean = Make(WS_OVERLAPPEDWINDOW);
  HWND chained = Make(WS_OVERLAPPEDWINDOW);
  beneathOther = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(chained, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OtherSubclass)));
  ASSERT_EQ(beneathOther, &SubclassWndProc);

  RestoreAllWindows();
  EXPECT_TRUE(WindowList().Empty());
  EXPECT_EQ(ProcOf(clean), &AppProc);
  EXPECT_EQ(ProcOf(chained), &OtherSubclass) << "the other subclass stays where it is";

  appSeen.clear();
  otherCalls = 0;
  ::SendMessageA(chained, WM_USER + 9, 0, 0);
  EXPECT_EQ(otherCalls, 1);
  ASSERT_FALSE(appSeen.empty());
  EXPECT_EQ(appSeen.back(), static_cast<UINT>(WM_USER + 9)) << "our procedure passes on to the application";

  // Taken again, each where it is: ours is still in the chain under the
  // other subclass, and goes in front of the clean window's own procedure.
  SubclassWindow(chained, Decoration::Framed);
  SubclassWindow(clean, Decoration::Framed);
  ASSERT_NE(FindWindowRecord(chained), nullptr);
  EXPECT_NE(FindWindowRecord(clean), nullptr);
  EXPECT_EQ(ProcOf(chained), &OtherSubclass);
  EXPECT_EQ(ProcOf(clean), &SubclassWndProc);
  appSeen.clear();
  otherCalls = 0;
  ::SendMessageA(chained, WM_USER + 9, 0, 0);
  EXPECT_EQ(otherCalls, 1);
  EXPECT_EQ(std::count(appSeen.begin(), appSeen.end(), static_cast<UINT>(WM_USER + 9)), 1)
      << "the message reaches the application once, through us once";
}

// A program's procedure that pops no arguments, as if it were a C function:
// the system's own calls put the stack back after it, and so must ours.
LRESULT __cdecl NonStdcallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 9) return static_cast<LRESULT>(wParam + lParam);
  return ::DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(SubclassTest, PassedOnMessagesReachAProcedureOfTheWrongCallingConvention) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(&NonStdcallProc));
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "AurivoTestCdecl";
  ::RegisterClassA(&wc);
  HWND w = Make(WS_OVERLAPPEDWINDOW, nullptr, nullptr, "AurivoTestCdecl");
  WindowRecordRef record = FindWindowRecord(w);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->PrevCallable) << "plain code of the window's character set";
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(::SendMessageA(w, WM_USER + 9, i, 1), i + 1);
}

TEST_F(SubclassTest, UnicodeWindowsKeepTheirCharacterSet) {
  HWND w = ::CreateWindowExW(0, kWideAppClass, L"wide", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
  windows.emplace_back(w);
  WindowRecordRef record = FindWindowRecord(w);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->Unicode);
  EXPECT_TRUE(record->PrevCallable) << "taken with the Unicode calls, its procedure is its own code";
  EXPECT_TRUE(::IsWindowUnicode(w));
  const wchar_t* text = L"\x0416\x0438\x0432\x043e\x0439 \x4e16\x754c";
  ::SendMessageW(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(lastWideText, text);
  wchar_t back[32] = {};
  ::GetWindowTextW(w, back, 32);
  EXPECT_EQ(std::wstring(back), text);
}

TEST_F(SubclassTest, TheUnhookMessageGivesEveryWindowBack) {
  HWND a = Make(WS_OVERLAPPEDWINDOW);
  HWND b = Make(WS_POPUP);
  ASSERT_NE(FindWindowRecord(a), nullptr);
  ASSERT_NE(FindWindowRecord(b), nullptr);
  ::SendMessageA(a, UnhookMessage, 0, 0);
  EXPECT_TRUE(WindowList().Empty());
  EXPECT_EQ(ProcOf(a), &AppProc);
  EXPECT_EQ(ProcOf(b), &AppProc);
}

}  // namespace
}  // namespace aurivo
