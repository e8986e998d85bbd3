#pragma once
// What the frame code keeps of a window it frames, from one message to the
// next: its flags, the sizes of the size fix-up and what the system's own
// frame code has seen. The window records of the hook carry it; the frame
// code finds it for a window through the lookup they register.

#include <cstdint>
#include <memory>

namespace aurivo {

enum class WindowFlag : std::uint32_t {
  None = 0,
  Active = 0x2,        // the frame is shown active
  SizeFixedUp = 0x8,   // the size fix-up has given the window its size
  Decorated = 0x80,    // the window wears the theme's whole frame (else only its parts nested in another)
  NoSizeFixups = 0x100,  // its class is listed to keep the size its program gives it
  Shrunk = 0x400,      // a shrink button has cut the shape down to the theme's shrink element
  DialogSized = 0x800,  // a dialog: its size came from a template its controls were laid out for
};

constexpr WindowFlag operator|(WindowFlag a, WindowFlag b) {
  return static_cast<WindowFlag>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr WindowFlag operator&(WindowFlag a, WindowFlag b) {
  return static_cast<WindowFlag>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr WindowFlag operator^(WindowFlag a, WindowFlag b) {
  return static_cast<WindowFlag>(static_cast<std::uint32_t>(a) ^ static_cast<std::uint32_t>(b));
}
constexpr WindowFlag operator~(WindowFlag a) { return static_cast<WindowFlag>(~static_cast<std::uint32_t>(a)); }
constexpr WindowFlag& operator|=(WindowFlag& a, WindowFlag b) { return a = a | b; }
constexpr WindowFlag& operator&=(WindowFlag& a, WindowFlag b) { return a = a & b; }
constexpr WindowFlag& operator^=(WindowFlag& a, WindowFlag b) { return a = a ^ b; }
// Whether every flag of b is set in a.
constexpr bool Has(WindowFlag a, WindowFlag b) { return (a & b) == b && b != WindowFlag::None; }

struct ComposedFrame;

struct WindowFrame {
  WindowFlag Flags = WindowFlag::None;
  // The theme gives the window no usable frame at its size, or no theme is
  // loaded: the system's frame stands in until a theme fits it again. Used
  // on the window's own thread.
  bool SystemFramed = false;
  // The window's program works out its client area itself: everything goes
  // to it, and nothing of the theme is drawn, until its answer to a size
  // calculation is the system's again. Used on the window's own thread.
  bool OwnFrame = false;
  // The outer size the window would have in the system's frame for the
  // client it keeps, and the size we gave it in the theme's frame for that
  // (zero until the size fix-up has run). A size other than the given one
  // is the program's (or the user's) new choice. AskedByProgram: the
  // program asked for the size for the system's frame, which it gets back
  // when the window is given back; otherwise the asked size stands for the
  // client the window had in the theme's frame at an outer size of its own.
  int AskedWidth = 0;
  int AskedHeight = 0;
  int GivenWidth = 0;
  int GivenHeight = 0;
  bool AskedByProgram = false;
  // The size change on its way was asked by the program without a move: a
  // size for its content (set by WM_WINDOWPOSCHANGING, read at WM_SIZE).
  bool SizedForContent = false;
  // The user is moving or sizing the window in the system's loop: the sizes
  // it passes through are the user's, not the program's.
  bool UserSizing = false;
  // The system's own frame painting has run since the window was last shown
  // or (de)activated: what it tells others (Wine's taskbar) is told.
  bool SystemSawFrame = false;
  // The frame as it was composed at the window's last paint, shown again
  // while nothing it shows has changed (the painting's own type).
  std::shared_ptr<ComposedFrame> Composed;
};

// Shared with the record that carries it: a frame found for a window stays
// valid while it is used, even if the window is given back meanwhile.
using WindowFrameRef = std::shared_ptr<WindowFrame>;

// The frame kept for a window (an HWND on Win32), or null when none is
// kept; null too before any lookup is registered.
using WindowFrameLookup = WindowFrameRef (*)(void* window);
void SetWindowFrameLookup(WindowFrameLookup lookup);
WindowFrameRef FindWindowFrame(void* window);

}  // namespace aurivo
