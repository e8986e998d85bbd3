// The command line by which the controller hands the 64-bit hook host its two
// handles, as the host reads it back.

#include "shared/hook_host_command.h"

#include <gtest/gtest.h>

namespace aurivo {
namespace {

TEST(HookHostCommand, TheHostReadsBackWhatTheControllerWrites) {
  HookHostCommand command{0x1A4, 0xFFFFFFF0u};
  std::string line = "\"C:\\Program Files\\Aurivo\\aurivohost64.exe\" " + FormatHookHostArguments(command);
  EXPECT_EQ(FormatHookHostArguments(command), "--controller 1A4 --stop FFFFFFF0");
  auto read = ParseHookHostArguments(line);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ControllerProcess, 0x1A4u);
  EXPECT_EQ(read->StopEvent, 0xFFFFFFF0u);
}

TEST(HookHostCommand, LinesWithoutBothHandlesStartNoHost) {
  struct Case {
    const char* line;
    bool read;
    std::uint32_t controller, stop;
  } cases[] = {
      {"aurivohost64.exe --controller 10 --stop 2c", true, 0x10, 0x2C},
      {"aurivohost64.exe   --stop 2C\t--controller 10  ", true, 0x10, 0x2C},
      {"\"a b\\aurivohost64.exe\" --controller 10 --stop 20", true, 0x10, 0x20},
      {"", false, 0, 0},
      {"aurivohost64.exe", false, 0, 0},
      {"aurivohost64.exe --controller 10", false, 0, 0},
      {"aurivohost64.exe --stop 10", false, 0, 0},
      {"aurivohost64.exe --controller --stop 10", false, 0, 0},
      {"aurivohost64.exe --controller 0 --stop 10", false, 0, 0},
      {"aurivohost64.exe --controller 10 --stop 123456789", false, 0, 0},
      {"aurivohost64.exe --controller 1g --stop 10", false, 0, 0},
      {"aurivohost64.exe --controller -1 --stop 10", false, 0, 0},
  };
  for (const Case& c : cases) {
    auto read = ParseHookHostArguments(c.line);
    ASSERT_EQ(read.has_value(), c.read) << c.line;
    if (!read) continue;
    EXPECT_EQ(read->ControllerProcess, c.controller) << c.line;
    EXPECT_EQ(read->StopEvent, c.stop) << c.line;
  }
}

}  // namespace
}  // namespace aurivo
