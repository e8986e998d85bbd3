#include "library/theme/layout_loader_win32.h"

#include <windows.h>

#include "library/theme/layout_loader.h"

namespace aurivo {
namespace {

std::uint32_t SystemLastError() { return static_cast<std::uint32_t>(::GetLastError()); }

}  // namespace

void UseSystemLastError() { SetLastErrorSource(SystemLastError); }

}  // namespace aurivo
