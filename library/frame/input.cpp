#include "library/frame/input.h"

#include <optional>

#include "library/base/shared_state.h"
#include "library/frame/geometry.h"
#include "library/frame/geometry_win32.h"
#include "library/frame/menu_bar.h"
#include "library/frame/menu_tracking.h"
#include "library/frame/shape.h"
#include "library/frame/window_frame.h"
#include "library/frame/word_context.h"
#include "library/theme/elements.h"
#include "library/theme/theme_lock.h"
#include "shared/handles.h"
#include "shared/shared_area.h"

namespace aurivo {

POINT UnpackPoint(LPARAM lParam) {
  return POINT{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
}

LPARAM PackPoint(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(static_cast<std::int16_t>(x)), static_cast<WORD>(static_cast<std::int16_t>(y)));
}

namespace {

std::uint32_t StyleOf(HWND window) { return FrameStyleOf(window); }

bool LeftButtonDown() { return ::GetKeyState(VK_LBUTTON) < 0; }

void Repaint(HWND window, int first, int second) {
  ::SendMessageA(window, RepaintMessage, static_cast<WPARAM>(first), static_cast<LPARAM>(second));
}

bool Inside(const Rect& r, Point p) { return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom; }

// What a command starts may run a modal loop of its own (the system's
// sizing, a program's "save changes?" box), so the theme lock goes for its
// length. Nothing read from the theme before is used afterwards.
void SendSysCommand(HWND window, WPARAM command, LPARAM lParam) {
  ThemeLockReleased unlocked;
  ::SendMessageA(window, WM_SYSCOMMAND, command, lParam);
}

// How long the drag waits for input before it looks again whether the
// window is still there and still has the mouse.
constexpr DWORD kDragWaitMs = 50;

bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

bool IsLeftButtonUp(UINT message) { return message == WM_LBUTTONUP || message == WM_NCLBUTTONUP; }

// The window follows the mouse, unbounded, until the left button is up.
// It goes by the points of the mouse messages, from the press on: when the
// press and the moves come in together (a quick flick, or input queued
// behind a busy program), the cursor is already where they end, and only
// the messages still tell how far it went. The drag also ends when the
// window goes or loses the capture (another window took it, or the system
// ended it), when the button is found up with nothing left to read (the
// release went elsewhere), and when the program is told to quit, whose
// message is put back for the program's own loop.
void DragCaption(HWND window) {
  ThemeLockReleased unlocked;
  const DWORD pressedAt = ::GetMessagePos();
  ::SetForegroundWindow(window);
  ::SetActiveWindow(window);
  RECT position{};
  if (!::GetWindowRect(window, &position)) return;
  // A child window (a decorated MDI child, say) is placed in its parent's
  // client coordinates.
  HWND parent = (StyleOf(window) & WS_CHILD) ? ::GetParent(window) : nullptr;
  if (parent) ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&position), 2);
  POINT last = UnpackPoint(static_cast<LPARAM>(pressedAt));
  MouseCapture capture(window);
  for (;;) {
    if (!::IsWindow(window) || !capture.Held()) return;
    MSG msg;
    if (!::PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
      if (!LeftButtonDown()) return;
      ::MsgWaitForMultipleObjectsEx(0, nullptr, kDragWaitMs, QS_ALLINPUT, 0);
      continue;
    }
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (IsMouseMessage(msg.message) && (msg.pt.x != last.x || msg.pt.y != last.y)) {
      ::OffsetRect(&position, msg.pt.x - last.x, msg.pt.y - last.y);
      ::SetWindowPos(window, nullptr, position.left, position.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
      last = msg.pt;
    }
    ::DispatchMessageA(&msg);
    if (IsLeftButtonUp(msg.message)) return;
  }
}

bool AnyElementHovered() {
  TElementList* elements = Elements();
  if (!elements) return false;
  for (int i = 0; i < elements->Count(); ++i)
    if (elements->At(i).MouseInside) return true;
  return false;
}

std::optional<WPARAM> ButtonCommand(HWND window, int code) {
  switch (code) {
    case ElementCode("CLOSE"): return SC_CLOSE;
    case ElementCode("MINIMIZE"): return SC_MINIMIZE;
    case ElementCode("MAXIMIZE"): {
      WINDOWPLACEMENT placement{};
      placement.length = sizeof placement;
      ::GetWindowPlacement(window, &placement);
      return placement.showCmd == SW_SHOWMAXIMIZED ? SC_RESTORE : SC_MAXIMIZE;
    }
    case ElementCode("NEXT"): return SC_NEXTWINDOW;
    case ElementCode("PREV"): return SC_PREVWINDOW;
    case ElementCode("HELP"): return SC_CONTEXTHELP;
    case ElementCode("TASKLIST"): return SC_TASKLIST;
    case ElementCode("SAVE"): return SC_SCREENSAVE;
    case ElementCode("POWER"): return SC_MONITORPOWER;
    default: return std::nullopt;
  }
}

// The shrink buttons change the window's shape, not its size.
void Shrink(HWND window, int code) {
  WindowFrameRef record = FindWindowFrame(window);
  if (!record) return;
  switch (code) {
    case ElementCode("SHRINK"): record->Flags |= WindowFlag::Shrunk; break;
    case ElementCode("UNSHRINK"): record->Flags &= ~WindowFlag::Shrunk; break;
    case ElementCode("SHRINKFLIP"): record->Flags ^= WindowFlag::Shrunk; break;
    default: return;
  }
  RebuildWindowShape(window);
}

bool Pressable(int code) {
  switch (code) {
    case ElementCode("CLOSE"):
    case ElementCode("MINIMIZE"):
    case ElementCode("MAXIMIZE"):
    case ElementCode("NEXT"):
    case ElementCode("PREV"):
    case ElementCode("HELP"):
    case ElementCode("TASKLIST"):
    case ElementCode("SAVE"):
    case ElementCode("POWER"):
    case ElementCode("SHRINK"):
    case ElementCode("UNSHRINK"):
    case ElementCode("SHRINKFLIP"): return true;
    default: return false;  // RESTORE has no action of its own
  }
}

// Half-open, as the system's rectangles: a bar's last column is the
// client's first.
bool Within(const Rect& r, Point p) {
  return !r.Empty() && r.Left <= p.X && p.X < r.Right && r.Top <= p.Y && p.Y < r.Bottom;
}

// The window's own scroll bars inside the theme's client element, as the
// system answers for them; the size box between two sizes the window.
int HitTestScrollBars(HWND window, Extent size, Point at, std::uint32_t style) {
  const ScrollBarPlaces bars = WindowScrollBarsAt(window, size, style);
  if (Within(bars.Vertical, at)) return HTVSCROLL;
  if (Within(bars.Horizontal, at)) return HTHSCROLL;
  if (Within(bars.SizeBox, at)) {
    const bool atTheRight = bars.SizeBox.Left >= bars.Client.Right;
    return (style & WS_THICKFRAME) && atTheRight ? HTBOTTOMRIGHT : HTBORDER;
  }
  return HTCLIENT;
}

}  // namespace

