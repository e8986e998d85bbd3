#pragma once
// Element rectangles for a concrete window size, and the client rectangle
// the themed frame leaves to the application. Window coordinates: (0, 0) is
// the top-left corner of the window rectangle, width and height its outer
// size.

#include <cstdint>

#include "library/gfx/types.h"
#include "library/theme/elements.h"

namespace aurivo {

inline constexpr std::uint32_t kStyleChild = 0x40000000;          // WS_CHILD
inline constexpr std::uint32_t kStyleVScroll = 0x00200000;        // WS_VSCROLL
inline constexpr std::uint32_t kStyleHScroll = 0x00100000;        // WS_HSCROLL
inline constexpr std::uint32_t kExStyleLeftScrollBar = 0x00004000;  // WS_EX_LEFTSCROLLBAR

// Sets element.Rect from its corner specs for a window of the given outer
// size: X counts from the right edge with
// R, Y from the bottom edge with B; other flags have no effect here. The
// rectangle is not normalised. With an OnCalcRect word, the word runs on
// ContextRect (which starts as the rectangle) in the context the caller set
// up, the result becomes Rect and the engine's stacks are emptied. A word's
// error leaves Rect at the corner values and the stacks as they are, and
// reaches the caller.
void CalcElementRect(TUIElement& element, Extent size);

// The menu bar's height: the menu font's character height, which may be
// negative, made positive, plus 4.
int MenuBarHeight(int pixelsPerInch = 96);

// The client rectangle of a window of the given size and style: the
// rectangle of the first CLIENT element that applies to the style, moved by
// the offset; without one, the empty rectangle at the offset. A window
// that is no child and has a menu bar with items (hasMenuBar) loses the
// menu bar's height at the top. OnCalcRect words run in the context the
// caller set up (ContextWindow, ContextStyle, ContextCanvas).
Rect CalcClientRectFor(Extent size, Point offset, std::uint32_t style, bool hasMenuBar, int pixelsPerInch = 96);

// A window's own scroll bars, which lie in its non-client area: inside the
// rectangle the frame leaves (frameClient), the vertical one at its right
// edge (left with WS_EX_LEFTSCROLLBAR) and the horizontal one at its bottom,
// each only where the rectangle is wider (taller) than the bar, as the
// system places them. The program's client is what remains; the size box
// is the corner between two bars. A bar the style lacks is empty.
struct ScrollBarPlaces {
  Rect Client;
  Rect Vertical;
  Rect Horizontal;
  Rect SizeBox;
  bool Any() const { return !Vertical.Empty() || !Horizontal.Empty(); }
};
ScrollBarPlaces PlaceScrollBars(const Rect& frameClient, std::uint32_t style, std::uint32_t exStyle,
                                Extent barSize);

// The outer size that gives a window, under the theme, the client size its
// program asked for: the program sized the window (asked) for another frame
// (systemFrame: the system's, or the previous theme's), and the theme leaves
// it themeClient at that size. The result is the asked client plus the theme's frame, grown no
// further than limit (the work area) in either direction and never shrunk
// below the asked size by that limit. A theme that leaves no client at the
// asked size, or a window smaller than the system's frame, keeps the asked
// size.
Extent FixedUpSize(Extent asked, Extent systemFrame, const Rect& themeClient, Extent limit);
// The same with the theme's frame (the outer size less the client) as it is
// drawn at some size: a frame measured elsewhere than at the asked size.
Extent FitInFrame(Extent asked, Extent systemFrame, Extent themeFrame, Extent limit);

}  // namespace aurivo
