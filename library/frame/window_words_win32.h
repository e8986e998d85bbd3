#pragma once
// The tick of a themed window: its elements' OnIdle words.

#include <windows.h>

#include "library/frame/window_frame.h"

namespace aurivo {

// Runs the OnIdle word of every element, in list order, on a surface over
// the window's whole-window device context, with ContextActive from the
// record. The other context values stay as the last frame operation left
// them. The surface goes on every path. A word that fails is told once and
// switched off for the rest of the theme's life; the later elements' words
// still run. Call it under the theme lock.
void RunIdleWords(HWND window, const WindowFrame& record);

}  // namespace aurivo
