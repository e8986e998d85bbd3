#pragma once
// The theme-wide values a theme sets: fonts, colours and options. Every theme
// load starts from the defaults.

#include <cstdint>

#include "library/gfx/font.h"

namespace aurivo {

// Where the caption draws the title text. Theme: the CenterTitle and
// SolidTitle rules of a layout file. The others place the text with one
// space on each side, centred from top to bottom, at the left, in the
// middle or at the right of the caption, and at the left whenever it does
// not fit; KDE themes use them.
enum class TitlePlacement : std::uint8_t { Theme, Left, Middle, Right };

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
  TitlePlacement TitleTextPlacement = TitlePlacement::Theme;
  // With a placement other than Theme: a block of these colours behind the
  // text, the caption's height high.
  bool TitleTextBlock = false;
  Color TitleBlockColor = 0;
  Color InactiveBlockColor = 0;
  // SYSMENU elements show the window's small icon, on this colour, when the
  // window has one.
  bool MenuButtonIcon = false;
  Color MenuButtonIconBack = 0;
  // Set when a theme file starts loading; the subclass procedure themes
  // messages only while it is.
  bool ThemeLoaded = false;
};

// The process's values.
ThemeGlobalValues& ThemeGlobals();

inline void ResetThemeGlobals() { ThemeGlobals() = ThemeGlobalValues{}; }

}  // namespace aurivo
