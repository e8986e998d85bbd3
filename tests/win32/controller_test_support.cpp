#include "tests/win32/controller_test_support.h"

#include <algorithm>
#include <cstring>

#include "shared/settings.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo::test {
namespace {

ShellRecorder* liveRecorder = nullptr;
thread_local AnsweringBoxes* liveBoxes = nullptr;
thread_local FileDialogDriver* liveDriver = nullptr;

std::string WindowText(HWND window) {
  char text[1024] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

struct DialogSearch {
  HWND found = nullptr;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM param) {
  if (::IsWindowVisible(window) && ClassOf(window) == "#32770") {
    reinterpret_cast<DialogSearch*>(param)->found = window;
    return FALSE;
  }
  return TRUE;
}

// The explorer-style dialog keeps its own controls in a child dialog when
// there is a hook; without one they are its direct children.
HWND DialogItem(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }

}  // namespace

ShellRecorder::ShellRecorder() { liveRecorder = this; }
ShellRecorder::~ShellRecorder() { liveRecorder = nullptr; }

BOOL WINAPI ShellRecorder::Notify(DWORD message, PNOTIFYICONDATAA record) {
  if (!liveRecorder) return TRUE;
  ShellCall call{message, {}};
  std::memcpy(&call.record, record, std::min<std::size_t>(record->cbSize, 88));
  liveRecorder->Calls.push_back(call);
  return liveRecorder->Answer;
}

AnsweringBoxes::AnsweringBoxes(int answer) : answer_(answer) {
  liveBoxes = this;
  hook_.reset(::SetWindowsHookExA(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId()));
}

AnsweringBoxes::~AnsweringBoxes() {
  hook_.reset();
  liveBoxes = nullptr;
}

LRESULT CALLBACK AnsweringBoxes::CbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && liveBoxes) {
    HWND box = reinterpret_cast<HWND>(wParam);
    // A message box has a static text with id 0xFFFF; the file dialog is
    // also of class #32770 and is left alone.
    if (ClassOf(box) == "#32770" && ::GetDlgItem(box, 0xFFFF)) {
      // Read once it is built: the answer comes from a timer.
      liveBoxes->pending_.push_back(box);
      ::SetTimer(nullptr, 0, 50, Answer);
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK AnsweringBoxes::Answer(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  if (!liveBoxes || liveBoxes->pending_.empty()) return;
  HWND box = liveBoxes->pending_.front();
  liveBoxes->pending_.erase(liveBoxes->pending_.begin());
  if (!::IsWindow(box)) return;
  Box seen;
  seen.caption = WindowText(box);
  seen.text = WindowText(::GetDlgItem(box, 0xFFFF));
  HICON icon = reinterpret_cast<HICON>(::SendDlgItemMessageA(box, 0x0440, STM_GETICON, 0, 0));
  HICON warning = ::LoadIcon(nullptr, IDI_WARNING);
  HICON stop = ::LoadIcon(nullptr, IDI_HAND);
  seen.icon = !icon ? 0 : icon == warning ? MB_ICONWARNING : icon == stop ? MB_ICONSTOP : MB_ICONINFORMATION;
  for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO}) {
    HWND button = ::GetDlgItem(box, id);
    if (button && ::IsWindowVisible(button)) seen.buttons.push_back(WindowText(button));
  }
  liveBoxes->boxes_.push_back(seen);
  ::PostMessageA(box, WM_COMMAND, liveBoxes->answer_, 0);
}

FileDialogDriver::FileDialogDriver(std::optional<std::string> fileName) : fileName_(std::move(fileName)) {
  liveDriver = this;
  timer_ = ::SetTimer(nullptr, 0, 100, Poll);
}

FileDialogDriver::~FileDialogDriver() {
  ::KillTimer(nullptr, timer_);
  liveDriver = nullptr;
}

void CALLBACK FileDialogDriver::Poll(HWND, UINT, UINT_PTR, DWORD) {
  if (!liveDriver) return;
  DialogSearch search;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return;
  if (::GetDlgItem(search.found, 0xFFFF)) {
    // The dialog did not take the name: note why and give up on it. Boxes
    // of anyone else are not the driver's business.
    if (!liveDriver->dialog_ || ::GetWindow(search.found, GW_OWNER) != liveDriver->dialog_) return;
    liveDriver->Complaint = WindowText(::GetDlgItem(search.found, 0xFFFF));
    ::PostMessageA(search.found, WM_COMMAND, IDOK, 0);
    ::PostMessageA(liveDriver->dialog_, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  if (liveDriver->dialog_) return;
  liveDriver->dialog_ = search.found;
  liveDriver->Drive(search.found);
}

void FileDialogDriver::Drive(HWND dialog) {
  Seen = true;
  Caption = WindowText(dialog);
  Resizable = (::GetWindowLongA(dialog, GWL_STYLE) & WS_THICKFRAME) != 0;
  HWND readOnly = DialogItem(dialog, 0x0410);  // chx1
  ReadOnlyBoxShown = readOnly && ::IsWindowVisible(readOnly);
  HWND types = DialogItem(dialog, 0x0470);  // cmb1
  int count = types ? static_cast<int>(::SendMessageA(types, CB_GETCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    ::SendMessageA(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    Filters.push_back(text);
  }
  if (!fileName_) {
    ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  // The name box is an edit (edt1) or the edit of a combo box (cmb13).
  HWND name = DialogItem(dialog, 0x0480);
  if (!name) name = DialogItem(dialog, 0x047C);
  ::SetWindowTextA(name, fileName_->c_str());
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(DialogItem(dialog, IDOK)));
}

SettingsSnapshot::SettingsSnapshot() {
  for (const char* name : {"AutoApply", "Theme", "Enabled"}) values_.emplace_back(name, ReadSetting(name));
}

SettingsSnapshot::~SettingsSnapshot() {
  for (auto& [name, value] : values_) {
    try {
      if (value)
        WriteSetting(name, *value);
      else
        DeleteSetting(name);
    } catch (...) {
    }
  }
}

void DeleteSetting(const char* name) {
  HKEY raw = nullptr;
  std::string config = std::string(kSettingsKey) + "\\" + kConfigSection;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, config.c_str(), 0, KEY_SET_VALUE, &raw) != ERROR_SUCCESS) return;
  UniqueRegKey key(raw);
  ::RegDeleteValueA(key.get(), name);
}

TemporaryFile::TemporaryFile(const std::string& name) {
  char folder[MAX_PATH] = {};
  ::GetTempPathA(sizeof folder, folder);
  path_ = std::string(folder) + name;
  UniqueHandle file(::CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
}

TemporaryFile::~TemporaryFile() { ::DeleteFileA(path_.c_str()); }

std::string TemporaryFile::Folder() const { return path_.substr(0, path_.find_last_of('\\')); }

bool TakeQuitMessage() {
  MSG msg;
  bool quit = false;
  while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) quit = true;
  return quit;
}

}  // namespace aurivo::test
