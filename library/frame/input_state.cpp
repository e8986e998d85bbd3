#include "library/frame/input_state.h"

#include "library/forth/engine.h"

namespace aurivo {

TUIElement* HoveredElement = nullptr;
std::int32_t HoveredIndex = 0;
std::int32_t PressedCode = kNothingPressed;
bool PressedLeft = false;

void ResetInputState() {
  PressedCode = kNothingPressed;
  HoveredElement = nullptr;
}

void SetElementHover(TUIElement& element, bool inside) {
  element.MouseInside = inside;
  if (inside) RunWord(element.OnMouseEnter);
  // The enter word may have changed the state itself.
  if (!element.MouseInside) RunWord(element.OnMouseExit);
}

}  // namespace aurivo
