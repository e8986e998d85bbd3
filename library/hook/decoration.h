#pragma once
// Which windows the library takes, and how: the one place that decides it
// from what the hook sees of a window. What exclude.cfg leaves out is
// filtered after, when the window is taken (see SubclassWindow).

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

}  // namespace aurivo
