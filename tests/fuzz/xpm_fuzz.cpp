// Any bytes given to the XPM reader end in a picture within the size limits or
// in one of its own errors.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "library/theme/xpm.h"
#include "tests/fuzz/theme_errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
  aurivo::fuzz::SetInput(std::string_view(reinterpret_cast<const char*>(data), size));
  aurivo::Bitmap bitmap;
  bool read = false;
  aurivo::fuzz::OnlyThemeErrors([&] {
    aurivo::ReadXpm(in, bitmap);
    read = true;
  });
  if (!read) return 0;
  if (bitmap.BitsPerPixel() != 24 || bitmap.Width() > aurivo::Bitmap::kMaxDimension ||
      bitmap.Height() > aurivo::Bitmap::kMaxDimension)
    __builtin_trap();
  return 0;
}
