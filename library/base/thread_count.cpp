#include "library/base/thread_count.h"

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#endif

namespace aurivo {
namespace {

// Where the number lives without a slot: on other systems, and on Win32
// when the process has no slot left.
thread_local int fallback = 0;

#ifdef _WIN32
constexpr unsigned long kNoSlot = TLS_OUT_OF_INDEXES;
#else
constexpr unsigned long kNoSlot = ~0UL;
#endif

}  // namespace

#ifdef _WIN32
ThreadCount::ThreadCount() : slot_(::TlsAlloc()) {}

ThreadCount::~ThreadCount() {
  if (slot_ != kNoSlot) ::TlsFree(slot_);
}

int ThreadCount::Get() const {
  if (slot_ == kNoSlot) return fallback;
  return static_cast<int>(reinterpret_cast<std::intptr_t>(::TlsGetValue(slot_)));
}

void ThreadCount::Set(int value) {
  if (slot_ == kNoSlot) {
    fallback = value;
    return;
  }
  ::TlsSetValue(slot_, reinterpret_cast<void*>(static_cast<std::intptr_t>(value)));
}
#else
ThreadCount::ThreadCount() : slot_(kNoSlot) {}
ThreadCount::~ThreadCount() = default;
int ThreadCount::Get() const { return fallback; }
void ThreadCount::Set(int value) { fallback = value; }
#endif

}  // namespace aurivo