LRESULT HandleNCCalcSize(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!lParam) return 0;
  const std::uint32_t style = StyleOf(window);
  HMENU menu = ::GetMenu(window);
  if (wParam) {
    auto& params = *reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
    if (!params.lppos) return 0;
    const WINDOWPOS& pos = *params.lppos;
    const Rect c = CalcProgramClientRect(window, Extent{pos.cx, pos.cy}, Point{pos.x, pos.y}, style, menu);
    params.rgrc[0] = RECT{c.Left, c.Top, c.Right, c.Bottom};
  } else {
    // The system makes the answer the window's client rectangle (at its
    // creation, for one), so it is placed where the theme puts it, not
    // only sized.
    RECT& r = *reinterpret_cast<RECT*>(lParam);
    const Rect c = CalcProgramClientRect(window, Extent{r.right - r.left, r.bottom - r.top}, Point{r.left, r.top},
                                         style, menu);
    r = RECT{c.Left, c.Top, c.Right, c.Bottom};
  }
  return 0;
}

LRESULT HandleNCHitTest(HWND window, LPARAM point) {
  SharedArea.SetHoverWindow(WindowHandleValue(window));
  if (!Elements()) return HTERROR;
  return HitTestElements(window, UnpackPoint(point));
}

int HitTestElements(HWND window, POINT point) {
  TElementList* elements = Elements();
  if (!elements) return HTERROR;
  const std::uint32_t style = StyleOf(window);
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  const Extent size{bounds.right - bounds.left, bounds.bottom - bounds.top};
  const Point at{point.x - bounds.left, point.y - bounds.top};

  int result = HTNOWHERE;
  {
    WindowWordContext context(window, style);
    TUIElement* winner = nullptr;
    int winnerIndex = -1;
    const TUIElement* client = nullptr;
    for (int i = 0; i < elements->Count(); ++i) {
      TUIElement& element = elements->At(i);
      if (!ElementApplies(element, style)) continue;
      CalcElementRect(element, size);
      if (!Inside(element.Rect, at)) continue;
      // Later elements win; an inverted one only where nothing was found.
      if (!element.Inverted || result == HTNOWHERE) {
        result = element.Code;
        winner = &element;
        winnerIndex = i;
      }
      if (element.Code == ElementCode("CLIENT")) client = &element;
    }
    if (!(style & WS_CHILD) && ::GetMenu(window) && client) {
      if (InMenuBarStrip(window, ::GetMenu(window), client->Rect, at)) result = kMenuBarHitCode;
    }
    if (result == ElementCode("TITLE")) result = HTCAPTION;
    if (result == ElementCode("ICON")) result = HTSYSMENU;
    if (result == HTCLIENT && (style & (WS_VSCROLL | WS_HSCROLL))) result = HitTestScrollBars(window, size, at, style);

    if (winner && winner != HoveredElement) {
      TUIElement* old = HoveredElement;
      const int oldIndex = HoveredIndex;
      if (old) SetElementHover(*old, false);
      SetElementHover(*winner, true);
      if ((old && old->HoverImage) || winner->HoverImage) Repaint(window, oldIndex, winnerIndex);
      HoveredElement = winner;
      HoveredIndex = winnerIndex;
    }
  }

  // The press follows the mouse while the button is held: the pressed
  // picture while over the button, the normal one away from it.
  if (PressedCode != kNothingPressed && !LeftButtonDown()) ReleasePressedElement(window);
  if (PressedCode != kNothingPressed) {
    if (result == PressedCode && PressedLeft) {
      SetPressedDisplay(window, true);
      PressedLeft = false;
    } else if (result != PressedCode && !PressedLeft) {
      SetPressedDisplay(window, false);
      PressedLeft = true;
    }
  }
  return result;
}

