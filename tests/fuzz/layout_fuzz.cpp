// Feeds arbitrary bytes to the layout loader as the lines of a theme file,
// on a theme state prepared as the library prepares it. Every line may fail
// with a theme error (that is the loader's business, reported in boxes that
// are checked and swallowed here); any other error, a crash, leak, hang or
// undefined behaviour is a finding. Picture
// names resolve against a folder that does not exist, so image lines read
// nothing unless they name an absolute path.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "library/base/reporter.h"
#include "library/base/text.h"
#include "library/frame/geometry.h"
#include "library/frame/window_words.h"
#include "library/theme/elements.h"
#include "library/theme/layout_loader.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_load.h"
#include "tests/fuzz/theme_errors.h"

namespace {

// Every line may run theme code into the step budget; a small budget keeps
// such inputs quick.
constexpr std::uint64_t kFuzzStepBudget = 5'000;
constexpr std::size_t kMaxInput = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  static aurivo::fuzz::ThemeErrorReporter reporter;
  aurivo::SetReporter(&reporter);

  aurivo::PrepareThemeState();
  aurivo::RegisterWindowWords();
  aurivo::Engine()->SetStepBudget(kFuzzStepBudget);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  aurivo::fuzz::SetInput(text);
  aurivo::LoadLayout(aurivo::SplitLines(text), "/nonexistent/aurivo-fuzz/");

  // What a frame operation does next with the elements: their rectangles,
  // with the bound OnCalcRect words.
  aurivo::TElementList& elements = *aurivo::Elements();
  for (int i = 0; i < elements.Count(); ++i)
    aurivo::fuzz::OnlyThemeErrors([&] { aurivo::CalcElementRect(elements.At(i), aurivo::Extent{640, 480}); });

  aurivo::FreeThemeState();
  return 0;
}
