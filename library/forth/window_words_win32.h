#pragma once
// The tick of a themed window: its elements' OnIdle words.

#include <windows.h>

#include "library/hook/window_record.h"

namespace aurivo {

// Runs the OnIdle word of every element, in list order, on a surface over
// the window's whole-window device context, with ContextActive from the
// record. The other context values stay as the last frame operation left
// them. The surface goes on every path; an error ends the run at that
// element and reaches the caller. Call it under the theme lock.
void RunIdleWords(HWND window, const WindowRecord& record);

}  // namespace aurivo
