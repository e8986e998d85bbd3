#include "library/forth/window_words.h"

#include <string>

#include "library/forth/engine.h"
#include "library/frame/context.h"
#include "library/theme/elements.h"

namespace aurivo {
namespace {

constexpr std::uint8_t kPlain = 0;

// clang-format off
constexpr WordSpec kWindowWords[] = {
    {"WINDOWTEXT",   kPlain, MakeWord<TGetTitle>},
    {"TEXTWIDTH",    kPlain, MakeWord<TTextWidth>},
    {"TEXTHEIGHT",   kPlain, MakeWord<TTextHeight>},
    {"@TOP",         kPlain, MakeWord<TFetchRectTop>},
    {"!TOP",         kPlain, MakeWord<TStoreRectTop>},
    {"@LEFT",        kPlain, MakeWord<TFetchRectLeft>},
    {"!LEFT",        kPlain, MakeWord<TStoreRectLeft>},
    {"@BOTTOM",      kPlain, MakeWord<TFetchRectBottom>},
    {"!BOTTOM",      kPlain, MakeWord<TStoreRectBottom>},
    {"@RIGHT",       kPlain, MakeWord<TFetchRectRight>},
    {"!RIGHT",       kPlain, MakeWord<TStoreRectRight>},
    {"RECTTOP",      kPlain, MakeWord<TGetTop>},
    {"RECTLEFT",     kPlain, MakeWord<TGetLeft>},
    {"RECTBOTTOM",   kPlain, MakeWord<TGetBottom>},
    {"RECTRIGHT",    kPlain, MakeWord<TGetRight>},
    {"WINDOWSTYLE",  kPlain, MakeWord<TWindowStyle>},
    {"@PENCOLOR",    kPlain, MakeWord<TFetchPenColor>},
    {"!PENCOLOR",    kPlain, MakeWord<TStorePenColor>},
    {"@BRUSHCOLOR",  kPlain, MakeWord<TFetchBrushColor>},
    {"!BRUSHCOLOR",  kPlain, MakeWord<TStoreBrushColor>},
    {"MOVETO",       kPlain, MakeWord<TMoveTo>},
    {"LINETO",       kPlain, MakeWord<TLineTo>},
    {"PUTPIXEL",     kPlain, MakeWord<TSetPixel>},
    {"GETPIXEL",     kPlain, MakeWord<TGetPixel>},
    {"RECTANGLE",    kPlain, MakeWord<TRectangle>},
    {"FILLRECT",     kPlain, MakeWord<TFillRect>},
    {"@RECT",        kPlain, MakeWord<TFetchRect>},
    {"!RECT",        kPlain, MakeWord<TStoreRect>},
    {"RECTWIDTH",    kPlain, MakeWord<TGetWidth>},
    {"RECTHEIGHT",   kPlain, MakeWord<TGetHeight>},
    {"WINDOWACTIVE", kPlain, MakeWord<TGetActive>},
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
    throw ValueError("List index out of bounds (" + std::to_string(index) + ")");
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
