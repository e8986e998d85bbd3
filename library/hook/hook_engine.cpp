#include "library/hook/hook_engine.h"

#include <algorithm>
#include <string>

#include "library/hook/subclass.h"
#include "library/hook/window_record.h"
#include "library/lifecycle.h"
#include "shared/messages.h"
#include "shared/settings.h"
#include "shared/shared_area.h"

namespace aurivo {

UniqueHook HookHandle;
SharedAreaView SharedArea;
std::int32_t LastThemeSerial = -1;

UINT UnhookMessage = 0;
UINT TickMessage = 0;
UINT GetInstanceMessage = 0;
UINT ThemeChangedMessage = 0;
UINT StandDownMessage = 0;

namespace {

HWND ToWindow(std::uint32_t handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }

// A window under the mouse other than the hovered one tells the hovered one
// to drop its hover display, in whatever process it lives.
void SendStandDown(HWND window, UINT message) {
  HWND hover = ToWindow(SharedArea.HoverWindow());
  if (hover == nullptr || hover == window) return;
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutA(hover, StandDownMessage, message == WM_SETCURSOR ? 1 : 0, 0,
                        SMTO_NORMAL | SMTO_ABORTIFHUNG, kStandDownTimeoutMs, &ignored);
}

// Writes the file name of the module whose instance the window carries.
void AnswerGetInstance(HWND window) {
  if (!SharedArea.Writable()) return;
  auto instance = reinterpret_cast<HMODULE>(::GetWindowLongPtrA(window, GWLP_HINSTANCE));
  char path[MAX_PATH] = {};
  DWORD length = ::GetModuleFileNameA(instance, path, sizeof path);
  SharedArea.SetInstanceName(std::string_view(path, std::min<DWORD>(length, sizeof path - 1)));
}

}  // namespace

void StartHookEngine() {
  SharedArea = CreateSharedArea();
  UnhookMessage = ::RegisterWindowMessageA(kUnhookMessageName);
  TickMessage = ::RegisterWindowMessageA(kTickMessageName);
  GetInstanceMessage = ::RegisterWindowMessageA(kGetInstanceMessageName);
  ThemeChangedMessage = ::RegisterWindowMessageA(kThemeChangedMessageName);
  StandDownMessage = ::RegisterWindowMessageA(kStandDownMessageName);
  LastThemeSerial = -1;
  HookHandle.release();
}

void StopHookEngine() {
  SharedArea = SharedAreaView();
  ReleaseSharedArea();
}

void InstallHook() {
  // The controller has no windows yet when it installs the hook.
  WindowList().TakeAll();
  if (!ReadBoolSetting("Enabled", false)) return;
  if (HookHandle) return;
  HookHandle.reset(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, LibraryModule(), 0));
}

void RemoveHook() {
  RestoreAllWindows();
  ::PostMessageA(HWND_BROADCAST, UnhookMessage, 0, 0);
  HookHandle.reset();
}

LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam) {
  try {
    if (code == HC_ACTION && EnsureLibraryStarted()) {
      const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
      const UINT message = sent.message;
      // A missing area counts as enabled.
      const bool gateOpen = !SharedArea || SharedArea.Enabled() != 0;
      if (gateOpen && message == UnhookMessage) RestoreAllWindows();

      if (message == WM_NCHITTEST || message == WM_SETCURSOR) {
        SendStandDown(sent.hwnd, message);
      } else if (message == GetInstanceMessage) {
        AnswerGetInstance(sent.hwnd);
        return 0;
      }
    }
  } catch (...) {
  }
  return ::CallNextHookEx(HookHandle.get(), code, wParam, lParam);
}

}  // namespace aurivo
