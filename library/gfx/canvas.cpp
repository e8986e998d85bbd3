#include "library/gfx/canvas.h"

namespace aurivo {

void DrawMissingImage(Canvas& canvas, const Rect& r) {
  canvas.SetBrushColor(0x000000);
  canvas.FillRect(r);
  canvas.SetPenColor(0x0000FF);
  canvas.MoveTo(r.Left, r.Top);
  canvas.LineTo(r.Right - 1, r.Top);
  canvas.LineTo(r.Right - 1, r.Bottom - 1);
  canvas.LineTo(r.Left, r.Bottom - 1);
  canvas.LineTo(r.Left, r.Top);
  canvas.LineTo(r.Right - 1, r.Bottom - 1);
  canvas.MoveTo(r.Right - 1, r.Top);
  canvas.LineTo(r.Left, r.Bottom - 1);
}

}  // namespace aurivo
