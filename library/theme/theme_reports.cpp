#include "library/theme/theme_reports.h"

#include <cstdlib>

#include "library/forth/forth.h"
#include "library/theme/layout_loader.h"
#include "library/theme/theme_load.h"

namespace aurivo {
namespace {

// Boxes break lines with CR; one entry takes one line of the list.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

std::string Place(int line) {
  const std::string& file = LoadedThemeFile();
  std::string place = file.empty() ? std::string("theme") : file;
  if (line > 0) place += ":" + std::to_string(line);
  return place + ": ";
}

// The loader's box text: the message, then "\rGetLastError returned: N"
// and "\rLine N". The code says nothing to a theme author and is left out.
std::string LoadErrorEntry(const std::string& text) {
  const std::size_t lineAt = text.rfind("\rLine ");
  const std::size_t codeAt = lineAt == std::string::npos ? lineAt : text.rfind("\rGetLastError returned: ", lineAt);
  if (codeAt == std::string::npos) return Place(0) + OneLine(text);
  return Place(std::atoi(text.c_str() + lineAt + 6)) + OneLine(text.substr(0, codeAt));
}

constexpr std::size_t kMostEntriesShown = 40;

}  // namespace

LoadReportBatch::LoadReportBatch() : previous_(CurrentReporter()) { SetReporter(this); }

LoadReportBatch::~LoadReportBatch() {
  SetReporter(&previous_);
  if (entries_.empty()) return;
  try {
    previous_.Show(Report{ReportKind::Error, kThemeLoadErrorCaption, Text(), kThemeLoadErrorFlags});
  } catch (...) {
  }
}

int LoadReportBatch::Show(const Report& report) {
  switch (report.kind) {
    case ReportKind::Error:
      entries_.push_back(report.caption == kThemeLoadErrorCaption ? LoadErrorEntry(report.text)
                                                                 : Place(0) + OneLine(report.text));
      return 1;
    case ReportKind::Warning:
      entries_.push_back(Place(LayoutLineNumber()) + "warning: " + OneLine(report.text));
      return 1;
    case ReportKind::Display:
    case ReportKind::Notice:
      break;
  }
  return previous_.Show(report);
}

std::string LoadReportBatch::Text() const {
  const std::string& file = LoadedThemeFile();
  std::string text = "The theme " + (file.empty() ? std::string() : file + " ") +
                     "has problems; it is used as far as it could be read:\n";
  for (std::size_t i = 0; i < entries_.size() && i < kMostEntriesShown; ++i) text += "\n" + entries_[i];
  if (entries_.size() > kMostEntriesShown)
    text += "\n... and " + std::to_string(entries_.size() - kMostEntriesShown) + " more (aurivo-check lists them all)";
  return text;
}

void SwitchOffFailedWord(TUIElement& element, TDefinition* TUIElement::*slot, std::string_view event,
                         std::string_view message) {
  TDefinition* word = element.*slot;
  // Off first: the report may let messages through, and the word must not
  // run again meanwhile.
  element.*slot = nullptr;
  const int line = word ? word->SourceLine : 0;
  const std::string text = Place(line) + "element " + (element.Name.empty() ? std::string("(unnamed)") : element.Name) +
                           ", " + std::string(event) + ": " + OneLine(std::string(message)) +
                           "; the word is switched off until the theme is loaded again";
  try {
    CurrentReporter().Show(Report{ReportKind::Notice, kThemeRunErrorCaption, text, 0});
  } catch (...) {
  }
}

}  // namespace aurivo
