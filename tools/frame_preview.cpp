#include "tools/frame_preview.h"

#include <exception>

#include "library/frame/context.h"
#include "library/gfx/bitmap_canvas.h"
#include "library/theme/elements.h"
#include "library/theme/theme_engine.h"

namespace aurivo {

std::vector<WordFailure> PaintPreview(Bitmap& picture, Extent size, std::uint32_t style, bool active) {
  picture.SetSize(size.Width, size.Height);
  FrameState state;
  state.Style = style;
  state.Active = active;
  return ComposeFrame(picture, state);
}

std::vector<WordFailure> RunOtherEventWords(Bitmap& picture, std::uint32_t style, bool active) {
  std::vector<WordFailure> failures;
  BitmapCanvas canvas(picture);
  ContextCanvasScope scope(&canvas);
  ContextStyle = style;
  ContextActive = active;
  TElementList* elements = Elements();
  if (!elements) return failures;
  for (int i = 0; i < elements->Count(); ++i) {
    const TUIElement& e = elements->At(i);
    for (const auto& [word, event] : {std::pair{e.OnIdle, "OnIdle"}, std::pair{e.OnMouseEnter, "OnMouseEnter"},
                                      std::pair{e.OnMouseExit, "OnMouseExit"}}) {
      TForth* forth = Engine();
      if (!word || !forth) continue;
      // The stacks start empty so that one word's leftovers do not make the
      // next one fail or pass.
      forth->ClearStacks();
      try {
        word->Execute(*forth);
      } catch (const std::exception& ex) {
        failures.push_back({i, event, word->Name, ex.what()});
      }
    }
  }
  return failures;
}

}  // namespace aurivo
