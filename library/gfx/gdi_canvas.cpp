#include "library/gfx/gdi_canvas.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "library/gfx/font_cache.h"
#include "shared/screen.h"

namespace aurivo {
namespace {

// A picture's pixels as a device-independent bitmap in our own memory, drawn
// with StretchDIBits: no memory device context, and no bitmap selected into
// one, which under Wine costs ten times a blit.
struct DibPixels {
  struct Info {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];  // for a monochrome mask
  } info{};
  std::vector<std::uint8_t> bits;

  const BITMAPINFO* Header() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
  explicit operator bool() const { return !bits.empty(); }
};

// What GDI made of one picture, kept with the picture until its pixels
// change: its pixels as they are; for drawing with a transparent colour, the
// pixels with that colour made black and a monochrome mask, white where the
// colour was and black elsewhere, which two stretches put in place at a
// fraction of the cost of one TransparentBlt; and for that TransparentBlt
// (a shrinking draw), a bitmap with the same pixels.
struct GdiPicture final : Bitmap::PlatformCache {
  DibPixels pixels;
  DibPixels masked;
  DibPixels mask;
  Color maskKey = 0;
  UniqueBitmap bitmap;
};

GdiPicture& GdiPictureOf(const Bitmap& picture) {
  if (auto* cached = dynamic_cast<GdiPicture*>(picture.Cache())) return *cached;
  auto made = std::make_unique<GdiPicture>();
  GdiPicture& result = *made;
  picture.SetCache(std::move(made));
  return result;
}

bool IsKey(const std::uint8_t* bgr, Color key) {
  return bgr[0] == ((key >> 16) & 0xFF) && bgr[1] == ((key >> 8) & 0xFF) && bgr[2] == (key & 0xFF);
}

// DIB rows are padded to whole 32-bit words.
std::size_t DibStride(int width, int bitsPerPixel) {
  return ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

BITMAPINFOHEADER DibHeader(const Bitmap& picture, int bitsPerPixel) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = picture.Width();
  header.biHeight = -picture.Height();  // top-down rows
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bitsPerPixel);
  header.biCompression = BI_RGB;
  return header;
}

// The picture's pixels as a 24-bit DIB; with blackOut, the pixels of the
// transparent colour are made black.
DibPixels MakePixels(const Bitmap& picture, bool blackOut) {
  DibPixels made;
  made.info.header = DibHeader(picture, 24);
  const std::size_t stride = DibStride(picture.Width(), 24);
  made.bits.assign(stride * static_cast<std::size_t>(picture.Height()), 0);
  const Color key = picture.TransparentColor();
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* row = made.bits.data() + y * stride;
    std::memcpy(row, picture.Row(y), static_cast<std::size_t>(picture.Width()) * 3);
    if (blackOut)
      for (int x = 0; x < picture.Width(); ++x)
        if (IsKey(row + x * 3, key)) std::memset(row + x * 3, 0, 3);
  }
  return made;
}

// A monochrome DIB, a bit set (white) where the picture has the transparent
// colour, clear (black) elsewhere.
DibPixels MakeMask(const Bitmap& picture) {
  DibPixels made;
  made.info.header = DibHeader(picture, 1);
  made.info.header.biClrUsed = 2;
  made.info.colors[0] = RGBQUAD{0, 0, 0, 0};
  made.info.colors[1] = RGBQUAD{255, 255, 255, 0};
  const std::size_t stride = DibStride(picture.Width(), 1);
  made.bits.assign(stride * static_cast<std::size_t>(picture.Height()), 0);
  const Color key = picture.TransparentColor();
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x)
      if (IsKey(row + x * 3, key)) made.bits[y * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  return made;
}

const DibPixels& PixelsOf(const Bitmap& picture) {
  GdiPicture& cached = GdiPictureOf(picture);
  if (!cached.pixels) cached.pixels = MakePixels(picture, false);
  return cached.pixels;
}

// The masked pixels and the mask for the picture's transparent colour, made
// again when that colour is not the one they were made for.
const GdiPicture& MaskedOf(const Bitmap& picture) {
  GdiPicture& cached = GdiPictureOf(picture);
  const Color key = picture.TransparentColor();
  if (!cached.masked || !cached.mask || cached.maskKey != key) {
    cached.masked = MakePixels(picture, true);
    cached.mask = MakeMask(picture);
    cached.maskKey = key;
  }
  return cached;
}

