#include "library/hook/zoom_plan.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace aurivo {
namespace {

using Increments = std::array<float, 4>;

// Nearest integer, exact halves to the even neighbour.
int RoundToEven(double value) {
  double below = std::floor(value);
  double fraction = value - below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) below += 1.0;
  return static_cast<int>(below);
}

// Every coordinate is rounded after every step, so the rounding accumulates.
Rect Advance(const Rect& r, const Increments& delta) {
  return {RoundToEven(static_cast<double>(r.Left) + delta[0]), RoundToEven(static_cast<double>(r.Top) + delta[1]),
          RoundToEven(static_cast<double>(r.Right) + delta[2]),
          RoundToEven(static_cast<double>(r.Bottom) + delta[3])};
}

}  // namespace

std::vector<std::vector<Rect>> ZoomPlan(const Rect& from, const Rect& to, int steps) {
  if (steps < 1) throw std::invalid_argument("Steps must be a non-zero positive number");
  auto per = [steps](int a, int b) { return static_cast<float>((static_cast<double>(b) - a) / steps); };
  const Increments delta = {per(from.Left, to.Left), per(from.Top, to.Top), per(from.Right, to.Right),
                            per(from.Bottom, to.Bottom)};
  Rect lead = from;
  Rect trail = from;
  const int half = steps / 2;
  const int total = steps + half;
  std::vector<std::vector<Rect>> plan(static_cast<std::size_t>(total));
  for (int i = 1; i <= total; ++i) {
    auto& drawn = plan[static_cast<std::size_t>(i - 1)];
    if (i <= steps) drawn.push_back(lead);
    if (i > half) {
      drawn.push_back(trail);
      trail = Advance(trail, delta);
    }
    lead = Advance(lead, delta);
  }
  return plan;
}

}  // namespace aurivo
