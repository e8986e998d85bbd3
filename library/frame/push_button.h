#pragma once
// The push-button themer: windows of the system class "BUTTON" painted as a
// stretched theme image with their caption centred on it.

#include <string>
#include <string_view>

#include "library/frame/control_registry.h"
#include "library/gfx/bitmap.h"

namespace aurivo {

// Shared by every button of the process; references into the theme's
// image store, never owned.
struct PushButtonImageSet {
  const Bitmap* Normal = nullptr;  // also the switch that turns painting on
  const Bitmap* Down = nullptr;    // kept; painting does not use it
  const Bitmap* Focused = nullptr;
  const Bitmap* Disabled = nullptr;
};
PushButtonImageSet& PushButtonImages();

class TavButton final : public TavControl {
 public:
  TavButton() = default;
  ~TavButton() override;

  std::string WindowClassName() const override { return "BUTTON"; }
  // KEY=IMAGE, keys NORMAL, DOWN, FOCUSED and DISABLED, images by their
  // [IMAGES] name; no blanks are trimmed, and NONE or nothing after the "="
  // leaves the key's image as it was.
  void ParseSetting(std::string_view line) override;
  void ResetImages() override;
};

}  // namespace aurivo
