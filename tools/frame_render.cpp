#include "tools/frame_render.h"

#include <algorithm>

#include "library/frame/context.h"
#include "library/frame/geometry.h"
#include "library/gfx/bitmap_canvas.h"
#include "library/gfx/font.h"
#include "tools/freetype_text.h"
#include "tools/png_file.h"

namespace aurivo {
namespace {

constexpr int kColorBackground = 1;  // COLOR_BACKGROUND, the desktop
constexpr int kColorWindow = 5;      // COLOR_WINDOW

void Fill(Bitmap& picture, const Rect& r, Color color) {
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, picture.Height()); ++y)
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, picture.Width()); ++x) picture.SetPixel(x, y, color);
}

}  // namespace

std::vector<WordFailure> RenderFramePng(const RenderRequest& request) {
  Bitmap frame(request.Size.Width, request.Size.Height);
  Fill(frame, {0, 0, frame.Width(), frame.Height()}, ResolveSystemColor(SystemColor(kColorBackground)));
  FreeTypeText text;
  ContextWindow = nullptr;
  std::vector<WordFailure> failures = ComposeFrame(frame, request.State, &text);
  // The library leaves the client area to the program, whose window colour
  // covers whatever elements reach into it.
  Fill(frame, CalcClientRectFor(request.Size, Point{}, request.State.Style, request.Menu),
       ResolveSystemColor(SystemColor(kColorWindow)));
  WritePngFile(request.Out, frame);
  return failures;
}

}  // namespace aurivo
