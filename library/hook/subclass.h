#pragma once
// Which windows the library takes over, taking them and giving them back.

#include <windows.h>

#include <cstdint>

#include "library/hook/decoration.h"
#include "library/hook/window_record.h"

namespace aurivo {

struct Eligibility {
  bool Eligible = false;
  WindowFlag ExtraFlags = WindowFlag::None;  // NoSizeFixups for classes listed for it
};

// By the lists of exclude.cfg: the window's module (file name only) and
// class. checkNesting: the window would be taken as a nested window.
Eligibility IsWindowEligible(HWND window, bool checkNesting);

// Takes the window as chosen (a new record at the head of the list, our
// window procedure in front of its own) or refreshes its record, unless
// exclude.cfg leaves it out; Decoration::None takes nothing.
void SubclassWindow(HWND window, Decoration decoration);

// Gives the window its own procedure back and forgets its record.
void UnsubclassWindow(HWND window);

// Gives every recorded window back, oldest first, with its rectangular
// shape; the list is empty afterwards.
void RestoreAllWindows();

// The window is being destroyed for good: nothing of it may outlive it, so a
// later window with the same handle is never taken for it.
void ForgetDestroyedWindow(HWND window);

// A window given back cleanly is being destroyed; its messages no longer
// reach us, so what we kept of it can go.
void ForgetGivenBackWindow(HWND window);

// Passes the message unchanged to the procedure the window had before (the
// default procedure when it had none). Without allowRedraw, drawing is
// switched off around the call; the switch goes to the default procedure
// directly, so the application never sees it.
LRESULT CallPreviousProc(const WindowRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                         bool allowRedraw);

// The same call with nothing around it, for a thread that holds nothing of
// the theme: the path of every message the frame does not handle.
LRESULT CallPreviousUnheld(const WindowRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The default window procedure in the window's character set.
LRESULT DefaultWindowProc(const WindowRecord* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window procedure of every window the library has taken.
LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace aurivo
