#pragma once
// Small helpers for the Win32 tests: windows that record what they are
// sent, and a catcher for the message boxes the code under test shows.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "shared/handles.h"

namespace aurivo::test {

struct SeenMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A top-level window, hidden unless asked, that records every message of
// the ids it is told to watch.
class RecordingWindow {
 public:
  explicit RecordingWindow(std::vector<UINT> watched = {}, DWORD style = WS_OVERLAPPEDWINDOW);
  HWND get() const { return window_.get(); }
  void Watch(UINT message) { watched_.push_back(message); }
  const std::vector<SeenMessage>& Seen() const { return seen_; }
  std::vector<SeenMessage> SeenOf(UINT message) const;
  void Clear() { seen_.clear(); }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::vector<UINT> watched_;
  std::vector<SeenMessage> seen_;
  UniqueWindow window_;
};

// While alive, every message box the current thread opens is recorded and
// closed with its OK button as soon as it is shown.
class MessageBoxCatcher {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };
  MessageBoxCatcher();
  ~MessageBoxCatcher();
  const std::vector<Box>& Boxes() const { return boxes_; }

 private:
  static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
  UniqueHook hook_;
  std::vector<Box> boxes_;
};

// Dispatches whatever is queued for this thread for about the given time.
void PumpMessages(DWORD milliseconds);

// Dispatches what is queued for this thread until the condition holds;
// false when it still does not after the time-out.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// Dispatches what is queued for this thread until the queue is empty, so
// that everything posted so far has been handled.
void PumpQueued();

// Dispatches messages until a timer of this thread with the given interval
// has come round the given number of times: by then any other timer of the
// thread with that interval has had its turn too. False after a time-out.
bool PumpTimerTicks(UINT interval, int ticks);

}  // namespace aurivo::test
