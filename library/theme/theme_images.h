#pragma once
// The process's image store, part of the theme state: the theme load
// creates it and the unload frees it.

#include "library/theme/image_store.h"

namespace aurivo {

// Null while no theme state exists.
TImageStore* ThemeImages();
// Replaces any earlier store (freeing its pictures) with an empty one.
TImageStore& CreateThemeImages();
void FreeThemeImages();

}  // namespace aurivo
