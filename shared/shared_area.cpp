#include "shared/shared_area.h"

#include <string>

#include "shared/handles.h"

namespace aurivo {
namespace {

UniqueHandle createHandle;
UniqueHandle openHandle;
UniqueMappedView view;
bool viewWritable = false;

SharedAreaView CurrentView() { return SharedAreaView(static_cast<std::uint8_t*>(view.get()), viewWritable); }

BOOL CALLBACK SendToWindow(HWND window, LPARAM param) {
  const auto* m = reinterpret_cast<const MSG*>(param);
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutA(window, m->message, m->wParam, m->lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                        kBroadcastTimeoutMs, &ignored);
  return TRUE;
}

}  // namespace

SharedAreaView CreateSharedArea() {
  if (view) return CurrentView();
  createHandle.reset(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          static_cast<DWORD>(kSharedAreaSize), kSharedAreaName));
  return GetSharedArea();
}

SharedAreaView GetSharedArea() {
  if (view) return CurrentView();
  if (createHandle) {
    openHandle.reset(::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, kSharedAreaName));
    if (openHandle) view.reset(::MapViewOfFile(openHandle.get(), FILE_MAP_ALL_ACCESS, 0, 0, kSharedAreaSize));
    viewWritable = static_cast<bool>(view);
  } else {
    openHandle.reset(::OpenFileMappingA(FILE_MAP_READ, FALSE, kSharedAreaName));
    if (openHandle) {
      view.reset(::MapViewOfFile(openHandle.get(), FILE_MAP_READ, 0, 0, kSharedAreaSize));
      viewWritable = false;
    } else {
      std::string text = "GetLastError=" + std::to_string(::GetLastError());
      ::MessageBoxA(nullptr, text.c_str(), "GetSharedArea", MB_OK);
    }
  }
  return CurrentView();
}

void ReleaseSharedArea() {
  view.reset();
  viewWritable = false;
  openHandle.reset();
  createHandle.reset();
}

BOOL BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  return ::EnumWindows(SendToWindow, reinterpret_cast<LPARAM>(&m));
}

}  // namespace aurivo
