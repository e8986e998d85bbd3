// Windows that were already shown when the hook reached their thread, as in
// a program that ran before the controller or through an upgrade: the first
// message the hook sees on that thread takes its shown framed windows, and
// only those, and the controller's exit gives them back. A controller that
// starts after one has ended takes them again at once.

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "shared/messages.h"
#include "shared/settings.h"
#include "shared/shared_area.h"

namespace aurivo {
namespace {

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(window, message, wParam, lParam);
}

WNDPROC ProcOf(HWND window) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC)); }

// A thread of its own, with windows made and shown before the hook exists.
class WindowThread {
 public:
  WindowThread() {
    thread_ = std::thread([this] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = PlainProc;
      wc.hInstance = ::GetModuleHandleA(nullptr);
      wc.lpszClassName = "AurivoShownWindowsTest";
      ::RegisterClassA(&wc);
      threadId = ::GetCurrentThreadId();
      framed = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
      hidden = Make(WS_OVERLAPPEDWINDOW);
      frameless = Make(WS_POPUP | WS_VISIBLE);
      ready = true;
      MSG msg;
      while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
      for (HWND w : {framed, hidden, frameless}) ::DestroyWindow(w);
    });
    while (!ready) ::Sleep(1);
  }
  ~WindowThread() {
    ::PostThreadMessageA(threadId, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND framed = nullptr, hidden = nullptr, frameless = nullptr;

 private:
  static HWND Make(DWORD style) {
    return ::CreateWindowExA(0, "AurivoShownWindowsTest", "shown", style, 10, 10, 300, 200, nullptr, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
  }
  DWORD threadId = 0;
  std::atomic<bool> ready{false};
  std::thread thread_;
};

using Export = void(WINAPI*)();

// The library as the controller loads it, with decoration switched on.
struct ControllerLibrary {
  ControllerLibrary() {
    library = ::LoadLibraryA("aurivo.dll");
    install = reinterpret_cast<Export>(reinterpret_cast<void*>(::GetProcAddress(library, "InstallHook")));
    remove = reinterpret_cast<Export>(reinterpret_cast<void*>(::GetProcAddress(library, "RemoveHook")));
    area = CreateSharedArea();
    area.SetEnabled(1);
    WriteSetting("Enabled", "1");
  }
  ~ControllerLibrary() { ReleaseSharedArea(); }
  bool Usable() const { return library && install && remove && area.Writable(); }

  HMODULE library = nullptr;
  Export install = nullptr;
  Export remove = nullptr;
  SharedAreaView area;
};

TEST(ShownWindows, TheHooksFirstMessageOnAThreadTakesItsShownFramedWindowsAndTheExitGivesThemBack) {
  ControllerLibrary controller;
  ASSERT_TRUE(controller.Usable());
  auto install = controller.install;
  auto remove = controller.remove;

  WindowThread windows;
  ASSERT_EQ(ProcOf(windows.framed), &PlainProc);
  install();
  // Any message the hook sees on that thread.
  ::SendMessageA(windows.frameless, WM_NULL, 0, 0);
  EXPECT_NE(ProcOf(windows.framed), &PlainProc) << "the shown framed window was not taken";
  EXPECT_EQ(ProcOf(windows.hidden), &PlainProc) << "a hidden window is taken when it is shown, not before";
  EXPECT_EQ(ProcOf(windows.frameless), &PlainProc) << "a window without a frame was taken";

  remove();
  ::SendMessageA(windows.framed, WM_NULL, 0, 0);
  EXPECT_EQ(ProcOf(windows.framed), &PlainProc) << "the window was not given back";
}

TEST(ShownWindows, AControllerThatComesBackTakesTheWindowsGivenBackWhenTheLastOneEnded) {
  ControllerLibrary controller;
  ASSERT_TRUE(controller.Usable());
  const UINT unhook = ::RegisterWindowMessageA(kUnhookMessageName);

  WindowThread windows;
  controller.install();
  const std::uint32_t first = controller.area.HookSerial();
  ::SendMessageA(windows.framed, WM_NULL, 0, 0);
  ASSERT_NE(ProcOf(windows.framed), &PlainProc);
  controller.remove();
  ASSERT_EQ(ProcOf(windows.framed), &PlainProc);

  // The next controller's hook reaches the thread without any message of
  // the program's own; the announcement is not waited for, so the send
  // below only makes sure it has been handled.
  controller.install();
  const std::uint32_t second = controller.area.HookSerial();
  EXPECT_NE(second, first);
  ::SendMessageA(windows.framed, WM_NULL, 0, 0);
  EXPECT_NE(ProcOf(windows.framed), &PlainProc) << "the window given back at the last exit was not taken again";
  EXPECT_EQ(ProcOf(windows.hidden), &PlainProc);

  // The first controller's word to give windows back, still on its way when
  // the second one started, is not the second one's.
  ::SendMessageA(windows.framed, unhook, first, 0);
  EXPECT_NE(ProcOf(windows.framed), &PlainProc) << "a message from the controller that ended gave the window back";
  ::SendMessageA(windows.framed, unhook, second, 0);
  EXPECT_EQ(ProcOf(windows.framed), &PlainProc);
  controller.remove();
}

}  // namespace
}  // namespace aurivo
