#include "library/frame/window_words.h"

#include <string>

#include "library/base/text.h"
#include "library/frame/context.h"
#include "library/theme/elements.h"
#include "library/theme/theme_engine.h"

namespace aurivo {
namespace {

constexpr std::uint8_t kPlain = 0;

// clang-format off
constexpr WordSpec kWindowWords[] = {
    {"WINDOWTEXT",   kPlain, MakeWord<TGetTitle>, "( -- text )", "the window's title"},
    {"TEXTWIDTH",    kPlain, MakeWord<TTextWidth>, "( x -- width )", "width of x as text in the surface's font"},
    {"TEXTHEIGHT",   kPlain, MakeWord<TTextHeight>, "( x -- height )", "height of x as text in the surface's font"},
    {"@TOP",         kPlain, MakeWord<TFetchRectTop>, "( -- n )", "top of the current rectangle"},
    {"!TOP",         kPlain, MakeWord<TStoreRectTop>, "( n -- )", "sets the top of the current rectangle"},
    {"@LEFT",        kPlain, MakeWord<TFetchRectLeft>, "( -- n )", "left of the current rectangle"},
    {"!LEFT",        kPlain, MakeWord<TStoreRectLeft>, "( n -- )", "sets the left of the current rectangle"},
    {"@BOTTOM",      kPlain, MakeWord<TFetchRectBottom>, "( -- n )", "bottom of the current rectangle"},
    {"!BOTTOM",      kPlain, MakeWord<TStoreRectBottom>, "( n -- )", "sets the bottom of the current rectangle"},
    {"@RIGHT",       kPlain, MakeWord<TFetchRectRight>, "( -- n )", "right of the current rectangle"},
    {"!RIGHT",       kPlain, MakeWord<TStoreRectRight>, "( n -- )", "sets the right of the current rectangle"},
    {"RECTTOP",      kPlain, MakeWord<TGetTop>, "( index -- n )", "top of the rectangle of element index"},
    {"RECTLEFT",     kPlain, MakeWord<TGetLeft>, "( index -- n )", "left of the rectangle of element index"},
    {"RECTBOTTOM",   kPlain, MakeWord<TGetBottom>, "( index -- n )", "bottom of the rectangle of element index"},
    {"RECTRIGHT",    kPlain, MakeWord<TGetRight>, "( index -- n )", "right of the rectangle of element index"},
    {"WINDOWSTYLE",  kPlain, MakeWord<TWindowStyle>, "( -- style )", "the window's style (GWL_STYLE; a tool window's without the minimize and maximize boxes it does not show)"},
    {"@PENCOLOR",    kPlain, MakeWord<TFetchPenColor>, "( -- color )", "the pen colour"},
    {"!PENCOLOR",    kPlain, MakeWord<TStorePenColor>, "( color -- )", "sets the pen colour"},
    {"@BRUSHCOLOR",  kPlain, MakeWord<TFetchBrushColor>, "( -- color )", "the brush colour"},
    {"!BRUSHCOLOR",  kPlain, MakeWord<TStoreBrushColor>, "( color -- )", "sets the brush colour"},
    {"MOVETO",       kPlain, MakeWord<TMoveTo>, "( x y -- )", "moves the current position"},
    {"LINETO",       kPlain, MakeWord<TLineTo>, "( x y -- )", "draws a line with the pen to (x, y), the end point not drawn"},
    {"PUTPIXEL",     kPlain, MakeWord<TSetPixel>, "( x y color -- )", "sets one pixel"},
    {"GETPIXEL",     kPlain, MakeWord<TGetPixel>, "( x y -- color )", "the colour of one pixel; -1 outside the surface"},
    {"RECTANGLE",    kPlain, MakeWord<TRectangle>, "( x1 y1 x2 y2 -- )", "pen outline, brush fill; right and bottom exclusive"},
    {"FILLRECT",     kPlain, MakeWord<TFillRect>, "( left top right bottom -- )", "brush fill, no outline; right and bottom exclusive"},
    {"@RECT",        kPlain, MakeWord<TFetchRect>, "( -- left top right bottom )", "the four sides of the current rectangle"},
    {"!RECT",        kPlain, MakeWord<TStoreRect>, "( left top right bottom -- )", "sets the current rectangle"},
    {"RECTWIDTH",    kPlain, MakeWord<TGetWidth>, "( -- n )", "width of the current rectangle"},
    {"RECTHEIGHT",   kPlain, MakeWord<TGetHeight>, "( -- n )", "height of the current rectangle"},
    {"WINDOWACTIVE", kPlain, MakeWord<TGetActive>, "( -- n )", "1 when the frame is drawn active, else 0"},
};
// clang-format on

WindowTitleSource titleSource = nullptr;

std::int32_t PopInteger(TForth& forth) { return forth.PopData().ToInteger(); }
void PushInteger(TForth& forth, std::int32_t value) { forth.PushData(Cell::Integer(value)); }

Canvas& Surface(TForth& forth) {
  if (!ContextCanvas) forth.Compiler().Error(kNoDrawingSurface);
  return *ContextCanvas;
}

// Pops y, then x.
Point PopPoint(TForth& forth) {
  std::int32_t y = PopInteger(forth);
  std::int32_t x = PopInteger(forth);
  return {x, y};
}

// Pops bottom, right, top, left.
Rect PopRect(TForth& forth) {
  std::int32_t bottom = PopInteger(forth);
  std::int32_t right = PopInteger(forth);
  std::int32_t top = PopInteger(forth);
  std::int32_t left = PopInteger(forth);
  return {left, top, right, bottom};
}

// Element number index of the theme's list (the element constants name the
// indices).
TForthObject* PushElementSide(TForth& forth, int Rect::*side) {
  std::int32_t index = PopInteger(forth);
  TElementList* list = Elements();
  if (!list || index < 0 || index >= list->Count())
    throw ValueError(ListIndexOutOfBounds(index));
  PushInteger(forth, list->At(index).Rect.*side);
  return nullptr;
}

TForthObject* FetchSide(TForth& forth, int Rect::*side) {
  PushInteger(forth, ContextRect.*side);
  return nullptr;
}

TForthObject* StoreSide(TForth& forth, int Rect::*side) {
  ContextRect.*side = PopInteger(forth);
  return nullptr;
}

}  // namespace

void SetWindowTitleSource(WindowTitleSource source) { titleSource = source; }

void RegisterWindowWords(TForth& forth) {
  for (const TRectType& row : RectTypes)
    forth.InterpretLine(std::to_string(row.StyleMask) + " CONSTANT WS_" + std::string(row.Name));
  forth.DefineWords(kWindowWords);
}

std::span<const WordSpec> WindowWords() { return kWindowWords; }

void RegisterWindowWords() {
  TForth* engine = Engine();
  if (!engine) throw EngineError(forth_text::kNoEngine);
  RegisterWindowWords(*engine);
}

TForthObject* TGetTitle::Execute(TForth& forth) {
  std::string title = titleSource && ContextWindow ? titleSource(ContextWindow) : std::string();
  if (title.size() > 255) title.resize(255);
  forth.PushData(Cell::Text(std::move(title)));
  return nullptr;
}

TForthObject* TTextWidth::Execute(TForth& forth) {
  std::string text = forth.PopData().ToText();
  PushInteger(forth, Surface(forth).TextExtent(text).X);
  return nullptr;
}

TForthObject* TTextHeight::Execute(TForth& forth) {
  std::string text = forth.PopData().ToText();
  PushInteger(forth, Surface(forth).TextExtent(text).Y);
  return nullptr;
}

TForthObject* TFetchRectTop::Execute(TForth& forth) { return FetchSide(forth, &Rect::Top); }
TForthObject* TStoreRectTop::Execute(TForth& forth) { return StoreSide(forth, &Rect::Top); }
TForthObject* TFetchRectLeft::Execute(TForth& forth) { return FetchSide(forth, &Rect::Left); }
TForthObject* TStoreRectLeft::Execute(TForth& forth) { return StoreSide(forth, &Rect::Left); }
TForthObject* TFetchRectBottom::Execute(TForth& forth) { return FetchSide(forth, &Rect::Bottom); }
TForthObject* TStoreRectBottom::Execute(TForth& forth) { return StoreSide(forth, &Rect::Bottom); }
TForthObject* TFetchRectRight::Execute(TForth& forth) { return FetchSide(forth, &Rect::Right); }
TForthObject* TStoreRectRight::Execute(TForth& forth) { return StoreSide(forth, &Rect::Right); }

TForthObject* TGetTop::Execute(TForth& forth) { return PushElementSide(forth, &Rect::Top); }
TForthObject* TGetLeft::Execute(TForth& forth) { return PushElementSide(forth, &Rect::Left); }
TForthObject* TGetBottom::Execute(TForth& forth) { return PushElementSide(forth, &Rect::Bottom); }
TForthObject* TGetRight::Execute(TForth& forth) { return PushElementSide(forth, &Rect::Right); }

TForthObject* TWindowStyle::Execute(TForth& forth) {
  PushInteger(forth, static_cast<std::int32_t>(ContextStyle));
  return nullptr;
}

TForthObject* TFetchPenColor::Execute(TForth& forth) {
  PushInteger(forth, static_cast<std::int32_t>(Surface(forth).PenColor()));
  return nullptr;
}

TForthObject* TStorePenColor::Execute(TForth& forth) {
  Color color = static_cast<Color>(PopInteger(forth));
  Surface(forth).SetPenColor(color);
  return nullptr;
}

TForthObject* TFetchBrushColor::Execute(TForth& forth) {
  PushInteger(forth, static_cast<std::int32_t>(Surface(forth).BrushColor()));
  return nullptr;
}

TForthObject* TStoreBrushColor::Execute(TForth& forth) {
  Color color = static_cast<Color>(PopInteger(forth));
  Surface(forth).SetBrushColor(color);
  return nullptr;
}

TForthObject* TMoveTo::Execute(TForth& forth) {
  Point p = PopPoint(forth);
  Surface(forth).MoveTo(p.X, p.Y);
  return nullptr;
}

TForthObject* TLineTo::Execute(TForth& forth) {
  Point p = PopPoint(forth);
  Surface(forth).LineTo(p.X, p.Y);
  return nullptr;
}

TForthObject* TSetPixel::Execute(TForth& forth) {
  Color color = static_cast<Color>(PopInteger(forth));
  Point p = PopPoint(forth);
  Surface(forth).SetPixel(p.X, p.Y, color);
  return nullptr;
}

TForthObject* TGetPixel::Execute(TForth& forth) {
  Point p = PopPoint(forth);
  std::optional<Color> color = Surface(forth).GetPixel(p.X, p.Y);
  PushInteger(forth, color ? static_cast<std::int32_t>(*color) : -1);
  return nullptr;
}

TForthObject* TRectangle::Execute(TForth& forth) {
  Rect r = PopRect(forth);
  Surface(forth).Rectangle(r);
  return nullptr;
}

TForthObject* TFillRect::Execute(TForth& forth) {
  Rect r = PopRect(forth);
  Surface(forth).FillRect(r);
  return nullptr;
}

TForthObject* TFetchRect::Execute(TForth& forth) {
  PushInteger(forth, ContextRect.Left);
  PushInteger(forth, ContextRect.Top);
  PushInteger(forth, ContextRect.Right);
  PushInteger(forth, ContextRect.Bottom);
  return nullptr;
}

TForthObject* TStoreRect::Execute(TForth& forth) {
  ContextRect = PopRect(forth);
  return nullptr;
}

TForthObject* TGetWidth::Execute(TForth& forth) {
  PushInteger(forth, static_cast<std::int32_t>(static_cast<std::uint32_t>(ContextRect.Right) -
                                                static_cast<std::uint32_t>(ContextRect.Left)));
  return nullptr;
}

TForthObject* TGetHeight::Execute(TForth& forth) {
  PushInteger(forth, static_cast<std::int32_t>(static_cast<std::uint32_t>(ContextRect.Bottom) -
                                                static_cast<std::uint32_t>(ContextRect.Top)));
  return nullptr;
}

TForthObject* TGetActive::Execute(TForth& forth) {
  PushInteger(forth, ContextActive ? 1 : 0);
  return nullptr;
}

}  // namespace aurivo
