#include "library/frame/frame_check.h"

#include <exception>

#include "library/frame/geometry.h"
#include "library/theme/elements.h"
#include "library/theme/theme_images.h"

namespace aurivo {
namespace {

std::string SizeText(Extent size) { return std::to_string(size.Width) + "x" + std::to_string(size.Height); }

// The theme's picture that an applicable element shows and that is largest
// in the direction the frame overflows.
std::string LargestPicture(bool vertical) {
  TElementList* elements = Elements();
  TImageStore* images = ThemeImages();
  if (!elements || !images) return {};
  const TImageItem* largest = nullptr;
  auto extent = [vertical](const Bitmap& b) { return vertical ? b.Height() : b.Width(); };
  for (int i = 0; i < images->Items.Count(); ++i) {
    const TImageItem& item = images->Items.At(i);
    bool shown = false;
    for (int e = 0; e < elements->Count() && !shown; ++e) {
      const TUIElement& element = elements->At(e);
      if (!ElementApplies(element, kNormalWindowStyle)) continue;
      for (const Bitmap* image : {element.NormalImage, element.PressedImage, element.InactiveImage, element.HoverImage})
        if (image == &item.Bitmap()) shown = true;
    }
    if (shown && (!largest || extent(item.Bitmap()) > extent(largest->Bitmap()))) largest = &item;
  }
  if (!largest || largest->Bitmap().Empty()) return {};
  const std::string name = largest->FileName.empty() ? largest->Name : largest->FileName;
  return "; its largest picture is " + name + ", " + SizeText({largest->Bitmap().Width(), largest->Bitmap().Height()});
}

}  // namespace

bool IsUsableClientRect(const Rect& client, Extent size) {
  return client.Left < client.Right && client.Top < client.Bottom && client.Left >= 0 && client.Top >= 0 &&
         client.Right <= size.Width && client.Bottom <= size.Height;
}

std::optional<UnusableFrame> CheckFrameOfTheme() {
  TElementList* elements = Elements();
  bool anyApplies = false;
  bool clientApplies = false;
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TUIElement& element = elements->At(i);
    if (!ElementApplies(element, kNormalWindowStyle)) continue;
    anyApplies = true;
    if (element.Code == ElementCode("CLIENT")) clientApplies = true;
  }
  const std::string window = "a " + SizeText(kNormalWindowSize) + " window";
  if (!anyApplies)
    return UnusableFrame{UnusableFrame::NoFrame, "The theme gives " + window + " no frame: no element applies to it"};
  if (!clientApplies)
    return UnusableFrame{UnusableFrame::NoClient,
                         "The theme gives " + window + " no client area: no CLIENT element applies to it"};

  Rect client;
  try {
    client = CalcClientRectFor(kNormalWindowSize, Point{}, kNormalWindowStyle, false);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (IsUsableClientRect(client, kNormalWindowSize)) return std::nullopt;
  const bool vertical = !(client.Top < client.Bottom && client.Top >= 0 && client.Bottom <= kNormalWindowSize.Height);
  return UnusableFrame{UnusableFrame::NoClientArea,
                       "The theme's frame leaves no client area in " + window + " (client rectangle " +
                           std::to_string(client.Left) + "," + std::to_string(client.Top) + " - " +
                           std::to_string(client.Right) + "," + std::to_string(client.Bottom) + ")" +
                           LargestPicture(vertical)};
}

}  // namespace aurivo
