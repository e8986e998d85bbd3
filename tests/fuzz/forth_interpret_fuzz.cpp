// Feeds arbitrary source lines to a fresh engine with the core and window
// words, as a theme's [CODE] section sees it outside a frame operation, then
// runs the newest word the way the frame code runs an
// event word. Engine and value errors are the expected outcome of most
// inputs; anything else (a crash, a leak, a hang, undefined behaviour) is
// a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "library/base/reporter.h"
#include "library/forth/forth.h"
#include "library/frame/window_words.h"

namespace {

class SilentReporter final : public aurivo::Reporter {
 public:
  int Show(const aurivo::Report&) override { return 1; }
};

// Enough lines and steps to reach every word and limit, few enough that an
// input that runs into the step budget on every line stays quick.
constexpr int kMaxLines = 64;
constexpr std::uint64_t kFuzzStepBudget = 20'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SilentReporter silent;
  aurivo::SetReporter(&silent);

  aurivo::TForth forth;
  aurivo::RegisterWindowWords(forth);
  forth.SetStepBudget(kFuzzStepBudget);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int lines = 0; !text.empty() && lines < kMaxLines; ++lines) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    try {
      forth.InterpretLine(line);
    } catch (const aurivo::ForthFailure&) {
    }
  }
  try {
    forth.Latest()->Execute(forth);
  } catch (const aurivo::ForthFailure&) {
  }
  forth.ClearStacks();
  return 0;
}
