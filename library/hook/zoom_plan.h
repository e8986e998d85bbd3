#pragma once
// The rectangles of the zoom animation: a train of focus rectangles from one
// rectangle to another, each drawn once by the lead and once more, half the
// steps later, by the trail, which inverts it away again.

#include <vector>

#include "library/gfx/types.h"

namespace aurivo {

// For each iteration of the animation, the rectangles drawn in it, in order
// (the lead's, then the trail's). Throws std::invalid_argument with "Steps
// must be a non-zero positive number" when steps is below 1.
std::vector<std::vector<Rect>> ZoomPlan(const Rect& from, const Rect& to, int steps);

}  // namespace aurivo
