#include "library/theme/theme_choice.h"

#include <gtest/gtest.h>

namespace aurivo {
namespace {

TEST(ThemeChoice, ThemesCfgGivesTheFirstMatchingLinesValue) {
  const std::vector<std::string> lines = {
      "# not a comment, just a line without a match",
      "NOTEPAD.EXE = C:\\T\\spaced.lyt",
      "winemine.exe=C:\\T\\mine.lyt",
      "notepad.exe=C:\\T\\a.lyt",
      "NOTEPAD.EXE=C:\\T\\second.lyt",
      "REGEDIT.EXE=",
      "WEIRD.EXE=a=b",
  };
  struct Case {
    const char* program;
    std::optional<std::string> theme;
  };
  const Case cases[] = {
      {"NOTEPAD.EXE", "C:\\T\\a.lyt"},  // blanks around "=" match nothing
      {"WINEMINE.EXE", "C:\\T\\mine.lyt"},
      {"REGEDIT.EXE", ""},
      {"WEIRD.EXE", "a=b"},
      {"EXPLORER.EXE", std::nullopt},
      {"NOTEPAD", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramThemeFromConfig(lines, c.program), c.theme) << c.program;
}

TEST(ThemeChoice, TheWholePathDecidesTheKind) {
  struct Case {
    const char* path;
    ThemeKind kind;
  };
  const Case cases[] = {
      {"C:\\Themes\\blue.lyt", ThemeKind::Layout},
      {"C:\\Themes\\kde\\themerc", ThemeKind::Kde},
      {"C:\\Themes\\Glass.KwmRc", ThemeKind::Kde},
      {"C:\\Themes\\KWMRC-collection\\a.lyt", ThemeKind::Kde},
      {"C:\\themercury\\a.lyt", ThemeKind::Kde},
      {"", ThemeKind::Layout},
  };
  for (const Case& c : cases) EXPECT_EQ(ThemeKindOfPath(c.path), c.kind) << c.path;
}

}  // namespace
}  // namespace aurivo
