#include "library/theme/theme_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace aurivo {
namespace {

TEST(ThemeLock, AReloadWaitsUntilTheWordUnderWhichItArrivedHasReturned) {
  int reloads = 0;
  {
    ThemeAccess paint;  // a frame operation, say a word showing a message box
    {
      ThemeAccess nested;
      RequestThemeReload([&] { ++reloads; });
      EXPECT_EQ(reloads, 0) << "not under the running word";
    }
    EXPECT_EQ(reloads, 0);
  }
  EXPECT_EQ(reloads, 1) << "carried out once the lock is let go";
  EXPECT_EQ(ThemeLockDepth(), 0);
}

TEST(ThemeLock, AReloadRunsAtOnceWhenNobodyHoldsTheLockAndOnlyTheNewestIsKept) {
  std::string ran;
  RequestThemeReload([&] { ran += "a"; });
  EXPECT_EQ(ran, "a");
  {
    ThemeAccess busy;
    RequestThemeReload([&] { ran += "b"; });
    RequestThemeReload([&] { ran += "c"; });
  }
  EXPECT_EQ(ran, "ac");
}

TEST(ThemeLock, AnotherThreadNeverWaitsLongAndTheLastToLetGoRunsTheReload) {
  // The holder keeps the lock until told, or for ten seconds at most, so that
  // a waiter that waits for the holder fails the test instead of hanging it.
  std::promise<void> held, release;
  std::atomic<int> reloads{0};
  std::thread::id reloadedOn;
  std::thread holder([&] {
    ThemeAccess access;
    held.set_value();
    release.get_future().wait_for(std::chrono::seconds(10));
  });
  held.get_future().wait();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(ThemeAccess(), ThemeBusy) << "a busy theme gives the default handling, not a wait";
  // A generous bound on a wait of kThemeLockWaitMs, far below the holder's
  // ten seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  RequestThemeReload([&] {
    ++reloads;
    reloadedOn = std::this_thread::get_id();
  });
  EXPECT_EQ(reloads, 0);
  const std::thread::id holderId = holder.get_id();
  release.set_value();
  holder.join();
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(reloadedOn, holderId) << "the thread that let go last ran it";
}

TEST(ThemeLock, AModalLoopLetsTheLockGoWhileItWaits) {
  ThemeAccess operation;
  {
    ThemeLockReleased waiting;
    EXPECT_EQ(ThemeLockDepth(), 0);
    std::async(std::launch::async, [] { ThemeAccess other; }).get();  // another thread gets it
  }
  EXPECT_EQ(ThemeLockDepth(), 1);
}

TEST(ThemeLock, ALoopUnderAnOperationThatUsesTheThemeKeepsTheLock) {
  int reloads = 0;
  ThemeAccess operation;
  {
    ThemeAccess nested;  // a message the operation caused
    ThemeLockReleased waiting;
    EXPECT_EQ(ThemeLockDepth(), 2);
    EXPECT_THROW(std::async(std::launch::async, [] { ThemeAccess other; }).get(), ThemeBusy);
    RequestThemeReload([&] { ++reloads; });
    EXPECT_EQ(reloads, 0) << "the operation further up still reads the theme";
  }
  EXPECT_EQ(ThemeLockDepth(), 1);
  EXPECT_EQ(reloads, 0);
  {
    ThemeLockReleased waiting;
    EXPECT_EQ(reloads, 1) << "letting the last hold go runs the reload";
  }
}

TEST(ThemeLock, TakingTheLockBackRunsTheWaitHandlerWhileAnotherThreadHoldsIt) {
  // The holder lets go once the handler has run, or after five seconds, so
  // that a handler that never runs fails the test instead of hanging it.
  static std::atomic<int> waits{0};
  static std::promise<void>* release = nullptr;
  std::promise<void> held, released;
  release = &released;
  SetThemeLockWaitHandler([] {
    if (waits++ == 0) release->set_value();
  });
  std::thread holder;
  {
    ThemeAccess operation;
    {
      ThemeLockReleased waiting;
      holder = std::thread([&] {
        ThemeAccess access;
        held.set_value();
        released.get_future().wait_for(std::chrono::seconds(5));
      });
      held.get_future().wait();
    }
    EXPECT_EQ(ThemeLockDepth(), 1);
  }
  holder.join();
  EXPECT_GT(waits.load(), 0);
  SetThemeLockWaitHandler(nullptr);
  release = nullptr;
}

TEST(ThemeLock, ErrorsOfAReloadStayInside) {
  EXPECT_NO_THROW(RequestThemeReload([] { throw std::runtime_error("broken theme"); }));
  int after = 0;
  RequestThemeReload([&] { ++after; });
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace aurivo
