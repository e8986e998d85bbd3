#include "library/frame/window_words_win32.h"

#include <exception>

#include "library/frame/context.h"
#include "library/gfx/gdi_canvas.h"
#include "library/theme/elements.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_reports.h"
#include "shared/handles.h"

namespace aurivo {

void RunIdleWords(HWND window, const WindowFrame& record) {
  ContextActive = Has(record.Flags, WindowFlag::Active);
  TElementList* list = Elements();
  WindowDC dc = WindowDC::Whole(window);
  if (!dc) return;
  GdiCanvas canvas(dc.get());
  ContextCanvasScope scope(&canvas);
  if (!list || !Engine()) return;
  // A word that fails is told once and switched off; the others go on.
  for (int i = 0; i < list->Count(); ++i) {
    TUIElement& element = list->At(i);
    if (!element.OnIdle) continue;
    try {
      element.OnIdle->Execute(*Engine());
    } catch (const std::exception& e) {
      SwitchOffFailedWord(element, &TUIElement::OnIdle, "OnIdle", e.what());
    }
  }
}

}  // namespace aurivo
