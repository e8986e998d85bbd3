#include "library/hook/zoom_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace aurivo {
namespace {

// Focus rectangles invert: whatever was drawn an even number of times is gone.
std::map<std::tuple<int, int, int, int>, int> TimesDrawn(const std::vector<std::vector<Rect>>& plan) {
  std::map<std::tuple<int, int, int, int>, int> times;
  for (const auto& iteration : plan)
    for (const Rect& r : iteration) ++times[{r.Left, r.Top, r.Right, r.Bottom}];
  return times;
}

TEST(ZoomPlan, TheTrailErasesEveryRectangleTheLeadDrew) {
  struct Case {
    Rect from, to;
    int steps;
  };
  const Case cases[] = {
      {{500, 400, 500, 400}, {100, 50, 700, 550}, 20},
      {{0, 0, 0, 0}, {3, 7, 11, 13}, 5},
      {{10, 10, 20, 20}, {10, 10, 20, 20}, 4},
      {{5, 5, 5, 5}, {1000, 800, 1003, 801}, 7},
  };
  for (const Case& c : cases) {
    auto plan = ZoomPlan(c.from, c.to, c.steps);
    EXPECT_EQ(plan.size(), static_cast<std::size_t>(c.steps + c.steps / 2));
    for (const auto& [rect, times] : TimesDrawn(plan)) EXPECT_EQ(times % 2, 0) << c.steps;
    EXPECT_EQ(plan.front().front(), c.from) << "the lead starts at the first rectangle";
  }
}

TEST(ZoomPlan, IterationsDrawLeadThenTrailAndNeverTheTarget) {
  Rect from{0, 0, 0, 0}, to{10, 10, 30, 20};
  auto plan = ZoomPlan(from, to, 5);  // half 2, total 7
  ASSERT_EQ(plan.size(), 7u);
  const std::size_t counts[] = {1, 1, 2, 2, 2, 1, 1};
  for (std::size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(plan[i].size(), counts[i]) << i;
  EXPECT_EQ(plan[0][0], (Rect{0, 0, 0, 0}));
  EXPECT_EQ(plan[1][0], (Rect{2, 2, 6, 4}));
  EXPECT_EQ(plan[2][1], (Rect{0, 0, 0, 0})) << "the trail follows half the steps later";
  EXPECT_EQ(plan[4][0], (Rect{8, 8, 24, 16})) << "the last one drawn is a step short of the target";
  for (const auto& iteration : plan)
    for (const Rect& r : iteration) EXPECT_NE(r, to);
}

TEST(ZoomPlan, AtMostHalfTheStepsPlusOneRectanglesAreOnTheScreenAtOnce) {
  for (int steps : {1, 2, 5, 20, 21}) {
    auto plan = ZoomPlan({0, 0, 0, 0}, {400, 300, 800, 600}, steps);
    std::map<std::tuple<int, int, int, int>, int> shown;
    std::size_t most = 0;
    for (const auto& iteration : plan) {
      for (const Rect& r : iteration) {
        int& times = shown[{r.Left, r.Top, r.Right, r.Bottom}];
        times ^= 1;  // a focus rectangle drawn twice is gone
      }
      std::size_t now = 0;
      for (const auto& [rect, on] : shown) now += on;
      most = std::max(most, now);
    }
    EXPECT_LE(most, static_cast<std::size_t>(steps / 2 + 1)) << steps;
  }
}

TEST(ZoomPlan, OneStepDrawsAndErasesAtOnce) {
  auto plan = ZoomPlan({1, 2, 3, 4}, {9, 9, 9, 9}, 1);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0], (std::vector<Rect>{{1, 2, 3, 4}, {1, 2, 3, 4}}));
}

TEST(ZoomPlan, RoundingGoesToTheEvenNeighbourAndAccumulates) {
  // Half a pixel a step: 0 + 0.5 rounds to 0 every time, so that coordinate
  // never moves; 1.5 rounds to 2, then 2 + 1.5 = 3.5 to 4.
  auto plan = ZoomPlan({0, 0, 0, 0}, {1, 3, 0, 0}, 2);
  EXPECT_EQ(plan[1][0], (Rect{0, 2, 0, 0}));
  plan = ZoomPlan({0, 0, 0, 0}, {1, 6, -5, 0}, 4);  // 0.25, 1.5, -1.25 a step
  EXPECT_EQ(plan[1][0], (Rect{0, 2, -1, 0}));
  EXPECT_EQ(plan[2][0], (Rect{0, 4, -2, 0}));  // 3.5 -> 4, -2.25 -> -2
  EXPECT_EQ(plan[3][0], (Rect{0, 6, -3, 0}));  // 5.5 -> 6, -3.25 -> -3
}

TEST(ZoomPlan, FewerThanOneStepIsAnError) {
  for (int steps : {0, -1, -100}) {
    try {
      ZoomPlan({0, 0, 0, 0}, {1, 1, 1, 1}, steps);
      FAIL() << steps;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Steps must be a non-zero positive number");
    }
  }
}

}  // namespace
}  // namespace aurivo
