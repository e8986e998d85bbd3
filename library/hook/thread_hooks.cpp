#include "library/hook/thread_hooks.h"

#include <mutex>
#include <unordered_map>

#include "library/base/library_module.h"
#include "library/hook/hook_engine.h"
#include "shared/handles.h"
#include "shared/messages.h"

namespace aurivo {
namespace {

constexpr const char* kHookHostWindowClass = "AurivoHookHost";
// A thread creating a window waits this long at most for the host.
constexpr UINT kThreadHookRequestTimeoutMs = 2000;

UniqueHook cbtHook;
UniqueWindow hostWindow;
UINT hookThreadMessage = 0;
std::mutex hooksLock;
std::unordered_map<DWORD, UniqueHook> threadHooks;

// The host window a thread was hooked through: a later host (the next run
// of the controller) hooks the thread again.
thread_local HWND hookedThrough = nullptr;

// Once this many threads were hooked, the hooks of threads that have ended
// are let go, so that a long session does not gather them.
constexpr std::size_t kPruneAbove = 256;

void ForgetEndedThreads() {
  for (auto it = threadHooks.begin(); it != threadHooks.end();) {
    UniqueHandle thread(::OpenThread(SYNCHRONIZE, FALSE, it->first));
    if (!thread || ::WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0)
      it = threadHooks.erase(it);
    else
      ++it;
  }
}

// The host's side of the request: the hook belongs to the host, so it goes
// when the host removes it or ends, whatever became of the program.
bool HookThread(DWORD thread) {
  UniqueHook hook(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, LibraryModule(), thread));
  if (!hook) return false;
  std::lock_guard<std::mutex> lock(hooksLock);
  // A thread id seen before belongs to a thread that has ended.
  threadHooks[thread] = std::move(hook);
  if (threadHooks.size() > kPruneAbove) ForgetEndedThreads();
  return true;
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == hookThreadMessage && hookThreadMessage != 0)
      return HookThread(static_cast<DWORD>(wParam)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

void AskForThreadHook() {
  HWND host = ::FindWindowExA(HWND_MESSAGE, nullptr, kHookHostWindowClass, nullptr);
  if (!host || host == hookedThrough) return;
  if (!hookThreadMessage) hookThreadMessage = ::RegisterWindowMessageA(kHookThreadMessageName);
  DWORD_PTR answer = 0;
  if (::SendMessageTimeoutA(host, hookThreadMessage, ::GetCurrentThreadId(), 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                            kThreadHookRequestTimeoutMs, &answer) &&
      answer != 0)
    hookedThrough = host;
}

// The CBT events whose wParam is a window of the thread concerned.
bool CarriesWindow(int code) {
  return code == HCBT_CREATEWND || code == HCBT_ACTIVATE || code == HCBT_SETFOCUS || code == HCBT_MOVESIZE ||
         code == HCBT_MINMAX;
}

// Whether the process is one of this library's width: on a 64-bit Windows
// a 32-bit program runs under WOW64.
bool IsProcessOfOurWidth(DWORD process) {
  UniqueHandle handle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
  BOOL underWow64 = FALSE;
  return handle && ::IsWow64Process(handle.get(), &underWow64) && !underWow64;
}

BOOL CALLBACK CollectThreadOfWindow(HWND window, LPARAM param) {
  auto& threads = *reinterpret_cast<std::unordered_map<DWORD, DWORD>*>(param);
  DWORD process = 0;
  const DWORD thread = ::GetWindowThreadProcessId(window, &process);
  if (thread != 0 && process != ::GetCurrentProcessId()) threads.emplace(thread, process);
  return TRUE;
}

// The programs of our width that already run (the ones a controller before
// this one had themed among them) would wait for an event of their own to
// ask for their hooks: their threads with top-level windows get them now.
void HookThreadsOfShownWindows() {
  std::unordered_map<DWORD, DWORD> threads;
  ::EnumWindows(CollectThreadOfWindow, reinterpret_cast<LPARAM>(&threads));
  std::unordered_map<DWORD, bool> ourWidth;
  for (const auto& [thread, process] : threads) {
    auto known = ourWidth.find(process);
    if (known == ourWidth.end()) known = ourWidth.emplace(process, IsProcessOfOurWidth(process)).first;
    if (known->second) HookThread(thread);
  }
}

}  // namespace

void InstallThreadHooks() {
  if (cbtHook) return;
  hookThreadMessage = ::RegisterWindowMessageA(kHookThreadMessageName);
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostWindowProc;
  wc.hInstance = LibraryModule();
  wc.lpszClassName = kHookHostWindowClass;
  ::RegisterClassA(&wc);
  hostWindow.reset(::CreateWindowExA(0, kHookHostWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     LibraryModule(), nullptr));
  if (!hostWindow) return;
  cbtHook.reset(::SetWindowsHookExA(WH_CBT, CbtHook, LibraryModule(), 0));
  if (!cbtHook) return;
  // The installing thread's own windows are hooked like any other's.
  HookThread(::GetCurrentThreadId());
  HookThreadsOfShownWindows();
}

void RemoveThreadHooks() {
  cbtHook.reset();
  {
    std::lock_guard<std::mutex> lock(hooksLock);
    threadHooks.clear();
  }
  hostWindow.reset();
  hookedThrough = nullptr;
}

LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam) {
  try {
    if (code >= 0 && CarriesWindow(code) && StartLibrary() && IsWindowOfThisProcess(reinterpret_cast<HWND>(wParam)))
      AskForThreadHook();
  } catch (...) {
  }
  return ::CallNextHookEx(cbtHook.get(), code, wParam, lParam);
}

}  // namespace aurivo
