#pragma once
// A lock for a few instructions' worth of work under it, taken with one
// atomic exchange when free. A thread that finds it taken yields its time
// slice, and then sleeps a millisecond at a time: a yield lets on only
// threads of its own priority or higher, a sleep also a preempted holder of
// a lower one.

#include <atomic>
#include <chrono>
#include <thread>

namespace aurivo {

class SpinLock {
 public:
  void lock() {
    for (int tries = 0; taken_.exchange(true, std::memory_order_acquire);) {
      while (taken_.load(std::memory_order_relaxed)) {
        if (++tries < kYields)
          std::this_thread::yield();
        else
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }
  bool try_lock() { return !taken_.exchange(true, std::memory_order_acquire); }
  void unlock() { taken_.store(false, std::memory_order_release); }

 private:
  static constexpr int kYields = 64;
  std::atomic<bool> taken_{false};
};

}  // namespace aurivo
