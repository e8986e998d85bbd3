#pragma once
// Helpers for the engine's tests: a reporter that records its reports, and
// a fixture that runs source lines on an engine of its own and describes the
// stack the way the console shows it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "library/base/reporter.h"
#include "library/forth/forth.h"

namespace aurivo::forth_test {

class RecordingReporter final : public Reporter {
 public:
  int Show(const Report& report) override {
    reports.push_back(report);
    if (onShow) onShow(report);
    return 1;
  }
  std::vector<Report> reports;
  std::function<void(const Report&)> onShow;
};

inline std::vector<std::string> Describe(const std::vector<Cell>& cells) {
  std::vector<std::string> out;
  for (const Cell& c : cells) out.push_back(DescribeCell(c));
  return out;
}

class ForthTest : public ::testing::Test {
 protected:
  ForthTest() { SetReporter(&reporter); }
  ~ForthTest() override { SetReporter(nullptr); }

  // Interprets each line; returns the message of every line that raised.
  std::vector<std::string> Run(const std::vector<std::string>& lines) {
    std::vector<std::string> errors;
    for (const std::string& line : lines) {
      try {
        forth.InterpretLine(line);
      } catch (const ForthFailure& e) {
        errors.push_back(e.what());
      }
    }
    return errors;
  }
  std::vector<std::string> Run(const char* line) { return Run(std::vector<std::string>{line}); }

  std::vector<std::string> Stack() const { return Describe(forth.DataStack()); }

  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const Report& r : reporter.reports)
      if (r.kind == ReportKind::Warning) out.push_back(r.text);
    return out;
  }

  RecordingReporter reporter;
  TForth forth;
};

}  // namespace aurivo::forth_test
