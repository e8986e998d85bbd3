#pragma once
// What the mouse is doing to the frame elements, one set per process and
// shared by all themed windows of it: the hovered element and the pressed
// button. Used under the theme lock.

#include <cstdint>

#include "library/theme/elements.h"

namespace aurivo {

inline constexpr std::int32_t kNothingPressed = -1;

// The element that won the latest hit test that hit one; none at the start,
// after a stand-down and after a theme load.
extern TUIElement* HoveredElement;
// Its index in the element list; kept when HoveredElement is cleared.
extern std::int32_t HoveredIndex;
// The element code of the pressed button, or kNothingPressed.
extern std::int32_t PressedCode;
// The mouse has left the pressed button while the left button is held.
extern bool PressedLeft;

// Forgets the pressed button and the hovered element without running any
// word: the theme load calls it before the element list they point into
// is replaced.
void ResetInputState();

// Sets the element's hover state and runs its OnMouseEnter word when the
// mouse comes in, then its OnMouseExit word when it is outside, in the
// context the caller set up. A word's error reaches the caller.
void SetElementHover(TUIElement& element, bool inside);

}  // namespace aurivo
