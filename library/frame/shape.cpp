#include "library/frame/shape.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "library/frame/geometry.h"
#include "library/frame/geometry_win32.h"
#include "library/frame/window_frame.h"
#include "library/frame/word_context.h"
#include "library/gfx/color_runs.h"
#include "library/theme/elements.h"
#include "library/theme/theme_globals.h"

namespace aurivo {
namespace {

enum class PictureLayout : std::uint8_t { Once, Tiled, Stretched };

PictureLayout LayoutOf(std::uint8_t flags) {
  if (flags & kCornerStretch) return PictureLayout::Stretched;
  if (flags & kCornerFill) return PictureLayout::Tiled;
  return PictureLayout::Once;
}

// The transparent runs of one picture laid out one way over a rectangle of
// one size, at the rectangle's origin; no region when no pixel is
// transparent.
struct CarvedRuns {
  Extent Size;
  PictureLayout Layout;
  Color Key;
  UniqueRegion Runs;
};

// The picture repeated a number of times across and down.
struct TilePattern {
  int Across;
  int Down;
  Bitmap Picture;
};

// What the frame derives from a picture, kept in its shape slot so that it
// goes when the pixels change or the picture goes with its theme: the
// transparent runs for a few sizes (one window whose title changes, or
// several windows of a program at their own sizes), and the patterns it is
// tiled with.
struct PictureShapes final : Bitmap::PlatformCache {
  static constexpr std::size_t kKept = 8;
  std::vector<CarvedRuns> Entries;  // the latest used first
  std::vector<TilePattern> Patterns;
};

PictureShapes& ShapesOf(const Bitmap& image) {
  auto* shapes = dynamic_cast<PictureShapes*>(image.ShapeCache());
  if (!shapes) {
    auto made = std::make_unique<PictureShapes>();
    shapes = made.get();
    image.SetShapeCache(std::move(made));
  }
  return *shapes;
}

// A small picture is tiled as a pattern of copies of it up to this many
// pixels each way (no more than the rectangle needs): unscaled copies side
// by side give the same pixels with far fewer draws, where a one-pixel
// picture over a whole window would take a draw per pixel.
constexpr int kPatternSide = 128;

const Bitmap& TilingPattern(const Bitmap& image, const Rect& rect) {
  auto copies = [](int need, int side) {
    const int most = (kPatternSide + side - 1) / side;
    const int wanted = need > 0 ? (need + side - 1) / side : 1;
    return std::clamp(wanted, 1, most);
  };
  const int across = copies(rect.Width(), image.Width());
  const int down = copies(rect.Height(), image.Height());
  if (across == 1 && down == 1) return image;
  auto& patterns = ShapesOf(image).Patterns;
  for (const TilePattern& p : patterns)
    if (p.Across == across && p.Down == down && p.Picture.Transparent() == image.Transparent() &&
        p.Picture.TransparentColor() == image.TransparentColor())
      return p.Picture;

  Bitmap made(image.Width() * across, image.Height() * down);
  const std::size_t rowBytes = static_cast<std::size_t>(image.Width()) * 3;
  for (int y = 0; y < made.Height(); ++y) {
    const std::uint8_t* source = image.Row(y % image.Height());
    std::uint8_t* target = made.Row(y);
    for (int copy = 0; copy < across; ++copy) std::memcpy(target + copy * rowBytes, source, rowBytes);
  }
  made.SetTransparent(image.Transparent());
  made.SetTransparentColor(image.TransparentColor());
  made.SetBitsPerPixel(image.BitsPerPixel());
  if (patterns.size() >= PictureShapes::kKept) patterns.erase(patterns.begin());
  patterns.push_back({across, down, std::move(made)});
  return patterns.back().Picture;
}

UniqueRegion RegionOfRuns(const std::vector<Rect>& runs, Extent size) {
  // DWORDs, so that the rectangles after the header are aligned.
  const std::size_t bytes = sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT);
  std::vector<DWORD> block((bytes + sizeof(DWORD) - 1) / sizeof(DWORD));
  auto* data = reinterpret_cast<RGNDATA*>(block.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(runs.size());
  data->rdh.nRgnSize = 0;
  data->rdh.rcBound = RECT{0, 0, size.Width, size.Height};
  auto* rects = reinterpret_cast<RECT*>(data->Buffer);
  for (std::size_t i = 0; i < runs.size(); ++i)
    rects[i] = RECT{runs[i].Left, runs[i].Top, runs[i].Right, runs[i].Bottom};
  UniqueRegion region(::ExtCreateRegion(nullptr, static_cast<DWORD>(bytes), data));
  if (!region) throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "ExtCreateRegion");
  return region;
}

// Lays the picture out over a work picture filled with the key colour,
// exactly as painting draws it, and collects where the key shows.
UniqueRegion ScanTransparentRuns(const Bitmap& image, Extent size, PictureLayout layout, Color key) {
  UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
  if (!dc) throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "CreateCompatibleDC");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.Width;
  info.bmiHeader.biHeight = -size.Height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap work(::CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!work || !bits) throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "CreateDIBSection");
  SelectedObject selected(dc.get(), work.get());
  {
    GdiCanvas canvas(dc.get());
    const Rect whole{0, 0, size.Width, size.Height};
    canvas.SetBrushColor(key);
    canvas.FillRect(whole);
    // The picture is drawn with its own transparency, as painting draws
    // it: what it leaves undrawn keeps the key colour, and a stretched
    // picture is sampled exactly as on the frame.
    switch (layout) {
      case PictureLayout::Stretched: canvas.StretchDraw(whole, image); break;
      case PictureLayout::Tiled: TileImage(canvas, whole, image); break;
      case PictureLayout::Once: canvas.Draw(0, 0, image); break;
    }
  }
  ::GdiFlush();
  const std::ptrdiff_t stride = (static_cast<std::ptrdiff_t>(size.Width) * 3 + 3) & ~static_cast<std::ptrdiff_t>(3);
  const std::vector<Rect> runs =
      FindColorRuns(static_cast<const std::uint8_t*>(bits), stride, size.Width, size.Height, key);
  if (runs.empty()) return {};
  return RegionOfRuns(runs, size);
}

