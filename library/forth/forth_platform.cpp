#include "library/forth/forth_platform.h"

#include <atomic>

namespace aurivo {
namespace {

std::atomic<BeepHandler> beepHandler{nullptr};

}  // namespace

BeepHandler CurrentBeepHandler() { return beepHandler.load(std::memory_order_acquire); }
void SetBeepHandler(BeepHandler handler) { beepHandler.store(handler, std::memory_order_release); }

}  // namespace aurivo
