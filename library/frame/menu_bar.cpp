#include "library/frame/menu_bar.h"

namespace aurivo {

// The plain strip in the system's menu colour, until the bar draws its items.
void PaintMenuBar(GdiCanvas& surface, HMENU /*menu*/, const Rect& bar) {
  RECT r{bar.Left, bar.Top, bar.Right, bar.Bottom};
  ::FillRect(surface.Handle(), &r, ::GetSysColorBrush(COLOR_MENU));
}

bool TrackMenuBar(HWND /*window*/, LPARAM /*position*/, MenuTrackMode /*mode*/) { return false; }

}  // namespace aurivo
