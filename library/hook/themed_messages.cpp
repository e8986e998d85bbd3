#include "library/hook/themed_messages.h"

#include <optional>
#include <utility>

#include "library/base/shared_state.h"
#include "library/frame/frame_check.h"
#include "library/frame/geometry_win32.h"
#include "library/frame/input.h"
#include "library/frame/menu_filter_hook.h"
#include "library/frame/menu_tracking.h"
#include "library/frame/painting.h"
#include "library/frame/shape.h"
#include "library/frame/window_words_win32.h"
#include "library/hook/decoration.h"
#include "library/hook/hook_engine.h"
#include "library/hook/subclass.h"
#include "library/hook/zoom.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_lock.h"
#include "shared/handles.h"

namespace aurivo {
namespace {

bool IsActive(const WindowRecord& record) { return Has(record.Flags, WindowFlag::Active); }

LRESULT Previous(const WindowRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                 bool allowRedraw = true) {
  return CallPreviousProc(record, window, message, wParam, lParam, allowRedraw);
}

// Takes the theme's shape off the window; whether it had one.
bool DropShape(HWND window) {
  UniqueRegion probe(::CreateRectRgn(0, 0, 0, 0));
  if (!probe || ::GetWindowRgn(window, probe.get()) == ERROR) return false;
  ::SetWindowRgn(window, nullptr, TRUE);
  return true;
}

// The system's own frame computation runs again, with whoever answers it now.
void RecalculateFrame(HWND window) {
  ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

bool ClientFits(HWND window, int width, int height) {
  const std::uint32_t style = FrameStyleOf(window);
  if (ChooseFrameOwner(style, true) == FrameOwner::System) return false;
  // A minimized window shows no frame: whether the theme fits is a question
  // for the size it is restored to.
  if (::IsIconic(window)) return true;
  const Rect client = CalcClientRect(window, Extent{width, height}, Point{}, style, ::GetMenu(window));
  return IsUsableClientRect(client, Extent{width, height});
}

bool ClientFitsNow(HWND window) {
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  return ClientFits(window, bounds.right - bounds.left, bounds.bottom - bounds.top);
}

// The size a WM_NCCALCSIZE asks about; none when it names none.
std::optional<SIZE> ProposedSize(WPARAM wParam, LPARAM lParam) {
  if (!lParam) return std::nullopt;
  if (wParam) {
    const auto& params = *reinterpret_cast<const NCCALCSIZE_PARAMS*>(lParam);
    if (!params.lppos) return std::nullopt;
    return SIZE{params.lppos->cx, params.lppos->cy};
  }
  const RECT& r = *reinterpret_cast<const RECT*>(lParam);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// The question of a WM_NCCALCSIZE as it was asked: the system is asked it
// again, and the program's answer is taken back when the theme answers.
class SizeQuestion {
 public:
  SizeQuestion(WPARAM wParam, LPARAM lParam) : rectangles_(wParam != 0), lParam_(lParam) {
    if (rectangles_)
      params_ = *reinterpret_cast<const NCCALCSIZE_PARAMS*>(lParam);
    else
      params_.rgrc[0] = *reinterpret_cast<const RECT*>(lParam);
  }

  // Whether the answer now in the message is the one the system's default
  // handling gives the same question.
  bool AnsweredAsTheSystem(const WindowRecord& record, HWND window) const {
    NCCALCSIZE_PARAMS copy = params_;
    DefaultWindowProc(&record, window, WM_NCCALCSIZE, rectangles_,
                      rectangles_ ? reinterpret_cast<LPARAM>(&copy) : reinterpret_cast<LPARAM>(&copy.rgrc[0]));
    return ::EqualRect(&copy.rgrc[0], &Answer()) != FALSE;
  }

  void PutBack() const {
    if (rectangles_)
      *reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam_) = params_;
    else
      *reinterpret_cast<RECT*>(lParam_) = params_.rgrc[0];
  }

 private:
  const RECT& Answer() const {
    return rectangles_ ? reinterpret_cast<const NCCALCSIZE_PARAMS*>(lParam_)->rgrc[0]
                       : *reinterpret_cast<const RECT*>(lParam_);
  }

  bool rectangles_;
  LPARAM lParam_;
  NCCALCSIZE_PARAMS params_{};
};

// The program is asked first, as the system would ask it, and its answer
// decides who draws the frame (ChooseFrameOwner): its own answer stands for
// a frame of its own or the system's, and the theme answers for its frame.
LRESULT RouteNCCalcSize(WindowRecord& record, HWND window, WPARAM wParam, LPARAM lParam) {
  if (!lParam) return Previous(record, window, WM_NCCALCSIZE, wParam, lParam);
  const SizeQuestion question(wParam, lParam);
  const LRESULT answer = Previous(record, window, WM_NCCALCSIZE, wParam, lParam);
  const FrameOwner owner =
      ChooseFrameOwner(::GetWindowLongPtrA(window, GWL_STYLE), question.AnsweredAsTheSystem(record, window));
  const bool wasOwn = std::exchange(record.OwnFrame, owner == FrameOwner::Program);
  const bool wasSystemFramed = record.SystemFramed;
  // Taken off or put back once the size calculation is over.
  if (wasOwn != record.OwnFrame) ::PostMessageA(window, RefreshFrameMessage, record.OwnFrame ? 0 : kRefreshNewlyTaken, 0);
  if (owner == FrameOwner::Program) return answer;
  const std::optional<SIZE> size = ProposedSize(wParam, lParam);
  if (owner == FrameOwner::System || (size && !ClientFits(window, size->cx, size->cy))) {
    // The program's answer is the system's.
    record.SystemFramed = true;
    return answer;
  }
  record.SystemFramed = false;
  // The theme's frame comes back (a caption given back, say): its shape
  // with it, once the size calculation is over.
  if (wasSystemFramed && !wasOwn) ::PostMessageA(window, RefreshFrameMessage, 0, 0);
  question.PutBack();
  return HandleNCCalcSize(window, wParam, lParam);
}

// While the theme leaves the window no usable frame, the system's frame
// answers everything but the two messages that tell when it fits again.
LRESULT RouteSystemFramed(WindowRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE || message == WM_NCPAINT) {
    if (message == WM_SIZE && ClientFitsNow(window)) {
      record.SystemFramed = false;
      RebuildWindowShape(window);
      const LRESULT result = Previous(record, window, message, wParam, lParam);
      RecalculateFrame(window);
      return result;
    }
    DropShape(window);
  }
  return Previous(record, window, message, wParam, lParam);
}

// The frame is ours to paint, but the system's default handling of
// WM_NCPAINT also tells others that the window's frame is on screen: Wine's
// taskbar shows a program's button once it hears of it. That handling runs
// with an empty update region, so it draws nothing, and without the theme
// lock, since it may ask the program about owner-drawn menu items. It costs
// as much as our whole paint, so it runs once after the window was shown or
// its activation changed, not on every paint.
//
// A window's own scroll bars are the system's to draw: they lie inside the
// theme's client element, where the frame paints nothing, and the system
// draws them there on every paint, clipped to them alone.
void LetSystemSeeFramePaint(WindowRecord& record, HWND window) {
  UniqueRegion bars = ScrollBarRegion(window);
  if (record.SystemSawFrame && !bars) return;
  UniqueRegion nothing(bars ? nullptr : ::CreateRectRgn(0, 0, 0, 0));
  HRGN clip = bars ? bars.get() : nothing.get();
  if (!clip) return;
  record.SystemSawFrame = true;
  ThemeLockReleased unlocked;
  DefaultWindowProc(&record, window, WM_NCPAINT, reinterpret_cast<WPARAM>(clip), 0);
}

// Messages of undecorated (nested) records: system commands go to the
// parent's frame when the parent has a menu bar, so its menus work from
// the child too.
LRESULT RouteNestedMessage(WindowRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND parent = ::GetParent(window);
  if (parent && HasMenuItems(::GetMenu(parent))) {
    if (HandleSysCommand(parent, wParam, lParam) == 0) return 0;
  }
  return Previous(record, window, message, wParam, lParam);
}

std::uint32_t StyleOf(HWND window) { return static_cast<std::uint32_t>(::GetWindowLongPtrA(window, GWL_STYLE)); }

// A maximized MDI child keeps the system's frame, which the MDI client
// places outside its own client area, as it does on the system's desktop:
// the child's icon and buttons are then in the frame's menu bar.
bool IsMaximizedMdiChild(HWND window) {
  const std::uint32_t style = StyleOf(window);
  return (style & WS_CHILD) && (style & WS_MAXIMIZE) &&
         (::GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_MDICHILD);
}

// The themed top-level window whose menu bar a child's keyboard menu
// commands open, as the system walks up to the window with the menu.
HWND ThemedMenuBarAbove(HWND window) {
  HWND root = ::GetAncestor(window, GA_ROOT);
  if (!root || root == window || !HasMenuItems(::GetMenu(root))) return nullptr;
  WindowRecordRef record = FindWindowRecord(root);
  return record && Has(record->Flags, WindowFlag::Decorated) ? root : nullptr;
}

LRESULT RouteMaximizedMdiChild(WindowRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // The system's frame is rectangular.
      ::SetWindowRgn(window, nullptr, TRUE);
      return Previous(record, window, message, wParam, lParam);
    case WM_NCACTIVATE:
      if (wParam != 0)
        record.Flags |= WindowFlag::Active;
      else
        record.Flags &= ~WindowFlag::Active;
      return Previous(record, window, message, wParam, lParam);
    default:
      return Previous(record, window, message, wParam, lParam);
  }
}

LRESULT RouteDecoratedMessage(WindowRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU && lParam != ' ' &&
      (StyleOf(window) & WS_CHILD)) {
    // A child has no menu bar of its own: Alt and its letters open the bar
    // of the window above it.
    if (HWND bar = ThemedMenuBarAbove(window)) {
      if (HandleSysCommand(bar, wParam, lParam) == 0) return 0;
    }
    return Previous(record, window, message, wParam, lParam);
  }
  if (IsMaximizedMdiChild(window)) return RouteMaximizedMdiChild(record, window, message, wParam, lParam);
  if (message == WM_NCCALCSIZE) return RouteNCCalcSize(record, window, wParam, lParam);
  if (record.OwnFrame) return Previous(record, window, message, wParam, lParam);
  // Also while the window is too small for the theme's frame: a console
  // sizes itself for its content from there.
  if (message == WM_WINDOWPOSCHANGING && lParam != 0)
    NoteSizeRequest(record, *reinterpret_cast<const WINDOWPOS*>(lParam));
  if (record.SystemFramed) return RouteSystemFramed(record, window, message, wParam, lParam);
  switch (message) {
    case WM_SIZE: {
      if (!ClientFitsNow(window)) {
        // The frame no longer fits (a new theme, or a smaller window).
        record.SystemFramed = true;
        DropShape(window);
        const LRESULT result = Previous(record, window, message, wParam, lParam);
        RecalculateFrame(window);
        return result;
      }
      // The new size has the whole frame repainted: the shape adds no
      // repaint of its own. (A size message without a new size finds the
      // shape as it is and sets none.)
      RebuildWindowShape(window, false);
      const LRESULT result = Previous(record, window, message, wParam, lParam);
      ApplySizeFixup(window, record);
      // Once the program has had the message: an exit word's error must not
      // keep it from the program.
      if (wParam == SIZE_MINIMIZED) LeaveWindowHover(window);
      return result;
    }
    case WM_WINDOWPOSCHANGING: {
      // After the program and the system's limits have had their say on
      // the size. A change of frame (a new theme's refit) works the frame
      // out anew first: its WM_SIZE sets the shape.
      const LRESULT result = Previous(record, window, message, wParam, lParam);
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (pos && !(pos->flags & (SWP_NOSIZE | SWP_FRAMECHANGED)) && !(StyleOf(window) & WS_MINIMIZE) &&
          ClientFits(window, pos->cx, pos->cy))
        ShapeAheadOfSize(window, Extent{pos->cx, pos->cy});
      return result;
    }
    case WM_ENTERSIZEMOVE:
      record.UserSizing = true;
      return Previous(record, window, message, wParam, lParam);
    case WM_EXITSIZEMOVE: {
      record.UserSizing = false;
      const LRESULT result = Previous(record, window, message, wParam, lParam);
      NoteUserSize(window, record);
      return result;
    }
    case WM_STYLECHANGED: {
      const LRESULT result = Previous(record, window, message, wParam, lParam);
      // The elements that apply follow the style (the boxes, the sizing
      // edges) at once; the client follows at the frame change the program
      // makes with it. A style the theme's frame does not fit any more (no
      // caption) gives the window the system's frame.
      if (!ClientFitsNow(window)) {
        record.SystemFramed = true;
        DropShape(window);
        RecalculateFrame(window);
      } else {
        RebuildWindowShape(window);
        if (::IsWindowVisible(window) && !::IsIconic(window)) HandleNCPaint(window, 1, IsActive(record));
      }
      return result;
    }
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      if (!info) return Previous(record, window, message, wParam, lParam);
      const MINMAXINFO proposed = *info;
      const LRESULT result = Previous(record, window, message, wParam, lParam);
      FitMaximizedToTheme(window, *info, proposed);
      return result;
    }
    case WM_ACTIVATE: {
      LRESULT result = Previous(record, window, message, wParam, lParam);
      ::PostMessageA(window, WM_NCACTIVATE, wParam, lParam);
      return result;
    }
    case WM_SETTEXT: {
      LRESULT result = Previous(record, window, message, wParam, lParam);
      RebuildWindowShape(window);
      // The system's handling paints its own caption straight on the
      // window, with no WM_NCPAINT: the themed frame, with the new title,
      // goes over it at once.
      if (::IsWindowVisible(window) && !::IsIconic(window)) {
        HandleNCPaint(window, 1, IsActive(record));
        LetSystemSeeFramePaint(record, window);
      }
      return result;
    }
    case WM_SHOWWINDOW: {
      if (wParam != 0) record.SystemSawFrame = false;
      if (wParam != 0 && ThemeGlobals().WindowZoom != 0) {
        RECT target{};
        POINT cursor{};
        ::GetWindowRect(window, &target);
        ::GetCursorPos(&cursor);
        // The animation touches no theme state and takes a while.
        ThemeLockReleased released;
        ZoomRect({cursor.x, cursor.y, cursor.x, cursor.y}, {target.left, target.top, target.right, target.bottom}, 20);
      }
      const LRESULT result = Previous(record, window, message, wParam, lParam);
      if (wParam == 0) LeaveWindowHover(window);
      return result;
    }
    case WM_SETCURSOR:
      if (HandleSetCursor(window, static_cast<short>(LOWORD(lParam))) != 0) return 1;
      return Previous(record, window, message, wParam, lParam);
    case WM_NCHITTEST:
      return HandleNCHitTest(window, lParam);
    case WM_NCPAINT: {
      const LRESULT result = HandleNCPaint(window, wParam, IsActive(record));
      LetSystemSeeFramePaint(record, window);
      return result;
    }
    case WM_NCACTIVATE:
      record.SystemSawFrame = false;
      // Only losing activation ends a press: a press on an inactive
      // window's button activates the window, and that activation's
      // WM_NCACTIVATE arrives before the button is released.
      if (wParam == 0) ReleasePressedElement(window);
      if (wParam != 0)
        record.Flags |= WindowFlag::Active;
      else
        record.Flags &= ~WindowFlag::Active;
      // Before the paint, which shows the frame inactive over whatever the
      // exit words drew.
      if (wParam == 0) LeaveWindowHover(window);
      HandleNCPaint(window, wParam, IsActive(record));
      return 1;
    case WM_NCLBUTTONDOWN: {
      LRESULT result = HandleNCLButtonDown(window, wParam, lParam);
      return result == 1 ? Previous(record, window, message, wParam, lParam) : result;
    }
    case WM_NCLBUTTONUP:
      return HandleNCLButtonUp(window, wParam, lParam);
    case WM_SYSCOMMAND:
      if (HandleSysCommand(window, wParam, lParam) == 0) return 0;
      return Previous(record, window, message, wParam, lParam);
    case WM_NCMOUSEMOVE:
      if (wParam == static_cast<WPARAM>(kMenuBarHitCode)) return HandleMenuBarMouseMove(window, lParam);
      return Previous(record, window, message, wParam, lParam);
    case WM_MENUSELECT:
      // Sent to the window, so the menu loop's message filter never sees it.
      RecordMenuSelect(reinterpret_cast<HMENU>(lParam), LOWORD(wParam), HIWORD(wParam));
      return Previous(record, window, message, wParam, lParam);
    case WM_INITMENUPOPUP: {
      RecordMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam));
      LRESULT result = Previous(record, window, message, wParam, lParam);
      // The window menu: its button may show pressed.
      if (HIWORD(lParam) != 0) HandleNCPaint(window, wParam, IsActive(record));
      return result;
    }
    case WM_ENTERMENULOOP:
      InstallMenuHook();
      return Previous(record, window, message, wParam, lParam, false);
    case WM_EXITMENULOOP: {
      RemoveMenuHook();
      LRESULT result = Previous(record, window, message, wParam, lParam);
      // Drawing on again, for a window that shows; switching it on would
      // show a hidden one.
      if (::IsWindowVisible(window)) DefaultWindowProc(&record, window, WM_SETREDRAW, TRUE, 0);
      HandleNCPaint(window, wParam, IsActive(record));
      return result;
    }
    default:
      return Previous(record, window, message, wParam, lParam);
  }
}

}  // namespace

