#pragma once
// The shape of a themed window: the area its elements cover, less the
// pixels their pictures leave transparent and the EXCLUDE elements, clipped
// to the shrink rectangle while the window is shrunk. Window coordinates.

#include <windows.h>

#include <cstdint>

#include "library/gfx/bitmap.h"
#include "library/gfx/gdi_canvas.h"
#include "library/gfx/types.h"
#include "shared/handles.h"

namespace aurivo {

// A new region for the window's current size and the given style (its
// GWL_STYLE). Elements without pictures count only when they are CLIENT or
// EXCLUDE; each element that applies to the style adds its rectangle less
// its normal picture's transparent pixels (with AutoExclude), an EXCLUDE
// element removes its rectangle from what the earlier ones added. Errors of
// one element's region are swallowed; an OnCalcRect word's error reaches
// the caller. Hand the region to SetWindowRgn (see RebuildWindowShape).
UniqueRegion BuildWindowRegion(HWND window, std::uint32_t style);
// The same for the window at another outer size.
UniqueRegion BuildWindowRegion(HWND window, std::uint32_t style, Extent size);

// BuildWindowRegion for the window's style, installed with SetWindowRgn,
// unless the window has that very region already. Without redraw the
// window is not redrawn for it: after a resize, whose own repaint of the
// whole frame comes next.
void RebuildWindowShape(HWND window, bool redraw = true);

// The shape of the size the window is about to take, set without a redraw
// before the system moves the window's edges (from WM_WINDOWPOSCHANGING):
// the system then paints what the new size shows through the new shape,
// in one paint, and the WM_SIZE that follows finds its shape set. Nothing
// is set when the window keeps its size.
void ShapeAheadOfSize(HWND window, Extent size);

// Removes from region the pixels of rect where the picture, laid out as
// painting lays it out (stretched with the S flag, tiled with F, else once
// at the top-left corner), shows its transparent colour; what it does not
// cover counts as transparent too. Only transparent 24-bit pictures carve.
// The carved runs are kept with the picture for its size, layout and
// colour, so that rebuilding the same shape does not scan it again. Errors
// are swallowed; a failed combination beeps.
void ExcludeTransparentPixels(const Bitmap& image, const Rect& rect, HRGN region, std::uint8_t flags);

// Draws the picture over rect from its top-left corner, repeated, clipped
// to rect within the clip region the surface already has, with the
// picture's own transparency. The clip region is the same afterwards.
// Throws for an empty picture.
void TileImage(GdiCanvas& surface, const Rect& rect, const Bitmap& image);

}  // namespace aurivo
