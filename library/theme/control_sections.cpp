#include "library/theme/control_sections.h"

namespace aurivo {
namespace {

ControlSections* handler = nullptr;

}  // namespace

void SetControlSections(ControlSections* sections) { handler = sections; }

void ControlSectionLine(const std::string& section, std::string_view line) {
  if (handler) handler->Line(section, line);
}

void ResetControlSectionImages() {
  if (handler) handler->ResetImages();
}

}  // namespace aurivo
