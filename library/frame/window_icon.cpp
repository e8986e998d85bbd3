#include "library/frame/window_icon.h"

#include <atomic>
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

// The first icon the window answers with, then its class's small and large
// icon; none at all when it has none of them. A program that did not answer
// once is not kept waiting for again.
HICON FirstIcon(HWND window, std::initializer_list<WPARAM> kinds) {
  for (WPARAM kind : kinds) {
    const std::optional<HICON> icon = AskIcon(window, kind);
    if (!icon) break;
    if (*icon) return *icon;
  }
  for (int index : {GCLP_HICONSM, GCLP_HICON})
    if (auto icon = reinterpret_cast<HICON>(::GetClassLongPtrA(window, index))) return icon;
  return nullptr;
}

// The system's application icon, a shared icon that is never destroyed:
// looked up once (under Wine a lookup costs more than the rest of a paint).
HICON ApplicationIcon() {
  static std::atomic<HICON> loaded{nullptr};
  HICON icon = loaded.load(std::memory_order_relaxed);
  if (!icon) {
    icon = ::LoadIconA(nullptr, IDI_APPLICATION);
    loaded.store(icon, std::memory_order_relaxed);
  }
  return icon;
}

}  // namespace

HICON WindowIcon(HWND window) {
  if (HICON icon = FirstIcon(window, {ICON_BIG, ICON_SMALL, ICON_SMALL2})) return icon;
  return ApplicationIcon();
}

HICON SmallWindowIcon(HWND window) { return FirstIcon(window, {ICON_SMALL, ICON_SMALL2}); }

HICON SmallWindowIconOrDefault(HWND window) {
  if (window && ::IsWindow(window))
    if (HICON icon = FirstIcon(window, {ICON_SMALL, ICON_SMALL2, ICON_BIG})) return icon;
  return ApplicationIcon();
}

}  // namespace aurivo
