#pragma once
// The window and drawing words through which theme code reaches the window
// being decorated: its title, style and active state, the current
// rectangle, the rectangles of the theme's elements, and pen-and-brush
// drawing on its frame. They read and change the execution context of
// library/frame/context.h; a drawing word run where the caller set no
// surface raises an engine error.

#include <span>
#include <string>

#include "library/forth/forth.h"

namespace aurivo {

// clang-format off
class TGetTitle final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TTextWidth final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TTextHeight final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TFetchRectTop final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TStoreRectTop final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TFetchRectLeft final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TStoreRectLeft final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TFetchRectBottom final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TStoreRectBottom final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TFetchRectRight final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TStoreRectRight final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TGetTop final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TGetLeft final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TGetBottom final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TGetRight final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TWindowStyle final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TFetchPenColor final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TStorePenColor final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TFetchBrushColor final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TStoreBrushColor final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TMoveTo final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TLineTo final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TSetPixel final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TGetPixel final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TRectangle final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TFillRect final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TFetchRect final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TStoreRect final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TGetWidth final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TGetHeight final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TGetActive final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
// clang-format on

// The table of the 31 words, in the order they are created.
std::span<const WordSpec> WindowWords();

// The WS_ constants of the element-code table, then the 31 words, into a
// freshly built engine.
void RegisterWindowWords(TForth& forth);

// The process's engine (InitForth) gets them the same way.
void RegisterWindowWords();

// The title of a window, at most 255 characters. None natively; the library
// sets the system's.
using WindowTitleSource = std::string (*)(void* window);
void SetWindowTitleSource(WindowTitleSource source);

inline constexpr char kNoDrawingSurface[] = "There is no drawing surface here!";

}  // namespace aurivo
