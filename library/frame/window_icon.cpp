#include "library/frame/window_icon.h"

#include <initializer_list>
#include <optional>

namespace aurivo {
namespace {

// None when the window did not answer in time.
std::optional<HICON> AskIcon(HWND window, WPARAM kind) {
  DWORD_PTR answer = 0;
  // The window may belong to another thread, which may be hung.
  if (!::SendMessageTimeoutA(window, WM_GETICON, kind, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kIconQueryTimeoutMs,
                             &answer))
    return std::nullopt;
  return reinterpret_cast<HICON>(answer);
}

}  // namespace

HICON WindowIcon(HWND window) {
  // A program that did not answer once is not kept waiting for again.
  for (WPARAM kind : {ICON_BIG, ICON_SMALL, ICON_SMALL2}) {
    const std::optional<HICON> icon = AskIcon(window, kind);
    if (!icon) break;
    if (*icon) return *icon;
  }
  for (int index : {GCLP_HICONSM, GCLP_HICON})
    if (auto icon = reinterpret_cast<HICON>(::GetClassLongPtrA(window, index))) return icon;
  return ::LoadIconA(nullptr, IDI_APPLICATION);
}

}  // namespace aurivo
