#include "library/hook/hook_engine.h"

#include <algorithm>
#include <string>
#include <utility>

#include "library/base/library_module.h"
#include "library/base/shared_state.h"
#include "library/frame/control_registry.h"
#include "library/frame/menu_tracking.h"
#include "library/hook/decoration.h"
#include "library/hook/exclude_config.h"
#include "library/hook/subclass.h"
#include "library/hook/themed_messages.h"
#include "library/hook/thread_hooks.h"
#include "library/hook/window_record.h"
#include "shared/messages.h"
#include "shared/settings.h"
#include "shared/shared_area.h"

namespace aurivo {

UniqueHook HookHandle;

namespace {

std::atomic<ThemeChangeHandler> themeChangeHandler{nullptr};

// The messages the hook acts on; every other one passes straight on.
bool ActsOn(UINT message) {
  switch (message) {
    case WM_CREATE:
    case WM_NCCALCSIZE:
    case WM_DESTROY:
    case WM_NCDESTROY:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
      return true;
    default:
      return message == UnhookMessage || message == ThemeChangedMessage || message == GetInstanceMessage ||
             message == HookStartedMessage;
  }
}

// A window under the mouse other than the hovered one tells the hovered one
// to drop its hover display, in whatever process it lives.
void SendStandDown(HWND window, UINT message) {
  HWND hover = WindowFromHandleValue(SharedArea.HoverWindow());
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

// A window's first size calculation: a window without parent or owner is
// recorded, decorated when it has a frame; a child or owned window only when
// its parent or owner has a menu bar with items, as a nested window.
void TakeAtFirstSizeCalculation(HWND window) {
  SubclassWindow(window,
                 ChooseDecoration(window, TakeMoment::FirstSizeCalculation, ::GetWindowLongPtrA(window, GWL_STYLE)));
}

// Windows already shown when the library reaches their thread (a program
// started before the controller, or one that still holds an earlier
// version's library after an upgrade) never pass WM_CREATE or their first
// size calculation again. The first message the hook sees on a thread takes
// that thread's shown framed windows as WM_CREATE would have, with the
// nested children of their menu bars; each then has its frame and shape
// worked out on its own message, as after a theme change.
//
// A controller that starts after another has ended finds the windows that
// were given back at that end on threads whose shown windows were taken
// long ago: its hook's announcement takes them again.
//
// What the hook keeps for each thread, in one thread-local, so that every
// message looks it up once: whether the thread's shown windows were taken,
// and the message it is passing on down the hook chain. A controller killed
// without removing its hook can leave it in the chain beside the one of the
// controller started after it; the message then reaches us once for each,
// and is handled the first time only (a second stand-down would wait on a
// hung program twice).
struct HookThread {
  bool windowsTaken = false;
  LPARAM passingOn = 0;
};
thread_local HookThread hookThread;

BOOL CALLBACK TakeNestedChild(HWND child, LPARAM) {
  TakeAtFirstSizeCalculation(child);
  return TRUE;
}

BOOL CALLBACK TakeShownWindow(HWND window, LPARAM) {
  if (FindWindowRecord(window)) return TRUE;
  const Decoration decoration = ChooseDecoration(window, TakeMoment::FoundShown, ::GetWindowLongPtrA(window, GWL_STYLE));
  if (decoration == Decoration::None) return TRUE;
  SubclassWindow(window, decoration);
  if (!FindWindowRecord(window)) return TRUE;
  ::EnumChildWindows(window, TakeNestedChild, 0);
  ::PostMessageA(window, RefreshFrameMessage, kRefreshNewlyTaken, 0);
  return TRUE;
}

void TakeShownWindowsOfThread(HookThread& thread) {
  if (thread.windowsTaken) return;
  thread.windowsTaken = true;
  ::EnumThreadWindows(::GetCurrentThreadId(), TakeShownWindow, 0);
}

void OnThemeChanged(std::int32_t serial) {
  if (const ThemeChangeHandler handler = themeChangeHandler.load()) handler(serial);
}

// Taking windows as they appear and giving them back.
void ManageWindow(const CWPSTRUCT& sent) {
  switch (sent.message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(sent.lParam);
      if (create) SubclassWindow(sent.hwnd, ChooseDecoration(sent.hwnd, TakeMoment::Creation, create->style));
      return;
    }
    case WM_NCCALCSIZE:
      if (sent.wParam == 0) TakeAtFirstSizeCalculation(sent.hwnd);
      return;
    case WM_DESTROY:
      UnsubclassWindow(sent.hwnd);
      return;
    default:
      if (sent.message == UnhookMessage && IsCurrentUnhook(sent.wParam))
        RestoreAllWindows();
      else if (sent.message == ThemeChangedMessage)
        OnThemeChanged(static_cast<std::int32_t>(sent.wParam));
      return;
  }
}

// The number of the hook this process installed; 0 in every other process.
std::uint32_t installedHookSerial = 0;

BOOL CALLBACK AnnounceTo(HWND window, LPARAM serial) {
  // Not waited for: a hung program takes its windows when it wakes.
  ::SendNotifyMessageA(window, HookStartedMessage, static_cast<WPARAM>(serial), 0);
  return TRUE;
}

// Every thread of the desktop with a top-level window hears of the hook
// through it, without waiting for the user to touch its windows.
void AnnounceHook() { ::EnumWindows(AnnounceTo, static_cast<LPARAM>(installedHookSerial)); }

}  // namespace

bool IsCurrentUnhook(WPARAM serial) {
  return serial == 0 || !SharedArea || SharedArea.HookSerial() == static_cast<std::uint32_t>(serial);
}

bool IsWindowOfThisProcess(HWND window) {
  DWORD process = 0;
  return window && ::GetWindowThreadProcessId(window, &process) != 0 && process == ::GetCurrentProcessId();
}

void SetThemeChangeHandler(ThemeChangeHandler handler) { themeChangeHandler.store(handler); }

void StartHookEngine() {
  EligibilityLists() = {};
  try {
    std::string folder = LibraryFolder();
    if (!folder.empty()) LoadExcludeConfig(folder);
  } catch (...) {
    // The lists keep what was read before the error.
  }
  SharedArea = CreateSharedArea();
  HookHandle.release();
}

void StopHookEngine() {
  StopMenuTracking();
  EligibilityLists() = {};
  SharedArea = SharedAreaView();
  ReleaseSharedArea();
}

void InstallHook() {
  // The controller has no windows yet when it installs the hook.
  WindowList().TakeAll();
  if (!ReadBoolSetting("Enabled", false)) return;
  if (kHooksPerThread) {
    // The hook host starts after the controller has counted its hook, and
    // speaks for it.
    InstallThreadHooks();
    installedHookSerial = SharedArea.HookSerial();
  } else {
    if (HookHandle) return;
    HookHandle.reset(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, LibraryModule(), 0));
    if (!HookHandle) return;
    installedHookSerial = NextHookSerial(SharedArea.HookSerial());
    SharedArea.SetHookSerial(installedHookSerial);
  }
  AnnounceHook();
  // Themed control classes are local to this process: the controller's own
  // controls are the ones that get them.
  for (int i = 0; i < ControlCount(); ++i) ControlAt(i)->InstallClass();
}

