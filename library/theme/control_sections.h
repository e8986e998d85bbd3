#pragma once
// The theme's sections that belong to themed controls ([BUTTON] and the
// like). The loaders know only this handler; the control themers above
// them register it, so a theme can be loaded where no control is themed.

#include <string>
#include <string_view>

namespace aurivo {

class ControlSections {
 public:
  virtual ~ControlSections() = default;
  // One line of a section the layout itself does not read, unchanged, with
  // the section's upper-case name.
  virtual void Line(const std::string& section, std::string_view line) = 0;
  // Forgets every theme picture the controls refer to: the image store is
  // about to be emptied or refilled.
  virtual void ResetImages() = 0;
};

// The handler the loaders feed; none (the lines are dropped) until one is
// set.
void SetControlSections(ControlSections* sections);

// Through the handler, when there is one.
void ControlSectionLine(const std::string& section, std::string_view line);
void ResetControlSectionImages();

}  // namespace aurivo
