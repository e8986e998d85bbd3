#pragma once
// The library's reporter: every report is a message box without owner.

#include "library/reporter.h"

namespace aurivo {

class MessageBoxReporter final : public Reporter {
 public:
  int Show(const Report& report) override;
};

}  // namespace aurivo
