#include <windows.h>

#include <gtest/gtest.h>

#include "tests/win32/peer.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  if (aurivo::test::RunPeerIfAsked(argc, argv, exitCode)) return exitCode;
  // The prefix's registry outlives every test run: each run starts without
  // the settings an earlier one left behind.
  ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Orlevan");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
