#include "library/frame/menu_window.h"

namespace aurivo {
namespace {

constexpr char kClassName[] = "TMenuWindow";

// The module that holds this code: the library when it is loaded as a DLL,
// the program when it is linked in.
HINSTANCE OwnModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&TMenuWindow::WndProc), &module);
  return module;
}

bool EnsureClass() {
  WNDCLASSA existing{};
  if (::GetClassInfoA(OwnModule(), kClassName, &existing)) return true;
  WNDCLASSA description{};
  description.lpfnWndProc = &TMenuWindow::WndProc;
  description.hInstance = OwnModule();
  description.lpszClassName = kClassName;
  return ::RegisterClassA(&description) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The themed window the menu window was made for.
HWND Themed(HWND menuWindow) { return reinterpret_cast<HWND>(::GetWindowLongPtrA(menuWindow, GWLP_USERDATA)); }

}  // namespace

HWND TMenuWindow::Create(HWND themed) {
  if (!::IsWindow(themed) || !EnsureClass()) return nullptr;
  HWND window = ::CreateWindowExA(0, kClassName, "", WS_CHILD, 0, 0, 0, 0, themed, nullptr, OwnModule(), nullptr);
  if (!window) return nullptr;
  ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(themed));
  // The system enables the entries of a system menu by the style of the
  // popup's owner: this window carries the themed window's frame and state
  // bits (set afterwards, so that it is never sized or shown by them).
  constexpr LONG kMenuBits = WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_MINIMIZE | WS_MAXIMIZE | WS_SYSMENU;
  const LONG themedStyle = ::GetWindowLongA(themed, GWL_STYLE);
  ::SetWindowLongA(window, GWL_STYLE, (::GetWindowLongA(window, GWL_STYLE) & ~kMenuBits) | (themedStyle & kMenuBits));
  return window;
}

void TMenuWindow::Release(HWND menuWindow) {
  if (menuWindow) ::PostMessageA(menuWindow, WM_USER, 0, 0);
}

void TMenuWindow::UnregisterClass() { ::UnregisterClassA(kClassName, OwnModule()); }

LRESULT CALLBACK TMenuWindow::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    switch (message) {
      // The system names the popup's command WM_COMMAND, or WM_SYSCOMMAND
      // since the popup is a system menu; either way it is the themed
      // window's, never this window's own.
      case WM_COMMAND:
      case WM_SYSCOMMAND: {
        HWND themed = Themed(window);
        if (!::IsWindow(themed)) return 0;
        const UINT forwarded = LOWORD(wParam) > 0xEFFF ? WM_SYSCOMMAND : WM_COMMAND;
        return ::SendMessageA(themed, forwarded, wParam, lParam);
      }
      // The system menu is the themed window's: it and its program set the
      // entries up as for their own system menu (the default handling here
      // would set them by this window's style).
      case WM_INITMENUPOPUP: {
        HWND themed = Themed(window);
        return ::IsWindow(themed) ? ::SendMessageA(themed, message, wParam, lParam) : 0;
      }
      // Two steps, so that a command the popup posted after its loop is
      // handled before the window goes.
      case WM_USER: ::PostMessageA(window, WM_USER + 1, 0, 0); return 0;
      case WM_USER + 1:
        ::DestroyWindow(window);
        // The last menu window is gone: the class goes with it, so that
        // nothing of the library stays registered in the program.
        UnregisterClass();
        return 0;
      default: break;
    }
  } catch (...) {
    // Nothing of a forwarded command escapes into the program.
    return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace aurivo
