#include "library/theme/theme_images.h"

#include <memory>

#include "library/theme/theme_state.h"

namespace aurivo {

TImageStore* ThemeImages() { return CurrentTheme().Images.get(); }

TImageStore& CreateThemeImages() {
  auto& images = CurrentTheme().Images;
  images = std::make_unique<TImageStore>();
  return *images;
}

void FreeThemeImages() { CurrentTheme().Images.reset(); }

}  // namespace aurivo
