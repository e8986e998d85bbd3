// A controller killed without removing its hook can leave it in the chain
// beside the hook of the controller started after it: the library then sees
// each message twice, and must act on it once.

#include <gtest/gtest.h>

#include "library/hook/exclude_config.h"
#include "library/hook/hook_engine.h"
#include "library/process/lifecycle.h"
#include "shared/handles.h"
#include "shared/messages.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

TEST(HookChain, AMessageSeenThroughTwoOfOurHooksIsHandledOnce) {
  EnsureLibraryStarted();
  ASSERT_TRUE(SharedArea);
  SharedArea.SetEnabled(1);
  EligibilityLists() = {};
  const UINT standDown = ::RegisterWindowMessageA(kStandDownMessageName);
  test::RecordingWindow hover({standDown}), other;
  // The dead controller's hook, then the live one's, both ours.
  UniqueHook dead(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, nullptr, ::GetCurrentThreadId()));
  UniqueHook live(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, nullptr, ::GetCurrentThreadId()));
  ASSERT_TRUE(dead && live);
  SharedArea.SetHoverWindow(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hover.get())));

  ::SendMessageA(other.get(), WM_NCHITTEST, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(hover.SeenOf(standDown).size(), 1u) << "one stand-down, however many of our hooks see the hit test";
  ::SendMessageA(other.get(), WM_NCHITTEST, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(hover.SeenOf(standDown).size(), 2u) << "and the next hit test is handled again";
  SharedArea.SetHoverWindow(0);
}

}  // namespace
}  // namespace aurivo
