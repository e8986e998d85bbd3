#pragma once
// The Forth engine: dictionary, data and return stacks, cell memory, the
// outer interpreter and compiler, and the limits that keep theme code from
// hanging or exhausting the program it runs in.
//
// A TForth is complete and independent: everything an engine knows is in
// it (the process's own engine is in engine.h). Words reach the platform
// only through the reporter (library/base/reporter.h) and forth_platform.h.
// No locking: an engine is used by one thread at a time.
//
// Words of other modules are classes derived from TDefinition that override
// Execute, pop and push with PopData and PushData, raise engine errors with
// Compiler().Error, and are added with DefineWords from a table of their own.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/forth/cell.h"
#include "library/forth/errors.h"
#include "library/forth/objects.h"

namespace aurivo {

struct Report;

// Elements one top-level run may execute (a run that no other run of the
// same engine encloses: a word run from a source line, or an event word
// run by the frame code). Far above what any theme paints or computes, yet
// well under a second of work, so an endless loop is stopped and reported
// instead of freezing the window.
inline constexpr std::uint64_t kStepBudget = 5'000'000;
// Pushing a text counts one extra step for every this many bytes, and ALLOT
// one for every this many cells, so that a loop copying large texts or
// memory is bounded in time as well.
inline constexpr std::size_t kTextBytesPerStep = 256;
inline constexpr std::size_t kAllotCellsPerStep = 64;
// Definitions running inside each other (a word that calls itself nests
// without end). Theme words nest a handful deep; 256 levels use well under
// 100 KB of machine stack.
inline constexpr int kMaxNesting = 256;
// Cells on each stack. Theme words leave a few dozen at most.
inline constexpr std::size_t kMaxStackDepth = 16384;
// Cells of memory (about 10 MB).
inline constexpr std::int32_t kMaxMemoryCells = 262144;
// Bytes of text held on the stacks, in memory and in compiled literals
// together. Window titles have 255 characters at most.
inline constexpr std::size_t kMaxTextBytes = 16u << 20;
// Compiled objects (dictionary entries and the elements of their bodies)
// of one engine: far more than the largest theme compiles.
inline constexpr std::size_t kMaxObjects = 262144;

enum class CompilerState : std::uint8_t {
  Interpreting = 0,
  AwaitingName = 1,  // the token after ":" names the new definition
  Compiling = 2,
};

// Message box flags (Win32 MB_ values) of the engine's reports.
inline constexpr unsigned kWarningBoxFlags = 0x30;  // MB_OK | MB_ICONWARNING
inline constexpr unsigned kDisplayBoxFlags = 0x00;  // MB_OK, no icon

// The compiler's state and the line being read.
class TCompiler : public TForthObject {
 public:
  explicit TCompiler(TForth& forth) : forth_(forth) {}

  // Every engine error: drops the rest of the line, returns to interpret
  // state, sets the abort flag and raises EngineError(message).
  [[noreturn]] virtual void Error(const std::string& message);
  // Shows message in an "R-Forth" warning box and returns when it closes.
  virtual void Warning(const std::string& message);

  // The unread rest of the current line.
  std::string_view Input() const { return std::string_view(input_).substr(pos_); }
  void SetInput(std::string_view text);
  // The next token: leading spaces skipped, then everything up to the next
  // space (code 32 only) or the end. Empty when the line is used up.
  std::string NextToken();
  // After a lone double quote: skips the separating space and returns the
  // text up to the next double quote or the end of the line, consuming the
  // closing quote.
  std::string ReadStringLiteral();
  // Comments: a lone backslash drops the rest of the line; "(" skips past the next ")"
  // on the line, or to its end.
  void SkipRestOfLine();
  void SkipPast(char end);

  CompilerState State = CompilerState::Interpreting;
  std::string Token;
  // The forward branch whose target is the next element appended.
  TBranch* PendingBranch = nullptr;

 private:
  TForth& forth_;
  std::string input_;
  std::size_t pos_ = 0;
};

// One row of a word table: a built-in word's name, its flags, how to make
// its object, and, for the theme author's word list, its stack effect and
// what it does.
struct WordSpec {
  const char* Name;
  std::uint8_t Flags;
  std::unique_ptr<TDefinition> (*Make)();
  const char* StackEffect = "";
  const char* Meaning = "";
};

template <class T>
std::unique_ptr<TDefinition> MakeWord() {
  return std::make_unique<T>();
}

class TForth {
 public:
  // A ready engine: the core words, then VARIABLE and CONSTANT compiled
  // from their source.
  TForth();
  ~TForth();
  TForth(const TForth&) = delete;
  TForth& operator=(const TForth&) = delete;

  // --- Outer interpreter ---

