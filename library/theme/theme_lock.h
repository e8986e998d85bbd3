#pragma once
// The lock of the process's theme state (engine, elements, images, fonts,
// options, the control themers' images).
//
// The rule:
// - Everything that reads or changes theme state holds the lock for its
//   whole length: a frame operation of a themed window, the idle run, a
//   themed button's paint, the information export, the theme load itself.
//   The lock is recursive, so an operation may call others.
// - Nobody waits long for it. A thread that cannot have it within
//   kThemeLockWaitMs (another thread holds it, for instance inside a theme
//   word's message box) gets ThemeBusy, and the message it was handling is
//   answered the default way. So a modal loop in one thread never freezes
//   the windows of another, and two threads that send each other messages
//   cannot deadlock on it.
// - A modal loop of our own (dragging a caption, tracking a menu) and the
//   application's own procedure let the lock go while they run, with
//   ThemeLockReleased, but only the one hold of the message being handled:
//   a message that arrives while an operation of this thread further up the
//   stack is using the theme (the window's text asked for while its frame is
//   painted, its icon, the position messages of a new window region) keeps
//   the lock, since that operation goes on with what it read.
// - A reload never runs under anyone's feet: when the lock is held anywhere,
//   this thread included (a theme word further up the stack), the reload is
//   noted and carried out by whichever thread lets the lock go last.

#include <functional>
#include <stdexcept>

namespace aurivo {

inline constexpr int kThemeLockWaitMs = 50;

class ThemeBusy : public std::runtime_error {
 public:
  ThemeBusy() : std::runtime_error("The theme is in use by another thread") {}
};

// Holds the lock for a scope; throws ThemeBusy when it cannot be had in time.
class ThemeAccess {
 public:
  ThemeAccess();
  ~ThemeAccess();
  ThemeAccess(const ThemeAccess&) = delete;
  ThemeAccess& operator=(const ThemeAccess&) = delete;
};

// Lets this thread's hold on the lock go for a scope and takes it again
// afterwards, when the thread holds the lock once; with holds further up
// the stack it keeps them all, and the scope changes nothing. Taking the
// hold back waits as long as another thread holds the lock, running the
// wait handler meanwhile, so that the thread still answers what other
// threads send it (the holder may be waiting for that). The theme may have
// been reloaded when the scope ends: nothing read from it before stays
// valid.
class ThemeLockReleased {
 public:
  ThemeLockReleased();
  ~ThemeLockReleased();
  ThemeLockReleased(const ThemeLockReleased&) = delete;
  ThemeLockReleased& operator=(const ThemeLockReleased&) = delete;

 private:
  int depth_;
};

// Run again and again while ThemeLockReleased waits to take the lock back;
// the library answers the messages sent to the thread there.
using ThemeLockWaitHandler = void (*)();
void SetThemeLockWaitHandler(ThemeLockWaitHandler handler);

// How many holds this thread has on the lock.
int ThemeLockDepth();

// Runs the reload now when the lock is free everywhere, else notes it for
// the thread that lets the lock go last. Only the newest request is kept.
// Errors of the reload are swallowed: the process goes on with whatever
// theme state the reload left.
void RequestThemeReload(std::function<void()> reload);

}  // namespace aurivo
