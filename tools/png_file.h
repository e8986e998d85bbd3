#pragma once
// PNG files of our own bitmaps, with libpng (native builds only).

#include <string>

#include "library/gfx/bitmap.h"

namespace aurivo {

// An 8-bit RGB PNG of the picture; std::runtime_error with libpng's
// message when it cannot be written.
void WritePngFile(const std::string& path, const Bitmap& picture);

}  // namespace aurivo
