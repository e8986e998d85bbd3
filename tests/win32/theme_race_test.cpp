// A program with two UI threads whose themed windows resize and repaint all
// the time while the theme is reloaded again and again, from the one thread
// or the other. It must end with the GDI objects it started with, and close
// when told to.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/hook/exclude_config.h"
#include "library/hook/hook_engine.h"
#include "library/hook/subclass.h"
#include "library/hook/window_record.h"
#include "library/process/lifecycle.h"
#include "library/process/theme_module.h"
#include "shared/handles.h"
#include "shared/settings.h"
#include "tests/win32/gdi_object_count.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

// A 24-bit picture, bottom-up rows, every pixel from the function.
template <typename PixelOf>
void WriteBmp(const std::string& path, int width, int height, PixelOf pixel) {
  const int stride = (width * 3 + 3) & ~3;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(stride * height);
  std::vector<std::uint8_t> file(54 + pixelBytes);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<std::uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  file[26] = 1;
  file[28] = 24;
  put32(34, pixelBytes);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = pixel(x, height - 1 - y);  // 0x00BBGGRR
      std::uint8_t* at = file.data() + 54 + y * stride + x * 3;
      at[0] = static_cast<std::uint8_t>(c >> 16);
      at[1] = static_cast<std::uint8_t>(c >> 8);
      at[2] = static_cast<std::uint8_t>(c);
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                              static_cast<std::streamsize>(file.size()));
}

// A theme that uses every kind of GDI object the frame makes: pictures
// drawn once, tiled and stretched, transparent corners carved out of the
// shape, title text in a font of its own, and a word that draws.
std::string WriteRaceTheme() {
  char temp[MAX_PATH] = {};
  ::GetTempPathA(sizeof temp, temp);
  const std::string folder = std::string(temp) + "aurivo-race\\";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  constexpr std::uint32_t kMagenta = 0xFF00FF;
  WriteBmp(folder + "top.bmp", 8, 24, [](int x, int) { return x < 4 ? 0x804020u : 0xA06030u; });
  WriteBmp(folder + "side.bmp", 4, 4, [](int, int) { return 0x604020u; });
  WriteBmp(folder + "corner.bmp", 8, 8, [&](int x, int y) { return x + y < 4 ? kMagenta : 0x203040u; });
  WriteBmp(folder + "close.bmp", 16, 16, [&](int x, int y) { return (x + y) % 5 == 0 ? kMagenta : 0x2020C0u; });
  const std::string theme = folder + "race.lyt";
  std::ofstream(theme, std::ios::binary) << "[IMAGES]\r\n"
                                            "top top.bmp\r\n"
                                            "side side.bmp\r\n"
                                            "corner corner.bmp FF00FF\r\n"
                                            "close close.bmp FF00FF\r\n"
                                            "[LAYOUT]\r\n"
                                            "TITLE F:0,0 ; R:0,24 top\r\n"
                                            "TOPLEFT :0,0 ; :8,8 corner\r\n"
                                            "ICON :8,4 ; :24,20 NONE NONE NONE NONE\r\n"
                                            "CLOSE R:-22,4 ; R:-6,20 close close close close close\r\n"
                                            "CAPTION :24,0 ; R:-26,24 NONE NONE NONE NONE caption\r\n"
                                            "LEFT S:0,24 ; B:4,0 side\r\n"
                                            "RIGHT FR:-4,24 ; RB:0,0 side\r\n"
                                            "BOTTOM FB:0,-4 ; RB:0,0 side\r\n"
                                            "CLIENT :4,24 ; RB:-4,-4\r\n"
                                            "[TITLE FONT]\r\n"
                                            "'Tahoma' 8 FFFFFF BOLD\r\n"
                                            "[MISC]\r\n"
                                            "AUTOEXCLUDE=1\r\n"
                                            "[CODE]\r\n"
                                            ": caption::OnPaint WINDOWTEXT DROP @LEFT @TOP MOVETO ;\r\n"
                                            ": close::OnPaint 255 !PENCOLOR @LEFT @TOP MOVETO @RIGHT @BOTTOM LINETO ;\r\n";
  return theme;
}

constexpr UINT kStopChurn = WM_APP + 1;  // stops the timer and settles at the given size
constexpr UINT_PTR kChurnTimer = 1;