HBITMAP GdiBitmapOf(const Bitmap& picture, HDC dc) {
  GdiPicture& cached = GdiPictureOf(picture);
  if (!cached.bitmap) {
    const DibPixels& pixels = PixelsOf(picture);
    void* bits = nullptr;
    UniqueBitmap made(::CreateDIBSection(dc, pixels.Header(), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!made || !bits) return nullptr;
    std::memcpy(bits, pixels.bits.data(), pixels.bits.size());
    ::GdiFlush();
    cached.bitmap = std::move(made);
  }
  return cached.bitmap.get();
}

void StretchPixels(HDC dc, const Rect& r, const Bitmap& picture, const DibPixels& pixels, DWORD rop) {
  ::StretchDIBits(dc, r.Left, r.Top, r.Width(), r.Height(), 0, 0, picture.Width(), picture.Height(),
                  pixels.bits.data(), pixels.Header(), DIB_RGB_COLORS, rop);
}

}  // namespace

COLORREF ResolveColor(Color color) {
  if (IsSystemColor(color)) return ::GetSysColor(static_cast<int>(color & 0xFF));
  return color;
}

UniqueFont CreateGdiFont(const FontDescription& font) {
  return UniqueFont(::CreateFontA(font.Height(ScreenPixelsPerInch()), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL,
                                  font.Italic, font.Underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  font.Face.c_str()));
}

GdiCanvas::GdiCanvas(HDC dc) : dc_(dc), savedState_(::SaveDC(dc)) {
  SelectPen();
  SelectBrush();
}

GdiCanvas::~GdiCanvas() {
  // Takes our pen, brush and font out of the device context before their
  // owners delete them.
  if (savedState_) ::RestoreDC(dc_, savedState_);
}

void GdiCanvas::SelectPen() {
  UniquePen pen(::CreatePen(PS_SOLID, 1, ResolveColor(pen_)));
  if (pen) ::SelectObject(dc_, pen.get());
  penObject_ = std::move(pen);
}

void GdiCanvas::SelectBrush() {
  UniqueBrush brush;
  if (brushClear_) {
    ::SelectObject(dc_, ::GetStockObject(NULL_BRUSH));
  } else {
    brush.reset(::CreateSolidBrush(ResolveColor(brush_)));
    if (brush) ::SelectObject(dc_, brush.get());
  }
  brushObject_ = std::move(brush);
}

void GdiCanvas::SetPenColor(Color color) {
  pen_ = color;
  SelectPen();
}

void GdiCanvas::SetBrushColor(Color color) {
  brush_ = color;
  brushClear_ = false;
  SelectBrush();
}

void GdiCanvas::SetBrushClear(bool clear) {
  brushClear_ = clear;
  SelectBrush();
}

void GdiCanvas::SetFont(const FontDescription& font) {
  font_ = font;
  fontSelected_ = false;
}

void GdiCanvas::PrepareText() {
  if (!fontSelected_) {
    // The cache's font when it has or can take one, else one of our own.
    UniqueFont made;
    HFONT font = CachedGdiFont(font_);
    if (!font) {
      made = CreateGdiFont(font_);
      font = made.get();
    }
    // Ours is deleted only once another is selected in its place.
    if (font) {
      ::SelectObject(dc_, font);
      fontObject_ = std::move(made);
    }
    fontSelected_ = true;
  }
  ::SetTextColor(dc_, ResolveColor(font_.TextColor));
  if (brushClear_) {
    ::SetBkMode(dc_, TRANSPARENT);
  } else {
    ::SetBkMode(dc_, OPAQUE);
    ::SetBkColor(dc_, ResolveColor(brush_));
  }
}

void GdiCanvas::Drew(const Rect& r) {
  if (r.Empty()) return;
  if (drawn_.Empty()) {
    drawn_ = r;
    return;
  }
  drawn_ = {std::min(drawn_.Left, r.Left), std::min(drawn_.Top, r.Top), std::max(drawn_.Right, r.Right),
            std::max(drawn_.Bottom, r.Bottom)};
}

Rect GdiCanvas::TakeDrawnArea() { return std::exchange(drawn_, Rect{}); }

void GdiCanvas::MoveTo(int x, int y) {
  ::MoveToEx(dc_, x, y, nullptr);
  position_ = {x, y};
}

