#include "library/gfx/gdi_canvas.h"

#include <cstring>
#include <vector>

#include "shared/screen.h"

namespace aurivo {
namespace {

// What GDI made of one picture: a device-independent bitmap with the same
// pixels, kept with the picture until its pixels change.
struct GdiPicture final : Bitmap::PlatformCache {
  UniqueBitmap bitmap;
};

HBITMAP GdiBitmapOf(const Bitmap& picture, HDC dc) {
  if (auto* cached = dynamic_cast<GdiPicture*>(picture.Cache())) return cached->bitmap.get();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.Width();
  info.bmiHeader.biHeight = -picture.Height();  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  auto made = std::make_unique<GdiPicture>();
  made->bitmap.reset(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!made->bitmap || !bits) return nullptr;
  // DIB rows are padded to whole 32-bit words.
  const std::size_t stride = (static_cast<std::size_t>(picture.Width()) * 3 + 3) & ~static_cast<std::size_t>(3);
  for (int y = 0; y < picture.Height(); ++y)
    std::memcpy(static_cast<std::uint8_t*>(bits) + y * stride, picture.Row(y),
                static_cast<std::size_t>(picture.Width()) * 3);
  ::GdiFlush();
  HBITMAP handle = made->bitmap.get();
  picture.SetCache(std::move(made));
  return handle;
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
    UniqueFont made = CreateGdiFont(font_);
    if (made) ::SelectObject(dc_, made.get());
    fontObject_ = std::move(made);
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

void GdiCanvas::StretchDraw(const Rect& r, const Bitmap& bitmap) {
  if (bitmap.Empty() || r.Width() == 0 || r.Height() == 0) return;
  UniqueMemoryDC source(::CreateCompatibleDC(dc_));
  HBITMAP picture = source ? GdiBitmapOf(bitmap, dc_) : nullptr;
  if (!picture) return;
  SelectedObject selected(source.get(), picture);
  if (bitmap.Transparent()) {
    ::TransparentBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), source.get(), 0, 0, bitmap.Width(),
                     bitmap.Height(), bitmap.TransparentColor());
  } else {
    int oldMode = ::SetStretchBltMode(dc_, COLORONCOLOR);
    ::StretchBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), source.get(), 0, 0, bitmap.Width(), bitmap.Height(),
                 SRCCOPY);
    ::SetStretchBltMode(dc_, oldMode);
  }
}

}  // namespace aurivo
