#pragma once
// Element geometry for real windows: the client rectangle of a themed
// window and its one-time size fix-up.

#include <windows.h>

#include <cstdint>
#include <functional>

#include "library/gfx/types.h"
#include "library/hook/window_record.h"

namespace aurivo {

// The screen's resolution, which fonts (and so the menu bar) are made for.
int ScreenPixelsPerInch();

// MenuBarHeight at the screen's resolution.
int ScreenMenuBarHeight();

// A menu with items: only such a menu gets a bar.
bool HasMenuItems(HMENU menu);

// The client rectangle the theme leaves a window of the given size and
// style, moved by the offset: CalcClientRectFor with the window words bound
// to the window (its style, and a surface on its whole-window device
// context that is given back on every path). menu is the window's menu, or
// none for the rectangle without the menu bar's reservation.
Rect CalcClientRect(HWND window, HMENU menu, std::uint32_t style, int height, int width, int offsetY, int offsetX);

// WM_SIZE of a themed window. The first one after the window was taken
// makes the client size plus the theme's fix-ups the window's outer size,
// once per record and only when the theme has a fix-up and the window's
// class is not exempt. callPrevious hands the message to the window's
// previous procedure; it is always called, before the window is resized,
// and its result is returned. A client size of 0 by 0 (the nudge after a
// theme change) stands for the window's current client size.
LRESULT ApplySizeFixup(HWND window, WindowRecord& record, int clientWidth, int clientHeight,
                       const std::function<LRESULT()>& callPrevious);

}  // namespace aurivo
