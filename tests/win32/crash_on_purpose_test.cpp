// Tests that die on purpose, to show that a dying test program fails its
// ctest entry. They are disabled: the entries that run them (see
// CMakeLists.txt beside this file) pass only when the checks every GoogleTest
// entry gets judge the run a failure. By hand:
//   scripts/wine-run build/win32/bin/aurivo_win32_tests.exe --gtest_also_run_disabled_tests
//       --gtest_filter=CrashOnPurpose.DISABLED_NAME

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// A window procedure that hands each message on to itself, as a give-back
// that stored our own procedure as the previous one would.
LRESULT CALLBACK HandsOnToItself(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return ::CallWindowProcA(&HandsOnToItself, window, message, wParam, lParam);
  return ::DefWindowProcA(window, message, wParam, lParam);
}

TEST(CrashOnPurpose, DISABLED_StackOverflowInAWindowProcedure) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &HandsOnToItself;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "AurivoHandsOnToItself";
  ::RegisterClassA(&wc);
  HWND window = ::CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  ::SendMessageA(window, WM_USER, 0, 0);
  ::DestroyWindow(window);
}

TEST(CrashOnPurpose, DISABLED_FaultInTheTestBody) {
  *static_cast<volatile int*>(nullptr) = 1;
}

// Ends the program with status 0 halfway through, as a crash that Wine
// reports as a clean exit looks from outside.
TEST(CrashOnPurpose, DISABLED_QuietExitMidTest) {
  ::ExitProcess(0);
}

}  // namespace
