#pragma once
// A window's frame kept as pictures of its own: the pixels of each side of
// the client area (the strip above it, the one below, and the two between),
// drawn once and put on screen with one StretchDIBits each. The client area
// is never covered.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "library/gfx/gdi_canvas.h"
#include "library/gfx/types.h"

namespace aurivo {

class FrameSides {
 public:
  // Draws the frame of a window of the given outer size around client
  // (window coordinates, inside the window) in the format of screen's
  // pixels: draw is called once for each side that is not empty, on one
  // surface in window coordinates, with the side's area; the surface clips
  // to it. What draw leaves undrawn is the 3D face colour. False, and
  // nothing kept, when GDI cannot give the memory to draw in.
  using Draw = std::function<void(GdiCanvas& surface, const Rect& area)>;
  bool Compose(HDC screen, Extent size, const Rect& client, const Draw& draw);

  // Puts the sides on dc; false when nothing is kept.
  bool Show(HDC dc) const;

 private:
  struct Side {
    Rect Area;
    std::vector<std::uint32_t> Pixels;  // top-down rows, 32-bit
  };
  struct Sheet;
  static bool DrawSheet(HDC screen, const Sheet& sheet, const Draw& draw, std::vector<Side>& made);

  std::vector<Side> sides_;
};

}  // namespace aurivo
