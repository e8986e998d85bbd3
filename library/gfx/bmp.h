#pragma once
// Windows bitmap (BMP) files: a reader for what such files hold and a writer
// of plain 24-bit files.
//
// Read: core (OS/2 1.x) headers with 1, 4, 8 or 24 bits per pixel; info
// headers and their longer versions (V2, V3, V4, V5) with 1, 4, 8, 16, 24
// or 32 bits per pixel, uncompressed, RLE8, RLE4, or 16 and 32 bits with
// colour masks; rows bottom-up or top-down. Alpha is dropped.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "library/gfx/bitmap.h"

namespace aurivo {

inline constexpr char kBitmapNotValid[] = "Bitmap image is not valid";

// The picture of a bitmap file held in memory, with the file's bits per
// pixel and transparency off. Anything that is no valid bitmap throws
// std::runtime_error kBitmapNotValid, one larger than Bitmap allows
// "Bitmap image is too large (W x H pixels)", and one beyond the picture
// budget of the thread PictureBudgetExceeded; sizes are checked before any
// picture is allocated. Palette indices beyond
// the palette read as black, and pixels an RLE picture skips stay black.
Bitmap ReadBmp(std::span<const std::uint8_t> data);

// The same from a file. A file that cannot be opened or read throws
// std::runtime_error "Cannot open file NAME", the name as given. A relative
// name is taken from the current directory, which is left as it is. Bytes
// beyond the largest file a valid picture can need are not read.
Bitmap ReadBmpFile(const std::filesystem::path& path);
// The name in the system's 8-bit encoding, as the other theme files are.
Bitmap ReadBmpFile(const std::string& fileName);
Bitmap ReadBmpFile(const char* fileName);

// A bottom-up 24-bit file with an info header (no palette, no compression).
std::vector<std::uint8_t> WriteBmp(const Bitmap& bitmap);
// Throws std::runtime_error "Cannot create file NAME" when it cannot write.
void WriteBmpFile(const std::filesystem::path& path, const Bitmap& bitmap);

}  // namespace aurivo
