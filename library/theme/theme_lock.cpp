#include "library/theme/theme_lock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace aurivo {
namespace {

std::recursive_timed_mutex themeMutex;
thread_local int depth = 0;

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
    ++depth;
    RunReload(reload);
    --depth;
    themeMutex.unlock();
  }
}

}  // namespace

ThemeAccess::ThemeAccess() {
  if (!themeMutex.try_lock_for(std::chrono::milliseconds(kThemeLockWaitMs))) throw ThemeBusy();
  ++depth;
}

ThemeAccess::~ThemeAccess() {
  --depth;
  themeMutex.unlock();
  if (depth == 0) RunPendingReload();
}

ThemeLockReleased::ThemeLockReleased() : depth_(depth == 1 ? 1 : 0) {
  // A deeper hold belongs to an operation that is still using the theme.
  if (depth > 1) return;
  if (depth_ == 1) {
    themeMutex.unlock();
    depth = 0;
  }
  RunPendingReload();
}

ThemeLockReleased::~ThemeLockReleased() {
  if (depth_ == 0) return;
  while (!themeMutex.try_lock_for(std::chrono::milliseconds(5)))
    if (ThemeLockWaitHandler handler = waitHandler.load()) handler();
  depth = depth_;
}

void SetThemeLockWaitHandler(ThemeLockWaitHandler handler) { waitHandler = handler; }

int ThemeLockDepth() { return depth; }

void RequestThemeReload(std::function<void()> reload) {
  {
    std::lock_guard guard(pendingMutex);
    pendingReload = std::move(reload);
    reloadPending.store(true, std::memory_order_release);
  }
  if (depth == 0) RunPendingReload();
}

}  // namespace aurivo