// The runs for that size, layout and key, scanned once and then kept.
HRGN TransparentRunsOf(const Bitmap& image, Extent size, PictureLayout layout, Color key) {
  auto& entries = ShapesOf(image).Entries;
  auto found = std::find_if(entries.begin(), entries.end(), [&](const CarvedRuns& e) {
    return e.Size == size && e.Layout == layout && e.Key == key;
  });
  if (found == entries.end()) {
    UniqueRegion runs = ScanTransparentRuns(image, size, layout, key);
    if (entries.size() >= PictureShapes::kKept) entries.pop_back();
    entries.insert(entries.begin(), CarvedRuns{size, layout, key, std::move(runs)});
  } else if (found != entries.begin()) {
    std::rotate(entries.begin(), found, found + 1);
  }
  return entries.front().Runs.get();
}

void AddElement(HRGN result, const TUIElement& element) {
  const Rect& r = element.Rect;
  UniqueRegion part(::CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom));
  if (!part) return;
  const Bitmap* normal = element.NormalImage;
  // The shape follows the normal picture, whichever is shown later.
  if (ThemeGlobals().AutoExclude != 0 && normal && !normal->Empty() && normal->Transparent())
    ExcludeTransparentPixels(*normal, r, part.get(), element.LeftTopFlags);
  ::CombineRgn(result, result, part.get(), RGN_OR);
  // Takes the rectangle out of everything before; later elements can add
  // it back.
  if (element.Code == ElementCode("EXCLUDE")) ::CombineRgn(result, result, part.get(), RGN_XOR);
}

}  // namespace

UniqueRegion BuildWindowRegion(HWND window, std::uint32_t style) {
  return BuildWindowRegion(window, style, OuterSizeOf(window));
}

UniqueRegion BuildWindowRegion(HWND window, std::uint32_t style, Extent size) {
  UniqueRegion result(::CreateRectRgn(0, 0, 0, 0));
  if (!result) throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "CreateRectRgn");

  WindowWordContext context(window, style);
  if (TElementList* elements = Elements()) {
    for (int i = 0; i < elements->Count(); ++i) {
      TUIElement& element = elements->At(i);
      if (element.NoImage && element.Code != ElementCode("CLIENT") && element.Code != ElementCode("EXCLUDE")) continue;
      if (!ElementApplies(element, style)) continue;
      CalcElementRect(element, size);
      try {
        AddElement(result.get(), element);
      } catch (const std::exception&) {
        // One element that cannot be added leaves the others their shape.
      }
    }
  }
  if (TUIElement* shrink = ShrinkElement()) {
    WindowFrameRef record = FindWindowFrame(window);
    if (record && Has(record->Flags, WindowFlag::Shrunk)) {
      CalcElementRect(*shrink, size);
      const Rect& r = shrink->Rect;
      UniqueRegion kept(::CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom));
      if (kept) ::CombineRgn(result.get(), result.get(), kept.get(), RGN_AND);
    }
  }
  return result;
}