void GdiCanvas::LineTo(int x, int y) {
  ::LineTo(dc_, x, y);
  // The pen is one pixel wide, and a straight line leaves its end point out.
  Rect line{std::min(position_.X, x), std::min(position_.Y, y), std::max(position_.X, x) + 1,
            std::max(position_.Y, y) + 1};
  if (y == position_.Y) {
    if (x > position_.X)
      --line.Right;
    else
      ++line.Left;
  }
  if (x == position_.X) {
    if (y > position_.Y)
      --line.Bottom;
    else
      ++line.Top;
  }
  Drew(line);
  position_ = {x, y};
}

void GdiCanvas::SetPixel(int x, int y, Color color) {
  ::SetPixel(dc_, x, y, ResolveColor(color));
  Drew({x, y, x + 1, y + 1});
}

std::optional<Color> GdiCanvas::GetPixel(int x, int y) const {
  // Windows answers CLR_INVALID outside the clipping region; Wine does not
  // for every kind of device context, so the region is asked first.
  if (!::PtVisible(dc_, x, y)) return std::nullopt;
  COLORREF c = ::GetPixel(dc_, x, y);
  if (c == CLR_INVALID) return std::nullopt;
  return static_cast<Color>(c);
}

void GdiCanvas::Rectangle(const Rect& r) {
  ::Rectangle(dc_, r.Left, r.Top, r.Right, r.Bottom);
  Drew(r);
}

void GdiCanvas::FillRect(const Rect& r) {
  if (brushClear_ || !brushObject_) return;
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  ::FillRect(dc_, &rc, brushObject_.get());
  Drew(r);
}

Point GdiCanvas::TextExtent(std::string_view text) {
  PrepareText();
  SIZE size{};
  ::GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
  return {size.cx, size.cy};
}

void GdiCanvas::TextOut(int x, int y, std::string_view text) {
  PrepareText();
  ::TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
  SIZE size{};
  ::GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
  // Italic and overhanging glyphs may reach a little beyond the extent.
  Drew({x - 2, y, x + size.cx + 4, y + size.cy});
}

void GdiCanvas::DrawText(std::string_view text, RECT& r, UINT flags) {
  PrepareText();
  ::DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &r, flags);
  Drew({r.left, r.top, r.right, r.bottom});
}

void GdiCanvas::TextRect(const Rect& r, int x, int y, std::string_view text) {
  PrepareText();
  RECT clip{r.Left, r.Top, r.Right, r.Bottom};
  UINT options = ETO_CLIPPED;
  if (!brushClear_) options |= ETO_OPAQUE;
  ::ExtTextOutA(dc_, x, y, options, &clip, text.data(), static_cast<UINT>(text.size()), nullptr);
  Drew(r);
}

void GdiCanvas::Draw(int x, int y, const Bitmap& bitmap) {
  StretchDraw({x, y, x + bitmap.Width(), y + bitmap.Height()}, bitmap);
}

HDC GdiCanvas::SourceDC() {
  if (!sourceDC_) sourceDC_.reset(::CreateCompatibleDC(dc_));
  return sourceDC_.get();
}

void GdiCanvas::StretchDraw(const Rect& r, const Bitmap& bitmap) {
  if (bitmap.Empty() || r.Width() == 0 || r.Height() == 0) return;
  Drew({std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)});
  const int oldMode = ::SetStretchBltMode(dc_, COLORONCOLOR);
  const bool shrunk = r.Width() < bitmap.Width() || r.Height() < bitmap.Height();
  if (bitmap.Transparent() && shrunk) {
    // Pixels dropped in a shrink are chosen as TransparentBlt chooses them
    // only by TransparentBlt itself.
    HDC source = SourceDC();
    if (HBITMAP picture = source ? GdiBitmapOf(bitmap, dc_) : nullptr) {
      SelectedObject selected(source, picture);
      ::TransparentBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), source, 0, 0, bitmap.Width(),
                       bitmap.Height(), bitmap.TransparentColor());
    }
  } else if (bitmap.Transparent()) {
    // As TransparentBlt, which draws nothing mirrored: the mask's white
    // keeps what is there and its black clears where the picture goes, then
    // the masked pixels are put in.
    if (r.Width() > 0 && r.Height() > 0) {
      const GdiPicture& cached = MaskedOf(bitmap);
      StretchPixels(dc_, r, bitmap, cached.mask, SRCAND);
      StretchPixels(dc_, r, bitmap, cached.masked, SRCPAINT);
    }
  } else {
    StretchPixels(dc_, r, bitmap, PixelsOf(bitmap), SRCCOPY);
  }
  ::SetStretchBltMode(dc_, oldMode);
}

}  // namespace aurivo
