#include "library/frame/context.h"

namespace aurivo {

void* ContextWindow = nullptr;
Canvas* ContextCanvas = nullptr;
Rect ContextRect;
std::uint32_t ContextStyle = 0;
bool ContextActive = false;

}  // namespace aurivo
