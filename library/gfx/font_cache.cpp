#include "library/gfx/font_cache.h"

#include <mutex>
#include <utility>
#include <vector>

#include "library/gfx/gdi_canvas.h"
#include "shared/handles.h"

namespace aurivo {
namespace {

constexpr std::size_t kMostCachedFonts = 64;

bool SameFont(const FontDescription& a, const FontDescription& b) {
  return a.Face == b.Face && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
         a.Underline == b.Underline;
}

struct FontCache {
  std::mutex lock;
  std::vector<std::pair<FontDescription, UniqueFont>> fonts;
};

FontCache& Cache() {
  static FontCache cache;
  return cache;
}

}  // namespace

HFONT CachedGdiFont(const FontDescription& font) {
  FontCache& cache = Cache();
  std::lock_guard<std::mutex> hold(cache.lock);
  for (const auto& [description, made] : cache.fonts)
    if (SameFont(description, font)) return made.get();
  if (cache.fonts.size() >= kMostCachedFonts) return nullptr;
  UniqueFont made = CreateGdiFont(font);
  if (!made) return nullptr;
  HFONT handle = made.get();
  cache.fonts.emplace_back(font, std::move(made));
  return handle;
}

void ClearFontCache() {
  FontCache& cache = Cache();
  std::lock_guard<std::mutex> hold(cache.lock);
  cache.fonts.clear();
}

}  // namespace aurivo
