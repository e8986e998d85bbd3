#pragma once
// The pictures a KDE theme's look needs besides its own files, made while
// the theme loads: the plain frame, shaded title bars, the stock button
// glyphs and the 20 by 20 button slots with their bevels.

#include <cstdint>

#include "library/gfx/bitmap.h"

namespace aurivo {

// The shades of a bevel, from the frame's background colour as KDE made them.
struct BevelShades {
  Color Light;
  Color Midlight;
  Color Dark;
  Color Shadow;
};
BevelShades ShadesOf(Color background);

// A w by h picture of one colour.
Bitmap SolidPicture(int w, int h, Color color);

enum class TitleLook : std::uint8_t { ShadedHorizontal, ShadedVertical, Plain };

// A title bar of the given height shading from one colour to the other,
// stretched over the title area when drawn: 256 columns left to right, or
// one column top to bottom, or a single pixel when plain or when the two
// colours are equal.
Bitmap ShadedTitle(TitleLook look, Color from, Color to, int height);

// The pieces of the plain frame: border pixels wide, filled with the
// background colour, with a raised two-pixel bevel on the outside. Edges
// are one pixel long, for tiling along their side.
enum class FramePart : std::uint8_t { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
Bitmap PlainFramePiece(FramePart part, int border, Color background);

// Stock 16 by 16 glyphs for buttons a theme gives no picture for; the
// surroundings are transparent.
enum class StockGlyph : std::uint8_t { Close, Iconify, Maximize, Restore, Menu, PinUp, PinDown };
Bitmap StockButton(StockGlyph glyph);

// A button in its 20 by 20 slot: the background colour with the picture
// centred on it, never scaled (its transparent pixels show the background,
// what does not fit is cut). Hover adds a raised one-pixel bevel; pressed a
// sunken one, with the picture one pixel down and to the right.
inline constexpr int kKdeButtonSlot = 20;
enum class SlotLook : std::uint8_t { Normal, Hover, Pressed };
Bitmap ButtonSlot(const Bitmap& picture, Color background, SlotLook look);

}  // namespace aurivo
