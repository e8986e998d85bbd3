#pragma once
// Which windows the library takes, and how: the one place that decides it
// from what the hook sees of a window. What exclude.cfg leaves out is
// filtered after, when the window is taken (see SubclassWindow); who draws
// the frame of a taken window is decided here too, from what its program
// answers (see RouteNCCalcSize).

#include <windows.h>

namespace aurivo {

enum class Decoration {
  // Left alone.
  None,
  // Wears the theme's whole frame.
  Framed,
  // Taken, but wears no frame of its own: a child in a window with a menu
  // bar (its keys open that bar), a top-level window without frame styles.
  Nested,
};

// When the hook decides.
enum class TakeMoment {
  // WM_CREATE, with the style the window is created with.
  Creation,
  // The window's first size calculation (WM_NCCALCSIZE without
  // rectangles), with the style it has then.
  FirstSizeCalculation,
  // The window was already shown when the library reached its thread.
  FoundShown,
};

Decoration ChooseDecoration(HWND window, TakeMoment moment, LONG_PTR style);

// Who draws a framed window's frame, asked again at every size calculation
// (WM_NCCALCSIZE), when it is taken, shown, changed or given a new theme:
enum class FrameOwner {
  // The theme's frame.
  Theme,
  // The system's: the window has no caption, and a theme's frame is drawn
  // around a title bar with its buttons; only borders would leave its top
  // edge without one, so the window keeps the borders the system gives it.
  System,
  // The program's own: its window procedure works out its client area
  // itself (its answer is not the system's for the same rectangles), as a
  // program that draws its own title bar does. It answers everything.
  Program,
};

FrameOwner ChooseFrameOwner(LONG_PTR style, bool programAnswersLikeTheSystem);

}  // namespace aurivo
