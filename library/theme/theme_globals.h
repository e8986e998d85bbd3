#pragma once
// The theme-wide values a theme sets: fonts, colours and options. Every theme
// load starts from the defaults.

#include <cstdint>

#include "library/gfx/font.h"

namespace aurivo {

struct ThemeGlobalValues {
  FontDescription TitleFont;
  FontDescription MenuFont;
  FontDescription InactiveFont;
  Color TitleColor = 0xFFFFFF;
  Color MenuColor = 0xFFFFFF;
  Color InactiveColor = 0xFFFFFF;
  bool CenterTitle = false;
  bool SolidTitle = false;
  std::int32_t WidthFixup = 0;
  std::int32_t HeightFixup = 0;
  std::int32_t MenuFixup = 0;
  std::uint8_t TileMenu = 0;
  std::uint8_t AutoExclude = 0;
  std::uint8_t WindowZoom = 0;
  // Set when a theme file starts loading; the subclass procedure themes
  // messages only while it is.
  bool ThemeLoaded = false;
};

// The process's values.
ThemeGlobalValues& ThemeGlobals();

inline void ResetThemeGlobals() { ThemeGlobals() = ThemeGlobalValues{}; }

}  // namespace aurivo
