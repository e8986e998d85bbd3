#include "library/frame/input_state.h"

#include "library/forth/engine.h"
#include "library/forth/errors.h"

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

void Run(TDefinition* word) {
  if (!word) return;
  TForth* forth = Engine();
  if (!forth) throw EngineError(forth_text::kNoEngine);
  word->Execute(*forth);
}

}  // namespace

void SetElementHover(TUIElement& element, bool inside) {
  element.MouseInside = inside;
  if (inside) Run(element.OnMouseEnter);
  // The enter word may have changed the state itself.
  if (!element.MouseInside) Run(element.OnMouseExit);
}

}  // namespace aurivo
