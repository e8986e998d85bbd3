#pragma once
// The library's reporter. It runs inside every program, so only the
// controller's process shows theme load problems and engine warnings in
// message boxes; every other process writes them to its debugger output
// (OutputDebugString), where a box would block a program that has nothing
// to do with the theme. Notices always go to the debugger output; DISP,
// which a theme asks for on purpose, is always a box.

#include <string>

#include "library/base/reporter.h"

namespace aurivo {

class MessageBoxReporter final : public Reporter {
 public:
  int Show(const Report& report) override;
};

// Where reports that are not boxes go: OutputDebugStringA unless a test
// sets its own (null: back to it).
using DebugOutputSink = void (*)(const std::string& text);
void SetDebugOutputSink(DebugOutputSink sink);

// Whether this process shows theme problems in boxes: the controller's
// (aurivoctl.exe) does; a test may decide (reset with ResetThemeBoxes).
bool ShowsThemeBoxes();
void SetShowsThemeBoxes(bool on);
void ResetThemeBoxes();

}  // namespace aurivo
