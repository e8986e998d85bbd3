#include "library/frame/frame_sides.h"

#include <algorithm>

namespace aurivo {

void FrameSides::Sheet::Place(const Rect& area, Point at) {
  if (area.Empty()) return;
  Sides.push_back({area, at});
  Size.Width = std::max(Size.Width, at.X + area.Width());
  Size.Height = std::max(Size.Height, at.Y + area.Height());
}

// The sheet's bitmap, made only when the one it has is too small for the
// sides. A new one has room to spare, so that a window being resized gets
// new bitmaps only now and then.
void FrameSides::Sheet::Clear() {
  // The device context first: a bitmap still selected in one is not deleted.
  DC.reset();
  Bitmap.reset();
  Sides.clear();
  Size = Room = {};
}

bool FrameSides::Sheet::Ready(HDC screen) {
  if (Sides.empty()) {
    Clear();
    return true;
  }
  if (DC && Bitmap && Size.Width <= Room.Width && Size.Height <= Room.Height) return true;
  constexpr int kStep = 128;
  auto roomFor = [](int length) { return (length + kStep - 1) / kStep * kStep; };
  DC.reset();
  Room = {roomFor(Size.Width), roomFor(Size.Height)};
  Bitmap.reset(::CreateCompatibleBitmap(screen, Room.Width, Room.Height));
  DC.reset(::CreateCompatibleDC(screen));
  if (!Bitmap || !DC) return false;
  ::SelectObject(DC.get(), Bitmap.get());
  return true;
}

void FrameSides::Sheet::DrawSides(const Draw& draw) const {
  if (Sides.empty()) return;
  HDC dc = DC.get();
  // The surface saves the device context as it is now, the sheet's bitmap
  // selected, and puts it back at its end: origin and clipping of the last
  // side go with it.
  GdiCanvas surface(dc);
  for (const Side& side : Sides) {
    const Rect& a = side.Area;
    ::SetViewportOrgEx(dc, side.At.X - a.Left, side.At.Y - a.Top, nullptr);
    ::SelectClipRgn(dc, nullptr);
    ::IntersectClipRect(dc, a.Left, a.Top, a.Right, a.Bottom);
    const RECT whole{a.Left, a.Top, a.Right, a.Bottom};
    ::FillRect(dc, &whole, ::GetSysColorBrush(COLOR_3DFACE));
    draw(surface, a);
  }
}

bool FrameSides::Compose(HDC screen, Extent size, const Rect& client, const Draw& draw) {
  kept_ = false;
  across_.Sides.clear();
  across_.Size = {};
  beside_.Sides.clear();
  beside_.Size = {};
  const Rect top{0, 0, size.Width, client.Top};
  across_.Place(top, {0, 0});
  across_.Place({0, client.Bottom, size.Width, size.Height}, {0, top.Empty() ? 0 : top.Height()});
  const Rect left{0, client.Top, client.Left, client.Bottom};
  beside_.Place(left, {0, 0});
  beside_.Place({client.Right, client.Top, size.Width, client.Bottom}, {left.Empty() ? 0 : left.Width(), 0});
  if (!across_.Ready(screen) || !beside_.Ready(screen)) {
    across_.Clear();
    beside_.Clear();
    return false;
  }
  across_.DrawSides(draw);
  beside_.DrawSides(draw);
  kept_ = !across_.Sides.empty() || !beside_.Sides.empty();
  return true;
}

bool FrameSides::Show(HDC dc) const {
  if (!kept_) return false;
  for (const Sheet* sheet : {&across_, &beside_})
    for (const Side& side : sheet->Sides)
      ::BitBlt(dc, side.Area.Left, side.Area.Top, side.Area.Width(), side.Area.Height(), sheet->DC.get(),
               side.At.X, side.At.Y, SRCCOPY);
  return true;
}

}  // namespace aurivo
