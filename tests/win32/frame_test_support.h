#pragma once
// A small theme made by the test and real windows taken over by the
// library's own subclass procedure, for the tests of the window shape, frame
// painting, non-client input and the menu bar.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/reporter.h"
#include "library/gfx/bitmap.h"
#include "library/hook/window_record.h"
#include "library/theme/elements.h"
#include "shared/handles.h"

namespace aurivo::test {

Bitmap SolidPicture(int width, int height, Color color);

// A fresh theme state with the window words, pictures put straight into the
// image store and layout-file lines read by the layout loader. A line the
// loader refuses fails the test. The input state starts and ends empty.
class FrameTheme {
 public:
  FrameTheme();
  ~FrameTheme();
  FrameTheme(const FrameTheme&) = delete;
  FrameTheme& operator=(const FrameTheme&) = delete;

  // The store's copy of the picture, under the name.
  Bitmap& Picture(std::string_view name, const Bitmap& picture);
  void Load(const std::vector<std::string>& lines);
  TUIElement& Element(int index) const;

 private:
  class Collector final : public Reporter {
   public:
    int Show(const Report& report) override;
    std::vector<std::string> Texts;
  };
  Collector reports_;
};

// What the window's procedure saw of one message.
struct Seen {
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// A window (top-level unless given a parent), taken with SubclassWindow as
// it is created (a decorated record in the window list, SubclassWndProc in
// front of the window's own procedure) and shown topmost without
// activation. Every message goes through the real router; what the tests
// look at is seen on the system's side: a hook of the thread records the
// system commands and repaint messages the window is sent, and the window's
// own procedure, standing for the application's, carries out no system
// command.
class ThemedWindow {
 public:
  // bounds are the parent's client coordinates for a child window.
  ThemedWindow(DWORD style, RECT bounds, const char* title = "Themed", HMENU menu = nullptr, HWND parent = nullptr);
  ~ThemedWindow();
  ThemedWindow(const ThemedWindow&) = delete;
  ThemedWindow& operator=(const ThemedWindow&) = delete;

  HWND get() const { return window_; }
  WindowRecord& Record() const { return *record_; }
  bool Active() const { return Has(record_->Flags, WindowFlag::Active); }
  void SetActive(bool active);

  // The WM_SYSCOMMANDs and repaint messages the window was sent, in order.
  std::vector<Seen> Commands;
  std::vector<Seen> Repaints;
  // Run on every WM_TIMER the window's own procedure gets.
  std::function<void()> OnTimer;

  // A pixel of the window, in window coordinates, read back from its
  // whole-window device context.
  COLORREF Pixel(int x, int y) const;
  // The window's own destruction, during a test (for instance inside a drag).
  void Destroy();

 private:
  static LRESULT CALLBACK OwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK WatchSent(int code, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  WindowRecordRef record_;
};

// The point packed as in lParam.
LPARAM PackScreenPoint(int x, int y);

// The screen point of a window point of the window.
LPARAM ScreenPointOf(HWND window, int x, int y);

}  // namespace aurivo::test
