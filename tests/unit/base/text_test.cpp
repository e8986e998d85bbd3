#include "library/base/text.h"

#include <gtest/gtest.h>

namespace aurivo {
namespace {

TEST(Text, SplitLinesAtEveryWindowsLineEnding) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\n", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(Text, OnlyAsciiLettersAreFolded) {
  EXPECT_EQ(ToUpperAscii("notepad.exe \xe9"), "NOTEPAD.EXE \xe9");
  EXPECT_TRUE(EqualsIgnoreCase("MenuBar", "MENUBAR"));
  EXPECT_FALSE(EqualsIgnoreCase("\xe9", "\xc9"));
  EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
}

}  // namespace
}  // namespace aurivo
