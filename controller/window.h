#pragma once
// The controller's windows: a window object owns its handle, and its window
// procedure is an exception boundary that shows the error in the program's
// error box, the way every handler of the controller reports failures.

#include <windows.h>

#include <exception>
#include <string>

#include "shared/handles.h"

namespace aurivo {

// The program's title: the caption of its message boxes and the text of its
// taskbar button.
const std::string& ProgramTitle();
void SetProgramTitle(std::string title);

// The program's standard error box: the error's text under the program's
// title, with the stop sign.
void ShowException(const std::exception& error);
void ShowException(const char* text);

// The width and height of a window whose client area has the given size.
SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle);

// The top-left corner that centres a window of that size on the screen.
POINT ScreenCentre(SIZE size);

class Window {
 public:
  Window() = default;
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return handle_.get(); }

 protected:
  // Registers the class the first time and creates the window, which is
  // bound to this object from its first message on.
  void CreateHandle(const char* className, DWORD exStyle, DWORD style, int x, int y, int width, int height,
                    HWND parent, const char* caption, HCURSOR cursor = nullptr);

  // Every derived destructor calls this first: from then on the window's
  // messages go to the system's default handling, so none reaches a
  // half-destroyed object while the members take their windows down.
  void Detach();

  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  UniqueWindow handle_;
};

}  // namespace aurivo
