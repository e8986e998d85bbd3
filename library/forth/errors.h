#pragma once
// The failures the Forth engine raises and their texts.
//
// Two kinds, because they leave the engine in different states: an engine
// error has gone through TCompiler::Error, which dropped the rest of the
// line, returned the compiler to interpret state and set the abort flag; a
// value error (from the cell operations and the memory words) changes
// nothing of that. Callers that only need the text catch ForthFailure.

#include <stdexcept>
#include <string>

namespace aurivo {

class ForthFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised only through TCompiler::Error (or, with no engine at all, by the
// process-wide entry points).
class EngineError : public ForthFailure {
 public:
  using ForthFailure::ForthFailure;
};

class ValueError : public ForthFailure {
 public:
  using ForthFailure::ForthFailure;
};

namespace forth_text {

// Engine errors.
inline constexpr char kStackUnderflow[] = "Stack underflow!";
inline constexpr char kReturnStackUnderflow[] = "Return stack underflow!";
inline constexpr char kUnknownWord[] = "Unknown WORD ";  // followed by the upper-cased token
inline constexpr char kCompileOnlyWord[] = "Attempt to execute a compile only\r word in interpret mode!";
inline constexpr char kCreateNeedsName[] = "CREATE needs a name for the new word!";
inline constexpr char kColonInside[] = ": is not allowed inside a definition!";
inline constexpr char kSemicolonOutside[] = "; is not allowed outside a definition!";
inline constexpr char kImmediateInside[] = "IMMEDIATE is not allowed inside a definition!";

// Engine errors of the limits that keep theme code from hanging or
// exhausting the program it runs in.
inline constexpr char kStackOverflow[] = "Stack overflow!";
inline constexpr char kReturnStackOverflow[] = "Return stack overflow!";
inline constexpr char kNestingTooDeep[] = "Words nested too deeply!";
inline constexpr char kRunsTooLong[] = "Word runs too long!";
inline constexpr char kMemoryLimit[] = "Memory limit exceeded!";
inline constexpr char kTextMemoryExhausted[] = "Text memory exhausted!";
inline constexpr char kDictionaryFull[] = "Dictionary is full!";
inline constexpr char kNoEngine[] = "The Forth engine is not running!";

// Engine errors of closing control words that find the wrong kind of
// reference on the return stack.
inline constexpr char kElseWithoutIf[] = "ELSE without IF!";
inline constexpr char kThenWithoutIf[] = "THEN without IF or ELSE!";
inline constexpr char kLoopWithoutDo[] = "LOOP without DO!";
inline constexpr char kAgainWithoutBegin[] = "AGAIN without BEGIN!";
inline constexpr char kUntilWithoutBegin[] = "UNTIL without BEGIN!";

// The warning, after the name.
inline constexpr char kRedefined[] = " is being redefined!";

// Value errors.
inline constexpr char kInvalidOperation[] = "Invalid variant operation";
inline constexpr char kInvalidConversion[] = "Invalid variant type conversion";
inline constexpr char kDivisionByZero[] = "Division by zero";
inline constexpr char kRangeCheck[] = "Range check error";

}  // namespace forth_text
}  // namespace aurivo
