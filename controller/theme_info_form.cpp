#include "controller/theme_info_form.h"

#include <vector>

namespace aurivo {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr int kClientWidth = 467;
constexpr int kClientHeight = 348;
constexpr DWORD kInfoSize = 4097;

struct DisabledWindows {
  HWND except;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOne(HWND window, LPARAM param) {
  auto* disabled = reinterpret_cast<DisabledWindows*>(param);
  if (window != disabled->except && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
    ::EnableWindow(window, FALSE);
    disabled->windows.push_back(window);
  }
  return TRUE;
}

// The program's other windows are disabled while a modal window is open,
// and enabled again on every way out.
class ModalScope {
 public:
  explicit ModalScope(HWND modal) : disabled_{modal, {}} {
    ::EnumThreadWindows(::GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&disabled_));
  }
  ~ModalScope() {
    for (HWND window : disabled_.windows)
      if (::IsWindow(window)) ::EnableWindow(window, TRUE);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  DisabledWindows disabled_;
};

}  // namespace

TfmThemeInfo::TfmThemeInfo(HWND owner, GetThemeInfoProc getThemeInfo) : getThemeInfo_(getThemeInfo) {
  SIZE size = OuterSize(kClientWidth, kClientHeight, kStyle, kExStyle);
  POINT at = ScreenCentre(size);
  CreateHandle("TfmThemeInfo", kExStyle, kStyle, at.x, at.y, size.cx, size.cy, owner, "Theme Information");
  font_ = MakeFont("MS Sans Serif", PointsToPixels(8));
  memoFont_ = MakeFont("Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
  mInfo = std::make_unique<TMemo>(Handle(), 1000, RECT{2, 4, 2 + 458, 4 + 308}, true);
  mInfo->SetFont(memoFont_.get());
  bOK = std::make_unique<TButton>(Handle(), IDOK, RECT{196, 317, 196 + 75, 317 + 25}, "OK", true);
  bOK->SetFont(font_.get());
}

TfmThemeInfo::~TfmThemeInfo() { Detach(); }

void TfmThemeInfo::FormShow() {
  std::vector<char> buffer(kInfoSize, '\0');
  if (getThemeInfo_) getThemeInfo_(buffer.data(), kInfoSize);
  // Whatever the library wrote, the text ends inside the buffer.
  buffer.back() = '\0';
  mInfo->SetLines(buffer.data());
}

TModalResult TfmThemeInfo::ShowModal() {
  FormShow();
  modalResult_ = mrNone;
  {
    // The others are enabled again before this one goes, so that one of
    // them becomes active rather than another program.
    ModalScope scope(Handle());
    ::ShowWindow(Handle(), SW_SHOWNORMAL);
    ::SetForegroundWindow(Handle());
    ::SetFocus(bOK->Handle());
    MSG msg;
    while (modalResult_ == mrNone) {
      BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
      if (got <= 0) {
        // The program is ending: the main loop must see the quit too.
        if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
        modalResult_ = mrCancel;
        break;
      }
      if (::IsDialogMessageA(Handle(), &msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  ::ShowWindow(Handle(), SW_HIDE);
  return modalResult_;
}

LRESULT TfmThemeInfo::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        modalResult_ = mrOk;
        return 0;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        modalResult_ = mrCancel;
        return 0;
      }
      break;
    case WM_CLOSE:
      modalResult_ = mrCancel;
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CTLCOLORSTATIC:
      // A read-only edit is grey by default; the text reads better on the
      // window colour, like any other text box.
      if (reinterpret_cast<HWND>(lParam) == mInfo->Handle()) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace aurivo
