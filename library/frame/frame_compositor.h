#pragma once
// The frame of a window composed in the portable core, into one of our own
// bitmaps: every element in list order with the picture its state selects
// (stretched, tiled or plain, the transparent colour left undrawn), the
// missing-picture marker where a picture is missing, the caption's title
// text, and each element's OnPaint word on a software canvas over the
// bitmap. The window's icon and the menu bar need the system and are left
// out; so is the title text when none is given.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/gfx/bitmap.h"
#include "library/gfx/text_rasterizer.h"
#include "library/gfx/types.h"
#include "library/theme/elements.h"

namespace aurivo {

// The picture an element shows: the inactive one on an inactive frame,
// else the pressed one while it shows pressed, else the hover one while the
// mouse is over it and it has one, else the normal one. The first condition
// that holds decides, even when it picks a picture the element does not
// have. The library's painting asks the same question of a live window.
const Bitmap* ChoosePicture(const TUIElement& element, bool active, bool pressed, bool hovered);

// The state of the window a frame is composed for. Hovered and Pressed are
// positions in the element list, -1 for none.
struct FrameState {
  std::uint32_t Style = 0;
  bool Active = true;
  int Hovered = -1;
  int Pressed = -1;
  // The caption's title text; none leaves the title out.
  std::optional<std::string> Title;
};

struct WordFailure {
  int Element;        // position in the element list
  const char* Event;  // "OnCalcRect", "OnPaint", ...
  std::string Word;   // the word's name
  std::string Message;
};

// Composes onto frame, which must already have the window's outer size
// (what lies under the frame, the background, is whatever it holds). Text
// is laid out by text, or left out without one. A word that fails is
// recorded and composing goes on: an element whose OnCalcRect fails keeps
// its corner values, one whose OnPaint fails is drawn without it.
// ContextCanvas is a surface on frame while words run and none afterwards;
// ContextStyle and ContextActive stay the state's.
std::vector<WordFailure> ComposeFrame(Bitmap& frame, const FrameState& state, TextRasterizer* text = nullptr);

// The first element, in list order, that applies to the style and is named
// name (letter case aside) or, failing that, has the code the element-code
// word name stands for; -1 when none does.
int FindElementForState(std::string_view name, std::uint32_t style);

}  // namespace aurivo
