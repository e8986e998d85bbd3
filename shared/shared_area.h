#pragma once
// The named shared memory through which the controller and every copy of the
// library cooperate, and the controller's broadcast. Compiled into both
// deliverables; each has its own module state.

#include <windows.h>

#include <cstdint>

#include "shared/shared_area_layout.h"

namespace aurivo {

// Creates the area (or gets the one that exists) and maps it. Once a view is
// mapped, later calls hand back the same view until ReleaseSharedArea, so a
// pointer taken earlier in the process never dangles.
SharedAreaView CreateSharedArea();

// Window handles are 32-bit values in every process of the desktop, 32-bit
// or 64-bit: the area holds the low half, and a 64-bit process widens it
// again by sign extension, as the system does.
inline std::uint32_t WindowHandleValue(HWND window) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}
inline HWND WindowFromHandleValue(std::uint32_t value) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(value)));
}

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
