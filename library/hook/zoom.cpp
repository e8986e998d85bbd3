#include "library/hook/zoom.h"

#include <windows.h>

#include "library/hook/zoom_plan.h"
#include "shared/handles.h"

namespace aurivo {

void ZoomRect(const Rect& from, const Rect& to, int steps) {
  const auto plan = ZoomPlan(from, to, steps);
  WindowDC screen = WindowDC::Client(nullptr);
  if (!screen) return;
  for (const auto& iteration : plan) {
    for (const Rect& r : iteration) {
      RECT focus{r.Left, r.Top, r.Right, r.Bottom};
      ::DrawFocusRect(screen.get(), &focus);
    }
    ::GdiFlush();
    ::Sleep(5);
  }
}

}  // namespace aurivo
