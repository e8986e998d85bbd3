#include "controller/application.h"


namespace aurivo {

Application::Application() {
  POINT centre = ScreenCentre(SIZE{0, 0});
  CreateHandle(kApplicationClass, 0, WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, centre.x,
               centre.y, 0, 0, nullptr, ProgramTitle().c_str());
}

Application::~Application() { Detach(); }

void Application::SetTitle(const std::string& title) {
  SetProgramTitle(title);
  ::SetWindowTextA(Handle(), title.c_str());
}

std::string Application::Title() const {
  char text[256] = {};
  ::GetWindowTextA(Handle(), text, sizeof text);
  return text;
}

int Application::Run() {
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

void Application::Terminate() {
  terminated_ = true;
  ::PostQuitMessage(0);
}

void Application::Restore() {
  if (::IsIconic(Handle()))
    ::ShowWindow(Handle(), SW_RESTORE);
  else
    ::ShowWindow(Handle(), SW_SHOWNA);
}

void Application::HideTaskbarButton() { ::ShowWindow(Handle(), SW_HIDE); }

void Application::Minimize() { ::ShowWindow(Handle(), SW_MINIMIZE); }

LRESULT Application::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      if (OnClose) OnClose();
      return 0;
    case WM_SYSCOMMAND:
      // The taskbar button's Close.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        if (OnClose) OnClose();
        return 0;
      }
      break;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace aurivo
