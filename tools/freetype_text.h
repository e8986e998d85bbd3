#pragma once
// Text laid out with FreeType from the TrueType fonts under
// /usr/share/fonts, for the tools' rendered frames (native builds only).
// A theme's face is looked up by family name; a face that is not installed
// is drawn in DejaVu Sans (DejaVu Serif or DejaVu Sans Mono where its name
// says serif or fixed pitch). A bold or italic style the font file lacks is
// made from the regular outline.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "library/gfx/text_rasterizer.h"

namespace aurivo {

class FreeTypeText final : public TextRasterizer {
 public:
  // Throws std::runtime_error when FreeType cannot start or no font is
  // installed.
  FreeTypeText();
  ~FreeTypeText() override;
  FreeTypeText(const FreeTypeText&) = delete;
  FreeTypeText& operator=(const FreeTypeText&) = delete;

  Point Measure(const FontDescription& font, std::string_view text) override;
  void Draw(Bitmap& target, const Rect& clip, Point at, const FontDescription& font, Color color,
            std::string_view text) override;

  // The file a font is drawn from, for the tools' reports.
  std::string FileFor(const FontDescription& font);

  struct Installed {
    std::string Path;
    std::string Family;  // upper case
    bool Bold;
    bool Italic;
  };
  struct Sized;

 private:
  Sized& SizedFor(const FontDescription& font);

  struct Library;
  std::unique_ptr<Library> library_;
  std::vector<Installed> installed_;
  std::map<std::string, std::unique_ptr<Sized>> sized_;
};

}  // namespace aurivo
