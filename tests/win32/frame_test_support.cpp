#include "tests/win32/frame_test_support.h"

#include <gtest/gtest.h>

#include "library/base/shared_state.h"
#include "library/frame/input_state.h"
#include "library/frame/window_words.h"
#include "library/hook/subclass.h"
#include "library/process/lifecycle.h"
#include "library/process/theme_module.h"
#include "library/theme/layout_loader.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_load.h"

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
  // Started now, the library cannot start later under the test's theme.
  EnsureLibraryStarted();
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
  TImageItem& item = ThemeImages()->Items.Add();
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

namespace {

// The live test windows of the thread, and the hook that watches what they
// are sent while any lives.
std::vector<ThemedWindow*> liveWindows;
UniqueHook sentWatch;

ThemedWindow* LiveWindow(HWND window) {
  for (ThemedWindow* live : liveWindows)
    if (live->get() == window) return live;
  return nullptr;
}

}  // namespace

ThemedWindow::ThemedWindow(DWORD style, RECT bounds, const char* title, HMENU menu, HWND parent) {
  RegisterThemedClass(&OwnProc);
  if (liveWindows.empty())
    sentWatch.reset(::SetWindowsHookExA(WH_CALLWNDPROC, &WatchSent, nullptr, ::GetCurrentThreadId()));
  liveWindows.push_back(this);
  ::CreateWindowExA(parent ? 0 : WS_EX_TOPMOST, kThemedClass, title, style & ~WS_VISIBLE, bounds.left, bounds.top,
                    bounds.right - bounds.left, bounds.bottom - bounds.top, parent, menu,
                    ::GetModuleHandleA(nullptr), this);
  if (!window_) {
    ADD_FAILURE() << "the test window could not be made";
    record_ = std::make_shared<WindowRecord>();
    return;
  }
  record_ = FindWindowRecord(window_);
  if (!record_ || ::GetWindowLongPtrA(window_, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&SubclassWndProc)) {
    ADD_FAILURE() << "the test window was not taken";
    if (!record_) record_ = std::make_shared<WindowRecord>();
  }
  ::SetWindowPos(window_, parent ? HWND_TOP : HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  ::UpdateWindow(window_);
}

ThemedWindow::~ThemedWindow() {
  Destroy();
  std::erase(liveWindows, this);
  if (liveWindows.empty()) sentWatch.reset();
}

void ThemedWindow::Destroy() {
  if (window_) ::DestroyWindow(window_);
}

void ThemedWindow::SetActive(bool active) {
  if (active)
    record_->Flags |= WindowFlag::Active;
  else
    record_->Flags &= ~WindowFlag::Active;
}

COLORREF ThemedWindow::Pixel(int x, int y) const {
  WindowDC dc = WindowDC::Whole(window_);
  return ::GetPixel(dc.get(), x, y);
}

LRESULT CALLBACK ThemedWindow::WatchSent(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (ThemedWindow* live = LiveWindow(sent->hwnd)) {
      if (sent->message == WM_SYSCOMMAND) live->Commands.push_back({sent->message, sent->wParam, sent->lParam});
      if (RepaintMessage && sent->message == RepaintMessage)
        live->Repaints.push_back({sent->message, sent->wParam, sent->lParam});
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The application's procedure of the window. The window is taken at its
// first message, before the system asks for its frame, as the hook
// procedure takes windows at their first size calculation.
LRESULT CALLBACK ThemedWindow::OwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<ThemedWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
    SubclassWindow(window, Decoration::Framed);
    return ::DefWindowProcA(window, message, wParam, lParam);
  }
  auto* self = reinterpret_cast<ThemedWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!self) return ::DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      self->window_ = nullptr;
      break;
    case WM_TIMER:
      if (self->OnTimer) self->OnTimer();
      return 0;
    case WM_SYSCOMMAND:
      return 0;
    default: break;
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
