#include "library/theme/xpm.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "library/base/text.h"
#include "library/gfx/pixel_budget.h"
#include "library/theme/x11_colors.h"

namespace aurivo {
namespace {

constexpr Color kNoneColor = 0x00FF00FF;        // magenta
constexpr Color kUnknownKeyColor = 0x00FFFF00;  // cyan

// What is wrong with the picture's text itself; the reader adds the file
// and the line to it.
class XpmDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

XpmDataError ConversionError(std::string_view text) {
  return XpmDataError("'" + std::string(text) + "' is not a valid integer value");
}

// Lines end at LF; a CR before it belongs to the line end, as in text mode on
// Windows. The stream is read in binary so that both builds see the same.
class LineReader {
 public:
  LineReader(std::istream& in, const std::string* fileName) : in_(in), fileName_(fileName) {}

  bool AtEnd() {
    bool end = in_.peek() == std::istream::traits_type::eof();
    CheckRead();
    return end;
  }

  // Empty once the text has ended.
  std::string ReadLine() {
    std::string line;
    if (AtEnd()) return line;
    std::getline(in_, line);
    ++lineNumber_;
    CheckRead();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  // Skips empty lines and lines that begin with "/" (the header comment and
  // the comments between sections start in the first column). At the end of
  // the text the last line read is returned, whatever it is.
  std::string NextDataLine() {
    std::string line;
    do {
      line = ReadLine();
    } while ((line.empty() || line.front() == '/') && !AtEnd());
    return line;
  }

 private:
  void CheckRead() {
    if (!in_.bad()) return;
    throw std::runtime_error(fileName_ ? "Cannot read file " + *fileName_ : std::string("Cannot read XPM data"));
  }

  std::istream& in_;
  const std::string* fileName_;
  int lineNumber_ = 0;

 public:
  // The number of the line read last, counting from 1.
  int LineNumber() const { return lineNumber_; }
  // "file, line n: " (or "line n: " for text that is no file of its own).
  std::string Where() const {
    std::string where = fileName_ ? *fileName_ + ", " : std::string();
    return where + "line " + std::to_string(lineNumber_) + ": ";
  }
};

int ToInteger(std::string_view digits) {
  if (digits.empty()) throw ConversionError(digits);
  std::int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) throw ConversionError(digits);
  }
  return static_cast<int>(value);
}

// The numbers of the values line, one after the other. A space or tab ends a
// number and stays in place, and only quotes and spaces are skipped before
// one, so numbers separated by tabs fail. Characters that are neither digits
// nor separators (quotes, commas, minus signs) are dropped.
class ValuesLine {
 public:
  explicit ValuesLine(std::string line) : text_(std::move(line) + ' ') {}

  int Next() {
    while (pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == ' ')) ++pos_;
    std::string digits;
    for (; pos_ < text_.size(); ++pos_) {
      char c = text_[pos_];
      if (c == ' ' || c == '\t') return ToInteger(digits);
      if (c >= '0' && c <= '9') digits += c;
    }
    return 0;  // the line ran out: the values line gave fewer numbers
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

// Drops the opening quote and the given number of closing characters.
std::string_view Inside(std::string_view line, std::size_t closing) {
  if (line.empty()) return line;
  line.remove_prefix(1);
  line.remove_suffix(std::min(closing, line.size()));
  return line;
}

// #RGB, #RRGGBB, #RRRGGGBBB and #RRRRGGGGBBBB as X11 reads them: each
// channel's digits are its most significant bits, and the top 8 count.
// Other lengths keep the older reading: a number that fits in 32 bits, of
// which the low 24 bits are the colour.
Color HexColor(std::string_view text) {
  std::string_view digits = text.substr(1);
  if (digits.empty()) throw ConversionError(text);
  for (char c : digits)
    if (HexDigitValue(c) < 0) throw ConversionError(text);
  if (digits.size() % 3 == 0 && digits.size() <= 12) {
    const std::size_t perChannel = digits.size() / 3;
    std::uint8_t channel[3];
    for (int i = 0; i < 3; ++i) {
      unsigned value = 0;
      for (std::size_t d = 0; d < perChannel; ++d) value = value * 16 + HexDigitValue(digits[i * perChannel + d]);
      const int bits = static_cast<int>(perChannel) * 4;
      channel[i] = static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
    }
    return RGBColor(channel[0], channel[1], channel[2]);
  }
  std::uint64_t value = 0;
  for (char c : digits) {
    value = value * 16 + static_cast<unsigned>(HexDigitValue(c));
    if (value > UINT32_MAX) throw ConversionError(text);
  }
  return RGBColor(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                  static_cast<std::uint8_t>(value));
}

bool IsColorKey(std::string_view word) {
  return word == "c" || word == "m" || word == "s" || word == "g4" || word == "g";
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) <= 32) ++pos;
    std::size_t end = pos;
    while (end < text.size() && static_cast<unsigned char>(text[end]) > 32) ++end;
    if (end > pos) words.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

// The colour text of a colour line's rest (after the pixel key). The rest is
// key and value pairs (c, m, s, g4, g), in any order; the c value is the
// colour, and a name may have blanks in it ("light grey"). A rest that does
// not start with a key, or has no c, is read the older way: blanks, then
// two characters (the key letter and a blank), then the colour.
std::string ColorText(std::string_view rest) {
  const std::vector<std::string_view> words = Words(rest);
  if (!words.empty() && IsColorKey(words.front())) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i] != "c") continue;
      std::string value;
      for (std::size_t j = i + 1; j < words.size() && !IsColorKey(words[j]); ++j) {
        if (!value.empty()) value += ' ';
        value.append(words[j]);
      }
      return value;
    }
  }
  while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= 32) rest.remove_prefix(1);
  rest.remove_prefix(std::min<std::size_t>(2, rest.size()));
  return std::string(rest);
}

