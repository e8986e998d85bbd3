#include "tests/win32/win32_test_support.h"

#include <algorithm>

namespace aurivo::test {
namespace {

constexpr const char* kRecordingClass = "AurivoTestRecordingWindow";
thread_local std::vector<MessageBoxCatcher::Box>* currentBoxes = nullptr;

void RegisterRecordingClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = kRecordingClass;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  ::RegisterClassA(&wc);
  registered = true;
}

BOOL CALLBACK FindText(HWND child, LPARAM param) {
  char className[32] = {};
  ::GetClassNameA(child, className, sizeof className);
  if (::lstrcmpiA(className, "Static") != 0) return TRUE;
  char text[1024] = {};
  ::GetWindowTextA(child, text, sizeof text);
  if (text[0] == '\0') return TRUE;
  *reinterpret_cast<std::string*>(param) = text;
  return FALSE;
}

}  // namespace

RecordingWindow::RecordingWindow(std::vector<UINT> watched, DWORD style) : watched_(std::move(watched)) {
  RegisterRecordingClass();
  window_.reset(::CreateWindowExA(0, kRecordingClass, "recording", style, 10, 10, 300, 200, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr));
  ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtrA(window_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
}

std::vector<SeenMessage> RecordingWindow::SeenOf(UINT message) const {
  std::vector<SeenMessage> of;
  std::copy_if(seen_.begin(), seen_.end(), std::back_inserter(of),
               [message](const SeenMessage& m) { return m.message == message; });
  return of;
}

LRESULT CALLBACK RecordingWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<RecordingWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self && std::find(self->watched_.begin(), self->watched_.end(), message) != self->watched_.end())
    self->seen_.push_back({message, wParam, lParam});
  return ::DefWindowProcA(window, message, wParam, lParam);
}

MessageBoxCatcher::MessageBoxCatcher() {
  currentBoxes = &boxes_;
  hook_.reset(::SetWindowsHookExA(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId()));
}

MessageBoxCatcher::~MessageBoxCatcher() {
  hook_.reset();
  currentBoxes = nullptr;
}

LRESULT CALLBACK MessageBoxCatcher::CbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && currentBoxes) {
    HWND box = reinterpret_cast<HWND>(wParam);
    char className[16] = {};
    ::GetClassNameA(box, className, sizeof className);
    if (std::string(className) == "#32770") {
      Box seen;
      char caption[256] = {};
      ::GetWindowTextA(box, caption, sizeof caption);
      seen.caption = caption;
      ::EnumChildWindows(box, FindText, reinterpret_cast<LPARAM>(&seen.text));
      currentBoxes->push_back(seen);
      ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void PumpMessages(DWORD milliseconds) {
  DWORD end = ::GetTickCount() + milliseconds;
  do {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  } while (static_cast<LONG>(end - ::GetTickCount()) > 0);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD end = ::GetTickCount() + timeoutMs;
  for (;;) {
    PumpQueued();
    if (condition()) return true;
    if (static_cast<LONG>(end - ::GetTickCount()) <= 0) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

namespace {
int timerTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++timerTicks; }
}  // namespace

bool PumpTimerTicks(UINT interval, int ticks) {
  timerTicks = 0;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, interval, &CountTick);
  if (!timer) return false;
  const bool done = PumpUntil([ticks] { return timerTicks >= ticks; }, interval * ticks + 5000);
  ::KillTimer(nullptr, timer);
  return done;
}

void PumpQueued() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

}  // namespace aurivo::test
