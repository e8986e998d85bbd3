#include "library/frame/push_button.h"

#include <gtest/gtest.h>

#include "library/theme/theme_images.h"

namespace aurivo {
namespace {

class PushButtonSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    TImageStore& store = CreateThemeImages();
    for (const char* name : {"up", "down", "focus", "grey"}) store.Items.Add().Name = name;
    PushButtonImages() = {};
  }
  void TearDown() override {
    PushButtonImages() = {};
    FreeThemeImages();
  }
  const Bitmap* Image(const char* name) { return ThemeImages()->FindBitmap(name); }
  TavButton themer;
};

TEST_F(PushButtonSettings, KeysSetTheirImagesAndEverythingElseIsIgnored) {
  struct Case {
    const char* line;
    const Bitmap* PushButtonImageSet::*slot;  // the one that changes, or null
    const char* image;                    // its new image, or null for none
  };
  const Case cases[] = {
      {"NORMAL=up", &PushButtonImageSet::Normal, "up"},
      {"normal=UP", &PushButtonImageSet::Normal, "up"},  // keys and image names in any case
      {"DOWN=down", &PushButtonImageSet::Down, "down"},
      {"FOCUSED=focus", &PushButtonImageSet::Focused, "focus"},
      {"DISABLED=grey", &PushButtonImageSet::Disabled, "grey"},
      {"NORMAL=missing", &PushButtonImageSet::Normal, nullptr},  // an unknown image gives none
      {"NORMAL = up", nullptr, nullptr},                    // blanks stay in the key
      {"NORMAL=", nullptr, nullptr},
      {"NORMAL=none", nullptr, nullptr},
      {"NORMAL", nullptr, nullptr},
      {"PRESSED=down", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // Start from a known, non-empty state so that "unchanged" shows.
    const Bitmap sentinel;
    PushButtonImages() = {&sentinel, &sentinel, &sentinel, &sentinel};
    themer.ParseSetting(c.line);
    for (auto slot : {&PushButtonImageSet::Normal, &PushButtonImageSet::Down, &PushButtonImageSet::Focused,
                      &PushButtonImageSet::Disabled}) {
      const Bitmap* expected = slot == c.slot ? (c.image ? Image(c.image) : nullptr) : &sentinel;
      EXPECT_EQ(PushButtonImages().*slot, expected) << c.line;
    }
  }
}

TEST_F(PushButtonSettings, EveryThemeLoadStartsWithoutButtonImages) {
  themer.ParseSetting("NORMAL=up");
  themer.ParseSetting("FOCUSED=focus");
  ASSERT_NE(PushButtonImages().Normal, nullptr);
  // What a theme load does before it reads the next file: a theme without a
  // [BUTTON] section then leaves button painting off.
  ResetControlImages();
  EXPECT_EQ(PushButtonImages().Normal, nullptr);
  EXPECT_EQ(PushButtonImages().Focused, nullptr);
  EXPECT_EQ(themer.WindowClassName(), "BUTTON");
}

}  // namespace
}  // namespace aurivo
