#pragma once
// The named shared memory through which the controller and every copy of the
// library cooperate, and the controller's broadcast. Compiled into both
// deliverables; each has its own module state.

#include <windows.h>

#include "shared/shared_area_layout.h"

namespace aurivo {

// Creates the area (or gets the one that exists) and maps it. Once a view is
// mapped, later calls hand back the same view until ReleaseSharedArea, so a
// pointer taken earlier in the process never dangles.
SharedAreaView CreateSharedArea();

// Maps the area: read and write when this module holds a create handle,
// otherwise read-only; when even that fails, tells the user and gives none.
SharedAreaView GetSharedArea();

// Unmaps the view and closes both handles.
void ReleaseSharedArea();

// Sends the message to every top-level window of the desktop, visible or
// not, in enumeration order, waiting for each in turn but never for long on
// a program that has stopped answering. Returns what EnumWindows returned.
BOOL BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam);

// How long one send of a broadcast waits for a window that is busy.
inline constexpr UINT kBroadcastTimeoutMs = 1000;

}  // namespace aurivo
