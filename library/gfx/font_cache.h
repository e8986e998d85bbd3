#pragma once
// GDI fonts made from font descriptions, one per description, kept for
// every paint that asks for it again: making a font costs more than the
// text drawn with it. The theme's fonts change only when it is loaded, and
// the cache is emptied then.

#include <windows.h>

#include "library/gfx/font.h"

namespace aurivo {

// The cached font for the description (its colour plays no part), made on
// first use. The cache keeps it: callers select it, never delete it. Null
// when the font cannot be made or the cache is full (a theme whose words
// ask for fonts without end); the caller then makes one of its own.
HFONT CachedGdiFont(const FontDescription& font);

// Deletes every cached font. Only while no device context has one selected:
// under the theme lock, when the theme goes.
void ClearFontCache();

}  // namespace aurivo