// A UI thread of its own with one themed window that, while churning,
// changes its size and repaints its frame every 15 ms.
class ChurningWindow {
 public:
  ChurningWindow(int x) : x_(x) {
    thread_.reset(::CreateThread(nullptr, 0, &ChurningWindow::Main, this, 0, nullptr));
  }
  ~ChurningWindow() {
    if (HWND w = window_.load()) ::PostMessageA(w, WM_CLOSE, 0, 0);
    if (thread_) ::WaitForSingleObject(thread_.get(), 20000);
  }
  HWND Window() const { return window_.load(); }
  HANDLE Thread() const { return thread_.get(); }
  void StartChurn() { ::SendMessageA(Window(), WM_APP, 0, 0); }
  // Returns once the window has stopped and repainted at its resting size.
  void StopChurn() { ::SendMessageA(Window(), kStopChurn, 0, 0); }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ChurningWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
      case WM_APP:
        ::SetTimer(window, kChurnTimer, 15, nullptr);
        return 0;
      case kStopChurn: {
        ::KillTimer(window, kChurnTimer);
        // What the reloads posted (each window rebuilds its frame) is
        // handled before the window settles.
        MSG pending;
        while (::PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE)) {
          if (pending.message == WM_TIMER) continue;
          ::TranslateMessage(&pending);
          ::DispatchMessageA(&pending);
        }
        ::SetWindowPos(window, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        return 0;
      }
      case WM_TIMER:
        if (self) {
          ++self->step_;
          ::SetWindowPos(window, nullptr, 0, 0, 300 + self->step_ % 40, 200 + self->step_ % 25,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
          ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        }
        return 0;
      case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
      default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
  }

  static DWORD WINAPI Main(void* param) {
    auto* self = static_cast<ChurningWindow*>(param);
    UniqueHook hook(::SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, nullptr, ::GetCurrentThreadId()));
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "AurivoChurningWindow";
    ::RegisterClassA(&wc);
    HWND window = ::CreateWindowExA(WS_EX_NOACTIVATE, wc.lpszClassName, "churning", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    self->x_, 40, 320, 220, nullptr, nullptr, wc.hInstance, nullptr);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    self->window_ = nullptr;
    return 0;
  }

  int x_;
  int step_ = 0;
  std::atomic<HWND> window_{nullptr};
  UniqueHandle thread_;
};

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  while (!condition()) {
    if (::GetTickCount() - start > timeoutMs) return false;
    ::Sleep(5);
  }
  return true;
}

class ThemeRace : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSetting("Theme", WriteRaceTheme());
    EnsureLibraryStarted();
    ReloadTheme();
    SharedArea.SetEnabled(1);
    EligibilityLists() = {};
  }
  void TearDown() override { RestoreAllWindows(); }

  // The theme-changed message as the controller's broadcast sends it.
  void ChangeTheme(HWND window, std::int32_t serial) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(window, ThemeChangedMessage, static_cast<WPARAM>(serial), 0,
                          SMTO_NORMAL | SMTO_ABORTIFHUNG, 5000, &ignored);
  }

  std::int32_t serial_ = 1000;
};

TEST_F(ThemeRace, ReloadsRacingPaintsLeaveNoGdiObjectsBehindAndTheProgramCloses) {
  auto first = std::make_unique<ChurningWindow>(20);
  auto second = std::make_unique<ChurningWindow>(380);
  ASSERT_TRUE(WaitFor([&] { return first->Window() && second->Window(); }, 10000));
  ASSERT_TRUE(WaitFor([&] { return FindWindowRecord(first->Window()) && FindWindowRecord(second->Window()); }, 10000));

  // The resting state: the theme just loaded, both windows painted once at
  // their resting size, so that every cache the frame keeps is as full as
  // it will be after the race.
  auto settle = [&] {
    first->StopChurn();
    second->StopChurn();
    ChangeTheme(first->Window(), ++serial_);
    first->StopChurn();
    second->StopChurn();
  };
  settle();
  const test::GdiObjectCount before = test::CountGdiObjects();
  ASSERT_GT(before.Total, 0);

  first->StartChurn();
  second->StartChurn();
  for (int i = 0; i < 600; ++i) {
    // As the controller's broadcast sends it: each window hears of each
    // change, the first one to hear reloads.
    ChangeTheme(first->Window(), serial_ + 1);
    ChangeTheme(second->Window(), ++serial_);
  }
  settle();
  const test::GdiObjectCount after = test::CountGdiObjects();
  EXPECT_EQ(after, before) << "before: " << test::Describe(before) << "\nafter:  " << test::Describe(after);

  ::PostMessageA(first->Window(), WM_CLOSE, 0, 0);
  ::PostMessageA(second->Window(), WM_CLOSE, 0, 0);
  HANDLE threads[] = {first->Thread(), second->Thread()};
  EXPECT_EQ(::WaitForMultipleObjects(2, threads, TRUE, 20000), WAIT_OBJECT_0) << "a UI thread did not end";
}

}  // namespace
}  // namespace aurivo
