#include "library/process/message_box_reporter.h"

#include <windows.h>

#include <optional>

#include "library/base/text.h"

namespace aurivo {
namespace {

constexpr char kControllerProgram[] = "AURIVOCTL.EXE";

void WriteDebugOutput(const std::string& text) { ::OutputDebugStringA(text.c_str()); }

DebugOutputSink debugOutput = WriteDebugOutput;
std::optional<bool> showsThemeBoxes;

bool IsControllerProcess() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
  const std::string whole(path, length < sizeof path ? length : sizeof path - 1);
  return ToUpperAscii(whole.substr(whole.find_last_of("\\/") + 1)) == kControllerProgram;
}

}  // namespace

void SetDebugOutputSink(DebugOutputSink sink) { debugOutput = sink ? sink : WriteDebugOutput; }

bool ShowsThemeBoxes() {
  if (!showsThemeBoxes) showsThemeBoxes = IsControllerProcess();
  return *showsThemeBoxes;
}
void SetShowsThemeBoxes(bool on) { showsThemeBoxes = on; }
void ResetThemeBoxes() { showsThemeBoxes.reset(); }

int MessageBoxReporter::Show(const Report& report) {
  const bool box = report.kind == ReportKind::Display || (report.kind != ReportKind::Notice && ShowsThemeBoxes());
  if (box) return ::MessageBoxA(nullptr, report.text.c_str(), report.caption.c_str(), report.flags);
  std::string text = "Aurivo: " + report.caption + ": " + report.text;
  for (char& c : text)
    if (c == '\r') c = '\n';
  if (text.back() != '\n') text += '\n';
  debugOutput(text);
  return IDOK;
}

}  // namespace aurivo
