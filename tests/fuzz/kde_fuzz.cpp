// Feeds arbitrary bytes to the KDE import as the lines of a themerc, on a
// theme state prepared as the library prepares it. Picture names resolve
// against the bundled KDE theme's folder, so the geometry runs on real
// pictures of every size the theme has. Errors of the XPM reader reach the
// caller by design; any other error, a crash, leak, hang or undefined
// behaviour is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "library/base/text.h"
#include "library/frame/geometry.h"
#include "library/theme/elements.h"
#include "library/theme/kde_theme.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_load.h"
#include "tests/fuzz/theme_errors.h"

namespace {

constexpr std::size_t kMaxInput = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  aurivo::PrepareThemeState();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  aurivo::fuzz::SetInput(text);
  aurivo::fuzz::OnlyThemeErrors([&] { aurivo::LoadKdeTheme(aurivo::SplitLines(text), AURIVO_KDE_THEME_FOLDER); });
  aurivo::TElementList& elements = *aurivo::Elements();
  for (int i = 0; i < elements.Count(); ++i) aurivo::CalcElementRect(elements.At(i), aurivo::Extent{640, 480});

  aurivo::FreeThemeState();
  return 0;
}
