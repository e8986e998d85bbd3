#include "controller/notify_icon.h"

#include <algorithm>
#include <cstring>

namespace aurivo {
namespace {

// Icon ids are unique in the program: each component takes the next one.
UINT iconIdCounter = 0;

struct MouseEvent {
  UINT mouseMessage;
  TMouseUpDown TNotifyIcon::* event;
  TShiftState button;
};

constexpr MouseEvent kMouseEvents[] = {
    {WM_LBUTTONDOWN, &TNotifyIcon::OnMouseDown, ssLeft},   {WM_LBUTTONUP, &TNotifyIcon::OnMouseUp, ssLeft},
    {WM_LBUTTONDBLCLK, &TNotifyIcon::OnDblClick, ssLeft},  {WM_RBUTTONDOWN, &TNotifyIcon::OnMouseDown, ssRight},
    {WM_RBUTTONUP, &TNotifyIcon::OnMouseUp, ssRight},      {WM_RBUTTONDBLCLK, &TNotifyIcon::OnDblClick, ssRight},
    {WM_MBUTTONDOWN, &TNotifyIcon::OnMouseDown, ssMiddle}, {WM_MBUTTONUP, &TNotifyIcon::OnMouseUp, ssMiddle},
    {WM_MBUTTONDBLCLK, &TNotifyIcon::OnDblClick, ssMiddle},
};

}  // namespace

TNotifyIcon::TNotifyIcon(HWND owner, ShellNotifyIconProc shell) : owner_(owner), shell_(std::move(shell)) {
  record_.uID = ++iconIdCounter;
  record_.uCallbackMessage = kCallbackMessage;
  record_.cbSize = kNotifyIconRecordSize;
  // A hidden top-level window, owned by the owner's: it has to be top-level
  // to hear the shell's broadcast when the taskbar is created anew.
  CreateHandle("TNotifyIcon", WS_EX_TOOLWINDOW, WS_POPUP, 0, 0, 0, 0, owner, "");
  record_.hWnd = Handle();
  taskbarCreated_ = ::RegisterWindowMessageA("TaskbarCreated");
}

TNotifyIcon::~TNotifyIcon() {
  Detach();
  try {
    Delete();
  } catch (...) {
  }
}

void TNotifyIcon::SetIcon(HICON icon) {
  icon_.reset();
  if (icon) icon_.reset(::CopyIcon(icon));
  Update();
}

void TNotifyIcon::SetTip(const std::string& tip) {
  tip_ = tip;
  Update();
}

void TNotifyIcon::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (visible)
    Update();
  else
    Delete();
}

void TNotifyIcon::Update() {
  if (!visible_) return;
  record_.uFlags = NIF_MESSAGE;
  if (icon_) record_.uFlags |= NIF_ICON;
  if (!tip_.empty()) record_.uFlags |= NIF_TIP;
  record_.hIcon = icon_.get();
  // The tip has 64 bytes with its terminator in the shell's first layout:
  // longer tips are cut.
  std::memset(record_.szTip, 0, kTipSize);
  std::memcpy(record_.szTip, tip_.data(), std::min(tip_.size(), kTipSize - 1));
  // An add that the shell refused (no taskbar yet) is tried again at the
  // next update instead of being counted as done.
  BOOL accepted = shell_(added_ ? NIM_MODIFY : NIM_ADD, record_);
  if (!added_) added_ = accepted != FALSE;
}

void TNotifyIcon::Delete() {
  added_ = false;
  shell_(NIM_DELETE, record_);
}

LRESULT TNotifyIcon::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kCallbackMessage) return HandleCallback(wParam, lParam);
  if (message == taskbarCreated_ && taskbarCreated_ != 0) {
    // A new taskbar knows no icons: put ours back.
    added_ = false;
    Update();
    return 0;
  }
  if (message == WM_PAINT) {
    // The window only carries the shell's messages and is never seen.
    PaintDC paint(Handle());
    ::ShowWindow(Handle(), SW_HIDE);
    return 0;
  }
  return Default(message, wParam, lParam);
}

LRESULT TNotifyIcon::HandleCallback(WPARAM wParam, LPARAM lParam) {
  auto id = static_cast<LONG>(wParam);
  if (id < 0 || static_cast<UINT>(id) != record_.uID) return 0;
  auto mouse = static_cast<UINT>(lParam);
  if (mouse == WM_RBUTTONUP && PopupMenu) {
    ::SetForegroundWindow(owner_);
    POINT at{};
    ::GetCursorPos(&at);
    PopupMenu->Popup(at.x, at.y);
    return 1;
  }
  if (mouse == WM_MOUSEMOVE) {
    if (OnMouseMove) OnMouseMove(*this);
    return 1;
  }
  for (const MouseEvent& e : kMouseEvents) {
    if (e.mouseMessage != mouse) continue;
    const TMouseUpDown& handler = this->*e.event;
    if (handler) handler(*this, e.button);
    break;
  }
  return 1;
}

}  // namespace aurivo
