#pragma once
// Non-client input of a themed window: the client area, hit testing from
// the theme's elements, the sizing cursors, the caption drag, the sizing
// commands, button presses and their actions, a few system commands, and
// the hover state behind hover pictures and the mouse words.
//
// The subclass procedure calls the handlers under the theme lock; each
// says what its result means. A theme word's error leaves a handler with
// its device contexts and surfaces given back and reaches the caller.

#include <windows.h>

#include <cstdint>

#include "library/frame/input_state.h"

namespace aurivo {

// The hit code of the emulated menu bar; no element has it.
inline constexpr int kMenuBarHitCode = 271;

// Screen points as lParam carries them: signed 16-bit halves.
POINT UnpackPoint(LPARAM lParam);
LPARAM PackPoint(int x, int y);

// WM_NCCALCSIZE: the client rectangle from the theme. Returns 0, the
// message's result.
LRESULT HandleNCCalcSize(HWND window, WPARAM wParam, LPARAM lParam);

// WM_NCHITTEST: notes the window as the hover window of the desktop and
// returns the hit code, the message's result (HTERROR without a theme).
LRESULT HandleNCHitTest(HWND window, LPARAM point);

// The hit code of a screen point: the code of the last element that
// contains it (bounds inclusive), an inverted element only where nothing
// with a nonzero code was found before it; the menu bar's code over the
// menu strip; TITLE as HTCAPTION and ICON as HTSYSMENU; HTNOWHERE over no
// element. Moves the hover state to the element found and follows a held
// button's press across the element's edge.
int HitTestElements(HWND window, POINT point);

// WM_SETCURSOR: 1 when a sizing cursor was set for a border code (the
// message's result); 0 when the previous procedure is to handle it.
LRESULT HandleSetCursor(HWND window, int hitCode);

// WM_NCLBUTTONDOWN: drags the window by its caption, opens the system menu
// or the menu bar, starts the system's sizing, or presses a button; 0 then.
// 1 when the previous procedure is to handle the press.
LRESULT HandleNCLButtonDown(HWND window, WPARAM hitCode, LPARAM lParam);

// WM_NCLBUTTONUP: a release over the pressed button carries out its action
// (a system command with the release's point, or shrinking); any release
// clears the pressed display. Returns 0, the message's result.
LRESULT HandleNCLButtonUp(HWND window, WPARAM hitCode, LPARAM lParam);

// WM_SYSCOMMAND: nonzero when the previous procedure is to carry the
// command out; 0 when it was handled here (maximize or restore of a shrunk
// window only unshrinks it; the menu commands open the themed menus).
LRESULT HandleSysCommand(HWND window, WPARAM wParam, LPARAM lParam);

// Shows every element with the code pressed (and no other), one repaint
// message each.
void PressElement(HWND window, int code);
// Shows no element pressed and forgets the press; nothing when none is.
void ReleasePressedElement(HWND window);
// Every element with the pressed code, and with leaveHover every hovered
// one (whose hover ends), shows pressed or not as showPressed says.
void StandDownElements(HWND window, bool showPressed, bool leaveHover);
void SetPressedDisplay(HWND window, bool show);

// The window no longer shows the mouse over it (it was minimized, hidden
// or deactivated): unless another window of the process was hovered last,
// every element the mouse was inside is left, its exit word running, so
// that the window comes back with nothing highlighted. Nothing is
// repainted: the window is off the screen, or its frame is repainted
// inactive at once.
void LeaveWindowHover(HWND window);

// The stand-down message, sent to the hover window when the mouse is over
// another window (wParam 1 when it came of a WM_SETCURSOR, 0 of a
// WM_NCHITTEST; both are handled alike): every element shown hovered leaves
// its hover (its OnMouseExit word runs once and it is repainted), a press
// shown stops being shown, and the hover window is cleared if it still names
// this window, so that the hook sends nothing more until a themed hit test
// names one again. Returns 0, the message's result.
LRESULT HandleStandDownMessage(HWND window);

}  // namespace aurivo
