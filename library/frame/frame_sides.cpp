#include "library/frame/frame_sides.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "shared/handles.h"

namespace aurivo {
namespace {

BITMAPINFOHEADER Header32(int width, int height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;  // top-down rows
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  return header;
}

}  // namespace

// One bitmap with some of the sides, each at its place in it.
struct FrameSides::Sheet {
  struct Placed {
    Rect Area;
    Point At;
  };
  std::vector<Placed> Sides;
  Extent Size;

  void Place(const Rect& area, Point at) {
    if (area.Empty()) return;
    Sides.push_back({area, at});
    Size.Width = std::max(Size.Width, at.X + area.Width());
    Size.Height = std::max(Size.Height, at.Y + area.Height());
  }
};

bool FrameSides::DrawSheet(HDC screen, const Sheet& sheet, const Draw& draw, std::vector<Side>& made) {
  if (sheet.Sides.empty()) return true;
  BITMAPINFO info{};
  info.bmiHeader = Header32(sheet.Size.Width, sheet.Size.Height);
  void* bits = nullptr;
  UniqueBitmap bitmap(::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDC dc(::CreateCompatibleDC(screen));
  if (!bitmap || !bits || !dc) return false;
  {
    SelectedObject selected(dc.get(), bitmap.get());
    // The surface saves the device context as it is now and puts it back at
    // its end: origin and clipping of the last side go with it.
    GdiCanvas surface(dc.get());
    for (const Sheet::Placed& side : sheet.Sides) {
      const Rect& a = side.Area;
      ::SetViewportOrgEx(dc.get(), side.At.X - a.Left, side.At.Y - a.Top, nullptr);
      ::SelectClipRgn(dc.get(), nullptr);
      ::IntersectClipRect(dc.get(), a.Left, a.Top, a.Right, a.Bottom);
      const RECT whole{a.Left, a.Top, a.Right, a.Bottom};
      ::FillRect(dc.get(), &whole, ::GetSysColorBrush(COLOR_3DFACE));
      draw(surface, a);
    }
  }
  ::GdiFlush();
  for (const Sheet::Placed& side : sheet.Sides) {
    const int width = side.Area.Width();
    Side copy{side.Area, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * side.Area.Height())};
    for (int y = 0; y < side.Area.Height(); ++y)
      std::memcpy(copy.Pixels.data() + static_cast<std::size_t>(y) * width,
                  static_cast<const std::uint32_t*>(bits) +
                      static_cast<std::size_t>(side.At.Y + y) * sheet.Size.Width + side.At.X,
                  static_cast<std::size_t>(width) * 4);
    made.push_back(std::move(copy));
  }
  return true;
}

bool FrameSides::Compose(HDC screen, Extent size, const Rect& client, const Draw& draw) {
  sides_.clear();
  // The sides are drawn in two bitmaps, each selected once (a selection
  // costs Wine more than a blit): the strips above and below the client
  // area one over the other, and the two beside it side by side.
  Sheet across, beside;
  const Rect top{0, 0, size.Width, client.Top};
  across.Place(top, {0, 0});
  across.Place({0, client.Bottom, size.Width, size.Height}, {0, top.Empty() ? 0 : top.Height()});
  const Rect left{0, client.Top, client.Left, client.Bottom};
  beside.Place(left, {0, 0});
  beside.Place({client.Right, client.Top, size.Width, client.Bottom}, {left.Empty() ? 0 : left.Width(), 0});
  std::vector<Side> made;
  if (!DrawSheet(screen, across, draw, made) || !DrawSheet(screen, beside, draw, made)) return false;
  sides_ = std::move(made);
  return true;
}

bool FrameSides::Show(HDC dc) const {
  if (sides_.empty()) return false;
  for (const Side& side : sides_) {
    const int width = side.Area.Width(), height = side.Area.Height();
    BITMAPINFO info{};
    info.bmiHeader = Header32(width, height);
    ::StretchDIBits(dc, side.Area.Left, side.Area.Top, width, height, 0, 0, width, height, side.Pixels.data(), &info,
                    DIB_RGB_COLORS, SRCCOPY);
  }
  return true;
}

}  // namespace aurivo
