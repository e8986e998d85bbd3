// On a 64-bit Windows the system runs a global hook for programs of the other
// width on the thread that installed it, handing it their windows. Here the
// hook procedure is given the messages of a window of a second process, as
// the system would hand them over, and must pass every one on untouched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/hook/hook_engine.h"
#include "library/hook/window_record.h"
#include "library/process/lifecycle.h"
#include "library/process/theme_module.h"
#include "shared/handles.h"
#include "shared/shared_area.h"
#include "tests/win32/peer.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

constexpr const char* kForeignClass = "AurivoForeignWindow";

// The second process: one framed window, until told to go.
int ForeignWindowPeer(const std::vector<std::string>& args) {
  if (args.size() != 2) return 10;
  WNDCLASSA wc{};
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = kForeignClass;
  ::RegisterClassA(&wc);
  UniqueWindow window(::CreateWindowExA(0, kForeignClass, "foreign", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, nullptr,
                                        nullptr, wc.hInstance, nullptr));
  UniqueHandle ready(::OpenEventA(EVENT_MODIFY_STATE, FALSE, args[0].c_str()));
  UniqueHandle done(::OpenEventA(SYNCHRONIZE, FALSE, args[1].c_str()));
  if (!window || !ready || !done) return 11;
  ::SetEvent(ready.get());
  HANDLE waitFor = done.get();
  while (::MsgWaitForMultipleObjects(1, &waitFor, FALSE, 20000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  }
  return 0;
}
test::PeerRegistration foreignWindowPeer("foreign-window", ForeignWindowPeer);

// The value the next hook in the chain answers with: with no hook of ours
// installed the chain is empty, so CallNextHookEx gives 0 and the hook
// procedure's own answers (a GetInstance answered here is 0 as well) are told
// apart by what they leave behind instead.
LRESULT Hook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWPSTRUCT sent{lParam, wParam, message, window};
  return CallWndProcHook(HC_ACTION, 0, reinterpret_cast<LPARAM>(&sent));
}

TEST(ForeignWindow, TheHookPassesOnEveryMessageOfAnotherProcesssWindow) {
  ASSERT_TRUE(EnsureLibraryStarted());
  ASSERT_TRUE(SharedArea.Writable());
  SharedArea.SetEnabled(1);
  std::string readyName = test::UniqueObjectName("ready"), doneName = test::UniqueObjectName("done");
  UniqueHandle ready(::CreateEventA(nullptr, TRUE, FALSE, readyName.c_str()));
  UniqueHandle done(::CreateEventA(nullptr, TRUE, FALSE, doneName.c_str()));
  test::PeerProcess peer("foreign-window", {readyName, doneName});
  ASSERT_EQ(::WaitForSingleObject(ready.get(), 10000), WAIT_OBJECT_0);
  HWND foreign = ::FindWindowA(kForeignClass, nullptr);
  ASSERT_NE(foreign, nullptr);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(foreign, &owner);
  ASSERT_NE(owner, ::GetCurrentProcessId());

  // A window of ours as the hover window: a hit test elsewhere would tell it
  // to stand down.
  test::RecordingWindow hover({StandDownMessage});
  SharedArea.SetHoverWindow(WindowHandleValue(hover.get()));
  SharedArea.SetInstanceName("untouched");
  const WNDPROC foreignProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(foreign, GWLP_WNDPROC));
  const std::int32_t serial = LastThemeSerial.load();

  CREATESTRUCTA create{};
  create.style = WS_OVERLAPPEDWINDOW;
  create.hwndParent = nullptr;
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } cases[] = {
      {"WM_CREATE", WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)},
      {"WM_NCCALCSIZE", WM_NCCALCSIZE, 0, 0},
      {"WM_NCHITTEST", WM_NCHITTEST, 0, MAKELPARAM(20, 20)},
      {"WM_SETCURSOR", WM_SETCURSOR, reinterpret_cast<WPARAM>(foreign), MAKELPARAM(HTCAPTION, 0)},
      {"GetInstance", GetInstanceMessage, 0, 0},
      {"theme change", ThemeChangedMessage, static_cast<WPARAM>(serial + 1000), 0},
      {"WM_DESTROY", WM_DESTROY, 0, 0},
  };
  for (const Case& c : cases) {
    Hook(foreign, c.message, c.wParam, c.lParam);
    test::PumpMessages(20);
    EXPECT_FALSE(FindWindowRecord(foreign)) << c.what << ": recorded";
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(foreign, GWLP_WNDPROC)), foreignProc) << c.what;
    EXPECT_TRUE(hover.SeenOf(StandDownMessage).empty()) << c.what << ": answered for by a stand-down";
    EXPECT_EQ(SharedArea.InstanceName(), "untouched") << c.what << ": answered";
    EXPECT_EQ(LastThemeSerial.load(), serial) << c.what << ": acted on a theme change";
  }

  // The same messages of a window of this process are still acted on.
  test::RecordingWindow own({StandDownMessage});
  Hook(own.get(), GetInstanceMessage, 0, 0);
  EXPECT_NE(SharedArea.InstanceName(), "untouched");
  Hook(own.get(), WM_NCHITTEST, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(hover.SeenOf(StandDownMessage).size(), 1u);

  SharedArea.SetHoverWindow(0);
  ::SetEvent(done.get());
  EXPECT_EQ(peer.Wait(), 0);
}

}  // namespace
}  // namespace aurivo
