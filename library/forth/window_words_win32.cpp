#include "library/forth/window_words_win32.h"

#include "library/forth/engine.h"
#include "library/frame/context.h"
#include "library/gfx/gdi_canvas.h"
#include "library/theme/elements.h"
#include "shared/handles.h"

namespace aurivo {

void RunIdleWords(HWND window, const WindowRecord& record) {
  ContextActive = (record.Flags & Active) != 0;
  TElementList* list = Elements();
  WindowDC dc = WindowDC::Whole(window);
  if (!dc) return;
  GdiCanvas canvas(dc.get());
  ContextCanvasScope scope(&canvas);
  if (!list || !Engine()) return;
  for (int i = 0; i < list->Count(); ++i)
    if (TDefinition* word = list->At(i).OnIdle) word->Execute(*Engine());
}

}  // namespace aurivo
