#pragma once
// A frame painted natively for the tools, by the library's own compositor
// (library/frame/frame_compositor.h): every element that applies, in list
// order, with the picture its state selects, the missing-picture marker
// where a picture is missing, and its OnPaint word on a software canvas.
// Titles, icons and the menu bar are left out. A word that fails is
// recorded and painting goes on with the next element, as the library
// paints a frame without it.

#include <cstdint>
#include <vector>

#include "library/frame/frame_compositor.h"
#include "library/gfx/bitmap.h"
#include "library/gfx/types.h"

namespace aurivo {

// Paints into picture, which is made the window's size; ContextCanvas is a
// surface on it while words run and none afterwards.
std::vector<WordFailure> PaintPreview(Bitmap& picture, Extent size, std::uint32_t style, bool active);

// Runs the OnIdle, OnMouseEnter and OnMouseExit words of every element
// once, in list order, with a surface on picture.
std::vector<WordFailure> RunOtherEventWords(Bitmap& picture, std::uint32_t style, bool active);

}  // namespace aurivo
