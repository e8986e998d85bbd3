// Theme problems told once: a load's reports gathered into one, and an
// event word that fails switched off with its file, element, event and line.

#include "library/theme/theme_reports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/unit/theme/layout_test_support.h"

namespace aurivo {
namespace {

using layout_test::LayoutTest;

class ThemeReports : public LayoutTest {
 protected:
  // A layout file of its own, so that reports can name it.
  std::string Write(const std::string& text) {
    path = (std::filesystem::temp_directory_path() / "aurivo-reports-test.lyt").string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  ~ThemeReports() override { std::filesystem::remove(path); }
  std::string path;
};

TEST_F(ThemeReports, ALoadIsToldOnceWithEveryProblemAndItsLine) {
  const std::string theme = Write(
      "[LAYOUT]\r\n"
      "CLOSE2 :0,0 ; :1,1\r\n"
      "CLOSE R-22,4 ; R:-6,20 NONE\r\n"
      "[CODE]\r\n"
      ": A ;\r\n"
      ": A ;\r\n"
      "\" shown\" DISP\r\n");
  {
    LoadReportBatch batch;
    LoadThemeFile(theme);
    EXPECT_EQ(batch.Entries(), (std::vector<std::string>{
                                   theme + ":2: Invalid element code",
                                   theme + ":3: '' is not a valid integer value",
                                   theme + ":6: warning: A is being redefined!",
                               }));
    ASSERT_EQ(reporter.reports.size(), 1u) << "only DISP passes through while loading";
    EXPECT_EQ(reporter.reports[0].kind, ReportKind::Display);
  }
  ASSERT_EQ(reporter.reports.size(), 2u);
  const Report& told = reporter.reports[1];
  EXPECT_EQ(told.kind, ReportKind::Error);
  EXPECT_EQ(told.caption, "Aurivo Theme Load Error");
  EXPECT_EQ(told.text, "The theme " + theme + " has problems; it is used as far as it could be read:\n\n" + theme +
                           ":2: Invalid element code\n" + theme + ":3: '' is not a valid integer value\n" + theme +
                           ":6: warning: A is being redefined!");
  EXPECT_EQ(&CurrentReporter(), &reporter) << "the reporter before the load is back";
}

TEST_F(ThemeReports, ACleanLoadTellsNothing) {
  const std::string theme = Write("[LAYOUT]\r\nCLOSE R:-22,4 ; R:-6,20 NONE\r\n");
  { LoadReportBatch batch; LoadThemeFile(theme); }
  EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(ThemeReports, AFailedWordIsToldAndSwitchedOff) {
  const std::string theme = Write(
      "[LAYOUT]\r\n"
      "CLOSE R:-22,4 ; R:-6,20 NONE NONE NONE NONE close\r\n"
      "[CODE]\r\n"
      "\r\n"
      ": close::OnPaint\r\n"
      "  1 0 / ;\r\n");
  LoadThemeFile(theme);
  TUIElement& close = Element(0);
  ASSERT_NE(close.OnPaint, nullptr);
  SwitchOffFailedWord(close, &TUIElement::OnPaint, "OnPaint", "Division by zero");
  EXPECT_EQ(close.OnPaint, nullptr);
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports[0].kind, ReportKind::Notice);
  EXPECT_EQ(reporter.reports[0].text, theme + ":5: element close, OnPaint: Division by zero; "
                                              "the word is switched off until the theme is loaded again");
}

}  // namespace
}  // namespace aurivo
