#pragma once
// Whether a theme leaves a window a usable frame: something of the frame
// that applies, and a client rectangle that is neither empty nor inverted
// and lies inside the window. aurivo-check reports a theme with no frame at
// all, or one too large, as an error; the library refuses one whose frame
// is too large, and a window for whose size a theme fails keeps the
// system's frame.

#include <cstdint>
#include <optional>
#include <string>

#include "library/gfx/types.h"

namespace aurivo {

// The ordinary window a theme is checked against at load time.
inline constexpr Extent kNormalWindowSize{640, 480};
inline constexpr std::uint32_t kNormalWindowStyle = 0x10CF0000;  // WS_OVERLAPPEDWINDOW | WS_VISIBLE

// A client rectangle that the application can use in a window of that size.
bool IsUsableClientRect(const Rect& client, Extent size);

struct UnusableFrame {
  enum Kind {
    // Nothing of the theme applies: every window keeps the system's frame.
    NoFrame,
    // No CLIENT element applies: every window keeps the system's frame. A
    // theme fragment being written, as often as not.
    NoClient,
    // The CLIENT element leaves no client area: the frame is too large.
    NoClientArea,
  };
  Kind What;
  // Names the picture that makes the frame too large, where there is one.
  std::string Text;
};

// Why the loaded theme gives an ordinary window no usable frame; none when
// it gives one. OnCalcRect words run in the context the caller set up; a
// word that fails is no reason to refuse the theme (the frame operations
// then answer the default way).
std::optional<UnusableFrame> CheckFrameOfTheme();

}  // namespace aurivo
