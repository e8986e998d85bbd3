#include "tests/win32/frame_test_support.h"

#include <gtest/gtest.h>

#include "library/forth/window_words.h"
#include "library/frame/input.h"
#include "library/frame/painting.h"
#include "library/frame/shape.h"
#include "library/hook/hook_engine.h"
#include "library/theme/layout_loader.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_load.h"
#include "library/theme/theme_lock.h"
#include "library/theme/theme_module.h"

namespace aurivo::test {
namespace {

constexpr const char* kThemedClass = "AurivoThemedTestWindow";

void RegisterThemedClass(WNDPROC proc) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = kThemedClass;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  ::RegisterClassA(&wc);
  registered = true;
}

}  // namespace

Bitmap SolidPicture(int width, int height, Color color) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, color);
  return picture;
}

int FrameTheme::Collector::Show(const Report& report) {
  Texts.push_back(report.caption + ": " + report.text);
  return IDOK;
}

FrameTheme::FrameTheme() {
  SetReporter(&reports_);
  PrepareThemeState();
  RegisterWindowWords();
  ResetInputState();
}

FrameTheme::~FrameTheme() {
  ResetInputState();
  PrepareThemeState();
  SetReporter(nullptr);
}

Bitmap& FrameTheme::Picture(std::string_view name, const Bitmap& picture) {
  TThemeItem& item = ThemeImages()->Items.Add();
  item.Name = std::string(name);
  item.SetBitmap(picture);
  return item.Bitmap();
}

void FrameTheme::Load(const std::vector<std::string>& lines) {
  reports_.Texts.clear();
  LoadLayout(lines, "");
  for (const std::string& text : reports_.Texts) ADD_FAILURE() << "theme line refused: " << text;
}

TUIElement& FrameTheme::Element(int index) const { return Elements()->At(index); }

ThemedWindow::ThemedWindow(DWORD style, RECT bounds, const char* title, HMENU menu, HWND parent)
    : record_(std::make_shared<WindowRecord>()) {
  RegisterThemedClass(&Proc);
  record_->Flags = Decorated;
  ::CreateWindowExA(parent ? 0 : WS_EX_TOPMOST, kThemedClass, title, style & ~WS_VISIBLE, bounds.left, bounds.top,
                    bounds.right - bounds.left, bounds.bottom - bounds.top, parent, menu,
                    ::GetModuleHandleA(nullptr), this);
  if (!window_) {
    ADD_FAILURE() << "the test window could not be made";
    return;
  }
  ::SetWindowPos(window_, parent ? HWND_TOP : HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  ::UpdateWindow(window_);
}

ThemedWindow::~ThemedWindow() { Destroy(); }

void ThemedWindow::Destroy() {
  if (window_) ::DestroyWindow(window_);
}

void ThemedWindow::SetActive(bool active) {
  if (active)
    record_->Flags |= aurivo::Active;
  else
    record_->Flags &= ~aurivo::Active;
}

COLORREF ThemedWindow::Pixel(int x, int y) const {
  WindowDC dc = WindowDC::Whole(window_);
  return ::GetPixel(dc.get(), x, y);
}

LRESULT CALLBACK ThemedWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<ThemedWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
    self->record_->Handle = window;
    WindowList().PushFront(self->record_);
    return ::DefWindowProcA(window, message, wParam, lParam);
  }
  auto* self = reinterpret_cast<ThemedWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!self) return ::DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    WindowList().Remove(window);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return ::DefWindowProcA(window, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

LRESULT ThemedWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = window_;
  if (message == WM_TIMER) {
    if (OnTimer) OnTimer();
    return 0;
  }
  try {
    // As the subclass procedure does, around every handler.
    ThemeAccess access;
    const bool active = Active();
    if (RepaintMessage && message == RepaintMessage) {
      Repaints.push_back({message, wParam, lParam});
      return HandleRepaintMessage(window, wParam, lParam, active);
    }
    if (StandDownMessage && message == StandDownMessage) return HandleStandDownMessage(wParam);
    switch (message) {
      case WM_SIZE:
        if (ShapeOnSize) RebuildWindowShape(window);
        break;
      case WM_SETCURSOR:
        if (HandleSetCursor(window, static_cast<std::int16_t>(LOWORD(lParam)))) return 1;
        break;
      case WM_NCCALCSIZE: return HandleNCCalcSize(window, wParam, lParam);
      case WM_NCHITTEST: return HandleNCHitTest(window, lParam);
      case WM_NCPAINT: return HandleNCPaint(window, wParam, active);
      case WM_NCACTIVATE:
        ReleasePressedElement(window);
        SetActive(wParam != 0);
        HandleNCPaint(window, wParam, Active());
        return 1;
      case WM_NCLBUTTONDOWN:
        if (HandleNCLButtonDown(window, wParam, lParam) != 1) return 0;
        break;
      case WM_NCLBUTTONUP: return HandleNCLButtonUp(window, wParam, lParam);
      case WM_SYSCOMMAND:
        Commands.push_back({message, wParam, lParam});
        HandleSysCommand(window, wParam, lParam);
        return 0;
      default: break;
    }
  } catch (const std::exception& e) {
    Errors.push_back(e.what());
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

LPARAM PackScreenPoint(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(static_cast<std::int16_t>(x)), static_cast<WORD>(static_cast<std::int16_t>(y)));
}

LPARAM ScreenPointOf(HWND window, int x, int y) {
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  return PackScreenPoint(bounds.left + x, bounds.top + y);
}

}  // namespace aurivo::test