LRESULT HandleSetCursor(HWND /*window*/, int hitCode) {
  LPCSTR cursor = nullptr;
  switch (hitCode) {
    case HTGROWBOX:
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: cursor = IDC_SIZENWSE; break;
    case HTLEFT:
    case HTRIGHT: cursor = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: cursor = IDC_SIZENS; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: cursor = IDC_SIZENESW; break;
    default: return 0;
  }
  ::SetCursor(::LoadCursorA(nullptr, cursor));
  return 1;
}

LRESULT HandleNCLButtonDown(HWND window, WPARAM hitCode, LPARAM lParam) {
  const int code = static_cast<int>(hitCode);
  switch (code) {
    case HTCAPTION: DragCaption(window); return 0;
    case HTSYSMENU:
    case kMenuBarHitCode: SendSysCommand(window, SC_MOUSEMENU, lParam); return 0;
    case HTGROWBOX: SendSysCommand(window, SC_SIZE, lParam); return 0;
    default: break;
  }
  // The system's sizing commands for the edges and corners, in hit-code order.
  if (code >= HTLEFT && code <= HTBOTTOMRIGHT) {
    SendSysCommand(window, SC_SIZE + 1 + (code - HTLEFT), lParam);
    return 0;
  }
  if (Pressable(code)) {
    PressElement(window, code);
    return 0;
  }
  return 1;
}

