#pragma once
// The core words: one class per built-in word, and the table that gives
// each its name and flags (CoreWords), which is the only place where names,
// classes and flags meet. The immediate control words do their work while
// a definition is compiled; the others when they run.

#include <cstdint>
#include <span>

#include "library/forth/forth.h"

namespace aurivo {

// clang-format off
class TColon final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TSemi final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TAdd final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TSub final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TMult final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TDiv final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TDup final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TDrop final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TSwap final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TIf final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TElse final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TThen final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TBeep final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TDisp final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TDo final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TLoop final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TI final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TBegin final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TAgain final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TUntil final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TCreate final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TDoes final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TAllot final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TStore final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TFetch final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TLit final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class T2Div final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class T2Mult final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TRPush final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TRPop final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TImmediate final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class THere final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TGreater final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TLess final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TEqual final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TGreaterEqual final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TLessEqual final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TNotEqual final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TInc final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TDec final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TAnd final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TOr final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TXor final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TNot final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
class TRand final : public TDefinition { public: TForthObject* Execute(TForth& forth) override; };
// clang-format on

// The built-in words in the order a new engine creates them (later rows are
// newer entries).
std::span<const WordSpec> CoreWords();
// The source lines a new engine interprets after creating the built-in
// words: VARIABLE, then CONSTANT.
std::span<const char* const> BootDefinitions();

// The words the boot definitions make, for the theme author's word list.
struct BootWordNote {
  const char* Name;
  const char* StackEffect;
  const char* Meaning;
};
std::span<const BootWordNote> BootWordNotes();

// RAND's generator state. It is the process's, not an engine's: it starts
// at 0 when the program starts and is never reseeded, so rebuilding the
// engine on a theme load does not repeat the sequence. Set only by tests.
std::uint32_t RandState();
void SetRandState(std::uint32_t state);

}  // namespace aurivo
