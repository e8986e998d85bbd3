#include "library/frame/window_frame.h"

#include <atomic>

namespace aurivo {
namespace {

std::atomic<WindowFrameLookup> frameLookup{nullptr};

}  // namespace

void SetWindowFrameLookup(WindowFrameLookup lookup) { frameLookup.store(lookup); }

WindowFrameRef FindWindowFrame(void* window) {
  const WindowFrameLookup lookup = frameLookup.load();
  return lookup ? lookup(window) : nullptr;
}

}  // namespace aurivo
