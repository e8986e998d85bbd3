#include "library/gfx/pixel_budget.h"

namespace aurivo {
namespace {

thread_local PictureBudgetScope* current = nullptr;

}  // namespace

PictureBudgetScope::PictureBudgetScope(std::int64_t pixels) : total_(pixels), left_(pixels), previous_(current) {
  current = this;
}

PictureBudgetScope::~PictureBudgetScope() { current = previous_; }

void ChargePictureBudget(int width, int height) {
  if (!current) return;
  const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
  if (pixels > current->left_)
    throw PictureBudgetExceeded(std::to_string(width) + " x " + std::to_string(height) +
                                " pixels go beyond the budget of " + std::to_string(current->total_) +
                                " pixels for all pictures (" + std::to_string(current->left_) + " left)");
  current->left_ -= pixels;
}

}  // namespace aurivo
