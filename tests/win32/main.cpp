#include <gtest/gtest.h>

#include "tests/win32/peer.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  if (aurivo::test::RunPeerIfAsked(argc, argv, exitCode)) return exitCode;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
