#include "library/gfx/bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "library/gfx/pixel_budget.h"

namespace aurivo {
namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

// The largest picture Bitmap allows at 32 bits per pixel, with room for
// headers, a palette and a gap before the pixels.
constexpr std::uint64_t kMaxFileBytes = static_cast<std::uint64_t>(Bitmap::kMaxPixels) * 4 + (1u << 20);

[[noreturn]] void NotValid() { throw std::runtime_error(kBitmapNotValid); }

// Little-endian fields at absolute offsets; reading past the end is invalid.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}

  std::uint64_t Size() const { return data_.size(); }
  const std::uint8_t* At(std::uint64_t offset, std::uint64_t count) const {
    if (offset > data_.size() || count > data_.size() - offset) NotValid();
    return data_.data() + offset;
  }
  std::uint8_t U8(std::uint64_t offset) const { return *At(offset, 1); }
  std::uint16_t U16(std::uint64_t offset) const {
    const std::uint8_t* p = At(offset, 2);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
  }
  std::uint32_t U32(std::uint64_t offset) const {
    const std::uint8_t* p = At(offset, 4);
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
  std::int32_t I32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

 private:
  std::span<const std::uint8_t> data_;
};

// One colour channel of a 16- or 32-bit pixel, widened to 8 bits by
// repeating its bits, so that full scale stays full scale (5 bits 31 -> 255).
class Channel {
 public:
  Channel() = default;
  explicit Channel(std::uint32_t mask)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), bits_(std::popcount(mask)) {}

  bool Contiguous() const {
    std::uint32_t m = mask_ >> shift_;
    return (m & (m + 1)) == 0;
  }
  std::uint32_t Mask() const { return mask_; }

  std::uint8_t Extract(std::uint32_t pixel) const {
    if (bits_ == 0) return 0;
    std::uint32_t value = (pixel & mask_) >> shift_;
    if (bits_ >= 8) return static_cast<std::uint8_t>(value >> (bits_ - 8));
    std::uint32_t wide = 0;
    int filled = 0;
    while (filled < 8) {
      wide = (wide << bits_) | value;
      filled += bits_;
    }
    return static_cast<std::uint8_t>(wide >> (filled - 8));
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  int bits_ = 0;
};

struct Layout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kBiRgb;
  std::array<Color, 256> palette{};  // entries past the file's palette stay black
  std::array<Channel, 3> channels;   // red, green, blue
  std::uint64_t pixelOffset = 0;
};

void ReadMasks(const Bytes& bytes, Layout& layout, std::uint64_t offset) {
  std::uint32_t limit = layout.bitsPerPixel == 16 ? 0xFFFFu : 0xFFFFFFFFu;
  std::uint32_t seen = 0;
  for (int i = 0; i < 3; ++i) {
    Channel channel(bytes.U32(offset + 4 * static_cast<std::uint64_t>(i)));
    if (!channel.Contiguous() || (channel.Mask() & ~limit) || (channel.Mask() & seen)) NotValid();
    seen |= channel.Mask();
    layout.channels[i] = channel;
  }
}

