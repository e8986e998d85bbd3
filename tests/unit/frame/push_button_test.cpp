#include "library/frame/button.h"

#include <gtest/gtest.h>

#include "library/theme/theme_images.h"

namespace aurivo {
namespace {

class ButtonSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    TTheme& store = CreateThemeImages();
    for (const char* name : {"up", "down", "focus", "grey"}) store.Items.Add().Name = name;
    ButtonImages() = {};
  }
  void TearDown() override {
    ButtonImages() = {};
    FreeThemeImages();
  }
  const Bitmap* Image(const char* name) { return ThemeImages()->FindBitmap(name); }
  TavButton themer;
};

TEST_F(ButtonSettings, KeysSetTheirImagesAndEverythingElseIsIgnored) {
  struct Case {
    const char* line;
    const Bitmap* ButtonImageSet::*slot;  // the one that changes, or null
    const char* image;                    // its new image, or null for none
  };
  const Case cases[] = {
      {"NORMAL=up", &ButtonImageSet::Normal, "up"},
      {"normal=UP", &ButtonImageSet::Normal, "up"},  // keys and image names in any case
      {"DOWN=down", &ButtonImageSet::Down, "down"},
      {"FOCUSED=focus", &ButtonImageSet::Focused, "focus"},
      {"DISABLED=grey", &ButtonImageSet::Disabled, "grey"},
      {"NORMAL=missing", &ButtonImageSet::Normal, nullptr},  // an unknown image gives none
      {"NORMAL = up", nullptr, nullptr},                    // blanks stay in the key
      {"NORMAL=", nullptr, nullptr},
      {"NORMAL=none", nullptr, nullptr},
      {"NORMAL", nullptr, nullptr},
      {"PRESSED=down", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // Start from a known, non-empty state so that "unchanged" shows.
    const Bitmap sentinel;
    ButtonImages() = {&sentinel, &sentinel, &sentinel, &sentinel};
    themer.ParseSetting(c.line);
    for (auto slot : {&ButtonImageSet::Normal, &ButtonImageSet::Down, &ButtonImageSet::Focused,
                      &ButtonImageSet::Disabled}) {
      const Bitmap* expected = slot == c.slot ? (c.image ? Image(c.image) : nullptr) : &sentinel;
      EXPECT_EQ(ButtonImages().*slot, expected) << c.line;
    }
  }
}

TEST_F(ButtonSettings, EveryThemeLoadStartsWithoutButtonImages) {
  themer.ParseSetting("NORMAL=up");
  themer.ParseSetting("FOCUSED=focus");
  ASSERT_NE(ButtonImages().Normal, nullptr);
  // What a theme load does before it reads the next file: a theme without a
  // [BUTTON] section then leaves button painting off.
  ResetControlImages();
  EXPECT_EQ(ButtonImages().Normal, nullptr);
  EXPECT_EQ(ButtonImages().Focused, nullptr);
  EXPECT_EQ(themer.WindowClassName(), "BUTTON");
}

}  // namespace
}  // namespace aurivo
