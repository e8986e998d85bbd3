#pragma once
// A frame painted natively for the tools: every element that applies, in
// list order, with the picture its state selects (stretched, tiled or
// plain), the missing-picture marker where a picture is missing, and its
// OnPaint word on a software canvas. Titles, icons and the menu bar need
// the system and are left out. A word that fails is recorded and painting
// goes on with the next element, as the library paints a frame without it.

#include <cstdint>
#include <string>
#include <vector>

#include "library/gfx/bitmap.h"
#include "library/gfx/types.h"

namespace aurivo {

struct WordFailure {
  int Element;        // position in the element list
  const char* Event;  // "OnCalcRect", "OnPaint", ...
  std::string Word;   // the word's name
  std::string Message;
};

// Paints into picture, which is made the window's size; ContextCanvas is a
// surface on it while words run and none afterwards.
std::vector<WordFailure> PaintPreview(Bitmap& picture, Extent size, std::uint32_t style, bool active);

// Runs the OnIdle, OnMouseEnter and OnMouseExit words of every element
// once, in list order, with a surface on picture.
std::vector<WordFailure> RunOtherEventWords(Bitmap& picture, std::uint32_t style, bool active);

}  // namespace aurivo
