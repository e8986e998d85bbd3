// aurivoctl: starts decoration for the desktop and keeps it running until
// its window is closed.

#include <windows.h>

#include "controller/aurivo_exports.h"
#include "shared/messages.h"
#include "shared/shared_area.h"

namespace {

constexpr const char* kControllerClass = "TAurivoController";

LRESULT CALLBACK ControllerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_DESTROY) {
      ::PostQuitMessage(0);
      return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    aurivo::SharedAreaView area = aurivo::CreateSharedArea();
    area.SetEnabled(1);
    ::RegisterWindowMessageA(aurivo::kTickMessageName);
    ::RegisterWindowMessageA(aurivo::kGetInstanceMessageName);
    ::RegisterWindowMessageA(aurivo::kThemeChangedMessageName);
    InstallHook();

    WNDCLASSA wc{};
    wc.lpfnWndProc = ControllerWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kControllerClass;
    ::RegisterClassA(&wc);
    // Hidden: the controller lives in the notification area.
    HWND window = ::CreateWindowExA(0, kControllerClass, "Aurivo", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                    320, 200, nullptr, nullptr, instance, nullptr);

    MSG msg;
    while (window && ::GetMessageA(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  } catch (...) {
  }
  RemoveHook();
  aurivo::ReleaseSharedArea();
  return 0;
}
