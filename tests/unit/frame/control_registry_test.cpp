#include "library/frame/control_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace aurivo {
namespace {

std::vector<std::string> resets;

class RecordingThemer : public TavControl {
 public:
  explicit RecordingThemer(std::string name) : name_(std::move(name)) {}
  std::string WindowClassName() const override { return name_; }
  void ResetImages() override { resets.push_back(name_); }

 private:
  std::string name_;
};

TEST(ControlRegistryTest, ThemersEnterInCreationOrderAndLeaveWhenDestroyed) {
  const std::vector<TavControl*> before = ControlClasses();
  {
    RecordingThemer button("BUTTON");
    auto edit = std::make_unique<RecordingThemer>("EDIT");
    RecordingThemer combo("COMBOBOX");
    ASSERT_EQ(ControlCount(), static_cast<int>(before.size()) + 3);
    EXPECT_EQ(ControlAt(ControlCount() - 3), &button);
    EXPECT_EQ(ControlAt(ControlCount() - 1)->WindowClassName(), "COMBOBOX");

    edit.reset();
    EXPECT_EQ(ControlAt(ControlCount() - 2), &button);
    EXPECT_EQ(ControlAt(ControlCount() - 1), &combo);

    resets.clear();
    ResetControlImages();
    EXPECT_EQ(resets, (std::vector<std::string>{"BUTTON", "COMBOBOX"}));
  }
  EXPECT_EQ(ControlClasses(), before);
}

TEST(ControlRegistryTest, BaseThemerHasNoSectionAndPositionsOutsideTheListFail) {
  TavControl base;
  EXPECT_EQ(base.WindowClassName(), "");
  base.ParseSetting("NORMAL=button");
  base.ResetImages();
  EXPECT_THROW(ControlAt(-1), std::out_of_range);
  EXPECT_THROW(ControlAt(ControlCount()), std::out_of_range);
}

}  // namespace
}  // namespace aurivo
