#include "library/frame/geometry.h"

#include <algorithm>

#include "library/frame/context.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_globals.h"

namespace aurivo {
namespace {

// Coordinates wrap around in 32 bits, as the system's own arithmetic does.
int Add32(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

Point Corner(Point spec, std::uint8_t flags, Extent size) {
  if (flags & kCornerRight) spec.X = Add32(spec.X, size.Width);
  if (flags & kCornerBottom) spec.Y = Add32(spec.Y, size.Height);
  return spec;
}

}  // namespace

void CalcElementRect(TUIElement& element, Extent size) {
  const Point first = Corner(element.LeftTop, element.LeftTopFlags, size);
  const Point second = Corner(element.RightBottom, element.RightBottomFlags, size);
  element.Rect = Rect{first.X, first.Y, second.X, second.Y};
  if (!element.OnCalcRect) return;

  TForth* forth = Engine();
  if (!forth) throw EngineError(forth_text::kNoEngine);
  ContextRect = element.Rect;
  element.OnCalcRect->Execute(*forth);
  element.Rect = ContextRect;
  forth->ClearStacks();
}

int MenuBarHeight(int pixelsPerInch) {
  // In 64 bits, so that no font size overflows the magnitude.
  const std::int64_t height = ThemeGlobals().MenuFont.Height(pixelsPerInch);
  return static_cast<int>((height < 0 ? -height : height) + 4);
}

Rect CalcClientRectFor(Extent size, Point offset, std::uint32_t style, bool hasMenuBar, int pixelsPerInch) {
  Rect result{offset.X, offset.Y, offset.X, offset.Y};
  if (TElementList* elements = Elements()) {
    for (int i = 0; i < elements->Count(); ++i) {
      TUIElement& element = elements->At(i);
      if (element.Code != ElementCode("CLIENT") || !ElementApplies(element, style)) continue;
      CalcElementRect(element, size);
      const Rect& r = element.Rect;
      result = Rect{Add32(r.Left, offset.X), Add32(r.Top, offset.Y), Add32(r.Right, offset.X),
                    Add32(r.Bottom, offset.Y)};
      break;
    }
  }
  if (!(style & kStyleChild) && hasMenuBar) result.Top = Add32(result.Top, MenuBarHeight(pixelsPerInch));
  return result;
}

Extent FitInFrame(Extent asked, Extent systemFrame, Extent themeFrame, Extent limit) {
  const int clientWidth = asked.Width - systemFrame.Width;
  const int clientHeight = asked.Height - systemFrame.Height;
  if (clientWidth <= 0 || clientHeight <= 0) return asked;
  const auto fit = [](int askedSide, int clientSide, int themeFrameSide, int limitSide) {
    const long long wanted = static_cast<long long>(clientSide) + themeFrameSide;
    const long long most = std::max<long long>(askedSide, limitSide);
    return static_cast<int>(std::clamp<long long>(wanted, 1, most));
  };
  return Extent{fit(asked.Width, clientWidth, themeFrame.Width, limit.Width),
                fit(asked.Height, clientHeight, themeFrame.Height, limit.Height)};
}

Extent FixedUpSize(Extent asked, Extent systemFrame, const Rect& themeClient, Extent limit) {
  if (themeClient.Empty()) return asked;
  return FitInFrame(asked, systemFrame,
                    Extent{asked.Width - themeClient.Width(), asked.Height - themeClient.Height()}, limit);
}

ScrollBarPlaces PlaceScrollBars(const Rect& frameClient, std::uint32_t style, std::uint32_t exStyle,
                                Extent barSize) {
  ScrollBarPlaces places{frameClient, {}, {}, {}};
  Rect& client = places.Client;
  const bool vertical = (style & kStyleVScroll) && client.Width() >= barSize.Width;
  const bool left = exStyle & kExStyleLeftScrollBar;
  if (vertical) {
    if (left)
      client.Left += barSize.Width;
    else
      client.Right -= barSize.Width;
  }
  const bool horizontal = (style & kStyleHScroll) && client.Height() > barSize.Height;
  if (horizontal) client.Bottom -= barSize.Height;
  if (vertical) {
    places.Vertical = left ? Rect{frameClient.Left, client.Top, client.Left, client.Bottom}
                           : Rect{client.Right, client.Top, frameClient.Right, client.Bottom};
  }
  if (horizontal) places.Horizontal = Rect{client.Left, client.Bottom, client.Right, frameClient.Bottom};
  if (vertical && horizontal) {
    places.SizeBox = Rect{places.Vertical.Left, client.Bottom, places.Vertical.Right, frameClient.Bottom};
  }
  return places;
}

}  // namespace aurivo
