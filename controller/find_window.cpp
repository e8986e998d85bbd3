#include "controller/find_window.h"

#include <cstdio>

namespace aurivo {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_TOPMOST;
constexpr int kClientWidth = 321;
constexpr int kClientHeight = 65;
constexpr int kValueLeft = 48;
constexpr int kRowHeight = 16;
// A window that takes longer than this to answer shows no module; one that
// hangs does not hold the finder at all.
constexpr UINT kAnswerTimeoutMs = 500;

std::string AfterLastBackslash(const std::string& path) {
  std::size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TfmFindWindow::TfmFindWindow(HWND owner, const ControllerState& state) : state_(state) {
  SIZE size = OuterSize(kClientWidth, kClientHeight, kStyle, kExStyle);
  CreateHandle("TfmFindWindow", kExStyle, kStyle, 0, 0, size.cx, size.cy, owner, "Window Finder");
  font_ = MakeFont("MS Sans Serif", PointsToPixels(8));

  auto row = [&](int index, int left, int right) {
    return RECT{left, index * kRowHeight, right, index * kRowHeight + 13};
  };
  const char* captions[] = {"Caption:", "Module:", "Class:", "Handle:"};
  std::unique_ptr<TLabel>* names[] = {&Label1, &Label2, &Label3, &Label4};
  std::unique_ptr<TLabel>* values[] = {&lCaption, &lModule, &lClass, &lHandle};
  for (int i = 0; i < 4; ++i) {
    *names[i] = std::make_unique<TLabel>(Handle(), 10 + i, row(i, 0, kValueLeft), captions[i]);
    *values[i] = std::make_unique<TLabel>(Handle(), 20 + i, row(i, kValueLeft, kClientWidth), "");
    (*names[i])->SetFont(font_.get());
    (*values[i])->SetFont(font_.get());
  }
  Timer1 = std::make_unique<TTimer>(Handle(), 100, false);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  FormCreate();
}

TfmFindWindow::~TfmFindWindow() { Detach(); }

void TfmFindWindow::FormCreate() {
  ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfmFindWindow::Show() {
  FormShow();
  ::ShowWindow(Handle(), SW_SHOWNORMAL);
  ::SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::SetForegroundWindow(Handle());
}

void TfmFindWindow::Close() { FormClose(); }

void TfmFindWindow::FormShow() {
  lModule->SetCaption("");
  lClass->SetCaption("");
  lCaption->SetCaption("");
  Timer1->SetEnabled(true);
}

void TfmFindWindow::FormClose() {
  ::ShowWindow(Handle(), SW_HIDE);
  Timer1->SetEnabled(false);
}

void TfmFindWindow::Timer1Timer() {
  POINT at{};
  if (!::GetCursorPos(&at)) return;
  HWND window = ::WindowFromPoint(at);
  if (!window) return;

  // The hook library in the window's process writes the module's path
  // before the send returns; a window that does not answer leaves the name
  // cleared.
  SharedAreaView area = state_.SharedArea;
  area.ClearInstanceName();
  DWORD_PTR ignored = 0;
  bool answered = ::SendMessageTimeoutA(window, state_.GetInstanceMessage, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                        kAnswerTimeoutMs, &ignored) != 0;
  lModule->SetCaption(answered ? AfterLastBackslash(area.InstanceName()) : "");

  char text[256] = {};
  ::GetClassNameA(window, text, sizeof text);
  lClass->SetCaption(text);
  text[0] = '\0';
  ::GetWindowTextA(window, text, sizeof text);
  lCaption->SetCaption(text);
  lHandle->SetCaption(HandleText(window));
}

std::string TfmFindWindow::HandleText(HWND window) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)));
  return text;
}

LRESULT TfmFindWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    Close();
    return 0;
  }
  return Default(message, wParam, lParam);
}

}  // namespace aurivo
