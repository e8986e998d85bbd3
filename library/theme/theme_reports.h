#pragma once
// How theme problems reach the user without getting in the way: the
// reports of one load are gathered and told once, as one report listing
// every problem with its file and line; an event word that fails while a
// program runs is told once and switched off, so that the frame is painted
// without it.

#include <string>
#include <string_view>
#include <vector>

#include "library/base/reporter.h"
#include "library/theme/elements.h"

namespace aurivo {

inline constexpr char kThemeRunErrorCaption[] = "Aurivo Theme Error";

// While it lives, errors and warnings go to it instead of the reporter that
// was current when it was made; DISP and notices pass through. When it ends
// it puts that reporter back and, when anything was gathered, shows it one
// "Aurivo Theme Load Error" report of all of them.
class LoadReportBatch final : public Reporter {
 public:
  LoadReportBatch();
  ~LoadReportBatch() override;
  LoadReportBatch(const LoadReportBatch&) = delete;
  LoadReportBatch& operator=(const LoadReportBatch&) = delete;

  int Show(const Report& report) override;

  // "FILE:LINE: message" for each report gathered so far.
  const std::vector<std::string>& Entries() const { return entries_; }
  // The text of the one report.
  std::string Text() const;

 private:
  Reporter& previous_;
  std::vector<std::string> entries_;
};

// Tells (as a notice) that element's word in slot failed while running the
// event with message, with the theme file, the element's name and the
// word's line, and clears the slot so that the word does not run again
// until the theme is loaded again.
void SwitchOffFailedWord(TUIElement& element, TDefinition* TUIElement::*slot, std::string_view event,
                         std::string_view message);

}  // namespace aurivo