void RebuildWindowShape(HWND window, bool redraw) {
  UniqueRegion region = BuildWindowRegion(window, FrameStyleOf(window));
  // Setting a region costs the system a new frame calculation and a redraw:
  // a title change, or a size whose shape is the same, leaves it be.
  UniqueRegion current(::CreateRectRgn(0, 0, 0, 0));
  const bool shaped = current && ::GetWindowRgn(window, current.get()) != ERROR;
  // A shape with nothing in it would hide the window, contents and all.
  RECT box{};
  if (region && ::GetRgnBox(region.get(), &box) == NULLREGION) {
    if (shaped) ::SetWindowRgn(window, nullptr, redraw);
    return;
  }
  if (region && shaped && ::EqualRgn(current.get(), region.get())) return;
  // Without a redraw, what the new shape adds to the old one was outside
  // the window when the new size was marked for repainting: it is marked
  // now, so that the one repaint to come covers it.
  UniqueRegion added;
  if (!redraw && shaped && region) {
    added.reset(::CreateRectRgn(0, 0, 0, 0));
    if (added && ::CombineRgn(added.get(), region.get(), current.get(), RGN_DIFF) == NULLREGION) added.reset();
  }
  // The system owns the region once it has taken it.
  if (::SetWindowRgn(window, region.get(), redraw || !shaped)) region.release();
  if (added) {
    // RedrawWindow takes client coordinates.
    RECT bounds{};
    POINT origin{0, 0};
    if (::GetWindowRect(window, &bounds) && ::ClientToScreen(window, &origin)) {
      ::OffsetRgn(added.get(), bounds.left - origin.x, bounds.top - origin.y);
      ::RedrawWindow(window, nullptr, added.get(), RDW_INVALIDATE | RDW_FRAME);
    }
  }
}

void ShapeAheadOfSize(HWND window, Extent size) {
  if (size.Width <= 0 || size.Height <= 0 || size == OuterSizeOf(window)) return;
  UniqueRegion region = BuildWindowRegion(window, FrameStyleOf(window), size);
  RECT box{};
  if (!region || ::GetRgnBox(region.get(), &box) == NULLREGION) return;
  UniqueRegion current(::CreateRectRgn(0, 0, 0, 0));
  if (!current || ::GetWindowRgn(window, current.get()) == ERROR) return;  // not shaped: WM_SIZE sets it
  if (::EqualRgn(current.get(), region.get())) return;
  // The system owns the region once it has taken it.
  if (::SetWindowRgn(window, region.get(), FALSE)) region.release();
}

void ExcludeTransparentPixels(const Bitmap& image, const Rect& rect, HRGN region, std::uint8_t flags) {
  try {
    if (!image.Transparent() || image.BitsPerPixel() != 24) return;
    const Extent size{rect.Width(), rect.Height()};
    if (size.Width <= 0 || size.Height <= 0) return;
    const Color key = image.TransparentColor() & 0xFFFFFF;
    HRGN runs = TransparentRunsOf(image, size, LayoutOf(flags), key);
    if (!runs) return;
    UniqueRegion placed(::CreateRectRgn(0, 0, 0, 0));
    if (!placed || ::CombineRgn(placed.get(), runs, nullptr, RGN_COPY) == ERROR) return;
    ::OffsetRgn(placed.get(), rect.Left, rect.Top);
    if (::CombineRgn(region, region, placed.get(), RGN_OR) == ERROR) ::Beep(4000, 10);
    if (::CombineRgn(region, region, placed.get(), RGN_XOR) == ERROR) ::Beep(8000, 10);
  } catch (const std::exception&) {
    // The region keeps what it had: a picture that cannot be scanned
    // carves nothing.
  }
}

void TileImage(GdiCanvas& surface, const Rect& rect, const Bitmap& image) {
  if (image.Width() <= 0 || image.Height() <= 0) throw std::domain_error("Division by zero");
  HDC dc = surface.Handle();
  SavedClipRegion saved(dc);
  if (!saved) throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "GetClipRgn");
  // Within what the caller left drawable: the client area stays excluded.
  ::IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
  const Bitmap& tile = TilingPattern(image, rect);
  const int columns = rect.Width() / tile.Width();
  const int rows = rect.Height() / tile.Height();
  // One tile more each way covers the partial ones; a tile that would
  // start at the far edge or beyond is clipped away whole and not drawn.
  for (int row = 0; row <= rows; ++row) {
    if (row > 0 && row * tile.Height() >= rect.Height()) break;
    for (int column = 0; column <= columns; ++column) {
      if (column > 0 && column * tile.Width() >= rect.Width()) break;
      surface.Draw(rect.Left + column * tile.Width(), rect.Top + row * tile.Height(), tile);
    }
  }
}

}  // namespace aurivo
