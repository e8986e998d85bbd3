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
  // The base ignores its section's lines and has no images to forget.
  EXPECT_NO_THROW(base.ParseSetting("NORMAL=button"));
  EXPECT_NO_THROW(base.ResetImages());
  EXPECT_EQ(base.ThemedProcedure(), nullptr);
  EXPECT_EQ(base.SavedProcedure(), nullptr);
  for (int index : {-1, ControlCount()}) {
    try {
      ControlAt(index);
      ADD_FAILURE() << index << " is no position of the list";
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
}

}  // namespace
}  // namespace aurivo
