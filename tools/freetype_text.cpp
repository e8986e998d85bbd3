#include "tools/freetype_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "library/base/text.h"

namespace aurivo {

constexpr char kFontFolder[] = "/usr/share/fonts";

struct FreeTypeText::Library {
  FT_Library handle = nullptr;
  ~Library() {
    if (handle) FT_Done_FreeType(handle);
  }
};

// One face at one pixel size, with the styles it has to be given.
struct FreeTypeText::Sized {
  FT_Face face = nullptr;
  bool embolden = false;
  bool slant = false;
  bool underline = false;
  ~Sized() {
    if (face) FT_Done_Face(face);
  }
};

namespace {

bool Contains(const std::string& upper, const char* part) { return upper.find(part) != std::string::npos; }

// The installed family a theme's face is drawn in.
std::string FamilyFor(const std::string& face, const std::vector<FreeTypeText::Installed>& installed) {
  const std::string wanted = ToUpperAscii(face);
  for (const auto& font : installed)
    if (font.Family == wanted) return wanted;
  if (Contains(wanted, "MONO") || Contains(wanted, "COURIER") || Contains(wanted, "FIXED") ||
      Contains(wanted, "CONSOL") || Contains(wanted, "TERMINAL"))
    return "DEJAVU SANS MONO";
  if ((Contains(wanted, "SERIF") && !Contains(wanted, "SANS")) || Contains(wanted, "TIMES") ||
      Contains(wanted, "ROMAN") || Contains(wanted, "GEORGIA"))
    return "DEJAVU SERIF";
  return "DEJAVU SANS";
}

// The byte as the character it is in the Windows Western code page, as far
// as it matters for titles: Latin-1, which that code page extends.
FT_ULong CharacterOf(char c) { return static_cast<unsigned char>(c); }

// Loads the glyph of c with the styles the face has to be given; its
// advance is in 26.6 pixels.
void LoadStyled(const FreeTypeText::Sized& sized, char c) {
  if (FT_Load_Char(sized.face, CharacterOf(c), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
    if (FT_Load_Char(sized.face, '?', FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
      throw std::runtime_error("FreeType cannot load a glyph");
  }
  if (sized.slant) FT_GlyphSlot_Oblique(sized.face->glyph);
  if (sized.embolden) FT_GlyphSlot_Embolden(sized.face->glyph);
}

Color Blend(Color under, Color over, unsigned alpha) {
  auto mix = [alpha](unsigned a, unsigned b) { return static_cast<std::uint8_t>((b * alpha + a * (255 - alpha) + 127) / 255); };
  return RGBColor(mix(RedOf(under), RedOf(over)), mix(GreenOf(under), GreenOf(over)), mix(BlueOf(under), BlueOf(over)));
}

}  // namespace

FreeTypeText::FreeTypeText() : library_(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&library_->handle) != 0) throw std::runtime_error("FreeType cannot start");
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(kFontFolder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string ext = ToUpperAscii(it->path().extension().string());
    if (ext != ".TTF" && ext != ".OTF") continue;
    FT_Face face = nullptr;
    if (FT_New_Face(library_->handle, it->path().c_str(), 0, &face) != 0) continue;
    if (face->family_name)
      installed_.push_back({it->path().string(), ToUpperAscii(face->family_name),
                            (face->style_flags & FT_STYLE_FLAG_BOLD) != 0, (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0});
    FT_Done_Face(face);
  }
  // Paths in order, so that the same machine always picks the same file.
  std::sort(installed_.begin(), installed_.end(), [](const Installed& a, const Installed& b) { return a.Path < b.Path; });
  if (installed_.empty()) throw std::runtime_error(std::string("no TrueType font under ") + kFontFolder);
}

FreeTypeText::~FreeTypeText() {
  sized_.clear();  // the faces before their library
}

std::string FreeTypeText::FileFor(const FontDescription& font) {
  const std::string family = FamilyFor(font.Face, installed_);
  const Installed* best = nullptr;
  int bestScore = -1;
  for (const Installed& f : installed_) {
    if (f.Family != family) continue;
    // The exact style first, then the regular face to make the style from.
    const int score = (f.Bold == font.Bold && f.Italic == font.Italic) ? 3 : (!f.Bold && !f.Italic) ? 2 : 0;
    if (score > bestScore) {
      best = &f;
      bestScore = score;
    }
  }
  return best ? best->Path : installed_.front().Path;
}

FreeTypeText::Sized& FreeTypeText::SizedFor(const FontDescription& font) {
  const int height = std::max(1, std::abs(font.Height()));
  const std::string path = FileFor(font);
  const std::string key = path + '\n' + std::to_string(height) + (font.Bold ? "b" : "") + (font.Italic ? "i" : "") +
                          (font.Underline ? "u" : "");
  auto& slot = sized_[key];
  if (slot) return *slot;
  auto sized = std::make_unique<Sized>();
  if (FT_New_Face(library_->handle, path.c_str(), 0, &sized->face) != 0)
    throw std::runtime_error("FreeType cannot open " + path);
  // The em in pixels, as GDI takes a negative height.
  if (FT_Set_Pixel_Sizes(sized->face, 0, static_cast<FT_UInt>(height)) != 0)
    throw std::runtime_error("FreeType cannot size " + path);
  sized->embolden = font.Bold && !(sized->face->style_flags & FT_STYLE_FLAG_BOLD);
  sized->slant = font.Italic && !(sized->face->style_flags & FT_STYLE_FLAG_ITALIC);
  sized->underline = font.Underline;
  slot = std::move(sized);
  return *slot;
}

Point FreeTypeText::Measure(const FontDescription& font, std::string_view text) {
  Sized& sized = SizedFor(font);
  long advance = 0;
  for (char c : text) {
    LoadStyled(sized, c);
    advance += sized.face->glyph->advance.x;
  }
  const FT_Size_Metrics& m = sized.face->size->metrics;
  return {static_cast<int>((advance + 32) >> 6), static_cast<int>((m.ascender - m.descender + 63) >> 6)};
}

void FreeTypeText::Draw(Bitmap& target, const Rect& clip, Point at, const FontDescription& font, Color color,
                        std::string_view text) {
  Sized& sized = SizedFor(font);
  const FT_Size_Metrics& m = sized.face->size->metrics;
  const int baseline = at.Y + static_cast<int>((m.ascender + 63) >> 6);
  auto plot = [&](int x, int y, unsigned alpha) {
    if (alpha == 0 || x < clip.Left || x >= clip.Right || y < clip.Top || y >= clip.Bottom) return;
    target.SetPixel(x, y, Blend(target.Pixel(x, y), color, alpha));
  };
  long pen = static_cast<long>(at.X) << 6;
  for (char c : text) {
    LoadStyled(sized, c);
    FT_GlyphSlot slot = sized.face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) throw std::runtime_error("FreeType cannot render a glyph");
    const FT_Bitmap& glyph = slot->bitmap;
    const int left = static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
    const int top = baseline - slot->bitmap_top;
    for (unsigned row = 0; row < glyph.rows; ++row)
      for (unsigned column = 0; column < glyph.width; ++column)
        plot(left + static_cast<int>(column), top + static_cast<int>(row), glyph.buffer[row * glyph.pitch + column]);
    pen += slot->advance.x;
  }
  if (sized.underline) {
    const int thickness = std::max(1, static_cast<int>(FT_MulFix(sized.face->underline_thickness, m.y_scale) >> 6));
    const int y = baseline - static_cast<int>(FT_MulFix(sized.face->underline_position, m.y_scale) >> 6);
    for (int dy = 0; dy < thickness; ++dy)
      for (int x = at.X; x < static_cast<int>((pen + 32) >> 6); ++x) plot(x, y + dy, 255);
  }
}

}  // namespace aurivo
