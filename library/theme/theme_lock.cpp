#include "library/theme/theme_lock.h"

#include <atomic>
#include <chrono>
#include <mutex>

#include "library/base/thread_count.h"

namespace aurivo {
namespace {

std::recursive_timed_mutex themeMutex;

// How deep this thread holds the theme.
ThreadCount& DepthCount() {
  static ThreadCount count;
  return count;
}
int Depth() { return DepthCount().Get(); }
void SetDepth(int depth) { DepthCount().Set(depth); }

std::atomic<ThemeLockWaitHandler> waitHandler{nullptr};

std::mutex pendingMutex;
std::function<void()> pendingReload;
// Every call of an application's procedure asks whether a reload waits:
// the flag answers without the mutex.
std::atomic<bool> reloadPending{false};

void RunReload(const std::function<void()>& reload) {
  try {
    reload();
  } catch (...) {
  }
}

// Called with no hold on the lock by this thread: runs a noted reload if the
// lock is free everywhere.
void RunPendingReload() {
  while (reloadPending.load(std::memory_order_acquire)) {
    std::function<void()> reload;
    {
      std::lock_guard guard(pendingMutex);
      if (!pendingReload) return;
      if (!themeMutex.try_lock()) return;  // the thread that holds it will run it
      reload = std::move(pendingReload);
      pendingReload = nullptr;
      reloadPending.store(false, std::memory_order_release);
    }
    SetDepth(Depth() + 1);
    RunReload(reload);
    SetDepth(Depth() - 1);
    themeMutex.unlock();
  }
}

}  // namespace

ThemeAccess::ThemeAccess() {
  if (!themeMutex.try_lock_for(std::chrono::milliseconds(kThemeLockWaitMs))) throw ThemeBusy();
  SetDepth(Depth() + 1);
}

ThemeAccess::~ThemeAccess() {
  const int depth = Depth() - 1;
  SetDepth(depth);
  themeMutex.unlock();
  if (depth == 0) RunPendingReload();
}

ThemeLockReleased::ThemeLockReleased() : depth_(Depth() == 1 ? 1 : 0) {
  // A deeper hold belongs to an operation that is still using the theme.
  if (Depth() > 1) return;
  if (depth_ == 1) {
    themeMutex.unlock();
    SetDepth(0);
  }
  RunPendingReload();
}

ThemeLockReleased::~ThemeLockReleased() {
  if (depth_ == 0) return;
  while (!themeMutex.try_lock_for(std::chrono::milliseconds(5)))
    if (ThemeLockWaitHandler handler = waitHandler.load()) handler();
  SetDepth(depth_);
}

void SetThemeLockWaitHandler(ThemeLockWaitHandler handler) { waitHandler = handler; }

int ThemeLockDepth() { return Depth(); }

void RequestThemeReload(std::function<void()> reload) {
  {
    std::lock_guard guard(pendingMutex);
    pendingReload = std::move(reload);
    reloadPending.store(true, std::memory_order_release);
  }
  if (Depth() == 0) RunPendingReload();
}

}  // namespace aurivo
