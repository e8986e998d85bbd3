#pragma once
// Byte layout of the shared area that the controller and every copy of the
// library map, and safe access to it. Portable: it only computes on bytes.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace aurivo {

inline constexpr const char* kSharedAreaName = "Aurivo Shared Area";
inline constexpr std::size_t kSharedAreaSize = 4096;
inline constexpr std::size_t kEnabledOffset = 0;
inline constexpr std::size_t kInstanceNameLengthOffset = 1;
inline constexpr std::size_t kInstanceNameOffset = 2;
inline constexpr std::size_t kInstanceNameMax = 254;
inline constexpr std::size_t kHoverWindowOffset = 1540;
// The number of the last theme change a controller announced. It outlives
// the controller as long as any program has the area mapped, and so as long
// as any program remembers a number.
inline constexpr std::size_t kThemeSerialOffset = 1544;
// The number of the latest controller's hook: each controller counts it up
// when it installs its hook. What a controller posts as it ends names its
// own number, so a message still queued from a controller that has ended is
// not taken for the word of the one that followed it.
inline constexpr std::size_t kHookSerialOffset = 1548;

// The number of the next theme change after the last one announced; a
// fresh area (0) starts from the clock's seed instead. Never the "none
// seen yet" value of the library, 0xFFFFFFFF (-1 as a signed number).
inline std::uint32_t NextThemeSerial(std::uint32_t last, std::uint32_t clockSeed) {
  std::uint32_t next = (last == 0 ? clockSeed : last) + 1;
  if (next == 0xFFFFFFFFu || next == 0) next = 1;
  return next;
}

// The number of the hook installed after the one numbered last; never 0,
// which no hook has.
inline std::uint32_t NextHookSerial(std::uint32_t last) { return last + 1 == 0 ? 1 : last + 1; }

// A view of the area as this process mapped it: possibly none, possibly
// read-only. Writers go through here so that nothing is ever written into a
// missing or read-only view, and readers never trust a length byte that
// would run past the name's room.
class SharedAreaView {
 public:
  SharedAreaView() = default;
  SharedAreaView(std::uint8_t* bytes, bool writable) : bytes_(bytes), writable_(bytes && writable) {}

  explicit operator bool() const { return bytes_ != nullptr; }
  bool Writable() const { return writable_; }
  const std::uint8_t* Bytes() const { return bytes_; }

  // A missing area reads as all zeros.
  std::uint8_t Enabled() const { return bytes_ ? Load8(kEnabledOffset) : 0; }
  void SetEnabled(std::uint8_t value) {
    if (writable_) Store8(kEnabledOffset, value);
  }

  std::string InstanceName() const {
    if (!bytes_) return {};
    std::size_t length = std::min<std::size_t>(Load8(kInstanceNameLengthOffset), kInstanceNameMax);
    return std::string(reinterpret_cast<const char*>(bytes_ + kInstanceNameOffset), length);
  }
  // Longer names are cut to the room there is. The characters go in before
  // the length, so a reader never sees a length that runs ahead of them.
  void SetInstanceName(std::string_view name) {
    if (!writable_) return;
    std::size_t length = std::min(name.size(), kInstanceNameMax);
    std::memcpy(bytes_ + kInstanceNameOffset, name.data(), length);
    Store8(kInstanceNameLengthOffset, static_cast<std::uint8_t>(length));
  }
  void ClearInstanceName() {
    if (writable_) Store8(kInstanceNameLengthOffset, 0);
  }

  // The hover window is one aligned 32-bit value that every process reads on
  // every hit test without a lock.
  std::uint32_t HoverWindow() const {
    if (!bytes_) return 0;
    return std::atomic_ref<std::uint32_t>(*Word(kHoverWindowOffset)).load(std::memory_order_relaxed);
  }
  void SetHoverWindow(std::uint32_t window) {
    if (writable_) std::atomic_ref<std::uint32_t>(*Word(kHoverWindowOffset)).store(window, std::memory_order_relaxed);
  }
  // Clears the hover window only while it still names this window: a hit
  // test that named another one since stays.
  void ClearHoverWindowIf(std::uint32_t window) {
    if (!writable_) return;
    std::atomic_ref<std::uint32_t>(*Word(kHoverWindowOffset)).compare_exchange_strong(window, 0, std::memory_order_relaxed);
  }

  std::uint32_t ThemeSerial() const {
    if (!bytes_) return 0;
    return std::atomic_ref<std::uint32_t>(*Word(kThemeSerialOffset)).load(std::memory_order_relaxed);
  }
  void SetThemeSerial(std::uint32_t serial) {
    if (writable_) std::atomic_ref<std::uint32_t>(*Word(kThemeSerialOffset)).store(serial, std::memory_order_relaxed);
  }

  std::uint32_t HookSerial() const {
    if (!bytes_) return 0;
    return std::atomic_ref<std::uint32_t>(*Word(kHookSerialOffset)).load(std::memory_order_relaxed);
  }
  void SetHookSerial(std::uint32_t serial) {
    if (writable_) std::atomic_ref<std::uint32_t>(*Word(kHookSerialOffset)).store(serial, std::memory_order_relaxed);
  }

 private:
  std::uint8_t Load8(std::size_t offset) const {
    return std::atomic_ref<std::uint8_t>(bytes_[offset]).load(std::memory_order_relaxed);
  }
  void Store8(std::size_t offset, std::uint8_t value) {
    std::atomic_ref<std::uint8_t>(bytes_[offset]).store(value, std::memory_order_release);
  }
  std::uint32_t* Word(std::size_t offset) const { return reinterpret_cast<std::uint32_t*>(bytes_ + offset); }

  std::uint8_t* bytes_ = nullptr;
  bool writable_ = false;
};

}  // namespace aurivo
