// The window finder with the real hook library installed, so that the
// module name comes from the library inside the window's own process: a
// window of the test program, the finder itself, and a window of a second
// process.

#include "controller/find_window.h"

#include <gtest/gtest.h>

#include <string>

#include "controller/controller.h"
#include "shared/settings.h"
#include "shared/shared_area.h"
#include "tests/win32/controller_test_support.h"
#include "tests/win32/peer.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

using test::PeerProcess;
using test::PumpUntil;
using test::RecordingWindow;

constexpr const char* kPeerClass = "AurivoFinderPeer";
constexpr const char* kPeerCaption = "a window of another program";
constexpr RECT kPeerBounds{600, 400, 800, 550};

std::string ProgramFileName() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, sizeof path);
  std::string s = path;
  return s.substr(s.find_last_of('\\') + 1);
}

// The second process: one window at a known place, on top, until told to go.
int FinderTargetPeer(const std::vector<std::string>& args) {
  if (args.size() != 2) return 10;
  WNDCLASSA wc{};
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = kPeerClass;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  ::RegisterClassA(&wc);
  UniqueWindow window(::CreateWindowExA(WS_EX_TOPMOST, kPeerClass, kPeerCaption, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                        kPeerBounds.left, kPeerBounds.top, kPeerBounds.right - kPeerBounds.left,
                                        kPeerBounds.bottom - kPeerBounds.top, nullptr, nullptr, wc.hInstance,
                                        nullptr));
  if (!window) return 11;
  UniqueHandle ready(::OpenEventA(EVENT_MODIFY_STATE, FALSE, args[0].c_str()));
  UniqueHandle done(::OpenEventA(SYNCHRONIZE, FALSE, args[1].c_str()));
  if (!ready || !done) return 12;
  ::SetEvent(ready.get());
  HANDLE waitFor = done.get();
  for (;;) {
    if (::MsgWaitForMultipleObjects(1, &waitFor, FALSE, 20000, QS_ALLINPUT) != WAIT_OBJECT_0 + 1) break;
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  }
  return 0;
}
test::PeerRegistration finderTargetPeer("finder-target", FinderTargetPeer);

struct Values {
  std::string caption, module, className, handle;
  bool operator==(const Values&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Values& v) {
  return out << "{" << v.caption << " | " << v.module << " | " << v.className << " | " << v.handle << "}";
}

class FindWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library = ::LoadLibraryA(AURIVO_LIBRARY_FILE);
    ASSERT_NE(library, nullptr);
    install = reinterpret_cast<void(WINAPI*)()>(::GetProcAddress(library, "InstallHook"));
    remove = reinterpret_cast<void(WINAPI*)()>(::GetProcAddress(library, "RemoveHook"));
    ASSERT_NE(install, nullptr);
    ASSERT_NE(remove, nullptr);
  }
  void SetUp() override {
    state.SharedArea = CreateSharedArea();
    ASSERT_TRUE(state.SharedArea.Writable());
    state.SharedArea.SetEnabled(1);
    RegisterControllerMessages(state);
    WriteSetting("Enabled", "1");
    install();
    finder = std::make_unique<TfmFindWindow>(nullptr, state);
  }
  void TearDown() override {
    finder.reset();
    remove();
    ReleaseSharedArea();
  }

  Values Shown() const {
    return {finder->lCaption->Caption(), finder->lModule->Caption(), finder->lClass->Caption(),
            finder->lHandle->Caption()};
  }
  // Moves the pointer and waits until the system reports it there for a
  // while: the X server's own motion events come in late and can put an
  // earlier position back for a moment.
  static void MovePointer(POINT to) {
    ::SetCursorPos(to.x, to.y);
    int steady = 0;
    PumpUntil([&] {
      POINT at{};
      ::GetCursorPos(&at);
      steady = at.x == to.x && at.y == to.y ? steady + 1 : 0;
      if (steady == 0) ::SetCursorPos(to.x, to.y);
      return steady >= 8;
    });
  }
  // A window of the test at a place of its own, on top of the others.
  static void PutOnTop(HWND window, int x, int y) {
    ::SetWindowPos(window, HWND_TOPMOST, x, y, 220, 140, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ::UpdateWindow(window);
  }

  static HMODULE library;
  static void(WINAPI* install)();
  static void(WINAPI* remove)();
  test::SettingsSnapshot settings;
  ControllerState state;
  std::unique_ptr<TfmFindWindow> finder;
};
HMODULE FindWindowTest::library = nullptr;
void(WINAPI* FindWindowTest::install)() = nullptr;
void(WINAPI* FindWindowTest::remove)() = nullptr;

