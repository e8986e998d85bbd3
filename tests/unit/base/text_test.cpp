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
  EXPECT_EQ(ToUpperAscii('q'), 'Q');
  EXPECT_EQ(ToUpperAscii('&'), '&');
  EXPECT_EQ(ToUpperAscii('\xe9'), '\xe9');
}

TEST(Text, HexDigitsInEitherCase) {
  struct Case {
    char c;
    int value;
  };
  const Case cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'f', 15}, {'g', -1}, {'G', -1}, {' ', -1}, {'/', -1}, {':', -1}};
  for (const Case& c : cases) EXPECT_EQ(HexDigitValue(c.c), c.value) << c.c;
}

TEST(Text, ListIndexMessageNamesTheIndex) {
  EXPECT_EQ(ListIndexOutOfBounds(3), "List index out of bounds (3)");
  EXPECT_EQ(ListIndexOutOfBounds(-1), "List index out of bounds (-1)");
}

}  // namespace
}  // namespace aurivo
