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

}  // namespace aurivo