void RemoveHook() {
  RestoreAllWindows();
  ::PostMessageA(HWND_BROADCAST, UnhookMessage, installedHookSerial, 0);
  HookHandle.reset();
  RemoveThreadHooks();
}

LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam) {
  HookThread& thread = hookThread;
  if (lParam != 0 && lParam == thread.passingOn) return ::CallNextHookEx(HookHandle.get(), code, wParam, lParam);
  try {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The first message of a thread, whatever it is, takes the windows the
    // thread already shows; after that only the messages we act on stop
    // here. A message we do not act on has nothing else to do, so with the
    // gate closed it goes straight on.
    const bool acts = sent && ActsOn(sent->message);
    // A missing area counts as enabled.
    auto gateOpen = [] { return !SharedArea || SharedArea.Enabled() != 0; };
    if (code == HC_ACTION && sent && (acts || !thread.windowsTaken) && StartLibrary() && (acts || gateOpen()) &&
        IsWindowOfThisProcess(sent->hwnd)) {
      const UINT message = sent->message;
      if (message == HookStartedMessage) thread.windowsTaken = false;
      if (gateOpen()) {
        TakeShownWindowsOfThread(thread);
        ManageWindow(*sent);
      }
      // Whatever the gate says, nothing is kept of a window that is gone.
      if (message == WM_NCDESTROY) ForgetGivenBackWindow(sent->hwnd);

      if (message == WM_NCHITTEST || message == WM_SETCURSOR) {
        SendStandDown(sent->hwnd, message);
      } else if (message == GetInstanceMessage) {
        AnswerGetInstance(sent->hwnd);
        return 0;
      }
    }
  } catch (...) {
  }
  const LPARAM outer = std::exchange(thread.passingOn, lParam);
  const LRESULT result = ::CallNextHookEx(HookHandle.get(), code, wParam, lParam);
  thread.passingOn = outer;
  return result;
}

}  // namespace aurivo