LRESULT HandleNCLButtonUp(HWND window, WPARAM hitCode, LPARAM lParam) {
  const int code = static_cast<int>(hitCode);
  std::optional<WPARAM> command;
  if (code == PressedCode) {
    command = ButtonCommand(window, code);
    if (!command) Shrink(window, code);
  }
  ReleasePressedElement(window);
  if (command) SendSysCommand(window, *command, lParam);
  return 0;
}

LRESULT HandleSysCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  switch (wParam & 0xFFF0) {
    case SC_MAXIMIZE:
    case SC_RESTORE: {
      if (!ShrinkElement()) return 1;
      WindowFrameRef record = FindWindowFrame(window);
      if (!record || !Has(record->Flags, WindowFlag::Shrunk)) return 1;
      // A shrunk window is only unshrunk.
      record->Flags &= ~WindowFlag::Shrunk;
      RebuildWindowShape(window);
      return 0;
    }
    case SC_MOUSEMENU: {
      const LRESULT code = HandleNCHitTest(window, lParam);
      if (code == HTSYSMENU || code == ElementCode("ICON"))
        TrackMenuBar(window, lParam, MenuTrackMode::SystemMenu);
      else if (code == kMenuBarHitCode)
        TrackMenuBar(window, lParam, MenuTrackMode::ByPosition);
      return 0;
    }
    case SC_KEYMENU: {
      if (lParam == ' ') {
        RECT bounds{};
        ::GetWindowRect(window, &bounds);
        TrackMenuBar(window, PackPoint(bounds.left + 4, bounds.top + 4), MenuTrackMode::SystemMenu);
      } else {
        TrackMenuBar(window, lParam, MenuTrackMode::ByAccelerator);
      }
      return 0;
    }
    default: return 1;
  }
}

void PressElement(HWND window, int code) {
  PressedCode = code;
  PressedLeft = false;
  TElementList* elements = Elements();
  if (!elements) return;
  for (int i = 0; i < elements->Count(); ++i) {
    elements->At(i).ShowPressed = elements->At(i).Code == code;
    Repaint(window, i, -1);
  }
}

void ReleasePressedElement(HWND window) {
  if (PressedCode == kNothingPressed) return;
  if (TElementList* elements = Elements()) {
    for (int i = 0; i < elements->Count(); ++i) {
      elements->At(i).ShowPressed = false;
      Repaint(window, i, -1);
    }
  }
  PressedCode = kNothingPressed;
  PressedLeft = false;
}

void StandDownElements(HWND window, bool showPressed, bool leaveHover) {
  TElementList* elements = Elements();
  if (!elements) return;
  for (int i = 0; i < elements->Count(); ++i) {
    TUIElement& element = elements->At(i);
    if (element.Code != PressedCode && !(leaveHover && element.MouseInside)) continue;
    if (leaveHover) SetElementHover(element, false);
    element.ShowPressed = showPressed;
    Repaint(window, i, -1);
  }
}

void SetPressedDisplay(HWND window, bool show) { StandDownElements(window, show, false); }

void LeaveWindowHover(HWND window) {
  // The elements are the whole process's: their hover belongs to another
  // window only when that one, of this process, was hovered last.
  HWND hover = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(SharedArea.HoverWindow()));
  DWORD owner = 0;
  if (hover && hover != window && ::GetWindowThreadProcessId(hover, &owner) && owner == ::GetCurrentProcessId())
    return;
  TElementList* elements = Elements();
  if (!elements) return;
  HoveredElement = nullptr;
  WindowWordContext context(window, StyleOf(window));
  for (int i = 0; i < elements->Count(); ++i) {
    TUIElement& element = elements->At(i);
    if (element.MouseInside) SetElementHover(element, false);
  }
}

LRESULT HandleStandDownMessage(HWND window) {
  if (HoveredElement || AnyElementHovered()) {
    HoveredElement = nullptr;
    // The exit words run for the window whose hover ends, so that what
    // they draw or read is that window's.
    WindowWordContext context(window, StyleOf(window));
    StandDownElements(window, false, true);
  }
  SharedArea.ClearHoverWindowIf(WindowHandleValue(window));
  return 0;
}

}  // namespace aurivo
