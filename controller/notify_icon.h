#pragma once
// TNotifyIcon (module notifyIcon): one icon with a tool tip in the
// notification area. It keeps the shell's copy up to date as its icon, tip
// and visibility change, turns the shell's mouse notifications into events,
// opens its popup menu on a right-button release, and takes the icon away
// when it is destroyed.

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <functional>
#include <string>

#include "controller/popup_menu.h"
#include "controller/window.h"
#include "shared/handles.h"

namespace aurivo {

// Shift-state flags of the mouse button of an event: exactly one of them.
enum TShiftState : unsigned { ssLeft = 8, ssRight = 16, ssMiddle = 32 };

class TNotifyIcon;
using TMouseUpDown = std::function<void(TNotifyIcon& sender, TShiftState button)>;
using TNotifyEvent = std::function<void(TNotifyIcon& sender)>;

// How the component reaches the shell: Shell_NotifyIconA, or a stand-in.
using ShellNotifyIconProc = std::function<BOOL(DWORD message, NOTIFYICONDATAA& record)>;

// The shell's first layout of the notification record: it ends after a tip
// of 64 bytes, where today's record goes on.
inline constexpr std::size_t kTipSize = 64;
inline constexpr DWORD kNotifyIconRecordSize = offsetof(NOTIFYICONDATAA, szTip) + kTipSize;
static_assert(sizeof(void*) != 4 || kNotifyIconRecordSize == 88);

class TNotifyIcon : public Window {
 public:
  // The shell sends its notifications for the icon with this message.
  static constexpr UINT kCallbackMessage = WM_USER + 1000;

  TNotifyIcon(HWND owner, ShellNotifyIconProc shell);
  ~TNotifyIcon() override;

  HICON Icon() const { return icon_.get(); }
  // Keeps a copy of the given icon; none empties it.
  void SetIcon(HICON icon);
  const std::string& Tip() const { return tip_; }
  void SetTip(const std::string& tip);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  TPopupMenu* PopupMenu = nullptr;

  TMouseUpDown OnMouseDown;
  TMouseUpDown OnMouseUp;
  TNotifyEvent OnMouseMove;
  TMouseUpDown OnDblClick;

  UINT IconId() const { return record_.uID; }
  bool Added() const { return added_; }
  const NOTIFYICONDATAA& Record() const { return record_; }

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Update();
  void Delete();
  LRESULT HandleCallback(WPARAM wParam, LPARAM lParam);

  HWND owner_;
  ShellNotifyIconProc shell_;
  UniqueIcon icon_;
  std::string tip_;
  bool visible_ = false;
  bool added_ = false;
  NOTIFYICONDATAA record_{};
  UINT taskbarCreated_ = 0;
};

}  // namespace aurivo
