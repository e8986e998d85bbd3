#include "library/gfx/gdi_canvas.h"

#include <cstring>
#include <vector>

#include "library/gfx/font_cache.h"
#include "shared/screen.h"

namespace aurivo {
namespace {

// What GDI made of one picture, kept with the picture until its pixels
// change: a device-independent bitmap with the same pixels, and for drawing
// with a transparent colour, the pixels with that colour made black and a
// monochrome mask that is white where the colour was. Two blits with them
// cost a fraction of one TransparentBlt.
struct GdiPicture final : Bitmap::PlatformCache {
  UniqueBitmap bitmap;
  UniqueBitmap masked;
  UniqueBitmap mask;
  Color maskKey = 0;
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

// The picture's pixels in a 24-bit DIB section; with blackOut, the pixels of
// the transparent colour are made black.
UniqueBitmap MakeDib(const Bitmap& picture, HDC dc, bool blackOut) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.Width();
  info.bmiHeader.biHeight = -picture.Height();  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap made(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!made || !bits) return UniqueBitmap();
  // DIB rows are padded to whole 32-bit words.
  const std::size_t stride = (static_cast<std::size_t>(picture.Width()) * 3 + 3) & ~static_cast<std::size_t>(3);
  const Color key = picture.TransparentColor();
  for (int y = 0; y < picture.Height(); ++y) {
    auto* row = static_cast<std::uint8_t*>(bits) + y * stride;
    std::memcpy(row, picture.Row(y), static_cast<std::size_t>(picture.Width()) * 3);
    if (blackOut)
      for (int x = 0; x < picture.Width(); ++x)
        if (IsKey(row + x * 3, key)) std::memset(row + x * 3, 0, 3);
  }
  ::GdiFlush();
  return made;
}

// A monochrome bitmap, a bit set where the picture has the transparent
// colour; rows are padded to 16 bits, as CreateBitmap takes them.
UniqueBitmap MakeMask(const Bitmap& picture) {
  const std::size_t stride = ((static_cast<std::size_t>(picture.Width()) + 15) / 16) * 2;
  std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(picture.Height()), 0);
  const Color key = picture.TransparentColor();
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x)
      if (IsKey(row + x * 3, key)) bits[y * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  return UniqueBitmap(::CreateBitmap(picture.Width(), picture.Height(), 1, 1, bits.data()));
}

HBITMAP GdiBitmapOf(const Bitmap& picture, HDC dc) {
  GdiPicture& cached = GdiPictureOf(picture);
  if (!cached.bitmap) cached.bitmap = MakeDib(picture, dc, false);
  return cached.bitmap.get();
}

// The masked pixels and the mask for the picture's transparent colour, made
// again when that colour is not the one they were made for.
bool GdiMaskOf(const Bitmap& picture, HDC dc, HBITMAP& masked, HBITMAP& mask) {
  GdiPicture& cached = GdiPictureOf(picture);
  const Color key = picture.TransparentColor();
  if (!cached.masked || !cached.mask || cached.maskKey != key) {
    cached.masked = MakeDib(picture, dc, true);
    cached.mask = MakeMask(picture);
    cached.maskKey = key;
  }
  masked = cached.masked.get();
  mask = cached.mask.get();
  return masked && mask;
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

void GdiCanvas::MoveTo(int x, int y) { ::MoveToEx(dc_, x, y, nullptr); }
void GdiCanvas::LineTo(int x, int y) { ::LineTo(dc_, x, y); }
void GdiCanvas::SetPixel(int x, int y, Color color) { ::SetPixel(dc_, x, y, ResolveColor(color)); }

std::optional<Color> GdiCanvas::GetPixel(int x, int y) const {
  // Windows answers CLR_INVALID outside the clipping region; Wine does not
  // for every kind of device context, so the region is asked first.
  if (!::PtVisible(dc_, x, y)) return std::nullopt;
  COLORREF c = ::GetPixel(dc_, x, y);
  if (c == CLR_INVALID) return std::nullopt;
  return static_cast<Color>(c);
}

void GdiCanvas::Rectangle(const Rect& r) { ::Rectangle(dc_, r.Left, r.Top, r.Right, r.Bottom); }

void GdiCanvas::FillRect(const Rect& r) {
  if (brushClear_ || !brushObject_) return;
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  ::FillRect(dc_, &rc, brushObject_.get());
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
}

void GdiCanvas::DrawText(std::string_view text, RECT& r, UINT flags) {
  PrepareText();
  ::DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &r, flags);
}

void GdiCanvas::TextRect(const Rect& r, int x, int y, std::string_view text) {
  PrepareText();
  RECT clip{r.Left, r.Top, r.Right, r.Bottom};
  UINT options = ETO_CLIPPED;
  if (!brushClear_) options |= ETO_OPAQUE;
  ::ExtTextOutA(dc_, x, y, options, &clip, text.data(), static_cast<UINT>(text.size()), nullptr);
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
  HDC source = SourceDC();
  if (!source) return;
  const int oldMode = ::SetStretchBltMode(dc_, COLORONCOLOR);
  const bool shrunk = r.Width() < bitmap.Width() || r.Height() < bitmap.Height();
  if (bitmap.Transparent() && shrunk) {
    // Pixels dropped in a shrink are chosen as TransparentBlt chooses them
    // only by TransparentBlt itself.
    if (HBITMAP picture = GdiBitmapOf(bitmap, dc_)) {
      SelectedObject selected(source, picture);
      ::TransparentBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), source, 0, 0, bitmap.Width(),
                       bitmap.Height(), bitmap.TransparentColor());
    }
  } else if (bitmap.Transparent()) {
    // As TransparentBlt, which draws nothing mirrored.
    HBITMAP masked = nullptr, mask = nullptr;
    if (r.Width() > 0 && r.Height() > 0 && GdiMaskOf(bitmap, dc_, masked, mask)) {
      // The mask's set bits take the background colour: white keeps what
      // is there, black clears where the picture goes; the masked pixels
      // are then put in.
      const COLORREF oldText = ::SetTextColor(dc_, RGB(0, 0, 0));
      const COLORREF oldBack = ::SetBkColor(dc_, RGB(255, 255, 255));
      {
        SelectedObject selected(source, mask);
        ::StretchBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), source, 0, 0, bitmap.Width(), bitmap.Height(),
                     SRCAND);
      }
      {
        SelectedObject selected(source, masked);
        ::StretchBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), source, 0, 0, bitmap.Width(), bitmap.Height(),
                     SRCPAINT);
      }
      ::SetBkColor(dc_, oldBack);
      ::SetTextColor(dc_, oldText);
    }
  } else if (HBITMAP picture = GdiBitmapOf(bitmap, dc_)) {
    SelectedObject selected(source, picture);
    ::StretchBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), source, 0, 0, bitmap.Width(), bitmap.Height(),
                 SRCCOPY);
  }
  ::SetStretchBltMode(dc_, oldMode);
}

}  // namespace aurivo
