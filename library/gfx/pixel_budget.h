#pragma once
// A bound on the pixels a set of pictures may take in all: a theme's
// pictures are decoded in every program on the desktop. The readers charge
// each picture from its header, before anything is allocated; a picture
// beyond what is left is refused.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace aurivo {

// Far above any real theme: a whole 4096 x 4096 picture, or hundreds of
// ordinary frame pictures.
inline constexpr std::int64_t kThemePixelBudget = 16 * 1024 * 1024;

class PictureBudgetExceeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens a budget for the pictures read on this thread while it lasts.
class PictureBudgetScope {
 public:
  explicit PictureBudgetScope(std::int64_t pixels);
  ~PictureBudgetScope();
  PictureBudgetScope(const PictureBudgetScope&) = delete;
  PictureBudgetScope& operator=(const PictureBudgetScope&) = delete;

  std::int64_t Left() const { return left_; }

 private:
  friend void ChargePictureBudget(int width, int height);
  std::int64_t total_;
  std::int64_t left_;
  PictureBudgetScope* previous_;
};

// Takes the picture's pixels from the open budget, or throws
// PictureBudgetExceeded "W x H pixels go beyond the budget of N pixels
// for all pictures (M left)" and takes nothing. Without a budget, nothing.
void ChargePictureBudget(int width, int height);

}  // namespace aurivo
