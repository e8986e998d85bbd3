#pragma once
// The program as a whole: its hidden window "TAurivoController", which
// carries the program's title and its taskbar button and owns the forms,
// and its message loop.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controller/window.h"

namespace aurivo {

inline constexpr const char* kApplicationClass = "TAurivoController";

class Application : public Window {
 public:
  Application();
  ~Application() override;

  void SetTitle(const std::string& title);
  std::string Title() const;

  // Runs the message loop until the program ends; returns its exit code.
  int Run();
  // Ends the message loop, as closing the main form does.
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The taskbar button shows while the window is shown: it has no size, so
  // nothing else of it is ever seen.
  void Restore();
  void HideTaskbarButton();
  // Minimises the program to its taskbar button, taking its shown windows
  // with it; they come back when it is restored.
  void Minimize();

  // What closing the program's window (from its taskbar button) does: close
  // the main form.
  std::function<void()> OnClose;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowWindowsBack();
  bool terminated_ = false;
  std::vector<HWND> minimized_;
};

}  // namespace aurivo
