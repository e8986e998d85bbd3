#include "library/hook/exclude_config.h"

#include <gtest/gtest.h>

#include "library/base/text.h"

namespace aurivo {
namespace {

using Lines = std::vector<std::string>;

ExcludeLists Parse(const std::string& text) {
  ExcludeLists lists;
  ParseExcludeConfig(SplitLines(text), lists);
  return lists;
}

TEST(ExcludeConfig, SectionsFillTheirListsUpperCasedInOrder) {
  ExcludeLists lists = Parse(
      "# programs that draw their own frames\r\n"
      "[MODULES]\r\n"
      "Explorer.exe\r\n"
      "\r\n"
      "[windowclasses]\r\n"
      "Shell_TrayWnd\r\n"
      "[NONESTED]\r\n"
      "notepad.exe\r\n"
      "[NoSizeFixups]\r\n"
      "#32770\r\n"
      "ConsoleWindowClass\r\n"
      "[MODULES]\r\n"
      "explorer.exe\r\n");
  EXPECT_EQ(lists.ExcludedModules, (Lines{"EXPLORER.EXE", "EXPLORER.EXE"})) << "sections accumulate, duplicates stay";
  EXPECT_EQ(lists.ExcludedClasses, (Lines{"SHELL_TRAYWND"}));
  EXPECT_EQ(lists.NoNestModules, (Lines{"NOTEPAD.EXE"}));
  EXPECT_EQ(lists.NoSizeFixupClasses, (Lines{"CONSOLEWINDOWCLASS"})) << "a line that begins with # is a comment";
}

TEST(ExcludeConfig, LinesThatSelectNothingOrAreNoEntries) {
  ExcludeLists lists = Parse(
      "before.exe\n"          // before the first header: ignored
      "[MODULES] \n"          // anything after the bracket: no known section
      "ignored.exe\n"
      "[OTHER]\n"
      "ignored2.exe\n"
      "[MODULES]\n"
      " # not a comment\n"    // begins with a blank: an entry, kept as it is
      "  padded.exe  \n"
      "C:\\Windows\\app.exe\n"
      "[\n"
      "after-bad-header.exe\n");
  EXPECT_EQ(lists.ExcludedModules, (Lines{" # NOT A COMMENT", "  PADDED.EXE  ", "C:\\WINDOWS\\APP.EXE"}));
  EXPECT_TRUE(lists.ExcludedClasses.empty());
  EXPECT_TRUE(lists.NoNestModules.empty());
}

TEST(ExcludeConfig, AMissingFileLeavesTheListsEmpty) {
  EligibilityLists() = {};
  LoadExcludeConfig("/nonexistent-folder/");
  EXPECT_TRUE(EligibilityLists().ExcludedModules.empty());
}

TEST(ExcludeConfig, MembershipIsAnExactComparisonOfUpperCasedNames) {
  ExcludeLists lists = Parse("[MODULES]\nC:\\Windows\\app.exe\nnotepad.exe\n");
  EXPECT_TRUE(IsListed(lists.ExcludedModules, "NOTEPAD.EXE"));
  EXPECT_FALSE(IsListed(lists.ExcludedModules, "APP.EXE")) << "an entry with a folder never matches a file name";
  EXPECT_FALSE(IsListed(lists.ExcludedModules, "notepad.exe"));
}

}  // namespace
}  // namespace aurivo
