#pragma once
// TfmThemeInfo (module avInfo): shows the information text of the theme
// that the hook library has loaded in the controller's process.

#include <windows.h>

#include <memory>
#include <string>

#include "controller/controls.h"
#include "controller/window.h"

namespace aurivo {

// The modal results of a form.
enum TModalResult : int { mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL };

using GetThemeInfoProc = void(WINAPI*)(char* buffer, DWORD size);

class TfmThemeInfo : public Window {
 public:
  TfmThemeInfo(HWND owner, GetThemeInfoProc getThemeInfo);
  ~TfmThemeInfo() override;

  // Shows the window with the other windows of the program disabled and
  // returns how it was closed.
  TModalResult ShowModal();
  void FormShow();

  std::unique_ptr<TMemo> mInfo;
  std::unique_ptr<TButton> bOK;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  GetThemeInfoProc getThemeInfo_;
  UniqueFont memoFont_;
  UniqueFont font_;
  TModalResult modalResult_ = mrNone;
};

}  // namespace aurivo
