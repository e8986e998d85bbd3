#pragma once
// Painting the frame of a themed window: every element in list order
// (picture, window icon, title text, OnPaint word), then the menu bar.
// Straight onto the whole-window device context with the client area
// excluded; window coordinates.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "library/gfx/gdi_canvas.h"
#include "library/gfx/types.h"
#include "library/theme/elements.h"

namespace aurivo {

// The picture an element shows (ChoosePicture of frame_compositor.h): it
// shows pressed while its ShowPressed flag is on, and is hovered while the
// mouse is inside it on the window that was hit-tested last.
const Bitmap* ChosenImage(HWND window, const TUIElement& element, bool active);

// Paints one element of a window of the given outer size; its OnCalcRect
// and OnPaint words run in the context the caller set up. An OnCalcRect
// error reaches the caller; an OnPaint word that fails is told once and
// switched off, and the element is painted without it. Fonts, pens and
// brushes it sets stay set on the surface.
void PaintElement(HWND window, GdiCanvas& surface, TUIElement& element, Extent size, std::uint32_t style,
                  bool active, std::string_view text);

// Binds the window words to the window and the surface, then paints every
// element in list order. ContextCanvas is cleared on every path.
void PaintAllElements(HWND window, GdiCanvas& surface, Extent size, std::uint32_t style, bool active,
                      std::string_view text);

// The title a frame shows and whether it is painted active: a window
// without a title is painted inactive, its caption showing the last error.
struct FrameTitle {
  std::string Text;
  bool Active;
};
FrameTitle TitleForFrame(HWND window, bool active);

// WM_NCPAINT: the whole frame and the menu bar, whatever the update region.
// active is the record's WindowFlag::Active flag. Returns 0, the message's result.
LRESULT HandleNCPaint(HWND window, WPARAM updateRegion, bool active);

// The repaint message: the elements at the two indices (each a valid index
// or -1), and the later elements that lie over them, in list order; not
// the menu bar. Returns 0, the message's result.
LRESULT HandleRepaintMessage(HWND window, WPARAM firstIndex, LPARAM secondIndex, bool active);

}  // namespace aurivo
