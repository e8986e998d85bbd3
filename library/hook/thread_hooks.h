#pragma once
// How the 64-bit library reaches the desktop's 64-bit programs beside a
// 32-bit controller. A global hook is one chain for programs of both widths,
// and a system that cannot load a hook's library into a program may end the
// chain there (Wine does), so that one width's global hook would keep the
// other's from ever running. The 64-bit side therefore hooks every GUI thread
// of a 64-bit program with a hook of its own, which runs before the global
// ones: a global CBT hook (a chain of its own, which no 32-bit hook of ours
// shares) loads the library into each 64-bit program, and each of its GUI
// threads, at its first window event, asks the hook host to install the
// thread's WH_CALLWNDPROC hook. The host owns those hooks, so they all go
// when it removes them or ends.

#include <windows.h>

namespace aurivo {

// The 64-bit library installs per-thread hooks; the 32-bit one the global
// hook, as it always has.
inline constexpr bool kHooksPerThread = sizeof(void*) == 8;

// On the calling (host) thread: the window through which threads ask for
// their hooks, then the global CBT hook. The thread must pump messages.
void InstallThreadHooks();
// Removes every thread's hook and the CBT hook, and the window.
void RemoveThreadHooks();

LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);

}  // namespace aurivo
