#include "library/frame/word_context.h"

namespace aurivo {

GdiCanvas& WindowCanvas::Surface() const {
  if (!surface_) {
    // Without a device context the surface draws on nothing, as GDI does
    // with a device context that is not there.
    if (!dc_) dc_.emplace(WindowDC::Whole(window_));
    surface_.emplace(dc_->get());
  }
  return *surface_;
}

WindowWordContext::WindowWordContext(HWND window, std::uint32_t style) : canvas_(window), scope_(&canvas_) {
  ContextStyle = style;
  ContextWindow = window;
}

}  // namespace aurivo
