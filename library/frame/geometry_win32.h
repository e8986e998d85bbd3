#pragma once
// Element geometry for real windows: the client rectangle of a themed
// window and its one-time size fix-up.

#include <windows.h>

#include <cstdint>

#include "library/frame/geometry.h"
#include "library/frame/window_frame.h"
#include "library/gfx/types.h"
#include "shared/handles.h"

namespace aurivo {

// MenuBarHeight at the screen's resolution.
int ScreenMenuBarHeight();

// A menu with items: only such a menu gets a bar.
bool HasMenuItems(HMENU menu);

// The style the theme's elements are chosen by: the window's own, less the
// minimize and maximize boxes of a tool window (WS_EX_TOOLWINDOW), to which
// the system gives a close button only: it has no taskbar button to be
// minimized to.
std::uint32_t FrameStyleOf(HWND window);

// The client rectangle the theme leaves a window of the given size and
// style, moved by the offset: CalcClientRectFor with the window words bound
// to the window (its style, and a surface on its whole-window device
// context that is given back on every path). menu is the window's menu, or
// none for the rectangle without the menu bar's reservation; the bar takes
// as many rows as its items need in the client's width.
Rect CalcClientRect(HWND window, Extent size, Point offset, std::uint32_t style, HMENU menu);

// The window's own scroll bars (WS_VSCROLL, WS_HSCROLL), placed as the
// system places them inside frameClient, the rectangle CalcClientRect gives.
ScrollBarPlaces WindowScrollBars(HWND window, const Rect& frameClient, std::uint32_t style);

// The same for the window at the given outer size, inside the frame's
// client rectangle at that size.
ScrollBarPlaces WindowScrollBarsAt(HWND window, Extent size, std::uint32_t style);

// The window's own scroll bars and size box as a region in screen
// coordinates, as WM_NCPAINT takes it; none when it has no scroll bar.
UniqueRegion ScrollBarRegion(HWND window);

// The client the program gets: CalcClientRect less the window's own scroll
// bars, which are part of the non-client area.
Rect CalcProgramClientRect(HWND window, Extent size, Point offset, std::uint32_t style, HMENU menu);

// The window's outer size, from its window rectangle.
Extent OuterSizeOf(HWND window);

// What the system's own frame adds to the client of a window with the
// window's style, extended style and menu bar.
Extent SystemFrameSize(HWND window);

// The size fix-up, run after the program has had the WM_SIZE of a themed
// window. A size the program asked for the system's frame (any size of a
// fixed-size window, whose content is laid out for one client size; a size
// the program sets for its content without moving the window; a dialog's
// template size) is changed so that the theme leaves the window the client
// the system's frame would have. Any other size of a resizable window is
// its own: it stays, and the client it gives is the one kept through theme
// changes. Minimized and maximized windows, sizes the user drags a window
// through, and classes exempt from fix-ups are left alone. Sets
// WindowFlag::SizeFixedUp once the fix-up has resized a window.
void ApplySizeFixup(HWND window, WindowFrame& record);

// Notes, from the program's WM_WINDOWPOSCHANGING, whether the size change on
// its way is one the program made for its content.
void NoteSizeRequest(WindowFrame& record, const WINDOWPOS& pos);

// The user has sized a resizable window in the system's loop: its new size
// is its own, and stands for the client it shows from now on.
void NoteUserSize(HWND window, WindowFrame& record);

// Whether giving the window back to the system's frame gives it back the
// size its program asked for that frame.
bool GivesBackAskedSize(HWND window, const WindowFrame& record);

// The theme changed: the system works the window's frame out again
// (SWP_FRAMECHANGED), and the window's outer size follows the new frame so
// that its client keeps its size: a fixed-size window gets its asked client
// under the new theme, any other keeps the client it has. So the program
// sees no resize (programs that size themselves from the system's frame
// would otherwise creep a little at every switch), and switching back gives
// every window its old rectangle. Minimized and maximized windows keep
// their size.
void RefitFrame(HWND window, WindowFrame& record);

// WM_GETMINMAXINFO of a themed window, after its program's own answer: a
// maximized window's themed borders lie outside the work area, as the
// system's own borders do, unless the program chose its own maximized place
// or size (defaults holds what the system proposed before the program saw
// the message).
void FitMaximizedToTheme(HWND window, MINMAXINFO& info, const MINMAXINFO& defaults);

}  // namespace aurivo