Layout ReadLayout(const Bytes& bytes) {
  if (bytes.Size() < kFileHeaderSize + 4 || bytes.U8(0) != 'B' || bytes.U8(1) != 'M') NotValid();
  Layout layout;
  layout.pixelOffset = bytes.U32(10);
  const std::uint32_t headerSize = bytes.U32(14);

  std::int64_t width = 0, height = 0;
  std::uint32_t planes = 0, paletteCount = 0, entrySize = 0;
  std::uint64_t tableStart = kFileHeaderSize + headerSize;
  if (headerSize == kCoreHeaderSize) {
    width = bytes.U16(18);
    height = bytes.U16(20);
    planes = bytes.U16(22);
    layout.bitsPerPixel = bytes.U16(24);
    entrySize = 3;
    if (layout.bitsPerPixel != 1 && layout.bitsPerPixel != 4 && layout.bitsPerPixel != 8 &&
        layout.bitsPerPixel != 24)
      NotValid();
    if (layout.bitsPerPixel <= 8) paletteCount = 1u << layout.bitsPerPixel;
  } else if (headerSize == kInfoHeaderSize || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
             headerSize == 124) {
    bytes.At(kFileHeaderSize, headerSize);
    width = bytes.I32(18);
    height = bytes.I32(22);
    planes = bytes.U16(26);
    layout.bitsPerPixel = bytes.U16(28);
    layout.compression = bytes.U32(30);
    const std::uint32_t colorsUsed = bytes.U32(46);
    entrySize = 4;
    switch (layout.compression) {
      case kBiRgb:
        if (layout.bitsPerPixel != 1 && layout.bitsPerPixel != 4 && layout.bitsPerPixel != 8 &&
            layout.bitsPerPixel != 16 && layout.bitsPerPixel != 24 && layout.bitsPerPixel != 32)
          NotValid();
        break;
      case kBiRle8:
        if (layout.bitsPerPixel != 8) NotValid();
        break;
      case kBiRle4:
        if (layout.bitsPerPixel != 4) NotValid();
        break;
      case kBiBitfields:
        if (layout.bitsPerPixel != 16 && layout.bitsPerPixel != 32) NotValid();
        // Masks follow a plain info header; the longer headers hold them at
        // the same place inside themselves.
        ReadMasks(bytes, layout, kFileHeaderSize + kInfoHeaderSize);
        if (headerSize == kInfoHeaderSize) tableStart += 12;
        break;
      default:
        NotValid();
    }
    if (layout.bitsPerPixel <= 8) {
      const std::uint32_t most = 1u << layout.bitsPerPixel;
      if (colorsUsed > most) NotValid();
      paletteCount = colorsUsed ? colorsUsed : most;
    }
  } else {
    NotValid();
  }

  if (planes != 1 || width <= 0 || height == 0) NotValid();
  if (height < 0) {
    // Compressed pictures are always stored bottom-up.
    if (layout.compression == kBiRle8 || layout.compression == kBiRle4) NotValid();
    layout.topDown = true;
    height = -height;
  }
  // A valid header may still ask for more than any picture may have: said
  // as the XPM reader says it, before anything is allocated.
  if (width > Bitmap::kMaxDimension || height > Bitmap::kMaxDimension || width * height > Bitmap::kMaxPixels)
    throw std::runtime_error("Bitmap image is too large (" + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels)");
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);

  if (layout.compression == kBiRgb && layout.bitsPerPixel == 16) {
    layout.channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
  } else if (layout.compression == kBiRgb && layout.bitsPerPixel == 32) {
    layout.channels = {Channel(0x00FF0000), Channel(0x0000FF00), Channel(0x000000FF)};
  }

  // The palette lies between the headers and the pixels.
  const std::uint64_t tableEnd = tableStart + static_cast<std::uint64_t>(paletteCount) * entrySize;
  if (layout.pixelOffset < tableEnd || layout.pixelOffset > bytes.Size()) NotValid();
  for (std::uint32_t i = 0; i < paletteCount; ++i) {
    const std::uint8_t* entry = bytes.At(tableStart + static_cast<std::uint64_t>(i) * entrySize, 3);
    layout.palette[i] = RGBColor(entry[2], entry[1], entry[0]);
  }
  return layout;
}

std::uint64_t RowStride(const Layout& layout) {
  return (static_cast<std::uint64_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
}

// The pixels of an uncompressed picture; the last row's padding may be
// missing.
const std::uint8_t* UncompressedPixels(const Bytes& bytes, const Layout& layout) {
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(layout.width) * layout.bitsPerPixel + 7) / 8;
  return bytes.At(layout.pixelOffset, RowStride(layout) * (layout.height - 1) + rowBytes);
}

