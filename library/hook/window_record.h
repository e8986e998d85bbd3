#pragma once
// The record the hook engine keeps for every window it has taken over, and
// the per-process list of them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "library/base/spin_lock.h"
#include "library/frame/window_frame.h"

namespace aurivo {

// Opaque on this side of the seam: an HWND and a WNDPROC on Win32.
using WindowHandle = void*;
using WindowProcAddress = void*;

// The frame part (flags, fix-up sizes) is the frame code's; the rest is the
// hook's own.
struct WindowRecord : WindowFrame {
  WindowHandle Handle = nullptr;
  WindowProcAddress PrevWndProc = nullptr;  // may be null
  WindowRecord* Next = nullptr;
  // The window was taken with the Unicode calls, so its procedures and the
  // default procedure are called with them too. Not a flag bit: a refresh
  // rewrites Flags whole.
  bool Unicode = false;
  // PrevWndProc is code of the window's character set, called without
  // CallWindowProc (see previous_proc.h).
  bool PrevCallable = false;
};

using WindowRecordRef = std::shared_ptr<WindowRecord>;

// Singly linked through Next, newest first, as the hook engine walks it when
// it nudges or restores windows. Every message of every subclassed window
// looks its record up, so a hash index beside the links keeps that lookup
// constant-time however many windows a process has.
//
// Locking rule: the list's own lock guards the links and the index and is
// held only inside these member functions, never while anything calls out of
// the library, so no two threads can deadlock on it. It is a spin lock: it
// is held for one hash lookup on every message of every taken window, where
// the MinGW runtime's mutex costs a few per cent of the message's whole way and its
// reader-writer lock five times that. Records are shared: one that leaves the
// list (its window restored from another thread, say) lives on until the
// last message being handled with it has returned.
class WindowRecordList {
 public:
  WindowRecordList() = default;
  WindowRecordList(const WindowRecordList&) = delete;
  WindowRecordList& operator=(const WindowRecordList&) = delete;
  ~WindowRecordList();

  WindowRecordRef Find(WindowHandle window) const;

  // What a message passed straight on needs of a window's record, copied
  // under the lock without a share of the record; none when not listed.
  struct PassThrough {
    WindowProcAddress PrevWndProc;
    bool PrevCallable;
    bool Unicode;
    WindowFlag Flags;
  };
  std::optional<PassThrough> FindPassThrough(WindowHandle window) const;

  // Puts the record at the head and returns it. A second record for a window
  // that is already listed is refused (null is returned and nothing changes).
  WindowRecordRef PushFront(WindowRecordRef record);

  // Unlinks the window's record and hands it to the caller, or null.
  WindowRecordRef Remove(WindowHandle window);

  // Empties the list and hands every record over, oldest first.
  std::vector<WindowRecordRef> TakeAll();

  // The records' handles from the head (newest) to the tail (oldest).
  std::vector<WindowHandle> Handles() const;

  std::size_t Size() const;
  bool Empty() const { return Size() == 0; }

 private:
  mutable SpinLock lock_;
  WindowRecord* head_ = nullptr;
  std::unordered_map<WindowHandle, WindowRecordRef> index_;
};

// The process's list.
WindowRecordList& WindowList();

// First record of the process's list whose Handle is the window, or null.
WindowRecordRef FindWindowRecord(WindowHandle window);

}  // namespace aurivo
