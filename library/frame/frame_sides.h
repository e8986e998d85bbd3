#pragma once
// A window's frame kept as pictures of its own: the strips above and below
// the client area in one bitmap, the two beside it in another, drawn once
// and put on screen with one blit a side. The client area is never covered.
// Each bitmap stays selected in a memory device context of its own for as
// long as it is kept: a selection costs Wine ten times a blit, so a frame
// composed anew (activation, hover, most steps of a resize) selects nothing.

#include <windows.h>

#include <functional>
#include <vector>

#include "library/gfx/gdi_canvas.h"
#include "library/gfx/types.h"
#include "shared/handles.h"

namespace aurivo {

class FrameSides {
 public:
  // Draws the frame of a window of the given outer size around client
  // (window coordinates, inside the window), in bitmaps compatible with
  // screen: draw is called once for each side that is not empty, on one
  // surface in window coordinates, with the side's area; the surface clips
  // to it. What draw leaves undrawn is the 3D face colour. False, and
  // nothing kept, when GDI cannot give the bitmaps.
  using Draw = std::function<void(GdiCanvas& surface, const Rect& area)>;
  bool Compose(HDC screen, Extent size, const Rect& client, const Draw& draw);

  // Puts the sides on dc; false when nothing is kept.
  bool Show(HDC dc) const;

 private:
  struct Side {
    Rect Area;
    Point At;  // its place in the sheet
  };
  // One bitmap with some of the sides, selected in its own device context.
  struct Sheet {
    std::vector<Side> Sides;
    Extent Size;  // what the sides take
    Extent Room;  // what the bitmap has
    UniqueBitmap Bitmap;  // declared before the device context, so deleted after it
    UniqueMemoryDC DC;

    void Place(const Rect& area, Point at);
    void Clear();
    bool Ready(HDC screen);
    void DrawSides(const Draw& draw) const;
  };

  Sheet across_;  // above and below the client area, one over the other
  Sheet beside_;  // left and right of it, side by side
  bool kept_ = false;
};

}  // namespace aurivo
