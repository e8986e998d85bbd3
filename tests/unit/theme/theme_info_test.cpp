#include "library/theme/theme_info.h"

#include <gtest/gtest.h>

#include <vector>

namespace aurivo {
namespace {

TEST(ThemeInfo, IsCutToEverySizeAndAlwaysTerminated) {
  const std::vector<std::string> lines = {"abc", "de"};
  const std::string full = "abc\r\nde\r\n";
  for (std::size_t size = 0; size <= full.size() + 3; ++size) {
    std::vector<char> buffer(size + 4, '#');
    CopyThemeInfo(lines, buffer.data(), size);
    std::size_t kept = size == 0 ? 0 : std::min(size - 1, full.size());
    if (size > 0) {
      EXPECT_EQ(std::string(buffer.data()), full.substr(0, kept)) << size;
      for (std::size_t i = kept; i < size; ++i) EXPECT_EQ(buffer[i], '\0') << size << " at " << i;
    }
    for (std::size_t i = size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '#') << "written past size " << size;
  }
}

TEST(ThemeInfo, SingleLineInFiveBytesKeepsTheCarriageReturn) {
  char buffer[5];
  CopyThemeInfo({"abc"}, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer), "abc\r");
}

TEST(ThemeInfo, NoLinesGiveAnEmptyText) {
  char buffer[3] = {'x', 'y', 'z'};
  CopyThemeInfo({}, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, 3), std::string(3, '\0'));
}

}  // namespace
}  // namespace aurivo
