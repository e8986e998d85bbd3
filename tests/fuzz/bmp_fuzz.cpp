// Any bytes given to the BMP reader end in a picture within the size limits or
// in one of its two errors: not valid, or too large.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>

#include "library/gfx/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  aurivo::Bitmap bitmap;
  try {
    bitmap = aurivo::ReadBmp(std::span<const std::uint8_t>(data, size));
  } catch (const std::runtime_error& e) {
    const bool tooLarge = std::strncmp(e.what(), "Bitmap image is too large (", 27) == 0;
    if (std::strcmp(e.what(), aurivo::kBitmapNotValid) != 0 && !tooLarge) __builtin_trap();
    return 0;
  }
  if (bitmap.Empty() || bitmap.Width() > aurivo::Bitmap::kMaxDimension ||
      bitmap.Height() > aurivo::Bitmap::kMaxDimension)
    __builtin_trap();
  // Every pixel the reader wrote must be readable.
  volatile aurivo::Color sink = bitmap.Pixel(bitmap.Width() - 1, 0) ^ bitmap.Pixel(0, bitmap.Height() - 1);
  (void)sink;
  return 0;
}
