#pragma once
// TfmFindWindow (module avFindWindow): shows, ten times a second while it
// is open, the caption, module, class and handle of the window under the
// mouse pointer. The module comes from the hook library inside the window's
// own process, which answers through the shared area.

#include <windows.h>

#include <memory>
#include <string>

#include "controller/controller_state.h"
#include "controller/controls.h"
#include "controller/window.h"

namespace aurivo {

class TfmFindWindow : public Window {
 public:
  TfmFindWindow(HWND owner, const ControllerState& state);
  ~TfmFindWindow() override;

  void Show();
  void Close();

  // Handlers.
  void FormCreate();
  void FormShow();
  void FormClose();
  void Timer1Timer();

  // The value shown for a window handle: 8 upper-case hexadecimal digits.
  static std::string HandleText(HWND window);

  std::unique_ptr<TLabel> Label1, Label2, Label3, Label4;
  std::unique_ptr<TLabel> lCaption, lModule, lClass, lHandle;
  std::unique_ptr<TTimer> Timer1;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  const ControllerState& state_;
  UniqueFont font_;
};

}  // namespace aurivo
