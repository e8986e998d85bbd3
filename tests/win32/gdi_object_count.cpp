#include "tests/win32/gdi_object_count.h"

#include <windows.h>
#include <winternl.h>

#include <cstdint>

namespace aurivo::test {
namespace {

// One entry of Wine's GDI handle table, which the PEB's
// GdiSharedHandleTable points to; a handle is the entry's index with the
// entry's Unique value in its upper half.
#pragma pack(push, 1)
struct GdiHandleEntry {
  std::uint64_t Object;
  std::uint32_t Owner;
  std::uint16_t Unique;
  std::uint8_t Type;
  std::uint8_t Flags;
  std::uint64_t UserPointer;
};
#pragma pack(pop)
static_assert(sizeof(GdiHandleEntry) == 24);

constexpr std::uint32_t kHandleTableEntries = 0x10000;
#ifdef _WIN64
constexpr std::size_t kPebGdiSharedHandleTable = 0xF8;
#else
constexpr std::size_t kPebGdiSharedHandleTable = 0x94;
#endif

const char* KindName(unsigned long type) {
  switch (type) {
    case OBJ_PEN: return "pen";
    case OBJ_BRUSH: return "brush";
    case OBJ_DC: return "dc";
    case OBJ_PAL: return "palette";
    case OBJ_FONT: return "font";
    case OBJ_BITMAP: return "bitmap";
    case OBJ_REGION: return "region";
    case OBJ_MEMDC: return "memory dc";
    case OBJ_EXTPEN: return "pen (ext)";
    default: return "other";
  }
}

}  // namespace

GdiObjectCount CountGdiObjects() {
  GdiObjectCount count;
  if (DWORD reported = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)) {
    count.Total = static_cast<int>(reported);
    return count;
  }
  auto* peb = reinterpret_cast<const std::uint8_t*>(NtCurrentTeb()->ProcessEnvironmentBlock);
  const auto* table = *reinterpret_cast<const GdiHandleEntry* const*>(peb + kPebGdiSharedHandleTable);
  if (!table) return count;
  for (std::uint32_t i = 0; i < kHandleTableEntries; ++i) {
    if (table[i].Type == 0) continue;
    auto handle = reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(i | (std::uint32_t{table[i].Unique} << 16)));
    if (DWORD type = ::GetObjectType(handle)) {
      ++count.Total;
      ++count.ByType[type];
    }
  }
  return count;
}

std::string Describe(const GdiObjectCount& count) {
  std::string text = "total " + std::to_string(count.Total);
  for (const auto& [type, n] : count.ByType) text += std::string(", ") + KindName(type) + " " + std::to_string(n);
  return text;
}

}  // namespace aurivo::test
