#pragma once
// A fixture for tests that load layout files into the process's theme
// state: a fresh state for every test, a reporter that records the load
// errors and warnings with their line numbers, and the state freed again
// afterwards.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "library/base/reporter.h"
#include "library/base/text.h"
#include "library/frame/window_words.h"
#include "library/theme/elements.h"
#include "library/theme/layout_loader.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_info.h"
#include "library/theme/theme_load.h"

namespace aurivo::layout_test {

struct LineReport {
  int line;
  std::string text;
  friend bool operator==(const LineReport&, const LineReport&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const LineReport& r) {
  return out << "line " << r.line << ": " << r.text;
}

class RecordingReporter final : public Reporter {
 public:
  int Show(const Report& report) override {
    reports.push_back(report);
    lines.push_back(LayoutLineNumber());
    return 1;
  }
  std::vector<Report> reports;
  std::vector<int> lines;  // the line being loaded at each report
};

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() {
    SetReporter(&reporter);
    Prepare();
  }
  ~LayoutTest() override {
    FreeThemeState();
    SetLastErrorSource(nullptr);
    SetReporter(nullptr);
  }

  // As the library prepares a theme load.
  static void Prepare() {
    PrepareThemeState();
    RegisterWindowWords();
  }

  void Load(std::string_view text, std::string_view folder = {}) { LoadLayout(SplitLines(text), folder); }

  // The error boxes, reduced to their message and the line number the box
  // names; the rest of each box's text is checked to be in place.
  std::vector<LineReport> Errors() const {
    std::vector<LineReport> out;
    for (const Report& r : reporter.reports) {
      if (r.kind != ReportKind::Error) continue;
      const std::size_t lineAt = r.text.rfind("\rLine ");
      const std::size_t codeAt = r.text.rfind("\rGetLastError returned: ", lineAt);
      EXPECT_NE(lineAt, std::string::npos) << r.text;
      EXPECT_NE(codeAt, std::string::npos) << r.text;
      EXPECT_EQ(r.caption, "Aurivo Theme Load Error");
      EXPECT_EQ(r.flags, 0x00250000u);
      if (lineAt == std::string::npos || codeAt == std::string::npos) continue;
      out.push_back({std::stoi(r.text.substr(lineAt + 6)), r.text.substr(0, codeAt)});
    }
    return out;
  }

  std::vector<LineReport> Warnings() const {
    std::vector<LineReport> out;
    for (std::size_t i = 0; i < reporter.reports.size(); ++i)
      if (reporter.reports[i].kind == ReportKind::Warning) out.push_back({reporter.lines[i], reporter.reports[i].text});
    return out;
  }

  TUIElement& Element(int index) { return Elements()->At(index); }
  int ElementCount() { return Elements()->Count(); }
  TImageStore& Store() { return *ThemeImages(); }

  // The data stack of the process's engine after interpreting line.
  std::vector<std::string> StackAfter(std::string_view line) {
    InterpretLine(line);
    std::vector<std::string> out;
    for (const Cell& c : Engine()->DataStack()) out.push_back(DescribeCell(c));
    return out;
  }

  RecordingReporter reporter;
};

}  // namespace aurivo::layout_test
