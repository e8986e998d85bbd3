// The record lookup runs for every message of every subclassed window. It is
// measured against the plain walk of the links from the head, the lookup a
// list without an index would do, over the same records in the same run.

#include <benchmark/benchmark.h>

#include "library/hook/window_record.h"

namespace aurivo {
namespace {

WindowHandle H(std::uintptr_t n) { return reinterpret_cast<WindowHandle>(n * 4); }

struct Records {
  WindowRecordList list;
  explicit Records(int count) {
    for (int i = 1; i <= count; ++i) {
      auto r = std::make_shared<WindowRecord>();
      r->Handle = H(i);
      list.PushFront(std::move(r));
    }
  }
  // The walk from the head, found through the newest record.
  const WindowRecord* Walk(WindowHandle window, WindowHandle newest) const {
    for (const WindowRecord* r = list.Find(newest).get(); r; r = r->Next)
      if (r->Handle == window) return r;
    return nullptr;
  }
};

// Looks up every window of the process in turn, as messages arrive for them.
void BM_FindWindowRecord(benchmark::State& state) {
  Records records(static_cast<int>(state.range(0)));
  std::uintptr_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(records.list.Find(H(i % state.range(0) + 1)));
    ++i;
  }
}

void BM_LinearWalkBaseline(benchmark::State& state) {
  Records records(static_cast<int>(state.range(0)));
  WindowHandle newest = H(state.range(0));
  std::uintptr_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(records.Walk(H(i % state.range(0) + 1), newest));
    ++i;
  }
}

BENCHMARK(BM_FindWindowRecord)->Arg(4)->Arg(50)->Arg(500);
BENCHMARK(BM_LinearWalkBaseline)->Arg(4)->Arg(50)->Arg(500);

}  // namespace
}  // namespace aurivo
