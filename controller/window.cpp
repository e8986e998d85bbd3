#include "controller/window.h"

#include <set>
#include <stdexcept>
#include <string>

namespace aurivo {
namespace {

std::string& TitleStorage() {
  static std::string title = "Aurivo";
  return title;
}

void RegisterClassOnce(const char* className, HCURSOR cursor, WNDPROC proc) {
  static std::set<std::string> registered;
  if (registered.count(className)) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  wc.hCursor = cursor ? cursor : ::LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.hIcon = static_cast<HICON>(::LoadImageA(wc.hInstance, "MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  wc.hIconSm = static_cast<HICON>(::LoadImageA(wc.hInstance, "MAINICON", IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                               ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  if (!::RegisterClassExA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw std::runtime_error(std::string("Cannot register the window class ") + className);
  registered.insert(className);
}

}  // namespace

const std::string& ProgramTitle() { return TitleStorage(); }
void SetProgramTitle(std::string title) { TitleStorage() = std::move(title); }

void ShowException(const char* text) {
  ::MessageBoxA(nullptr, text, ProgramTitle().c_str(), MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}

void ShowException(const std::exception& error) { ShowException(error.what()); }

SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle) {
  RECT r{0, 0, clientWidth, clientHeight};
  ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

POINT ScreenCentre(SIZE size) {
  return POINT{(::GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2, (::GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2};
}

void Window::CreateHandle(const char* className, DWORD exStyle, DWORD style, int x, int y, int width, int height,
                          HWND parent, const char* caption, HCURSOR cursor) {
  RegisterClassOnce(className, cursor, &StaticWndProc);
  HWND window = ::CreateWindowExA(exStyle, className, caption, style, x, y, width, height, parent, nullptr,
                                  ::GetModuleHandleA(nullptr), this);
  if (!window) throw std::runtime_error(std::string("Cannot create the window ") + className);
  if (handle_.get() != window) handle_.reset(window);
}

void Window::Detach() {
  if (handle_) ::SetWindowLongPtrA(handle_.get(), GWLP_USERDATA, 0);
}

LRESULT Window::WndProc(UINT message, WPARAM wParam, LPARAM lParam) { return Default(message, wParam, lParam); }

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(handle_.get(), message, wParam, lParam);
}

LRESULT CALLBACK Window::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_NCCREATE) {
      auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      // The handle is needed by the handlers of the messages that come
      // before CreateWindowEx returns.
      self->handle_.reset(window);
    }
    auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return ::DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      self->handle_.release();
      return ::DefWindowProcA(window, message, wParam, lParam);
    }
    return self->WndProc(message, wParam, lParam);
  } catch (const std::exception& error) {
    try {
      ShowException(error);
    } catch (...) {
    }
  } catch (...) {
    try {
      ShowException("Unexpected error");
    } catch (...) {
    }
  }
  return 0;
}

}  // namespace aurivo
