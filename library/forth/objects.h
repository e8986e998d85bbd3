#pragma once
// Compiled Forth code: a singly linked chain of element objects. Running an
// element returns the element to run next, so branches and loops are simply
// elements that return some other element than their successor.
//
// Every object is created by and belongs to its engine (TForth::Make) and
// lives until the engine is destroyed; the links between objects (Next,
// Word, Target, Marker, Body) are references, never owners.

#include <cstdint>
#include <string>

#include "library/forth/cell.h"

namespace aurivo {

class TForth;
class TDefinition;

// Bits of TForthObject::Flags.
inline constexpr std::uint8_t kImmediate = 1;    // run even while compiling
inline constexpr std::uint8_t kCompileOnly = 2;  // an error while interpreting

class TForthObject {
 public:
  TForthObject() = default;
  TForthObject(const TForthObject&) = delete;
  TForthObject& operator=(const TForthObject&) = delete;
  virtual ~TForthObject() = default;

  // Runs the item on the engine that owns it and returns the element to run
  // next, or none. Callers that run a dictionary entry ignore the result.
  // Raises EngineError or ValueError.
  virtual TForthObject* Execute(TForth& forth);

  std::uint8_t Flags = 0;
  // The successor element; for a dictionary entry, the next older entry.
  TForthObject* Next = nullptr;
};

// Pushes a copy of Value.
class TLiteral : public TForthObject {
 public:
  explicit TLiteral(Cell value) : Value(std::move(value)) {}
  TForthObject* Execute(TForth& forth) override;
  Cell Value;
};

// A compiled reference to a dictionary entry: runs the entry, then goes on
// with Next. References point at the entry itself, so redefining a name
// later does not change code compiled before.
class TDefElement : public TForthObject {
 public:
  TForthObject* Execute(TForth& forth) override;
  TDefinition* Word = nullptr;
};

// A dictionary entry. A definition made by ":" or CREATE runs its body;
// every built-in word is a class derived from this one that overrides
// Execute. The inherited Word is not used.
class TDefinition : public TDefElement {
 public:
  // Runs the body from its first element until an element returns none
  // (or the abort flag is set); returns none. Each run counts against the
  // engine's nesting limit, and a run that no other run encloses starts a
  // new step budget (TForth).
  TForthObject* Execute(TForth& forth) override;

  bool Immediate() const { return (Flags & kImmediate) != 0; }
  bool CompileOnly() const { return (Flags & kCompileOnly) != 0; }

  std::string Name;
  TForthObject* Body = nullptr;
  // The source line that created it (see TForth::SetSourceLine); 0 for the
  // built-in words.
  int SourceLine = 0;

 private:
  friend class TForth;
  // The end of the body, where TForth::AppendElement adds the next element.
  TForthObject* last_ = nullptr;
};

// Jumps to Target (none ends the running definition).
class TBranch : public TForthObject {
 public:
  TForthObject* Execute(TForth& forth) override;
  TForthObject* Target = nullptr;
};

// Pops a flag: equal to integer 0 jumps to Target, anything else goes on.
class TIfBranch : public TBranch {
 public:
  TForthObject* Execute(TForth& forth) override;
};

// Moves the top of the data stack to the return stack (a DO loop's start).
class TToR : public TForthObject {
 public:
  TForthObject* Execute(TForth& forth) override;
};

// The start of a loop. A DO marker, on entering its loop, pops the limit;
// the loop's state lives here, not on a stack.
class TMarker : public TForthObject {
 public:
  TForthObject* Execute(TForth& forth) override;
  std::int32_t Limit = 0;
  bool Running = false;
  bool IsDo = false;
};

// LOOP: increments the index on the return stack and goes back to Marker
// until the index equals the limit.
class TLoopBranch : public TForthObject {
 public:
  TForthObject* Execute(TForth& forth) override;
  TMarker* Marker = nullptr;
};

// AGAIN: always back to Marker.
class TAgainBranch : public TLoopBranch {
 public:
  TForthObject* Execute(TForth& forth) override;
};

// UNTIL: pops a flag; equal to integer 0 goes back to Marker.
class TUntilBranch : public TLoopBranch {
 public:
  TForthObject* Execute(TForth& forth) override;
};

}  // namespace aurivo
