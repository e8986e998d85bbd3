#include "library/frame/input_state.h"

#include "library/theme/theme_engine.h"
#include "library/theme/theme_state.h"

namespace aurivo {

TUIElement* HoveredElement = nullptr;
std::int32_t HoveredIndex = 0;
std::int32_t PressedCode = kNothingPressed;
bool PressedLeft = false;

void ResetInputState() {
  PressedCode = kNothingPressed;
  HoveredElement = nullptr;
}

namespace {

// The pressed and hovered elements point into the theme state's list.
[[maybe_unused]] const bool forgottenWithTheTheme = (AddThemeStateUser(ResetInputState), true);

}  // namespace

void SetElementHover(TUIElement& element, bool inside) {
  element.MouseInside = inside;
  if (inside) RunWord(element.OnMouseEnter);
  // The enter word may have changed the state itself.
  if (!element.MouseInside) RunWord(element.OnMouseExit);
}

}  // namespace aurivo
