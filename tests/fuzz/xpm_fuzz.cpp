// Any bytes given to the XPM reader end in a picture within the size limits or
// in one of its errors.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "library/theme/xpm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
  aurivo::Bitmap bitmap;
  try {
    aurivo::ReadXpm(in, bitmap);
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (bitmap.BitsPerPixel() != 24 || bitmap.Width() > aurivo::Bitmap::kMaxDimension ||
      bitmap.Height() > aurivo::Bitmap::kMaxDimension)
    __builtin_trap();
  return 0;
}
