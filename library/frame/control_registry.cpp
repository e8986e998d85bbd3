#include "library/frame/control_registry.h"

#include <algorithm>
#include <stdexcept>

#include "library/base/text.h"

namespace aurivo {
namespace {

ControlClassPlatform* classPlatform = nullptr;

// The registry answers the theme's control sections: each themer gets the
// lines of the section named after its window class.
class RegistrySections final : public ControlSections {
 public:
  void Line(const std::string& section, std::string_view line) override {
    for (TavControl* control : ControlClasses())
      if (control->WindowClassName() == section) control->ParseSetting(line);
  }
  void ResetImages() override { ResetControlImages(); }
};

RegistrySections registrySections;

}  // namespace

void SetControlClassPlatform(ControlClassPlatform* platform) { classPlatform = platform; }

TavControl::TavControl() {
  ControlClasses().push_back(this);
  SetControlSections(&registrySections);
}

TavControl::~TavControl() {
  TavControl::RestoreClass();
  auto& list = ControlClasses();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::string TavControl::WindowClassName() const { return std::string(); }
void TavControl::InstallClass() {
  if (classPlatform) classPlatform->InstallClass(*this);
}
void TavControl::RestoreClass() {
  if (classPlatform) classPlatform->RestoreClass(*this);
}
void TavControl::ParseSetting(std::string_view) {}
void TavControl::ResetImages() {}

std::vector<TavControl*>& ControlClasses() {
  // Constructed before the first themer finishes its constructor, so it is
  // destroyed after every themer with static storage.
  static std::vector<TavControl*> list;
  return list;
}

int ControlCount() { return static_cast<int>(ControlClasses().size()); }

TavControl* ControlAt(int index) {
  if (index < 0 || index >= ControlCount())
    throw std::out_of_range(ListIndexOutOfBounds(index));
  return ControlClasses()[static_cast<std::size_t>(index)];
}

void ResetControlImages() {
  for (TavControl* control : ControlClasses()) control->ResetImages();
}

}  // namespace aurivo
