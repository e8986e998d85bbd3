#pragma once
// Frame elements: the element-code table, the element record, the process's
// element list and the shrink element.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/gfx/bitmap.h"
#include "library/gfx/types.h"

namespace aurivo {

// A compiled Forth word; elements only refer to words, the engine owns them.
class TDefinition;

// Window style bits (GWL_STYLE) that elements depend on. Named apart from the
// WS_ macros so that this header can live beside <windows.h>.
inline constexpr std::uint32_t kStyleBorder = 0x00800000;
inline constexpr std::uint32_t kStyleThickFrame = 0x00040000;
inline constexpr std::uint32_t kStyleCaption = 0x00C00000;
inline constexpr std::uint32_t kStyleSysMenu = 0x00080000;
inline constexpr std::uint32_t kStyleMinimizeBox = 0x00020000;
inline constexpr std::uint32_t kStyleMaximizeBox = 0x00010000;
inline constexpr std::uint32_t kStyleAll = 0xFFFFFFFF;

struct TRectType {
  std::string_view Name;  // upper case, as themes write it
  std::int32_t Code;      // below 256 the hit-test value, above the system's own
  std::uint32_t StyleMask;
  std::string_view Meaning;  // one line for the theme author's reference
};

// Rows are numbered from 1 in lookups; lookups take the first matching row,
// so the order matters (GROWBOX before SIZE, which share code 4).
inline constexpr std::array<TRectType, 38> RectTypes{{
    {"BORDER", 18, kStyleBorder, "border without sizing"},
    {"BOTTOM", 15, kStyleThickFrame, "lower sizing edge"},
    {"BOTTOMLEFT", 16, kStyleThickFrame, "sizing corner"},
    {"BOTTOMRIGHT", 17, kStyleThickFrame, "sizing corner"},
    {"CAPTION", 2, kStyleCaption, "drag area; the window's title text is drawn in it"},
    {"CLIENT", 1, kStyleAll, "the client area; its top strip carries the menu bar"},
    {"ERROR", -2, 0, "HTERROR; mask 0, so it applies only inverted"},
    {"GROWBOX", 4, kStyleThickFrame, "size grip"},
    {"HSCROLL", 6, kStyleAll, "horizontal scroll bar area"},
    {"LEFT", 10, kStyleThickFrame, "left sizing edge"},
    {"MENU", 5, kStyleAll, "menu area"},
    {"NOWHERE", 0, kStyleAll, "nothing: a picture only, no mouse action"},
    {"REDUCE", 8, kStyleMinimizeBox, "the system's minimize box"},
    {"RIGHT", 11, kStyleThickFrame, "right sizing edge"},
    {"SIZE", 4, kStyleThickFrame, "size grip (same code as GROWBOX)"},
    {"SYSMENU", 3, kStyleSysMenu, "opens the system menu"},
    {"TOP", 12, kStyleThickFrame, "upper sizing edge"},
    {"TOPLEFT", 13, kStyleThickFrame, "sizing corner"},
    {"TOPRIGHT", 14, kStyleThickFrame, "sizing corner"},
    {"TRANSPARENT", -1, kStyleAll, "mouse input passes to the window below"},
    {"VSCROLL", 7, kStyleAll, "vertical scroll bar area"},
    {"ZOOM", 9, kStyleMaximizeBox, "the system's maximize box"},
    {"CLOSE", 256, kStyleSysMenu, "close button"},
    {"MINIMIZE", 257, kStyleMinimizeBox, "minimize button"},
    {"MAXIMIZE", 258, kStyleMaximizeBox, "maximize button; restores a maximized window"},
    {"NEXT", 259, kStyleAll, "button: next window"},
    {"PREV", 260, kStyleAll, "button: previous window"},
    {"HELP", 261, kStyleAll, "button: context help"},
    {"TASKLIST", 262, kStyleAll, "button: task list"},
    {"RESTORE", 263, kStyleMaximizeBox, "picture only; no action of its own"},
    {"SAVE", 264, kStyleAll, "button: screen saver"},
    {"POWER", 265, kStyleAll, "button: monitor power off"},
    {"TITLE", 266, kStyleCaption, "title bar without the title text; drags like CAPTION"},
    {"EXCLUDE", 4352, kStyleAll, "hole cut out of the window's shape; never has pictures"},
    {"ICON", 267, kStyleAll, "the window's icon, sized to the rectangle; opens the system menu"},
    {"SHRINK", 268, kStyleAll, "button: shrink the window to the SHRINKRECT part"},
    {"UNSHRINK", 269, kStyleAll, "button: end the shrunk state"},
    {"SHRINKFLIP", 270, kStyleAll, "button: shrink or unshrink"},
}};

// The row (1 to 38) of an element-code word: letter case aside, one leading
// "!" dropped. Throws std::runtime_error "Invalid element code".
int FindRectTypeRow(std::string_view word);
// The first row with that code, or -1.
int FindRectTypeRowByCode(std::int32_t code);
// The row of a number from the lookups above; std::out_of_range outside 1..38.
const TRectType& RectTypeAt(int row);

// The code of a table row by name, for code that must name a code itself;
// an unknown name does not compile.
consteval std::int32_t ElementCode(std::string_view name) {
  for (const TRectType& row : RectTypes)
    if (row.Name == name) return row.Code;
  throw "no such element code";
}

// Flags of a corner spec.
inline constexpr std::uint8_t kCornerTop = 0x01;
inline constexpr std::uint8_t kCornerBottom = 0x02;  // Y counts from the bottom edge
inline constexpr std::uint8_t kCornerLeft = 0x04;
inline constexpr std::uint8_t kCornerRight = 0x08;  // X counts from the right edge
// Draw modes, read from the first corner spec only; stretch wins over fill.
inline constexpr std::uint8_t kCornerFill = 0x40;
inline constexpr std::uint8_t kCornerStretch = 0x80;

// A frame element. A new one is all zero, false, empty and null. Images
// belong to the image store and words to the Forth engine: an element only
// refers to them.
struct TUIElement {
  bool MouseInside = false;
  std::int32_t Code = 0;
  Point LeftTop;
  Point RightBottom;
  std::uint8_t LeftTopFlags = 0;
  std::uint8_t RightBottomFlags = 0;
  aurivo::Rect Rect;  // window coordinates, recomputed on every use
  bool NoImage = false;
  const Bitmap* NormalImage = nullptr;
  const Bitmap* PressedImage = nullptr;
  const Bitmap* InactiveImage = nullptr;
  const Bitmap* HoverImage = nullptr;
  bool ShowPressed = false;
  std::uint32_t StyleMask = 0;
  bool Inverted = false;
  std::string Name;  // letter case as written; may be empty
  TDefinition* OnMouseEnter = nullptr;
  TDefinition* OnMouseExit = nullptr;
  TDefinition* OnMouseMove = nullptr;
  TDefinition* OnMouseDown = nullptr;
  TDefinition* OnMouseUp = nullptr;
  TDefinition* OnIdle = nullptr;
  TDefinition* OnCalcRect = nullptr;
  TDefinition* OnPaint = nullptr;
};

// The event slots in binding order, with the names theme words carry after
// the element's name and "::".
struct TElementEvent {
  std::string_view Name;
  TDefinition* TUIElement::*Slot;
};
inline constexpr std::array<TElementEvent, 8> ElementEvents{{
    {"OnMouseEnter", &TUIElement::OnMouseEnter},
    {"OnMouseExit", &TUIElement::OnMouseExit},
    {"OnMouseMove", &TUIElement::OnMouseMove},
    {"OnMouseDown", &TUIElement::OnMouseDown},
    {"OnMouseUp", &TUIElement::OnMouseUp},
    {"OnIdle", &TUIElement::OnIdle},
    {"OnCalcRect", &TUIElement::OnCalcRect},
    {"OnPaint", &TUIElement::OnPaint},
}};

// Whether the element exists for a window of the given style: some bit of
// the mask is set in the style, or, inverted, some bit of the mask is clear.
bool ElementApplies(const TUIElement& element, std::uint32_t style);

// The theme's elements in creation order, which is also the paint order and
// the precedence of hit testing; positions count from 0. The list owns its
// elements, and an element keeps its address while it is listed.
class TElementList {
 public:
  TElementList() = default;
  TElementList(const TElementList&) = delete;
  TElementList& operator=(const TElementList&) = delete;

  // Appends a new element and returns it.
  TUIElement& Add();
  int Count() const { return static_cast<int>(items_.size()); }
  // std::out_of_range "List index out of bounds (%d)" outside 0..Count()-1.
  TUIElement& At(int index) const;
  // The position of a listed element, or -1.
  int IndexOf(const TUIElement* element) const;

 private:
  std::vector<std::unique_ptr<TUIElement>> items_;
};

// The process's element list and shrink element belong to the theme state:
// the theme load creates them and the unload frees them, under the locking
// rule of the theme state. Both are null while no theme state exists.
TElementList* Elements();
// Replaces any earlier list (freeing its elements) with an empty one.
TElementList& CreateElements();
void FreeElements();

TUIElement* ShrinkElement();
// Replaces any earlier shrink element with a new, all-zero one.
TUIElement& NewShrinkElement();
void FreeShrinkElement();

}  // namespace aurivo
