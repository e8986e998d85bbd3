#pragma once
// The execution context of theme words: the window being handled, its
// drawing surface, its style and active state, and the current rectangle.
// The frame operations set it up before they run a word; the window and
// drawing words read and change it. Process-wide, used under the theme lock.

#include <cstdint>

#include "library/gfx/canvas.h"
#include "library/gfx/types.h"

namespace aurivo {

// The window being handled (an HWND on Win32); never reset.
extern void* ContextWindow;
// A surface on the window's whole-window device context during a frame
// operation or an idle run; none otherwise.
extern Canvas* ContextCanvas;
// The current rectangle: set around OnCalcRect words and by the rectangle
// words; never reset.
extern Rect ContextRect;
// GWL_STYLE of the window being handled; never reset.
extern std::uint32_t ContextStyle;
// The frame is being drawn as active.
extern bool ContextActive;

// Sets ContextCanvas for a scope and puts back the one before at the end,
// also when a word raises an error: an operation nested in another (a
// message the outer one caused) leaves the outer one its surface.
class ContextCanvasScope {
 public:
  explicit ContextCanvasScope(Canvas* canvas) : previous_(ContextCanvas) { ContextCanvas = canvas; }
  ~ContextCanvasScope() { ContextCanvas = previous_; }
  ContextCanvasScope(const ContextCanvasScope&) = delete;
  ContextCanvasScope& operator=(const ContextCanvasScope&) = delete;

 private:
  Canvas* previous_;
};

}  // namespace aurivo
