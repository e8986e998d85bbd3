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

namespace {

struct Owned {
  HWND owner;
  std::vector<HWND> shown;
};

BOOL CALLBACK CollectShown(HWND window, LPARAM param) {
  auto* owned = reinterpret_cast<Owned*>(param);
  if (::GetWindow(window, GW_OWNER) == owned->owner && ::IsWindowVisible(window)) owned->shown.push_back(window);
  return TRUE;
}

}  // namespace

void Application::Minimize() {
  // Not every system hides the owned windows with their owner.
  Owned owned{Handle(), {}};
  ::EnumThreadWindows(::GetCurrentThreadId(), CollectShown, reinterpret_cast<LPARAM>(&owned));
  for (HWND window : owned.shown) ::ShowWindow(window, SW_HIDE);
  minimized_.insert(minimized_.end(), owned.shown.begin(), owned.shown.end());
  ::ShowWindow(Handle(), SW_MINIMIZE);
}

void Application::ShowWindowsBack() {
  std::vector<HWND> windows = std::move(minimized_);
  minimized_.clear();
  for (HWND window : windows)
    if (::IsWindow(window)) ::ShowWindow(window, SW_SHOWNA);
  if (!windows.empty() && ::IsWindow(windows.front())) ::SetForegroundWindow(windows.front());
}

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
    case WM_SIZE:
      if (wParam == SIZE_RESTORED) ShowWindowsBack();
      break;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace aurivo
