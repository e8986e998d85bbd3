#pragma once
// A number of each thread's own, read on every message a taken window is
// sent. On Win32 it lives in a TLS slot of the system's: the compiler's
// thread_local goes through emulated TLS there, a library call that costs
// as much as the rest of a message's way through the library.

namespace aurivo {

class ThreadCount {
 public:
  ThreadCount();
  ~ThreadCount();
  ThreadCount(const ThreadCount&) = delete;
  ThreadCount& operator=(const ThreadCount&) = delete;

  // Zero on a thread that never set it.
  int Get() const;
  void Set(int value);

 private:
  unsigned long slot_;
};

}  // namespace aurivo
