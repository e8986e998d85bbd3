#pragma once
// XPM reader: the part of X PixMap version 3 that window-manager themes use.
// One visual colour key per colour, colours as #RRGGBB or None, one pixel row
// a line.

#include <istream>
#include <string>

#include "library/gfx/bitmap.h"

namespace aurivo {

// Fills the bitmap from the XPM file: its size from the values line, 24 bits
// per pixel, the pixels from the rows. A None colour switches transparency on
// with magenta as the transparent colour; transparency is never switched off.
// Errors are std::runtime_error with the message to show; the bitmap keeps
// what had been set when the error came. A relative name is taken from the
// current directory, which is left as it is.
void ReadXpm(const std::string& fileName, Bitmap& bitmap);

// The same from text already open, for pictures that are not files of their
// own. Binary streams give the same result on every platform.
void ReadXpm(std::istream& in, Bitmap& bitmap);

}  // namespace aurivo
