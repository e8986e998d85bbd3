// aurivo-look: what the end-to-end tests of the controller need to see of
// the desktop, and the log-off that stops the controller without its
// question. One command a run:
//
//   aurivo-look windows [CLASS]    every visible top-level window (of CLASS):
//                                  handle, class, process, rectangle, title
//   aurivo-look children CLASS     the child windows of the visible top-level
//                                  window of CLASS: handle, class, id,
//                                  rectangle on the screen, text
//   aurivo-look process CLASS      the process id of the window of CLASS,
//                                  shown or not
//   aurivo-look client CLASS       the window's rectangle and its client
//                                  rectangle, both on the screen
//   aurivo-look framechanged CLASS the system's own news of a changed frame
//                                  (SWP_FRAMECHANGED) to the window
//   aurivo-look show CLASS N       ShowWindow(window, N): 3 maximizes, 9 restores
//   aurivo-look themechange N      the controller's theme change with counter
//                                  N, to every top-level window
//   aurivo-look logoff CLASS       what Windows sends at log-off, to every
//                                  top-level window of the process that owns
//                                  the window of CLASS, then WM_CLOSE to it
//   aurivo-look shortcut FILE      the target, arguments and working folder
//                                  of a shell shortcut (.lnk), a line each

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared/messages.h"
#include "tests/e2e/window_name.h"

namespace {

std::string Text(HWND window) {
  char text[1024] = {};
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        &ignored);
  std::string s = text;
  // One window a line: line breaks are shown as \r and \n.
  std::string out;
  for (char c : s) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

struct Search {
  std::string className;
  std::vector<HWND> found;
  bool visibleOnly = true;
  DWORD process = 0;
};

BOOL CALLBACK Collect(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (search->visibleOnly && !::IsWindowVisible(window)) return TRUE;
  if (!search->className.empty() && ClassOf(window) != search->className) return TRUE;
  if (search->process) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid != search->process) return TRUE;
  }
  search->found.push_back(window);
  return TRUE;
}

void Print(HWND window, bool child) {
  RECT r{};
  ::GetWindowRect(window, &r);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  if (child)
    std::printf("%08X\t%s\t%d\t%ld,%ld,%ld,%ld\t%d\t%s\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)),
                ClassOf(window).c_str(), ::GetDlgCtrlID(window), r.left, r.top, r.right, r.bottom,
                ::IsWindowVisible(window) ? 1 : 0, Text(window).c_str());
  else
    std::printf("%08X\t%s\t%lu\t%ld,%ld,%ld,%ld\t%s\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)),
                ClassOf(window).c_str(), pid, r.left, r.top, r.right, r.bottom, Text(window).c_str());
}

int Windows(const char* className) {
  Search search;
  if (className) search.className = className;
  ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  for (HWND window : search.found) Print(window, false);
  return 0;
}

HWND FindVisible(const char* className) {
  Search search;
  search.className = className;
  ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  return search.found.empty() ? nullptr : search.found.front();
}

int Children(const char* className) {
  HWND window = FindVisible(className);
  if (!window) window = FindNamedWindow(className);
  if (!window) return 2;
  Search search;
  search.visibleOnly = false;
  ::EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&search));
  for (HWND child : search.found) Print(child, true);
  return 0;
}

int Client(const char* className) {
  HWND window = FindVisible(className);
  if (!window) window = FindNamedWindow(className);
  if (!window) return 2;
  RECT outer{}, client{};
  ::GetWindowRect(window, &outer);
  ::GetClientRect(window, &client);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  std::printf("%ld,%ld,%ld,%ld\t%ld,%ld,%ld,%ld\n", outer.left, outer.top, outer.right, outer.bottom, client.left,
              client.top, client.right, client.bottom);
  return 0;
}

int FrameChanged(const char* className) {
  HWND window = FindNamedWindow(className);
  if (!window) return 2;
  return ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED)
             ? 0
             : 1;
}

int Show(const char* className, int how) {
  HWND window = FindNamedWindow(className);
  if (!window) return 2;
  ::ShowWindow(window, how);
  return 0;
}

int ThemeChange(unsigned long serial) {
  // As the controller sends it: every top-level window, a hung one skipped.
  const UINT message = ::RegisterWindowMessageA(aurivo::kThemeChangedMessageName);
  Search search;
  search.visibleOnly = false;
  ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  for (HWND window : search.found) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(window, message, serial, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
  }
  return 0;
}

int Process(const char* className) {
  HWND window = FindNamedWindow(className);
  if (!window) return 2;
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  std::printf("%lu\n", pid);
  return 0;
}

int Logoff(const char* className) {
  HWND target = FindNamedWindow(className);
  if (!target) return 2;
  Search search;
  search.visibleOnly = false;
  ::GetWindowThreadProcessId(target, &search.process);
  ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  bool allAgree = true;
  for (HWND window : search.found) {
    DWORD_PTR answer = 0;
    if (::SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer) &&
        answer == 0)
      allAgree = false;
  }
  for (HWND window : search.found) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(window, WM_ENDSESSION, allAgree ? TRUE : FALSE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                          &ignored);
  }
  if (!allAgree) {
    std::printf("refused\n");
    return 3;
  }
  return ::PostMessageA(target, WM_CLOSE, 0, 0) ? 0 : 1;
}

int Shortcut(const char* file) {
  if (FAILED(::CoInitialize(nullptr))) return 1;
  int rc = 2;
  IShellLinkA* link = nullptr;
  if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
    IPersistFile* persist = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
      wchar_t wide[MAX_PATH] = {};
      ::MultiByteToWideChar(CP_ACP, 0, file, -1, wide, MAX_PATH);
      if (SUCCEEDED(persist->Load(wide, STGM_READ))) {
        char target[MAX_PATH] = {}, arguments[MAX_PATH] = {}, folder[MAX_PATH] = {};
        link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
        link->GetArguments(arguments, MAX_PATH);
        link->GetWorkingDirectory(folder, MAX_PATH);
        std::printf("%s\n%s\n%s\n", target, arguments, folder);
        rc = 0;
      }
      persist->Release();
    }
    link->Release();
  }
  ::CoUninitialize();
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "windows") return Windows(argc > 2 ? argv[2] : nullptr);
  if (command == "children" && argc == 3) return Children(argv[2]);
  if (command == "process" && argc == 3) return Process(argv[2]);
  if (command == "client" && argc == 3) return Client(argv[2]);
  if (command == "framechanged" && argc == 3) return FrameChanged(argv[2]);
  if (command == "show" && argc == 4) return Show(argv[2], std::atoi(argv[3]));
  if (command == "themechange" && argc == 3) return ThemeChange(std::strtoul(argv[2], nullptr, 10));
  if (command == "logoff" && argc == 3) return Logoff(argv[2]);
  if (command == "shortcut" && argc == 3) return Shortcut(argv[2]);
  std::fprintf(stderr,
               "usage: aurivo-look windows [CLASS] | children CLASS | client CLASS | framechanged CLASS | show CLASS N | "
               "themechange N | process CLASS | logoff CLASS | shortcut FILE\n");
  return 64;
}
