#pragma once
// The zoom animation on the screen.

#include "library/gfx/types.h"

namespace aurivo {

// Draws the animation from one screen rectangle to another in the given
// number of steps, directly on the screen, which it leaves as it found it.
// Takes at least 5 ms an iteration. Throws for fewer than one step.
void ZoomRect(const Rect& from, const Rect& to, int steps);

}  // namespace aurivo
