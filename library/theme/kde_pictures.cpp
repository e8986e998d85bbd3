#include "library/theme/kde_pictures.h"

#include <algorithm>
#include <cstdlib>

namespace aurivo {
namespace {

constexpr Color kGlyphInk = 0x000000;
constexpr Color kGlyphPaper = 0xFFFFFF;
constexpr Color kGlyphClear = 0xFF00FF;  // magenta, as XPM's None

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, int step, int steps) {
  if (steps <= 0) return from;
  return static_cast<std::uint8_t>(from + (static_cast<int>(to) - from) * step / steps);
}

Color MixColor(Color from, Color to, int step, int steps) {
  return RGBColor(Mix(RedOf(from), RedOf(to), step, steps), Mix(GreenOf(from), GreenOf(to), step, steps),
                  Mix(BlueOf(from), BlueOf(to), step, steps));
}

Color Scaled(Color c, int percent) {
  auto scale = [percent](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v * percent / 100)); };
  return RGBColor(scale(RedOf(c)), scale(GreenOf(c)), scale(BlueOf(c)));
}

void FillPicture(Bitmap& picture, int left, int top, int right, int bottom, Color color) {
  for (int y = std::max(0, top); y < std::min(bottom, picture.Height()); ++y)
    for (int x = std::max(0, left); x < std::min(right, picture.Width()); ++x) picture.SetPixel(x, y, color);
}

// The plain frame of a window of the given outer size: background inside,
// a raised bevel of two rings on the outside. The bottom and right lines
// of each ring are drawn over the top and left ones, as KDE drew them.
Color PlainFramePixel(int x, int y, int w, int h, const BevelShades& shades, Color background) {
  for (int ring = 0; ring < 2; ++ring) {
    const int right = w - 1 - ring, bottom = h - 1 - ring;
    if (x < ring || y < ring || x > right || y > bottom) continue;
    if (x == right || y == bottom) return ring == 0 ? shades.Shadow : shades.Dark;
    if (x == ring || y == ring) return ring == 0 ? shades.Light : shades.Midlight;
  }
  return background;
}

Bitmap Glyph() {
  Bitmap glyph(16, 16);
  FillPicture(glyph, 0, 0, 16, 16, kGlyphClear);
  glyph.SetTransparent(true);
  glyph.SetTransparentColor(kGlyphClear);
  return glyph;
}

// A window outline with a two-pixel title line.
void WindowOutline(Bitmap& glyph, int left, int top, int right, int bottom) {
  FillPicture(glyph, left, top, right + 1, top + 2, kGlyphInk);
  FillPicture(glyph, left, bottom, right + 1, bottom + 1, kGlyphInk);
  FillPicture(glyph, left, top, left + 1, bottom + 1, kGlyphInk);
  FillPicture(glyph, right, top, right + 1, bottom + 1, kGlyphInk);
}

void Bevel(Bitmap& slot, Color topLeft, Color bottomRight) {
  const int last = kKdeButtonSlot - 1;
  FillPicture(slot, 0, 0, kKdeButtonSlot, 1, topLeft);
  FillPicture(slot, 0, 0, 1, kKdeButtonSlot, topLeft);
  FillPicture(slot, 0, last, kKdeButtonSlot, last + 1, bottomRight);
  FillPicture(slot, last, 0, last + 1, kKdeButtonSlot, bottomRight);
}

}  // namespace

BevelShades ShadesOf(Color background) {
  return {MixColor(background, 0xFFFFFF, 3, 4), MixColor(background, 0xFFFFFF, 1, 3), Scaled(background, 50),
          Scaled(background, 25)};
}

Bitmap SolidPicture(int w, int h, Color color) {
  Bitmap picture(w, h);
  FillPicture(picture, 0, 0, w, h, color);
  return picture;
}

Bitmap ShadedTitle(TitleLook look, Color from, Color to, int height) {
  if (look == TitleLook::Plain || from == to) return SolidPicture(1, 1, from);
  if (look == TitleLook::ShadedVertical) {
    Bitmap picture(1, height);
    for (int y = 0; y < height; ++y) picture.SetPixel(0, y, MixColor(from, to, y, height - 1));
    return picture;
  }
  constexpr int kSteps = 256;
  Bitmap picture(kSteps, 1);
  for (int x = 0; x < kSteps; ++x) picture.SetPixel(x, 0, MixColor(from, to, x, kSteps - 1));
  return picture;
}

