#include "library/message_box_reporter.h"

#include <windows.h>

namespace aurivo {

int MessageBoxReporter::Show(const Report& report) {
  return ::MessageBoxA(nullptr, report.text.c_str(), report.caption.c_str(), report.flags);
}

}  // namespace aurivo
