#pragma once
// How the portable core tells the user something. In the library every
// report is a message box with the report's caption and flags; the tools
// and tests print or collect them instead.

#include <string>

namespace aurivo {

enum class ReportKind {
  Warning,  // an engine warning ("R-Forth")
  Display,  // text a theme word shows on purpose (DISP, "RavForth")
  Error,    // an error the user must hear of (theme load errors, ...)
  Notice,   // a failure inside a running program, for its debugger output
            // only: it never opens a box
};

struct Report {
  ReportKind kind;
  std::string caption;
  std::string text;
  unsigned flags = 0;  // Win32 MessageBox flags (MB_...), for the library's boxes
};

class Reporter {
 public:
  virtual ~Reporter() = default;
  // Returns the answer of the box (IDOK = 1 when there is nothing to answer).
  virtual int Show(const Report& report) = 0;
};

// The process's reporter. Natively it prints to standard error until a tool
// or test sets its own; the library sets the message-box reporter at start.
Reporter& CurrentReporter();
// Sets the reporter (null: back to the default). The caller keeps ownership.
void SetReporter(Reporter* reporter);

}  // namespace aurivo
