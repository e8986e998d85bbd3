// The library loaded the way the controller loads it, its hook installed for
// the whole desktop, and messages sent to windows of this process.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "shared/handles.h"
#include "shared/messages.h"
#include "shared/settings.h"
#include "shared/shared_area.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

using test::RecordingWindow;

void DeleteEnabledSetting() {
  HKEY raw = nullptr;
  std::string config = std::string(kSettingsKey) + "\\" + kConfigSection;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, config.c_str(), 0, KEY_SET_VALUE, &raw) != ERROR_SUCCESS) return;
  UniqueRegKey key(raw);
  ::RegDeleteValueA(key.get(), "Enabled");
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

class HookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library = ::LoadLibraryA(AURIVO_LIBRARY_FILE);
    ASSERT_NE(library, nullptr);
    // The exports carry their plain names.
    install = reinterpret_cast<void(WINAPI*)()>(reinterpret_cast<void*>(::GetProcAddress(library, "InstallHook")));
    remove = reinterpret_cast<void(WINAPI*)()>(reinterpret_cast<void*>(::GetProcAddress(library, "RemoveHook")));
    ASSERT_NE(install, nullptr);
    ASSERT_NE(remove, nullptr);
  }

  void SetUp() override {
    area = CreateSharedArea();
    ASSERT_TRUE(area.Writable());
    area.SetEnabled(1);
    getInstance = ::RegisterWindowMessageA(kGetInstanceMessageName);
    standDown = ::RegisterWindowMessageA(kStandDownMessageName);
  }
  void TearDown() override {
    remove();
    area.SetHoverWindow(0);
    ReleaseSharedArea();
  }

  // Asks the window which module it belongs to, as the window finder does.
  std::string AskInstance(HWND window) {
    area.ClearInstanceName();
    ::SendMessageA(window, getInstance, 0, 0);
    return area.InstanceName();
  }

  static HMODULE library;
  static void(WINAPI* install)();
  static void(WINAPI* remove)();
  SharedAreaView area;
  UINT getInstance = 0;
  UINT standDown = 0;
};
HMODULE HookTest::library = nullptr;
void(WINAPI* HookTest::install)() = nullptr;
void(WINAPI* HookTest::remove)() = nullptr;

TEST_F(HookTest, TheEnabledSettingDecidesWhetherTheHookIsInstalled) {
  struct Case {
    const char* value;  // null: no value at all
    bool hooked;
  };
  for (Case c : {Case{nullptr, false}, Case{"0", false}, Case{"yes", false}, Case{"", false}, Case{"1", true},
                 Case{"7", true}}) {
    if (c.value)
      WriteSetting("Enabled", c.value);
    else
      DeleteEnabledSetting();
    install();
    RecordingWindow window;
    std::string answer = AskInstance(window.get());
    EXPECT_EQ(!answer.empty(), c.hooked) << (c.value ? c.value : "(missing)");
    remove();
  }
}

TEST_F(HookTest, GetInstanceIsAnsweredWithTheWindowsModuleWhetherTheGateIsOpenOrNot) {
  WriteSetting("Enabled", "1");
  install();
  RecordingWindow window({getInstance});
  char self[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, self, sizeof self);

  for (std::uint8_t gate : {1, 0}) {
    area.SetEnabled(gate);
    EXPECT_EQ(Lower(AskInstance(window.get())), Lower(self)) << "gate " << int(gate);
  }
  EXPECT_EQ(window.SeenOf(getInstance).size(), 2u) << "the window itself still gets the message";
}

TEST_F(HookTest, HitTestsAndCursorQueriesElsewhereTellTheHoverWindowToStandDown) {
  WriteSetting("Enabled", "1");
  install();
  RecordingWindow hover({standDown}), other;
  area.SetHoverWindow(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hover.get())));

  for (std::uint8_t gate : {1, 0}) {
    area.SetEnabled(gate);
    hover.Clear();
    ::SendMessageA(other.get(), WM_NCHITTEST, 0, MAKELPARAM(20, 20));
    ::SendMessageA(other.get(), WM_SETCURSOR, reinterpret_cast<WPARAM>(other.get()), MAKELPARAM(HTCAPTION, 0));
    ::SendMessageA(hover.get(), WM_NCHITTEST, 0, MAKELPARAM(20, 20));
    ::SendMessageA(hover.get(), WM_SETCURSOR, reinterpret_cast<WPARAM>(hover.get()), MAKELPARAM(HTCAPTION, 0));
    auto seen = hover.SeenOf(standDown);
    ASSERT_EQ(seen.size(), 2u) << "gate " << int(gate) << ": none for the hover window's own messages";
    EXPECT_EQ(seen[0].wParam, 0u);
    EXPECT_EQ(seen[1].wParam, 1u);
    EXPECT_EQ(seen[0].lParam, 0);
  }
}

// A window of another thread is answered as well: in the 64-bit library each
// GUI thread has a hook of its own, which it asks for at its first window.
TEST_F(HookTest, WindowsOfOtherThreadsAreAnsweredToo) {
  WriteSetting("Enabled", "1");
  install();
  HWND window = nullptr;
  UniqueHandle made(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
  UniqueHandle done(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
  std::thread other([&] {
    RecordingWindow own;
    window = own.get();
    ::SetEvent(made.get());
    HANDLE wait = done.get();
    while (::MsgWaitForMultipleObjects(1, &wait, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
      MSG msg;
      while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    }
  });
  // The hooking thread keeps pumping: the other thread's request for its
  // hook comes to it as a message.
  bool shown = false;
  HANDLE madeHandle = made.get();
  for (DWORD end = ::GetTickCount() + 10000; !shown && static_cast<LONG>(end - ::GetTickCount()) > 0;) {
    DWORD woken = ::MsgWaitForMultipleObjects(1, &madeHandle, FALSE, 100, QS_ALLINPUT);
    shown = woken == WAIT_OBJECT_0;
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  }
  EXPECT_TRUE(shown) << "the other thread made no window";
  if (shown) {
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    EXPECT_EQ(Lower(AskInstance(window)), Lower(self));
    remove();
    EXPECT_EQ(AskInstance(window), "") << "the thread's hook outlived RemoveHook";
  }
  ::SetEvent(done.get());
  other.join();
}

TEST_F(HookTest, AfterRemoveHookNothingIsAnswered) {
  WriteSetting("Enabled", "1");
  install();
  RecordingWindow window;
  ASSERT_FALSE(AskInstance(window.get()).empty());
  remove();
  EXPECT_EQ(AskInstance(window.get()), "");
}

TEST_F(HookTest, GetThemeInfoIsExportedAndTerminatesItsBufferWithNoTheme) {
  auto getThemeInfo = reinterpret_cast<void(WINAPI*)(char*, DWORD)>(
      reinterpret_cast<void*>(::GetProcAddress(library, "GetThemeInfo")));
  ASSERT_NE(getThemeInfo, nullptr);
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  // Only the low 16 bits of the size count: 0x10004 is a size of 4.
  getThemeInfo(buffer, 0x10004);
  EXPECT_EQ(std::string(buffer, 4), std::string(4, '\0'));
  EXPECT_EQ(std::string(buffer + 4, 4), "xxxx");
}

}  // namespace
}  // namespace aurivo
