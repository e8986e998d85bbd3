#pragma once
// A font as a theme describes it; the Win32 side makes GDI fonts of it.

#include <string>

#include "library/gfx/types.h"

namespace aurivo {

inline constexpr Color kSystemColorFlag = 0x80000000u;
inline constexpr Color SystemColor(int index) { return kSystemColorFlag | static_cast<Color>(index); }
inline constexpr bool IsSystemColor(Color c) { return (c & kSystemColorFlag) != 0; }

struct FontDescription {
  // The platform's default font: MS Sans Serif, 8 points, the window-text
  // system colour, no style.
  std::string Face = "MS Sans Serif";
  int Size = 8;  // points
  Color TextColor = SystemColor(8);
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;

  void ClearStyle() { Bold = Italic = Underline = false; }

  // The character height in pixels for a screen of the given resolution,
  // negative as GDI takes it (a point size, not a cell height).
  int Height(int pixelsPerInch = 96) const {
    long long scaled = static_cast<long long>(Size) * pixelsPerInch;
    long long rounded = scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
    return static_cast<int>(-rounded);
  }

  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

}  // namespace aurivo
