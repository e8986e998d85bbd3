#pragma once
// One owner type per kind of Win32 handle, each releasing its handle the way
// that kind must be released, on every path.

#include <windows.h>

#include <utility>

namespace aurivo {

template <typename Traits>
class UniqueResource {
 public:
  using Type = typename Traits::Type;

  constexpr UniqueResource() = default;
  explicit constexpr UniqueResource(Type value) : value_(value) {}
  ~UniqueResource() { reset(); }

  UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;

  Type get() const { return value_; }
  explicit operator bool() const { return value_ != Traits::Invalid(); }

  Type release() { return std::exchange(value_, Traits::Invalid()); }
  void reset(Type value = Traits::Invalid()) {
    Type old = std::exchange(value_, value);
    if (old != Traits::Invalid()) Traits::Close(old);
  }

 private:
  Type value_ = Traits::Invalid();
};

struct KernelHandleTraits {
  using Type = HANDLE;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type h) { ::CloseHandle(h); }
};
using UniqueHandle = UniqueResource<KernelHandleTraits>;

// FindFirstChangeNotification gives INVALID_HANDLE_VALUE for none.
struct ChangeNotificationTraits {
  using Type = HANDLE;
  static Type Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Type handle) { ::FindCloseChangeNotification(handle); }
};
using UniqueChangeNotification = UniqueResource<ChangeNotificationTraits>;

// A directory search of FindFirstFile.
struct FindHandleTraits {
  using Type = HANDLE;
  static Type Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Type h) { ::FindClose(h); }
};
using UniqueFindHandle = UniqueResource<FindHandleTraits>;

struct MappedViewTraits {
  using Type = void*;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type view) { ::UnmapViewOfFile(view); }
};
using UniqueMappedView = UniqueResource<MappedViewTraits>;

struct RegKeyTraits {
  using Type = HKEY;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type key) { ::RegCloseKey(key); }
};
using UniqueRegKey = UniqueResource<RegKeyTraits>;

struct HookTraits {
  using Type = HHOOK;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type hook) { ::UnhookWindowsHookEx(hook); }
};
using UniqueHook = UniqueResource<HookTraits>;

struct WindowTraits {
  using Type = HWND;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type window) { ::DestroyWindow(window); }
};
using UniqueWindow = UniqueResource<WindowTraits>;

// GDI objects made by the program (fonts, pens, brushes, bitmaps, regions).
template <typename T>
struct GdiObjectTraits {
  using Type = T;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type object) { ::DeleteObject(object); }
};
using UniqueFont = UniqueResource<GdiObjectTraits<HFONT>>;
using UniquePen = UniqueResource<GdiObjectTraits<HPEN>>;
using UniqueBrush = UniqueResource<GdiObjectTraits<HBRUSH>>;
using UniqueBitmap = UniqueResource<GdiObjectTraits<HBITMAP>>;
using UniqueRegion = UniqueResource<GdiObjectTraits<HRGN>>;

// A device context of CreateCompatibleDC.
struct MemoryDCTraits {
  using Type = HDC;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type dc) { ::DeleteDC(dc); }
};
using UniqueMemoryDC = UniqueResource<MemoryDCTraits>;

// A device context of GetWindowDC or GetDC, given back with ReleaseDC.
class WindowDC {
 public:
  static WindowDC Whole(HWND window) { return WindowDC(window, ::GetWindowDC(window)); }
  static WindowDC Client(HWND window) { return WindowDC(window, ::GetDC(window)); }
  WindowDC(WindowDC&& other) noexcept : window_(other.window_), dc_(std::exchange(other.dc_, nullptr)) {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  WindowDC& operator=(WindowDC&&) = delete;
  ~WindowDC() {
    if (dc_) ::ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  WindowDC(HWND window, HDC dc) : window_(window), dc_(dc) {}
  HWND window_;
  HDC dc_;
};

// An object selected into a device context for a while; the one it replaced
// goes back in when this ends.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? ::SelectObject(dc, object) : nullptr) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (old_) ::SelectObject(dc_, old_);
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The clip region of a device context, put back when this ends: the region
// it had, or none when it had none. Test the owner before changing the
// clip region: when the region could not be saved, nothing is put back.
class SavedClipRegion {
 public:
  explicit SavedClipRegion(HDC dc) : dc_(dc) {
    UniqueRegion copy(::CreateRectRgn(0, 0, 0, 0));
    if (!copy) return;
    const int had = ::GetClipRgn(dc, copy.get());
    if (had < 0) return;
    if (had == 1) region_ = std::move(copy);
    saved_ = true;
  }
  SavedClipRegion(const SavedClipRegion&) = delete;
  SavedClipRegion& operator=(const SavedClipRegion&) = delete;
  ~SavedClipRegion() {
    if (saved_) ::SelectClipRgn(dc_, region_.get());
  }
  explicit operator bool() const { return saved_; }

 private:
  HDC dc_;
  UniqueRegion region_;
  bool saved_ = false;
};

// The mouse captured by a window for a while. Given back at the end only
// while the window still has it: capture that went elsewhere in the
// meantime belongs to someone else.
class MouseCapture {
 public:
  explicit MouseCapture(HWND window) : window_(window) { ::SetCapture(window); }
  MouseCapture(const MouseCapture&) = delete;
  MouseCapture& operator=(const MouseCapture&) = delete;
  ~MouseCapture() {
    if (Held()) ::ReleaseCapture();
  }
  bool Held() const { return ::GetCapture() == window_; }

 private:
  HWND window_;
};

// Icons of CreateIcon, CopyIcon or LoadImage (never a shared one).
struct IconTraits {
  using Type = HICON;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type icon) { ::DestroyIcon(icon); }
};
using UniqueIcon = UniqueResource<IconTraits>;

// A menu that no window holds: a window's menu bar goes with its window.
struct MenuTraits {
  using Type = HMENU;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type menu) { ::DestroyMenu(menu); }
};
using UniqueMenu = UniqueResource<MenuTraits>;

// Memory of GlobalAlloc that nobody has taken over.
struct GlobalMemoryTraits {
  using Type = HGLOBAL;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type memory) { ::GlobalFree(memory); }
};
using UniqueGlobalMemory = UniqueResource<GlobalMemoryTraits>;

// One reference to a COM object.
template <typename Interface>
struct ComTraits {
  using Type = Interface*;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type object) { object->Release(); }
};
template <typename Interface>
using ComRef = UniqueResource<ComTraits<Interface>>;

// The painting of one WM_PAINT, from BeginPaint to EndPaint.
class PaintDC {
 public:
  explicit PaintDC(HWND window) : window_(window), dc_(::BeginPaint(window, &paint_)) {}
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  ~PaintDC() { ::EndPaint(window_, &paint_); }
  HDC get() const { return dc_; }
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace aurivo
