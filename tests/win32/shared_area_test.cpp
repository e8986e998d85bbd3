#include "shared/shared_area.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shared/handles.h"
#include "tests/win32/peer.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

using test::PeerProcess;
using test::RecordingWindow;

class SharedAreaTest : public ::testing::Test {
 protected:
  void TearDown() override { ReleaseSharedArea(); }
};

TEST_F(SharedAreaTest, AFreshAreaIsAllZerosAndWritable) {
  SharedAreaView view = CreateSharedArea();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view.Writable());
  const std::uint8_t* bytes = view.Bytes();
  EXPECT_TRUE(std::all_of(bytes, bytes + kSharedAreaSize, [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(view.Enabled(), 0);
  EXPECT_EQ(view.HoverWindow(), 0u);
  EXPECT_EQ(view.InstanceName(), "");
}

TEST_F(SharedAreaTest, LaterCallsInTheProcessHandBackTheSameView) {
  SharedAreaView first = CreateSharedArea();
  EXPECT_EQ(CreateSharedArea().Bytes(), first.Bytes());
  EXPECT_EQ(GetSharedArea().Bytes(), first.Bytes());
  ReleaseSharedArea();
  EXPECT_TRUE(CreateSharedArea());
}

// The peer maps the area, checks what the test wrote, and answers in kind.
int ReadAreaPeer(const std::vector<std::string>&) {
  SharedAreaView view = CreateSharedArea();
  if (!view.Writable()) return 10;
  if (view.Enabled() != 1) return 11;
  if (view.InstanceName() != "written by the first process") return 12;
  if (view.HoverWindow() != 0x00ABCDEFu) return 13;
  view.SetInstanceName("answered by the second");
  view.SetHoverWindow(0x01020304u);
  ReleaseSharedArea();
  return 0;
}
test::PeerRegistration readAreaPeer("read-area", ReadAreaPeer);

TEST_F(SharedAreaTest, ASecondProcessSeesTheFirstOnesBytes) {
  SharedAreaView view = CreateSharedArea();
  ASSERT_TRUE(view.Writable());
  view.SetEnabled(1);
  view.SetInstanceName("written by the first process");
  view.SetHoverWindow(0x00ABCDEFu);

  PeerProcess peer("read-area");
  ASSERT_EQ(peer.Wait(), 0);
  EXPECT_EQ(view.InstanceName(), "answered by the second");
  EXPECT_EQ(view.HoverWindow(), 0x01020304u);
}

TEST_F(SharedAreaTest, WhenTheAreaCannotBeCreatedOrOpenedTheUserIsToldAndGetsNone) {
  // An object of another kind holding the name makes both calls fail.
  UniqueHandle squatter(::CreateMutexA(nullptr, FALSE, kSharedAreaName));
  ASSERT_TRUE(squatter);
  test::MessageBoxCatcher boxes;
  SharedAreaView view = CreateSharedArea();
  EXPECT_FALSE(view);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "GetSharedArea");
  EXPECT_EQ(boxes.Boxes()[0].text, "GetLastError=" + std::to_string(ERROR_INVALID_HANDLE));
}

// A hidden top-level window in another process that ends its process with
// 0 once the broadcast arrives with the expected parameters.
int ReceiverPeer(const std::vector<std::string>& args) {
  if (args.size() != 2) return 20;
  UINT message = ::RegisterWindowMessageA(args[0].c_str());
  RecordingWindow window({message});
  UniqueHandle ready(::OpenEventA(EVENT_MODIFY_STATE, FALSE, args[1].c_str()));
  ::SetEvent(ready.get());
  for (int i = 0; i < 1000; ++i) {
    test::PumpMessages(10);
    for (const auto& m : window.Seen())
      if (m.wParam == 0x1234 && m.lParam == 0x5678) return 0;
  }
  return 21;
}
test::PeerRegistration receiverPeer("receiver", ReceiverPeer);

// A program that has stopped answering: its window exists but nothing pumps.
int HungPeer(const std::vector<std::string>& args) {
  RecordingWindow window;
  UniqueHandle ready(::OpenEventA(EVENT_MODIFY_STATE, FALSE, args.at(0).c_str()));
  ::SetEvent(ready.get());
  ::Sleep(20000);
  return 0;
}
test::PeerRegistration hungPeer("hung", HungPeer);

void StartAndWaitUntilReady(std::unique_ptr<PeerProcess>& peer, const std::string& name,
                            std::vector<std::string> args) {
  std::string eventName = test::UniqueObjectName(name);
  UniqueHandle ready(::CreateEventA(nullptr, TRUE, FALSE, eventName.c_str()));
  args.push_back(eventName);
  peer = std::make_unique<PeerProcess>(name, args);
  ASSERT_EQ(::WaitForSingleObject(ready.get(), 10000), WAIT_OBJECT_0) << name;
}

TEST(BroadcastMessage, ReachesEveryTopLevelWindowHiddenOrNotInEnumerationOrder) {
  const char* name = "Aurivo Test Broadcast";
  UINT message = ::RegisterWindowMessageA(name);
  std::unique_ptr<PeerProcess> hung, receiver;
  StartAndWaitUntilReady(hung, "hung", {});
  StartAndWaitUntilReady(receiver, "receiver", {name});

  // The caller's own windows, both hidden.
  RecordingWindow first({message}), second({message});
  ASSERT_FALSE(::IsWindowVisible(first.get()));

  DWORD started = ::GetTickCount();
  EXPECT_TRUE(BroadcastMessage(message, 0x1234, 0x5678));
  DWORD took = ::GetTickCount() - started;
  hung->Terminate();

  for (RecordingWindow* w : {&first, &second}) {
    ASSERT_EQ(w->Seen().size(), 1u);
    EXPECT_EQ(w->Seen()[0].wParam, 0x1234u);
    EXPECT_EQ(w->Seen()[0].lParam, 0x5678);
  }
  EXPECT_EQ(receiver->Wait(), 0) << "the other process's hidden window was reached";
  EXPECT_LT(took, 10000u) << "a program that does not answer must not hold the broadcast up";
}

TEST(BroadcastMessage, DeliversInTheOrderWindowsAreEnumerated) {
  UINT message = ::RegisterWindowMessageA("Aurivo Test Broadcast Order");
  std::vector<std::unique_ptr<RecordingWindow>> windows;
  for (int i = 0; i < 4; ++i) windows.push_back(std::make_unique<RecordingWindow>(std::vector<UINT>{message}));

  std::vector<HWND> enumerated;
  ::EnumWindows(
      [](HWND w, LPARAM p) WINAPI -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&enumerated));
  std::vector<HWND> expected;
  for (HWND w : enumerated)
    for (auto& r : windows)
      if (r->get() == w) expected.push_back(w);

  // Each window notes the moment it is reached by its place among the others.
  static std::vector<HWND>* order = nullptr;
  static UINT watched = 0;
  std::vector<HWND> reached;
  order = &reached;
  watched = message;
  for (auto& r : windows)
    ::SetWindowLongPtrA(r->get(), GWLP_WNDPROC,
                        reinterpret_cast<LONG_PTR>(static_cast<WNDPROC>([](HWND w, UINT m, WPARAM wp, LPARAM lp) WINAPI -> LRESULT {
                          if (m == watched && order) order->push_back(w);
                          return ::DefWindowProcA(w, m, wp, lp);
                        })));
  BroadcastMessage(message, 0, 0);
  order = nullptr;
  std::vector<HWND> ours;
  for (HWND w : reached)
    if (std::find(expected.begin(), expected.end(), w) != expected.end()) ours.push_back(w);
  EXPECT_EQ(ours, expected);
}

}  // namespace
}  // namespace aurivo
