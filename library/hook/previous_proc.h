#pragma once
// Calling the procedure a taken window had before ours. The system's
// CallWindowProc costs Wine most of what a message passed on through us
// costs; a procedure that is plain code of the window's own character set is
// called directly instead, the way CallWindowProc calls it: keeping the
// stack pointer and the registers its caller keeps, so that a procedure
// that gets its calling convention wrong still returns to us intact.

#include <windows.h>

namespace aurivo {

// Whether the procedure can be called directly: its address is committed,
// executable memory. What GetWindowLongPtr gives for a procedure of the
// other character set (or a class's built-in one, on some systems) is a
// handle for CallWindowProc, not code.
bool IsDirectlyCallable(WNDPROC proc);

// Calls a directly callable procedure.
LRESULT CallDirectly(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace aurivo
