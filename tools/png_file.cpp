#include "tools/png_file.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace aurivo {

void WritePngFile(const std::string& path, const Bitmap& picture) {
  if (picture.Empty()) throw std::runtime_error("no picture to write to " + path);
  // libpng's simplified interface keeps its error handling inside libpng,
  // so nothing jumps across our frames.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width());
  image.height = static_cast<png_uint_32>(picture.Height());
  image.format = PNG_FORMAT_BGR;  // our rows: B, G, R, no padding
  if (!png_image_write_to_file(&image, path.c_str(), 0, picture.Row(0), picture.Width() * 3, nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot write " + path + ": " + message);
  }
}

}  // namespace aurivo
