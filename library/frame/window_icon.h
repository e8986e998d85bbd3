#pragma once
// The icon a window's frame shows, found the way the system's own caption
// finds it.

#include <windows.h>

namespace aurivo {

// How long the window's program may take to answer one icon question.
inline constexpr UINT kIconQueryTimeoutMs = 200;

// The window's large icon, else its small ones (ICON_SMALL, then
// ICON_SMALL2), else its class's small and then large icon, else the
// system's application icon. Shared icons: the caller frees none of them.
// A program that does not answer in time is asked nothing more and gets
// its class's icon.
HICON WindowIcon(HWND window);

// For a place the size of a small icon: the window's small icons
// (ICON_SMALL, then ICON_SMALL2), else its class's small and then large
// icon; none when it has none of them, so that the place may show
// something of its own. Asked the same way as WindowIcon.
HICON SmallWindowIcon(HWND window);

// For a small place that must show an icon (the menu bar's item of a
// maximized child): the small icons, then the large one, then the class's,
// else the system's application icon. Asked the same way as WindowIcon.
HICON SmallWindowIconOrDefault(HWND window);

}  // namespace aurivo