bool IsThemedMessage(const WindowRecord& record, UINT message) { return IsThemedMessage(record.Flags, message); }

bool IsThemedMessage(WindowFlag flags, UINT message) {
  if (message == RepaintMessage || message == TickMessage || message == StandDownMessage) return true;
  if (!Has(flags, WindowFlag::Decorated)) return message == WM_SYSCOMMAND;
  switch (message) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGING:
    case WM_GETMINMAXINFO:
    case WM_STYLECHANGED:
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
    case WM_ACTIVATE:
    case WM_SETTEXT:
    case WM_SHOWWINDOW:
    case WM_SETCURSOR:
    case WM_NCCALCSIZE:
    case WM_NCHITTEST:
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_SYSCOMMAND:
    case WM_INITMENUPOPUP:
    case WM_NCMOUSEMOVE:
    case WM_MENUSELECT:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
      return true;
    default:
      return false;
  }
}

void RefreshThemedFrame(WindowRecord& record, HWND window, bool newlyTaken) {
  if (!Has(record.Flags, WindowFlag::Decorated)) return;
  ThemeAccess access;
  if (record.OwnFrame) {
    DropShape(window);
    return;
  }
  if (!ThemeGlobals().ThemeLoaded) {
    // The window behaves as if it were not taken, frame included.
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::SetWindowRgn(window, nullptr, TRUE);
    return;
  }
  // A theme that gives the window no usable frame leaves it the system's,
  // at the size it has.
  if (!ClientFitsNow(window)) {
    record.SystemFramed = true;
    DropShape(window);
    RecalculateFrame(window);
    return;
  }
  // First the frame, so a changed client reaches the program as a WM_SIZE;
  // a new shape alone would change it without one. The shape follows when
  // the size did not change.
  if (newlyTaken) {
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Its program has just told the system that the frame is its own.
    if (record.OwnFrame) return;
    ApplySizeFixup(window, record);
  } else {
    RefitFrame(window, record);
  }
  if (IsMaximizedMdiChild(window))
    ::SetWindowRgn(window, nullptr, TRUE);
  // A theme that gives the window no usable frame left it the system's.
  else if (record.SystemFramed)
    DropShape(window);
  else
    RebuildWindowShape(window);
}

LRESULT RouteThemedMessage(WindowRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Nothing of the theme is drawn on a frame that is the program's or the
  // system's.
  if ((record.OwnFrame || record.SystemFramed) &&
      (message == RepaintMessage || message == TickMessage || message == StandDownMessage))
    return 0;
  if (message == RepaintMessage) return HandleRepaintMessage(window, wParam, lParam, IsActive(record));
  if (message == TickMessage) {
    RunIdleWords(window, record);
    return 0;
  }
  if (message == StandDownMessage) return HandleStandDownMessage(window);
  if (!Has(record.Flags, WindowFlag::Decorated)) return RouteNestedMessage(record, window, message, wParam, lParam);
  return RouteDecoratedMessage(record, window, message, wParam, lParam);
}

}  // namespace aurivo