using ColorTable = std::map<std::string, Color, std::less<>>;

// A colour line is a quote, the key, blanks, "c", one blank, the colour, a
// quote and a comma.
void ReadColorLine(std::string_view line, int charsPerPixel, Bitmap& bitmap, ColorTable& colors) {
  std::string_view rest = Inside(line, 2);
  std::string_view key = rest.substr(0, static_cast<std::size_t>(charsPerPixel));
  rest.remove_prefix(key.size());
  const std::string text = ColorText(rest);

  const std::string upper = ToUpperAscii(text);
  Color color = 0;  // an empty colour and names X11 does not know
  if (!upper.empty() && upper.front() == '#') {
    color = HexColor(text);
  } else if (upper == "NONE") {
    color = kNoneColor;
    bitmap.SetTransparent(true);
    bitmap.SetTransparentColor(kNoneColor);
  } else if (auto named = X11ColorByName(text)) {
    color = *named;
  }
  // The first line of a key is the one that counts.
  colors.emplace(key, color);
}

// A pixel row is a quote, the keys, a quote and a comma; the last row may end
// in "}; instead, or in the bare quote when the closing brace has a line of
// its own.
void ReadPixelRow(std::string_view line, int row, int charsPerPixel, const ColorTable& colors, Bitmap& bitmap) {
  std::size_t closing = 2;
  if (!line.empty() && line.back() == ';') closing = 3;
  else if (!line.empty() && line.back() == '"') closing = 1;
  std::string_view keys = Inside(line, closing);
  // Keys past the width are ignored; a short key at the end of the row is
  // looked up like any other and mostly finds nothing.
  for (int x = 0; !keys.empty() && x < bitmap.Width(); ++x) {
    std::string_view key = keys.substr(0, static_cast<std::size_t>(charsPerPixel));
    keys.remove_prefix(key.size());
    auto found = colors.find(key);
    bitmap.SetPixel(x, row, found == colors.end() ? kUnknownKeyColor : found->second);
  }
}

void ReadXpmLines(LineReader& lines, Bitmap& bitmap) {
  lines.NextDataLine();  // the declaration
  ValuesLine values(lines.NextDataLine());
  int width = values.Next();
  int height = values.Next();
  int colorCount = values.Next();
  int charsPerPixel = values.Next();

  // Checked before anything is allocated, since the values line is only text.
  if (width > Bitmap::kMaxDimension || height > Bitmap::kMaxDimension ||
      static_cast<std::int64_t>(width) * height > Bitmap::kMaxPixels)
    throw XpmDataError("XPM image is too large (" + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels)");
  // Keys of no characters would never use up a pixel row.
  if (charsPerPixel == 0) throw XpmDataError("XPM image has 0 characters per pixel");
  ChargePictureBudget(width, height);

  bitmap.SetSize(width, height);
  bitmap.SetBitsPerPixel(24);

  // Colour lines past the end of the text would all be empty and add nothing
  // a row could use, since no row is read after the end.
  ColorTable colors;
  for (int i = 0; i < colorCount && !lines.AtEnd(); ++i) ReadColorLine(lines.NextDataLine(), charsPerPixel, bitmap, colors);

  for (int row = 0; row < height && !lines.AtEnd(); ++row)
    ReadPixelRow(lines.NextDataLine(), row, charsPerPixel, colors, bitmap);
}

// Errors in the text name the line they were found on, and the file.
void ReadXpmText(LineReader& lines, Bitmap& bitmap) {
  try {
    ReadXpmLines(lines, bitmap);
  } catch (const XpmDataError& e) {
    throw std::runtime_error(lines.Where() + e.what());
  }
}

}  // namespace

void ReadXpm(const std::string& fileName, Bitmap& bitmap) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file " + fileName);
  LineReader lines(in, &fileName);
  ReadXpmText(lines, bitmap);
}

void ReadXpm(std::istream& in, Bitmap& bitmap) {
  LineReader lines(in, nullptr);
  ReadXpmText(lines, bitmap);
}

}  // namespace aurivo
