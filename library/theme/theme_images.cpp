#include "library/theme/theme_images.h"

#include <memory>

#include "library/theme/theme_state.h"

namespace aurivo {

TTheme* ThemeImages() { return CurrentTheme().Images.get(); }

TTheme& CreateThemeImages() {
  auto& images = CurrentTheme().Images;
  images = std::make_unique<TTheme>();
  return *images;
}

void FreeThemeImages() { CurrentTheme().Images.reset(); }

}  // namespace aurivo
