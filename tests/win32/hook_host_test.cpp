// The 64-bit hook host's life, with stand-ins for the library's exports: it
// installs once, keeps its thread's messages flowing all the while, and
// removes the hook when the controller's process ends or the stop event is
// set. And the controller's side: the host started with both handles.

#include "host/hook_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "controller/hook_host_process.h"
#include "shared/handles.h"
#include "tests/win32/controller_test_support.h"
#include "tests/win32/peer.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

std::atomic<int> installs{0};
std::atomic<int> removals{0};
std::atomic<HWND> hostWindow{nullptr};
constexpr UINT kPing = WM_APP + 7;

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPing) return 42;
  return ::DefWindowProcA(window, message, wParam, lParam);
}

// The installing thread is where the system runs the hook for programs of
// the other width: a window made on it stands for those calls.
void WINAPI FakeInstall() {
  ++installs;
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostWindowProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "AurivoHostThreadWindow";
  ::RegisterClassA(&wc);
  hostWindow = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
}
void WINAPI FakeRemove() {
  ++removals;
  if (HWND window = hostWindow.exchange(nullptr)) ::DestroyWindow(window);
}

// Stands for the controller: lives until told to go.
int ControllerPeer(const std::vector<std::string>& args) {
  if (args.size() != 1) return 10;
  UniqueHandle done(::OpenEventA(SYNCHRONIZE, FALSE, args[0].c_str()));
  if (!done) return 11;
  ::WaitForSingleObject(done.get(), 20000);
  return 0;
}
test::PeerRegistration controllerPeer("controller", ControllerPeer);

class HookHost : public ::testing::Test {
 protected:
  void SetUp() override {
    installs = 0;
    removals = 0;
    stop.reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(stop);
  }

  // Runs the host on a thread of its own, as its program's main thread.
  void StartHost(HANDLE controller) {
    host = std::thread([this, controller] {
      HookHostImports imports{FakeInstall, FakeRemove};
      exitCode = RunHookHost(controller, stop.get(), imports);
      finished = true;
    });
  }
  // The host answers on its thread while it runs.
  bool HostAnswers() {
    for (int i = 0; i < 200 && !hostWindow.load(); ++i) ::Sleep(10);
    DWORD_PTR answer = 0;
    return hostWindow.load() &&
           ::SendMessageTimeoutA(hostWindow.load(), kPing, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) && answer == 42;
  }
  bool Finishes() {
    for (int i = 0; i < 500 && !finished; ++i) ::Sleep(10);
    return finished;
  }
  void TearDown() override {
    ::SetEvent(stop.get());
    if (host.joinable()) host.join();
  }

  UniqueHandle stop;
  std::thread host;
  std::atomic<bool> finished{false};
  int exitCode = -1;
};

TEST_F(HookHost, EndsAndRemovesTheHookWhenTheControllerDies) {
  std::string doneName = test::UniqueObjectName("controller-done");
  UniqueHandle done(::CreateEventA(nullptr, TRUE, FALSE, doneName.c_str()));
  test::PeerProcess controller("controller", {doneName});
  ASSERT_NE(controller.Handle(), nullptr);
  StartHost(controller.Handle());
  EXPECT_TRUE(HostAnswers()) << "the hooking thread keeps pumping";
  EXPECT_EQ(installs, 1);
  EXPECT_EQ(removals, 0);

  controller.Terminate();
  ASSERT_TRUE(Finishes());
  EXPECT_EQ(removals, 1);
  EXPECT_EQ(exitCode, 0);
}

TEST_F(HookHost, EndsAndRemovesTheHookWhenToldToStop) {
  std::string doneName = test::UniqueObjectName("controller-done");
  UniqueHandle done(::CreateEventA(nullptr, TRUE, FALSE, doneName.c_str()));
  test::PeerProcess controller("controller", {doneName});
  StartHost(controller.Handle());
  ASSERT_TRUE(HostAnswers());
  ::SetEvent(stop.get());
  ASSERT_TRUE(Finishes());
  EXPECT_EQ(installs, 1);
  EXPECT_EQ(removals, 1);
  ::SetEvent(done.get());
  EXPECT_EQ(controller.Wait(), 0);
}

TEST_F(HookHost, InstallsNothingForAControllerThatIsAlreadyGone) {
  std::string doneName = test::UniqueObjectName("controller-done");
  UniqueHandle done(::CreateEventA(nullptr, TRUE, TRUE, doneName.c_str()));
  test::PeerProcess controller("controller", {doneName});
  ASSERT_EQ(controller.Wait(), 0);
  StartHost(controller.Handle());
  ASSERT_TRUE(Finishes());
  EXPECT_EQ(installs, 0);
  EXPECT_EQ(removals, 0);
  EXPECT_EQ(exitCode, 2);
}

TEST(HookHostProcess, StartsNothingWhenTheHostIsMissing) {
  HookHostProcess host;
  EXPECT_FALSE(host.Start("C:\\no such folder\\aurivohost64.exe"));
  EXPECT_FALSE(host.Running());
  EXPECT_FALSE(host.Start(""));
}

std::string HostBesideTests() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1) + "aurivohost64.exe";
}

// The real host, started the way the controller starts it, with this test
// program as its controller: it runs until told to stop, then ends.
TEST(HookHostProcess, TheHostRunsUntilToldToStop) {
  const std::string path = HostBesideTests();
  if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "the 64-bit tree builds the host";
  HookHostProcess host;
  ASSERT_TRUE(host.Start(path));
  // It waits for this process, which lives on.
  EXPECT_FALSE(test::PumpUntil([&] { return !host.Running(); }, 1000)) << "the host ended on its own";
  host.Stop();
  EXPECT_FALSE(host.Running());
}

}  // namespace
}  // namespace aurivo