void DecodeRows(const Bytes& bytes, const Layout& layout, Bitmap& bitmap) {
  const std::uint64_t stride = RowStride(layout);
  const std::uint8_t* pixels = UncompressedPixels(bytes, layout);

  for (int row = 0; row < layout.height; ++row) {
    const std::uint8_t* src = pixels + stride * row;
    const int y = layout.topDown ? row : layout.height - 1 - row;
    for (int x = 0; x < layout.width; ++x) {
      Color color = 0;
      switch (layout.bitsPerPixel) {
        case 1:
          color = layout.palette[(src[x / 8] >> (7 - x % 8)) & 1];
          break;
        case 4:
          color = layout.palette[(src[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
          break;
        case 8:
          color = layout.palette[src[x]];
          break;
        case 24: {
          const std::uint8_t* p = src + 3 * x;
          color = RGBColor(p[2], p[1], p[0]);
          break;
        }
        default: {
          std::uint32_t value = 0;
          if (layout.bitsPerPixel == 16) {
            const std::uint8_t* p = src + 2 * x;
            value = p[0] | (p[1] << 8);
          } else {
            const std::uint8_t* p = src + 4 * x;
            value = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                    (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
          }
          color = RGBColor(layout.channels[0].Extract(value), layout.channels[1].Extract(value),
                           layout.channels[2].Extract(value));
        }
      }
      bitmap.SetPixel(x, y, color);
    }
  }
}

// Run-length pictures: pairs of count and value, or an escape (count 0)
// for end of line, end of picture, a move, or a run of literal indices
// padded to a 16-bit boundary. Anything that would write outside the
// picture, move beyond its edges, or run out of data is invalid.
void DecodeRle(const Bytes& bytes, const Layout& layout, Bitmap& bitmap) {
  const bool four = layout.compression == kBiRle4;
  std::uint64_t pos = layout.pixelOffset;
  int x = 0;
  int line = 0;  // counted from the bottom
  auto put = [&](unsigned index) {
    if (x >= layout.width || line >= layout.height) NotValid();
    bitmap.SetPixel(x, layout.height - 1 - line, layout.palette[index]);
    ++x;
  };
  for (;;) {
    const std::uint8_t count = bytes.U8(pos);
    const std::uint8_t value = bytes.U8(pos + 1);
    pos += 2;
    if (count > 0) {
      for (unsigned i = 0; i < count; ++i) put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
      continue;
    }
    switch (value) {
      case 0:
        x = 0;
        if (++line > layout.height) NotValid();
        break;
      case 1:
        return;
      case 2:
        x += bytes.U8(pos);
        line += bytes.U8(pos + 1);
        pos += 2;
        if (x > layout.width || line > layout.height) NotValid();
        break;
      default: {
        const unsigned length = four ? (value + 1u) / 2 : value;
        const std::uint8_t* literal = bytes.At(pos, length);
        for (unsigned i = 0; i < value; ++i)
          put(four ? (i % 2 ? literal[i / 2] & 0x0F : literal[i / 2] >> 4) : literal[i]);
        pos += (length + 1) & ~1u;
      }
    }
  }
}

std::string PathText(const std::filesystem::path& path) {
  // A wide name with no 8-bit form is shown in UTF-8 rather than failing.
  try {
    return path.string();
  } catch (const std::exception&) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }
}

Bitmap ReadOpenedFile(std::ifstream& in, const std::string& name) {
  auto cannotOpen = [&name]() { return std::runtime_error("Cannot open file " + name); };
  if (!in) throw cannotOpen();
  std::vector<std::uint8_t> data;
  std::array<char, 64 * 1024> chunk;
  while (data.size() < kMaxFileBytes) {
    const std::uint64_t want = std::min<std::uint64_t>(chunk.size(), kMaxFileBytes - data.size());
    in.read(chunk.data(), static_cast<std::streamsize>(want));
    const std::streamsize got = in.gcount();
    data.insert(data.end(), chunk.data(), chunk.data() + got);
    if (in.bad()) throw cannotOpen();
    if (!in) break;
  }
  return ReadBmp(data);
}

bool IsDirectory(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

Bitmap ReadBmp(std::span<const std::uint8_t> data) {
  const Bytes bytes(data);
  const Layout layout = ReadLayout(bytes);
  const bool compressed = layout.compression == kBiRle8 || layout.compression == kBiRle4;
  // A short file is refused before its picture is allocated.
  if (!compressed) UncompressedPixels(bytes, layout);
  ChargePictureBudget(layout.width, layout.height);
  Bitmap bitmap(layout.width, layout.height);
  bitmap.SetBitsPerPixel(layout.bitsPerPixel);
  if (compressed)
    DecodeRle(bytes, layout, bitmap);
  else
    DecodeRows(bytes, layout, bitmap);
  return bitmap;
}

Bitmap ReadBmpFile(const std::filesystem::path& path) {
  const std::string name = PathText(path);
  if (IsDirectory(path)) throw std::runtime_error("Cannot open file " + name);
  std::ifstream in(path, std::ios::binary);
  return ReadOpenedFile(in, name);
}

Bitmap ReadBmpFile(const std::string& fileName) {
  if (IsDirectory(fileName)) throw std::runtime_error("Cannot open file " + fileName);
  std::ifstream in(fileName, std::ios::binary);
  return ReadOpenedFile(in, fileName);
}

Bitmap ReadBmpFile(const char* fileName) { return ReadBmpFile(std::string(fileName)); }

std::vector<std::uint8_t> WriteBmp(const Bitmap& bitmap) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(bitmap.Width()) * 3 + 3) & ~3u;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(bitmap.Height());
  const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
  std::vector<std::uint8_t> out;
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(bitmap.Width()));
  Put32(out, static_cast<std::uint32_t>(bitmap.Height()));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, kBiRgb);
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = bitmap.Height() - 1; y >= 0; --y) {
    const std::uint8_t* row = bitmap.Row(y);
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(bitmap.Width()) * 3;
    out.insert(out.end(), row, row + rowBytes);
    out.resize(out.size() + (stride - rowBytes), 0);
  }
  return out;
}

void WriteBmpFile(const std::filesystem::path& path, const Bitmap& bitmap) {
  const std::vector<std::uint8_t> data = WriteBmp(bitmap);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (out) out.close();
  if (!out) throw std::runtime_error("Cannot create file " + PathText(path));
}

}  // namespace aurivo
