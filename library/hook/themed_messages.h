#pragma once
// Which messages of a taken window belong to the themed frame, and where
// they go.

#include <windows.h>

#include "library/hook/window_record.h"

namespace aurivo {

// The message goes to the themed frame (while a theme is loaded) rather than
// straight to the window's own procedure.
bool IsThemedMessage(const WindowRecord& record, UINT message);
bool IsThemedMessage(WindowFlag flags, UINT message);

// Handles a themed message of a window while a theme is loaded, under the
// theme lock, calling the window's own procedure where the frame needs it
// to. Errors travel to the caller, which answers the default way.
LRESULT RouteThemedMessage(WindowRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The theme changed (or went): the system works the window's frame out
// again, so the program gets a true WM_SIZE when its client changes, and a
// decorated window gets the new theme's shape and fix-up, or its rectangular
// shape when no theme is loaded. newlyTaken: the window was taken while
// already shown, so like a window taken at its creation it keeps its outer
// size (a fixed-size one gets the size fix-up) where a theme change keeps
// its client. Called on the window's own thread, without the theme lock.
void RefreshThemedFrame(WindowRecord& record, HWND window, bool newlyTaken);

// RefreshFrameMessage's wParam for a window taken while already shown.
inline constexpr WPARAM kRefreshNewlyTaken = 1;

}  // namespace aurivo
