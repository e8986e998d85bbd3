#include "library/hook/subclass.h"

#include <windows.h>

#include "library/hook/window_record.h"

namespace aurivo {

void RestoreAllWindows() {
  for (const auto& record : WindowList().TakeAll()) {
    HWND window = static_cast<HWND>(record->Handle);
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record->PrevWndProc));
    ::SetWindowRgn(window, nullptr, TRUE);
  }
}

}  // namespace aurivo
