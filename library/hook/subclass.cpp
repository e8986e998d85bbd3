#include "library/hook/subclass.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "library/base/library_module.h"
#include "library/base/text.h"
#include "library/frame/geometry_win32.h"
#include "library/hook/exclude_config.h"
#include "library/hook/hook_engine.h"
#include "library/hook/previous_proc.h"
#include "library/hook/themed_messages.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_lock.h"

namespace aurivo {
namespace {

WNDPROC CurrentProc(HWND window, bool unicode) {
  return reinterpret_cast<WNDPROC>(unicode ? ::GetWindowLongPtrW(window, GWLP_WNDPROC)
                                           : ::GetWindowLongPtrA(window, GWLP_WNDPROC));
}

void SetProc(HWND window, bool unicode, WNDPROC proc) {
  if (unicode)
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
  else
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

// Windows given back whose messages may still reach us: the system may have
// picked our procedure for a message before the window was given back (Wine
// does so for the WM_DESTROY that gives a window back), and a window that
// another program subclassed on top of us keeps us in its chain for good.
// Either way their messages go on to the procedure they had before us.
struct GivenBack {
  WNDPROC PrevWndProc;
  bool Unicode;
  bool StillOurs;  // our procedure stays in the window's chain
};
std::mutex givenBackLock;
std::unordered_map<HWND, GivenBack> givenBack;
std::atomic<bool> anyGivenBack{false};

// Once a window keeps our procedure in its chain, the library must never be
// unloaded from the process.
void PinLibrary() {
  HMODULE self = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&SubclassWndProc), &self);
}

void GiveBack(const WindowRecord& record) {
  HWND window = static_cast<HWND>(record.Handle);
  auto prev = reinterpret_cast<WNDPROC>(record.PrevWndProc);
  // Only while ours is still the window's procedure can the old one go back
  // without cutting out whoever subclassed the window after us.
  bool stillOurs = !prev || CurrentProc(window, record.Unicode) != &SubclassWndProc;
  if (!stillOurs) SetProc(window, record.Unicode, prev);
  if (stillOurs) PinLibrary();
  std::lock_guard guard(givenBackLock);
  givenBack[window] = GivenBack{prev, record.Unicode, stillOurs};
  anyGivenBack = true;
}

std::string UpperFileName(const char* path) {
  std::string_view whole(path);
  std::size_t slash = whole.rfind('\\');
  return ToUpperAscii(slash == std::string_view::npos ? whole : whole.substr(slash + 1));
}

// The system's dialog class, or a class of a program's own made for dialog
// templates: it leaves the dialog manager its room in every window and
// hands the messages to the default dialog procedure.
bool IsDialogWindow(HWND window, const std::string& upperClass) {
  if (upperClass == "#32770") return true;
  if (::GetClassLongPtrA(window, GCL_CBWNDEXTRA) < DLGWINDOWEXTRA) return false;
  const auto proc = reinterpret_cast<FARPROC>(::GetClassLongPtrA(window, GCLP_WNDPROC));
  // User32 stays loaded in every process that has windows: looked up once.
  static const FARPROC defDlgProcA = ::GetProcAddress(::GetModuleHandleA("user32.dll"), "DefDlgProcA");
  static const FARPROC defDlgProcW = ::GetProcAddress(::GetModuleHandleA("user32.dll"), "DefDlgProcW");
  return proc && (proc == defDlgProcA || proc == defDlgProcW);
}

}  // namespace

Eligibility IsWindowEligible(HWND window, bool checkNesting) {
  const ExcludeLists& lists = EligibilityLists();
  char path[256] = {};
  ::GetModuleFileNameA(reinterpret_cast<HMODULE>(::GetWindowLongPtrA(window, GWLP_HINSTANCE)), path, sizeof path);
  path[sizeof path - 1] = '\0';
  std::string module = UpperFileName(path);
  if (IsListed(lists.ExcludedModules, module)) return {};

  Eligibility result;
  result.Eligible = !(checkNesting && IsListed(lists.NoNestModules, module));
  char className[256] = {};
  ::GetClassNameA(window, className, sizeof className);
  std::string upperClass = ToUpperAscii(className);
  if (IsListed(lists.ExcludedClasses, upperClass)) result.Eligible = false;
  if (IsListed(lists.NoSizeFixupClasses, upperClass)) result.ExtraFlags = WindowFlag::NoSizeFixups;
  if (IsDialogWindow(window, upperClass)) result.ExtraFlags |= WindowFlag::DialogSized;
  return result;
}

