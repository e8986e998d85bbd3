#include "library/frame/push_button.h"

#include "library/base/text.h"
#include "library/theme/theme_images.h"

namespace aurivo {

PushButtonImageSet& PushButtonImages() {
  static PushButtonImageSet images;
  return images;
}

TavButton::~TavButton() {
  // The base destructor runs after this object's own parts are gone.
  ResetImages();
}

void TavButton::ParseSetting(std::string_view line) {
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  std::string key = ToUpperAscii(line.substr(0, equals));
  std::string_view value = line.substr(equals + 1);
  if (value.empty() || EqualsIgnoreCase(value, "NONE")) return;
  const Bitmap* image = ThemeImages() ? ThemeImages()->FindBitmap(value) : nullptr;
  PushButtonImageSet& images = PushButtonImages();
  if (key == "NORMAL")
    images.Normal = image;
  else if (key == "DOWN")
    images.Down = image;
  else if (key == "FOCUSED")
    images.Focused = image;
  else if (key == "DISABLED")
    images.Disabled = image;
}

void TavButton::ResetImages() { PushButtonImages() = {}; }

}  // namespace aurivo
