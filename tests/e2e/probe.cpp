// aurivo-probe: looks at the desktop from inside Wine for the end-to-end
// tests and the demo. One command a run:
//
//   aurivo-probe wait CLASS [MS]   exit 0 once a top-level window of CLASS exists
//   aurivo-probe instance CLASS    ask the window which module it belongs to
//                                  (the window finder's question) and print the answer;
//                                  exit 4 when it does not answer
//   aurivo-probe alive CLASS       exit 0 when the window answers within a second
//   aurivo-probe text CLASS CHILD  print the text of the window's first CHILD-class child
//   aurivo-probe close CLASS       post WM_CLOSE to the window
//   aurivo-probe area              print the shared area's fields
//   aurivo-probe rect CLASS        print the window's rectangle: left top right bottom
//   aurivo-probe shaped CLASS      exit 0 when the window has a region of its own
//   aurivo-probe client CLASS      print the window's client rectangle on the screen
//   aurivo-probe place CLASS X Y W H  move and size the window
//   aurivo-probe mdi CLASS         print the MDI client's client rectangle, then the
//                                  MDI children of the window, one a line: handle
//                                  style window-rect client-rect (screen)
//   aurivo-probe foreground CLASS  exit 0 when the foreground window is of CLASS
//   aurivo-probe memory CLASS      print the memory of the window's process in
//                                  bytes: working set and private bytes

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/handles.h"
#include "shared/messages.h"
#include "tests/e2e/window_name.h"
#include "shared/shared_area.h"

namespace {

HWND Find(const char* className) { return FindNamedWindow(className); }

int Wait(const char* className, DWORD milliseconds) {
  DWORD end = ::GetTickCount() + milliseconds;
  while (!Find(className)) {
    if (static_cast<LONG>(end - ::GetTickCount()) <= 0) return 1;
    ::Sleep(50);
  }
  std::printf("%p\n", static_cast<void*>(Find(className)));
  return 0;
}

int Instance(const char* className) {
  HWND window = Find(className);
  if (!window) return 2;
  aurivo::SharedAreaView area = aurivo::CreateSharedArea();
  if (!area.Writable()) return 3;
  area.ClearInstanceName();
  UINT message = ::RegisterWindowMessageA(aurivo::kGetInstanceMessageName);
  DWORD_PTR ignored = 0;
  // A window that does not answer has told nothing, which is not the same
  // as an empty answer.
  if (!::SendMessageTimeoutA(window, message, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored)) {
    std::fprintf(stderr, "the window did not answer\n");
    return 4;
  }
  std::printf("%s\n", area.InstanceName().c_str());
  return 0;
}

int Alive(const char* className) {
  HWND window = Find(className);
  DWORD_PTR ignored = 0;
  if (!window || !::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored)) return 1;
  return 0;
}

int Text(const char* className, const char* childClass) {
  HWND window = Find(className);
  HWND child = window ? ::FindWindowExA(window, nullptr, childClass, nullptr) : nullptr;
  if (!child) return 2;
  char text[4096] = {};
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                             &length))
    return 4;
  std::printf("%s\n", text);
  return 0;
}

int Close(const char* className) {
  HWND window = Find(className);
  return window && ::PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

int PrintRect(const char* className) {
  HWND window = Find(className);
  RECT r{};
  if (!window || !::GetWindowRect(window, &r)) return 1;
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  return 0;
}

int Shaped(const char* className) {
  HWND window = Find(className);
  if (!window) return 2;
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  int kind = ::GetWindowRgn(window, region);
  ::DeleteObject(region);
  return kind == ERROR ? 1 : 0;
}

int PrintClient(const char* className) {
  HWND window = Find(className);
  RECT r{};
  if (!window || !::GetClientRect(window, &r)) return 1;
  ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  return 0;
}

int PrintMdiChildren(const char* className) {
  HWND window = Find(className);
  HWND client = window ? ::FindWindowExA(window, nullptr, "MDIClient", nullptr) : nullptr;
  if (!client) return 1;
  RECT area{};
  ::GetClientRect(client, &area);
  ::MapWindowPoints(client, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
  std::printf("client %ld,%ld,%ld,%ld\n", area.left, area.top, area.right, area.bottom);
  for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT w{}, c{};
    ::GetWindowRect(child, &w);
    ::GetClientRect(child, &c);
    ::MapWindowPoints(child, HWND_DESKTOP, reinterpret_cast<POINT*>(&c), 2);
    std::printf("%p %08lX %ld,%ld,%ld,%ld %ld,%ld,%ld,%ld\n", static_cast<void*>(child),
                static_cast<unsigned long>(::GetWindowLongA(child, GWL_STYLE)), w.left, w.top, w.right, w.bottom,
                c.left, c.top, c.right, c.bottom);
  }
  return 0;
}

int Place(const char* className, int x, int y, int width, int height) {
  HWND window = Find(className);
  return window && ::SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE) ? 0 : 1;
}

int Foreground(const char* className) {
  HWND window = Find(className);
  return window && ::GetForegroundWindow() == window ? 0 : 1;
}

int Memory(const char* className) {
  HWND window = Find(className);
  DWORD process = 0;
  if (!window || !::GetWindowThreadProcessId(window, &process)) return 1;
  aurivo::UniqueHandle opened(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process));
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!opened || !::GetProcessMemoryInfo(opened.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                          sizeof counters))
    return 1;
  std::printf("%lu %lu\n", static_cast<unsigned long>(counters.WorkingSetSize),
              static_cast<unsigned long>(counters.PrivateUsage));
  return 0;
}

// The window's style, its vertical scroll bar's position and range, and
// the hit code the window answers at a screen point.
int PrintScroll(const char* className, int x, int y) {
  HWND window = Find(className);
  if (!window) return 1;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ::GetScrollInfo(window, SB_VERT, &info);
  DWORD_PTR hit = 0;
  ::SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000, &hit);
  std::printf("style %08lX pos %d min %d max %d page %u hit %ld\n",
              static_cast<unsigned long>(::GetWindowLongA(window, GWL_STYLE)), info.nPos, info.nMin, info.nMax,
              info.nPage, static_cast<long>(hit));
  return 0;
}

int Area() {
  aurivo::SharedAreaView area = aurivo::CreateSharedArea();
  std::printf("enabled %u\nhover %08X\ninstance %s\n", area.Enabled(), static_cast<unsigned>(area.HoverWindow()),
              area.InstanceName().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "wait" && argc >= 3) return Wait(argv[2], argc >= 4 ? std::strtoul(argv[3], nullptr, 10) : 10000);
  if (command == "instance" && argc == 3) return Instance(argv[2]);
  if (command == "alive" && argc == 3) return Alive(argv[2]);
  if (command == "text" && argc == 4) return Text(argv[2], argv[3]);
  if (command == "close" && argc == 3) return Close(argv[2]);
  if (command == "area") return Area();
  if (command == "rect" && argc == 3) return PrintRect(argv[2]);
  if (command == "shaped" && argc == 3) return Shaped(argv[2]);
  if (command == "client" && argc == 3) return PrintClient(argv[2]);
  if (command == "place" && argc == 7)
    return Place(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
  if (command == "mdi" && argc == 3) return PrintMdiChildren(argv[2]);
  if (command == "foreground" && argc == 3) return Foreground(argv[2]);
  if (command == "memory" && argc == 3) return Memory(argv[2]);
  if (command == "scroll" && argc == 5) return PrintScroll(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  std::fprintf(stderr,
               "usage: aurivo-probe wait|instance|alive|text|close|area|rect|shaped|client|place|mdi|foreground|memory|"
               "scroll ...\n");
  return 64;
}
