#include "library/base/reporter.h"

#include <atomic>
#include <cstdio>

namespace aurivo {
namespace {

class StandardErrorReporter final : public Reporter {
 public:
  int Show(const Report& report) override {
    std::fprintf(stderr, "%s: %s\n", report.caption.c_str(), report.text.c_str());
    return 1;
  }
};

StandardErrorReporter defaultReporter;
std::atomic<Reporter*> current{nullptr};

}  // namespace

Reporter& CurrentReporter() {
  Reporter* r = current.load(std::memory_order_acquire);
  return r ? *r : defaultReporter;
}

void SetReporter(Reporter* reporter) { current.store(reporter, std::memory_order_release); }

}  // namespace aurivo