TEST_F(FindWindowTest, ShowsCaptionModuleClassAndHandleOfTheWindowUnderThePointer) {
  RecordingWindow own;
  ::SetWindowTextA(own.get(), "a window of the test");
  PutOnTop(own.get(), 400, 120);

  std::string ready = test::UniqueObjectName("finder-ready"), done = test::UniqueObjectName("finder-done");
  UniqueHandle readyEvent(::CreateEventA(nullptr, TRUE, FALSE, ready.c_str()));
  UniqueHandle doneEvent(::CreateEventA(nullptr, TRUE, FALSE, done.c_str()));
  PeerProcess peer("finder-target", {ready, done});
  ASSERT_EQ(::WaitForSingleObject(readyEvent.get(), 10000), WAIT_OBJECT_0);
  HWND peerWindow = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (peerWindow = ::FindWindowA(kPeerClass, nullptr)) != nullptr; }));

  finder->Show();
  RECT finderRect{};
  ::GetWindowRect(finder->Handle(), &finderRect);
  POINT onLabel{5, 54};
  ::ClientToScreen(finder->Handle(), &onLabel);

  struct Case {
    const char* what;
    POINT at;
    bool hooked;
    Values expected;
  };
  const std::string program = ProgramFileName();
  const Case cases[] = {
      {"a window of the test", {510, 190}, true,
       {"a window of the test", program, "AurivoTestRecordingWindow", TfmFindWindow::HandleText(own.get())}},
      {"the finder itself, at its caption", {finderRect.left + 80, finderRect.top + ::GetSystemMetrics(SM_CYCAPTION) / 2},
       true, {"Window Finder", program, "TfmFindWindow", TfmFindWindow::HandleText(finder->Handle())}},
      {"a label of the finder", onLabel, true,
       {"Handle:", program, "Static", TfmFindWindow::HandleText(finder->Label4->Handle())}},
      {"a window of another process", {700, 480}, true,
       {kPeerCaption, program, kPeerClass, TfmFindWindow::HandleText(peerWindow)}},
      // Without the hook no library answers: the module stays empty, the
      // rest is still shown.
      {"another process without the hook", {700, 480}, false,
       {kPeerCaption, "", kPeerClass, TfmFindWindow::HandleText(peerWindow)}},
      {"the test without the hook", {510, 190}, false,
       {"a window of the test", "", "AurivoTestRecordingWindow", TfmFindWindow::HandleText(own.get())}},
  };
  for (const Case& c : cases) {
    if (!c.hooked) remove();
    MovePointer(c.at);
    finder->Timer1Timer();
    EXPECT_EQ(Shown(), c.expected) << c.what;
  }
  ::SetEvent(doneEvent.get());
  EXPECT_EQ(peer.Wait(), 0);
}

TEST_F(FindWindowTest, PollsTenTimesASecondOnlyWhileShown) {
  RecordingWindow first, second;
  ::SetWindowTextA(first.get(), "first");
  ::SetWindowTextA(second.get(), "second");
  PutOnTop(first.get(), 400, 120);
  PutOnTop(second.get(), 400, 420);
  EXPECT_EQ(finder->Timer1->Interval(), 100u);
  EXPECT_FALSE(finder->Timer1->Enabled()) << "not polling before it is shown";

  MovePointer({500, 200});
  finder->Show();
  EXPECT_TRUE(::IsWindowVisible(finder->Handle()));
  ASSERT_TRUE(PumpUntil([&] { return finder->lCaption->Caption() == "first"; }));
  EXPECT_EQ(finder->lHandle->Caption(), TfmFindWindow::HandleText(first.get()));

  // The close box hides it and stops the polling.
  ::SendMessageA(finder->Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(::IsWindow(finder->Handle()));
  EXPECT_FALSE(::IsWindowVisible(finder->Handle()));
  EXPECT_FALSE(finder->Timer1->Enabled());
  MovePointer({500, 500});
  ASSERT_TRUE(test::PumpTimerTicks(finder->Timer1->Interval(), 2));
  EXPECT_EQ(finder->lCaption->Caption(), "first");

  // Shown again: module, class and caption start empty, the handle stays
  // until the first poll.
  finder->Show();
  EXPECT_EQ(Shown(), (Values{"", "", "", TfmFindWindow::HandleText(first.get())}));
  ASSERT_TRUE(PumpUntil([&] { return finder->lCaption->Caption() == "second"; }));
}

TEST_F(FindWindowTest, SitsAtTheTopLeftOnTopOfOtherWindowsWithItsLabelsInRows) {
  HWND w = finder->Handle();
  RECT outer{}, client{};
  ::GetWindowRect(w, &outer);
  ::GetClientRect(w, &client);
  EXPECT_EQ(outer.left, 0);
  EXPECT_EQ(outer.top, 0);
  EXPECT_EQ(client.right, 321);
  EXPECT_EQ(client.bottom, 65);
  char caption[64] = {};
  ::GetWindowTextA(w, caption, sizeof caption);
  EXPECT_STREQ(caption, "Window Finder");
  EXPECT_TRUE(::GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
  LONG style = ::GetWindowLongA(w, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);

  struct Row {
    TLabel* name;
    const char* text;
    TLabel* value;
    int top;
  };
  const Row rows[] = {{finder->Label1.get(), "Caption:", finder->lCaption.get(), 0},
                      {finder->Label2.get(), "Module:", finder->lModule.get(), 16},
                      {finder->Label3.get(), "Class:", finder->lClass.get(), 32},
                      {finder->Label4.get(), "Handle:", finder->lHandle.get(), 48}};
  for (const Row& r : rows) {
    EXPECT_EQ(r.name->Caption(), r.text);
    EXPECT_EQ(r.name->Bounds().left, 0);
    EXPECT_EQ(r.name->Bounds().top, r.top);
    EXPECT_EQ(r.value->Bounds().left, 48);
    EXPECT_EQ(r.value->Bounds().top, r.top);
  }
}

TEST(FindWindowHandleText, IsAlwaysEightUpperCaseHexadecimalDigits) {
  struct Case {
    UINT_PTR value;
    const char* text;
  };
  for (Case c : {Case{0x1A2B, "00001A2B"}, Case{0, "00000000"}, Case{0xABCDEF, "00ABCDEF"},
                 Case{0xFFFFFFFF, "FFFFFFFF"}}) {
    EXPECT_EQ(TfmFindWindow::HandleText(reinterpret_cast<HWND>(c.value)), c.text);
  }
}

}  // namespace
}  // namespace aurivo
