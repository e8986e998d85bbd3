#pragma once
// A window's frame rendered to a PNG file for theme authors, by the
// library's compositor with FreeType text (native builds only).

#include <string>
#include <vector>

#include "library/frame/frame_compositor.h"
#include "library/gfx/types.h"

namespace aurivo {

struct RenderRequest {
  std::string Out;
  Extent Size;
  bool Menu = false;  // the client rectangle leaves room for a menu bar
  FrameState State;   // the window's style among it
};

// The loaded theme's frame on the classic desktop colour, the client area
// in the window colour as a program would paint it, written to Out.
// Throws std::runtime_error when the file cannot be written.
std::vector<WordFailure> RenderFramePng(const RenderRequest& request);

}  // namespace aurivo