void SubclassWindow(HWND window, Decoration decoration) {
  if (decoration == Decoration::None) return;
  const bool decorate = decoration == Decoration::Framed;
  Eligibility eligibility = IsWindowEligible(window, !decorate);
  if (!eligibility.Eligible) return;

  WindowRecordRef record = FindWindowRecord(window);
  if (!record) {
    // A window given back while another subclass sat on top of ours still
    // has our procedure in its chain: it is taken again in that place, with
    // the procedure ours passed its messages on to, rather than put in the
    // chain twice.
    std::optional<GivenBack> stillInChain;
    if (anyGivenBack) {
      std::lock_guard guard(givenBackLock);
      auto it = givenBack.find(window);
      if (it != givenBack.end()) {
        if (it->second.StillOurs) stillInChain = it->second;
        givenBack.erase(it);
      }
    }
    auto made = std::make_shared<WindowRecord>();
    made->Handle = window;
    made->Unicode = stillInChain ? stillInChain->Unicode : ::IsWindowUnicode(window) != FALSE;
    made->PrevWndProc = reinterpret_cast<WindowProcAddress>(stillInChain ? stillInChain->PrevWndProc
                                                                         : CurrentProc(window, made->Unicode));
    made->PrevCallable = IsDirectlyCallable(reinterpret_cast<WNDPROC>(made->PrevWndProc));
    made->Flags = decorate ? WindowFlag::Decorated : WindowFlag::None;
    // A window taken while it is shown may already be the active one: it
    // has had the WM_NCACTIVATE that would tell us.
    WINDOWINFO info{};
    info.cbSize = sizeof info;
    if (::GetWindowInfo(window, &info) && info.dwWindowStatus == WS_ACTIVECAPTION) made->Flags |= WindowFlag::Active;
    record = WindowList().PushFront(made);
    if (!record) {
      if (stillInChain) {
        std::lock_guard guard(givenBackLock);
        givenBack[window] = *stillInChain;
      }
      return;
    }
    if (!stillInChain) SetProc(window, made->Unicode, &SubclassWndProc);
  } else {
    // A refresh: the flags are written anew, the procedure is left alone.
    record->Flags = decorate ? WindowFlag::Decorated : WindowFlag::None;
  }
  record->Flags |= eligibility.ExtraFlags;
}

void UnsubclassWindow(HWND window) {
  if (WindowRecordRef record = WindowList().Remove(window)) GiveBack(*record);
}

namespace {

// A decorated window goes back to the system's frame the way the system
// hears of any change of frame, so its program gets a true WM_SIZE when its
// client changes; a fixed-size window also gets back the size its program
// asked for, unless the program has chosen another since.
void RestoreSystemFrame(const WindowRecord& record) {
  HWND window = static_cast<HWND>(record.Handle);
  if (!Has(record.Flags, WindowFlag::Decorated) || !::IsWindow(window)) return;
  const bool askedBack = GivesBackAskedSize(window, record);
  UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  if (!askedBack) flags |= SWP_NOSIZE;
  // Another thread's window does it on its own thread: that thread may be
  // waiting for this one.
  if (::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId()) flags |= SWP_ASYNCWINDOWPOS;
  ::SetWindowPos(window, nullptr, 0, 0, record.AskedWidth, record.AskedHeight, flags);
}

}  // namespace

void RestoreAllWindows() {
  std::vector<WindowHandle> handles = WindowList().Handles();
  // The rectangular shape first, while the themed frame still answers for
  // the client: the system's news of the new shape changes no client then,
  // so nothing is laid out before the program can hear of it. Only
  // decorated windows were given a shape; a nested window's is its own.
  for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
    WindowRecordRef record = WindowList().Find(*it);
    if (record && Has(record->Flags, WindowFlag::Decorated)) ::SetWindowRgn(static_cast<HWND>(*it), nullptr, TRUE);
  }
  // Every window gets its own procedure back before any frame changes: a
  // program that lays out its children on the WM_SIZE of the change asks
  // them things, and they must answer with their own procedures. And each
  // window is noted as given back before its record goes, so a message that
  // reaches us meanwhile still finds its way to the window's own procedure.
  std::vector<WindowRecordRef> restored;
  restored.reserve(handles.size());
  for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
    WindowRecordRef record = WindowList().Find(*it);
    if (!record) continue;
    GiveBack(*record);
    WindowList().Remove(*it);
    restored.push_back(std::move(record));
  }
  for (const WindowRecordRef& record : restored) RestoreSystemFrame(*record);
}

void ForgetDestroyedWindow(HWND window) {
  WindowList().Remove(window);
  if (!anyGivenBack) return;
  std::lock_guard guard(givenBackLock);
  givenBack.erase(window);
}

void ForgetGivenBackWindow(HWND window) {
  if (!anyGivenBack) return;
  std::lock_guard guard(givenBackLock);
  auto it = givenBack.find(window);
  if (it != givenBack.end() && !it->second.StillOurs) givenBack.erase(it);
}