Bitmap PlainFramePiece(FramePart part, int border, Color background) {
  const BevelShades shades = ShadesOf(background);
  // The pieces are cut from a frame just large enough for one pixel of
  // each edge between the corners.
  const int whole = 2 * border + 1;
  int left = 0, top = 0, w = border, h = border;
  switch (part) {
    case FramePart::TopLeft: break;
    case FramePart::Top: left = border, w = 1; break;
    case FramePart::TopRight: left = border + 1; break;
    case FramePart::Right: left = border + 1, top = border, h = 1; break;
    case FramePart::BottomRight: left = border + 1, top = border + 1; break;
    case FramePart::Bottom: left = border, top = border + 1, w = 1; break;
    case FramePart::BottomLeft: top = border + 1; break;
    case FramePart::Left: top = border, h = 1; break;
  }
  Bitmap piece(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      piece.SetPixel(x, y, PlainFramePixel(left + x, top + y, whole, whole, shades, background));
  return piece;
}

Bitmap StockButton(StockGlyph glyph) {
  Bitmap picture = Glyph();
  switch (glyph) {
    case StockGlyph::Close:
      for (int i = 4; i <= 11; ++i) {
        picture.SetPixel(i, i, kGlyphInk);
        picture.SetPixel(std::min(i + 1, 11), i, kGlyphInk);
        picture.SetPixel(15 - i, i, kGlyphInk);
        picture.SetPixel(std::max(14 - i, 4), i, kGlyphInk);
      }
      break;
    case StockGlyph::Iconify:
      FillPicture(picture, 4, 10, 12, 12, kGlyphInk);
      break;
    case StockGlyph::Maximize:
      WindowOutline(picture, 3, 3, 12, 12);
      break;
    case StockGlyph::Restore:
      WindowOutline(picture, 6, 2, 13, 9);
      FillPicture(picture, 3, 6, 11, 14, kGlyphClear);
      WindowOutline(picture, 3, 6, 10, 13);
      break;
    case StockGlyph::Menu:
      FillPicture(picture, 2, 6, 14, 10, kGlyphInk);
      FillPicture(picture, 3, 7, 13, 9, kGlyphPaper);
      break;
    case StockGlyph::PinUp:
      // Lying on its side: the needle, the body and the head.
      FillPicture(picture, 1, 8, 6, 9, kGlyphInk);
      FillPicture(picture, 6, 6, 11, 11, kGlyphInk);
      FillPicture(picture, 7, 7, 10, 10, kGlyphPaper);
      FillPicture(picture, 11, 4, 13, 13, kGlyphInk);
      break;
    case StockGlyph::PinDown:
      // Seen from above: the round head pressed in.
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const int d = std::abs(2 * x - 15) + std::abs(2 * y - 15);
          if (d <= 9) picture.SetPixel(x, y, d >= 7 ? kGlyphInk : kGlyphPaper);
        }
      FillPicture(picture, 7, 7, 9, 9, kGlyphInk);
      break;
  }
  return picture;
}

Bitmap ButtonSlot(const Bitmap& picture, Color background, SlotLook look) {
  Bitmap slot = SolidPicture(kKdeButtonSlot, kKdeButtonSlot, background);
  const int shift = look == SlotLook::Pressed ? 1 : 0;
  const int left = (kKdeButtonSlot - picture.Width()) / 2 + shift;
  const int top = (kKdeButtonSlot - picture.Height()) / 2 + shift;
  const bool clear = picture.Transparent();
  const Color clearColor = picture.TransparentColor();
  for (int y = 0; y < picture.Height(); ++y) {
    const int sy = top + y;
    if (sy < 0 || sy >= kKdeButtonSlot) continue;
    for (int x = 0; x < picture.Width(); ++x) {
      const int sx = left + x;
      if (sx < 0 || sx >= kKdeButtonSlot) continue;
      const Color c = picture.Pixel(x, y);
      if (clear && c == clearColor) continue;
      slot.SetPixel(sx, sy, c);
    }
  }
  const BevelShades shades = ShadesOf(background);
  if (look == SlotLook::Hover) Bevel(slot, shades.Light, shades.Dark);
  if (look == SlotLook::Pressed) Bevel(slot, shades.Dark, shades.Light);
  return slot;
}

}  // namespace aurivo
