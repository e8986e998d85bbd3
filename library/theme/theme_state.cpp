#include "library/theme/theme_state.h"

#include <algorithm>

#include "library/theme/control_sections.h"

namespace aurivo {
namespace {

std::vector<void (*)()>& StateUsers() {
  static std::vector<void (*)()> users;
  return users;
}

}  // namespace

void ThemeState::Release() {
  Shrink.reset();
  Elements.reset();
  Engine.reset();
  Images.reset();
  Globals = ThemeGlobalValues{};
  Info.clear();
}

ThemeState& CurrentTheme() {
  static ThemeState state;
  return state;
}

void AddThemeStateUser(void (*forget)()) {
  auto& users = StateUsers();
  if (forget && std::find(users.begin(), users.end(), forget) == users.end()) users.push_back(forget);
}

void FreeThemeState() {
  ThemeState& state = CurrentTheme();
  state.Globals.ThemeLoaded = false;
  for (void (*forget)() : StateUsers()) forget();
  ResetControlSectionImages();
  state.Release();
}

void PrepareThemeState() {
  FreeThemeState();
  ThemeState& state = CurrentTheme();
  state.Engine = std::make_unique<TForth>();
  state.Elements = std::make_unique<TElementList>();
  state.Images = std::make_unique<TImageStore>();
}

}  // namespace aurivo