  // Interprets or compiles every token of one source line. The compiler's
  // state carries over to the next line, so a definition may span lines.
  // Raises EngineError or ValueError; on an error the rest of the line is
  // not read and nothing done so far is undone.
  void InterpretLine(std::string_view line);
  // The newest entry named exactly name (case matters), or none.
  TDefinition* FindWord(std::string_view name) const;
  TDefinition* Latest() const { return latest_; }
  // Adds the words of a table in its order, each as the new Latest.
  void DefineWords(std::span<const WordSpec> words);
  // Links a new plain definition in as Latest, with an empty body.
  TDefinition* CreateDefinition(std::string name, std::uint8_t flags);

  TCompiler& Compiler() { return compiler_; }
  const TCompiler& Compiler() const { return compiler_; }

  // --- Compiled code ---

  // A new object owned by the engine, for AppendElement or a word table.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    Adopt(std::move(object));
    return raw;
  }
  TLiteral* MakeLiteral(Cell value);
  // Appends element (made with Make) to the body of Latest, whichever entry
  // that is, and makes it the target of the pending branch.
  void AppendElement(TForthObject* element);

  // What opening control words push on the return stack for their closer:
  // an integer cell that names the element they compiled.
  Cell ControlReference(TForthObject* opener);
  // The element a cell names, or none when the cell is no such reference
  // (any other integer, for instance one pushed with >R).
  TForthObject* FindControlReference(const Cell& cell) const;

  // --- Stacks ---

  // Discarded while the abort flag is set.
  void PushData(Cell cell);
  // "Stack underflow!" when empty, unless the abort flag is set: then an
  // unassigned cell.
  Cell PopData();
  void PushReturn(Cell cell);
  // "Return stack underflow!" when empty.
  Cell PopReturn();
  // The top of the return stack, left in place.
  const Cell& TopOfReturn();
  void ClearStacks();
  // Bottom first.
  const std::vector<Cell>& DataStack() const { return data_; }
  const std::vector<Cell>& ReturnStack() const { return return_; }

  // --- Cell memory (addresses 0 to Here - 1) ---

  std::int32_t Here() const { return static_cast<std::int32_t>(memory_.size()); }
  // Here := Here + n: new cells are unassigned, cells beyond a smaller Here
  // are dropped. A Here below 0 is "Range check error" and changes nothing.
  void Allot(const Cell& n);
  // "Range check error" outside memory.
  const Cell& Fetch(std::int32_t address) const;
  void Store(std::int32_t address, Cell value);
  const std::vector<Cell>& Memory() const { return memory_; }

  bool AbortFlag() const { return abort_; }
  void SetAbortFlag(bool on) { abort_ = on; }

  // --- Runs ---

  // Held by every definition while its body runs: counts the nesting and
  // starts the step budget of a top-level run.
  class RunScope {
   public:
    explicit RunScope(TForth& forth);
    ~RunScope() { --forth_.depth_; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

   private:
    TForth& forth_;
  };
  // One element executed; an engine error once the budget is spent.
  void Step() {
    if (++steps_ > budget_) compiler_.Error(forth_text::kRunsTooLong);
  }
  void ChargeSteps(std::uint64_t steps) { steps_ += steps; }
  // kStepBudget unless changed (tests, the fuzzer and benchmarks).
  void SetStepBudget(std::uint64_t budget) { budget_ = budget; }

  // The number of the line being interpreted, recorded in every definition
  // made from it, so that a word's failure can name its line.
  void SetSourceLine(int line) { sourceLine_ = line; }
  // Steps taken by the current or the last top-level run.
  std::uint64_t StepsTaken() const { return steps_; }

  // Shows a report through the process's reporter. A box keeps dispatching
  // window messages, so words may run while it is open; those start step
  // budgets of their own.
  int Show(const Report& report);

 private:
  void InterpretToken();
  void Adopt(std::unique_ptr<TForthObject> object);
  void HoldText(std::size_t bytes);
  void ReleaseText(std::size_t bytes) { textBytes_ -= bytes; }

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  TCompiler compiler_{*this};
  std::vector<std::unique_ptr<TForthObject>> objects_;
  TDefinition* latest_ = nullptr;
  // The dictionary is the chain from latest_; this finds a name's newest
  // entry without walking it.
  std::unordered_map<std::string, TDefinition*, NameHash, std::equal_to<>> newestByName_;
  std::vector<TForthObject*> controlReferences_;

  std::vector<Cell> data_;
  std::vector<Cell> return_;
  std::vector<Cell> memory_;
  std::size_t textBytes_ = 0;
  bool abort_ = false;

  int depth_ = 0;
  int runBaseDepth_ = 0;  // the depth at which a run is top-level
  std::uint64_t steps_ = 0;
  std::uint64_t budget_ = kStepBudget;
  int sourceLine_ = 0;
};

}  // namespace aurivo
