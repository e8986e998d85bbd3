#include "shared/screen.h"

#include <windows.h>

#include <atomic>

#include "shared/handles.h"

namespace aurivo {

int ScreenPixelsPerInch() {
  // The resolution does not change while a program runs, and the library
  // asks on every hit test.
  static std::atomic<int> known{0};
  int value = known.load(std::memory_order_relaxed);
  if (value == 0) {
    WindowDC screen = WindowDC::Client(nullptr);
    value = screen ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    if (value <= 0) value = 96;
    known.store(value, std::memory_order_relaxed);
  }
  return value;
}

}  // namespace aurivo
