#include "library/theme/theme_images.h"

#include <memory>

namespace aurivo {
namespace {

std::unique_ptr<TTheme> images;

}  // namespace

TTheme* ThemeImages() { return images.get(); }

TTheme& CreateThemeImages() {
  images = std::make_unique<TTheme>();
  return *images;
}

void FreeThemeImages() { images.reset(); }

}  // namespace aurivo