LRESULT DefaultWindowProc(const WindowRecord* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  bool unicode = record ? record->Unicode : ::IsWindowUnicode(window) != FALSE;
  return unicode ? ::DefWindowProcW(window, message, wParam, lParam)
                 : ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CallPreviousProc(const WindowRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                         bool allowRedraw) {
  struct RedrawSwitch {
    const WindowRecord& record;
    HWND window;
    bool off;
    RedrawSwitch(const WindowRecord& r, HWND w, bool o) : record(r), window(w), off(o) {
      if (off) DefaultWindowProc(&record, window, WM_SETREDRAW, FALSE, 0);
    }
    ~RedrawSwitch() {
      if (off) DefaultWindowProc(&record, window, WM_SETREDRAW, TRUE, 0);
    }
  } redraw(record, window, !allowRedraw && ::IsWindowVisible(window));
  // Switching drawing back on makes a window visible: a hidden one (the
  // owner of a tray menu, say) is left alone.
  // The application's procedure may run a modal loop or wait on another
  // thread: it never runs with the theme held.
  ThemeLockReleased released;

  return CallPreviousUnheld(record, window, message, wParam, lParam);
}

LRESULT CallPreviousUnheld(const WindowRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto prev = reinterpret_cast<WNDPROC>(record.PrevWndProc);
  if (!prev) return DefaultWindowProc(&record, window, message, wParam, lParam);
  if (record.PrevCallable) return CallDirectly(prev, window, message, wParam, lParam);
  return record.Unicode ? ::CallWindowProcW(prev, window, message, wParam, lParam)
                        : ::CallWindowProcA(prev, window, message, wParam, lParam);
}

namespace {

// A message for a window we have no record of: one given back, or one whose
// record went while the system was already on its way to us.
LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::optional<GivenBack> entry;
  if (anyGivenBack) {
    std::lock_guard guard(givenBackLock);
    auto it = givenBack.find(window);
    if (it != givenBack.end()) entry = it->second;
  }
  if (message == WM_NCDESTROY) ForgetDestroyedWindow(window);
  if (entry && entry->PrevWndProc)
    return entry->Unicode ? ::CallWindowProcW(entry->PrevWndProc, window, message, wParam, lParam)
                          : ::CallWindowProcA(entry->PrevWndProc, window, message, wParam, lParam);
  return DefaultWindowProc(nullptr, window, message, wParam, lParam);
}

// A message the frame does not handle, while this thread holds nothing of
// the theme, goes straight to the window's previous procedure: one lookup
// and no share of the record taken. False for any other message.
bool PassedStraightOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_NCDESTROY || message == UnhookMessage || message == RefreshFrameMessage) return false;
  const std::optional<WindowRecordList::PassThrough> pass = WindowList().FindPassThrough(window);
  if (!pass || !pass->PrevWndProc || IsThemedMessage(pass->Flags, message) || ThemeLockDepth() != 0) return false;
  auto prev = reinterpret_cast<WNDPROC>(pass->PrevWndProc);
  if (pass->PrevCallable)
    result = CallDirectly(prev, window, message, wParam, lParam);
  else
    result = pass->Unicode ? ::CallWindowProcW(prev, window, message, wParam, lParam)
                           : ::CallWindowProcA(prev, window, message, wParam, lParam);
  return true;
}

}  // namespace

LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecordRef record;
  try {
    StartLibrary();
    LRESULT passed = 0;
    if (PassedStraightOn(window, message, wParam, lParam, passed)) return passed;
    record = FindWindowRecord(window);
    if (!record) return PassOn(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      LRESULT result = CallPreviousProc(*record, window, message, wParam, lParam, true);
      ForgetDestroyedWindow(window);
      return result;
    }
    if (message == UnhookMessage) {
      // The controller posts this just before it removes the hook, so the
      // hook procedure has usually gone by the time it arrives here: the
      // windows are given back all the same.
      if (IsCurrentUnhook(wParam)) RestoreAllWindows();
      return CallPreviousProc(*record, window, message, wParam, lParam, true);
    }
    if (message == RefreshFrameMessage) {
      try {
        RefreshThemedFrame(*record, window, wParam == kRefreshNewlyTaken);
      } catch (const ThemeBusy&) {
        // Another thread is inside the theme: the refresh comes again.
        ::PostMessageA(window, RefreshFrameMessage, wParam, lParam);
      }
      return 0;
    }
    if (!IsThemedMessage(*record, message)) {
      // Nothing of the theme is held: the message goes straight on.
      if (ThemeLockDepth() == 0) return CallPreviousUnheld(*record, window, message, wParam, lParam);
      // Sent by a frame operation of this thread that is using the theme
      // (its text, its icon, its new region): the hold stays with it.
      ThemeAccess nested;
      return CallPreviousProc(*record, window, message, wParam, lParam, true);
    }
  } catch (...) {
    return 0;
  }

  try {
    ThemeAccess access;
    // Between theme loads a taken window behaves as if it were not taken.
    if (!ThemeGlobals().ThemeLoaded) return CallPreviousProc(*record, window, message, wParam, lParam, true);
    return RouteThemedMessage(*record, window, message, wParam, lParam);
  } catch (const ThemeBusy&) {
    // Another thread is inside the theme (in a theme word's message box,
    // say): this message goes on as if the window were not taken.
    try {
      return CallPreviousProc(*record, window, message, wParam, lParam, true);
    } catch (...) {
      return 0;
    }
  } catch (...) {
    try {
      return DefaultWindowProc(record.get(), window, message, wParam, lParam);
    } catch (...) {
      return 0;
    }
  }
}

}  // namespace aurivo
