#pragma once
// The invisible window that owns the system-menu popup of a themed window.
// The popup's commands come to it as WM_COMMAND; it hands them on to the
// themed window, system commands as WM_SYSCOMMAND, so the themed window
// sees them as if the system had opened its menu.

#include <windows.h>

namespace aurivo {

class TMenuWindow {
 public:
  // A hidden child of the themed window; nullptr when it cannot be made.
  static HWND Create(HWND themed);

  // Asks the menu window to go once the messages already posted to it
  // (the popup's command) have been handled.
  static void Release(HWND menuWindow);

  // Forgets the window class; windows of it that still exist keep it.
  static void UnregisterClass();

  // What the menu window answers.
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace aurivo
