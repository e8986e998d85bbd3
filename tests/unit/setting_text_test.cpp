#include "shared/setting_text.h"

#include <gtest/gtest.h>

namespace aurivo {
namespace {

TEST(SettingText, BooleansAreDecimalIntegerText) {
  struct Case {
    const char* text;
    bool expected;  // with default off
  };
  const Case cases[] = {
      {"1", true},         {"0", false},   {"2", true},    {"-1", true},  {"+1", true},
      {"00", false},       {"", false},    {"yes", false}, {" 1", false}, {"1 ", false},
      {"1x", false},       {"-", false},   {"0x1", false}, {"2147483647", true},
      {"99999999999", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseBoolSetting(c.text, false), c.expected) << '"' << c.text << '"';
  EXPECT_TRUE(ParseBoolSetting("on", true)) << "text that is not an integer gives the default";
  EXPECT_FALSE(ParseBoolSetting("0", true));
}

TEST(SettingText, IntegerLimits) {
  EXPECT_EQ(ParseIntegerSetting("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseIntegerSetting("2147483647"), INT32_MAX);
  EXPECT_EQ(ParseIntegerSetting("2147483648"), std::nullopt);
  EXPECT_EQ(ParseIntegerSetting("-2147483649"), std::nullopt);
}

}  // namespace
}  // namespace aurivo
