#include "library/forth/forth.h"

#include "library/base/reporter.h"
#include "library/base/text.h"
#include "library/forth/core_words.h"

namespace aurivo {
namespace {

using namespace forth_text;

// Control references are integers from here on, so that the small numbers
// a theme pushes with >R are never taken for one.
constexpr std::int64_t kReferenceBase = 1'000'000'000;

// Number literals: an optional "-", an optional "$" for radix 16, then
// digits, accumulated with the cell operations so that a literal beyond
// the 32-bit range becomes a real.
std::optional<Cell> NumberLiteral(std::string_view token) {
  static constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::size_t p = 0;
  const bool negative = p < token.size() && token[p] == '-';
  if (negative) ++p;
  int radix = 10;
  if (p < token.size() && token[p] == '$') {
    radix = 16;
    ++p;
  }
  Cell value = Cell::Integer(0);
  const Cell radixCell = Cell::Integer(radix);
  for (; p < token.size(); ++p) {
    const std::size_t d = kDigits.find(token[p]) + 1;  // 0 when absent (npos + 1)
    if (d == 0 || d > static_cast<std::size_t>(radix)) return std::nullopt;
    value = Cell::Add(Cell::Multiply(value, radixCell), Cell::Integer(static_cast<std::int32_t>(d - 1)));
  }
  return negative ? Cell::Negate(value) : value;
}

}  // namespace

// --- TCompiler ---

void TCompiler::Error(const std::string& message) {
  input_.clear();
  pos_ = 0;
  State = CompilerState::Interpreting;
  forth_.SetAbortFlag(true);
  throw EngineError(message);
}

void TCompiler::Warning(const std::string& message) {
  forth_.Show(Report{ReportKind::Warning, "R-Forth", message, kWarningBoxFlags});
}

void TCompiler::SetInput(std::string_view text) {
  input_.assign(text);
  pos_ = 0;
}

std::string TCompiler::NextToken() {
  const std::size_t size = input_.size();
  if (pos_ >= size) return {};
  while (pos_ < size && input_[pos_] == ' ') ++pos_;
  const std::size_t start = pos_;
  while (pos_ < size && input_[pos_] != ' ') ++pos_;
  return input_.substr(start, pos_ - start);
}

void TCompiler::SkipRestOfLine() { pos_ = input_.size(); }

void TCompiler::SkipPast(char end) {
  const std::size_t at = input_.find(end, pos_);
  pos_ = at == std::string::npos ? input_.size() : at + 1;
}

std::string TCompiler::ReadStringLiteral() {
  if (pos_ < input_.size()) ++pos_;
  std::size_t end = input_.find('"', pos_);
  if (end == std::string::npos) end = input_.size();
  std::string text = input_.substr(pos_, end - pos_);
  pos_ = end < input_.size() ? end + 1 : end;
  return text;
}

// --- TForth ---

TForth::TForth() {
  DefineWords(CoreWords());
  for (const char* line : BootDefinitions()) InterpretLine(line);
}

TForth::~TForth() = default;

void TForth::InterpretLine(std::string_view line) {
  compiler_.SetInput(line);
  abort_ = false;
  while (!compiler_.Input().empty()) {
    std::string token = compiler_.NextToken();
    if (token.empty()) continue;
    compiler_.Token = std::move(token);
    InterpretToken();
  }
}

void TForth::InterpretToken() {
  TCompiler& c = compiler_;
  TDefinition* e = FindWord(c.Token);
  if (c.State == CompilerState::AwaitingName) {
    if (e) c.Warning(c.Token + kRedefined);
    CreateDefinition(c.Token, 0);
    c.State = CompilerState::Compiling;
    return;
  }
  if (e) {
    if (e->Immediate()) {
      if (e->CompileOnly() && c.State == CompilerState::Interpreting) c.Error(kCompileOnlyWord);
      e->Execute(*this);
    } else if (c.State != CompilerState::Interpreting) {
      TDefElement* reference = Make<TDefElement>();
      reference->Word = e;
      AppendElement(reference);
    } else {
      if (e->CompileOnly()) c.Error(kCompileOnlyWord);
      e->Execute(*this);
    }
    return;
  }

  // Comments are read only where no word of that name exists, so a theme
  // that defines "(" or "\" keeps its own meaning.
  if (c.Token == "\\") {
    c.SkipRestOfLine();
    return;
  }
  if (c.Token == "(") {
    c.SkipPast(')');
    return;
  }

  c.Token = ToUpperAscii(c.Token);
  Cell literal;
  if (c.Token == "\"") {
    literal = Cell::Text(c.ReadStringLiteral());
  } else {
    std::optional<Cell> number = NumberLiteral(c.Token);
    if (!number) c.Error(kUnknownWord + c.Token);
    literal = std::move(*number);
  }
  if (c.State == CompilerState::Interpreting)
    PushData(std::move(literal));
  else
    AppendElement(MakeLiteral(std::move(literal)));
}

TDefinition* TForth::FindWord(std::string_view name) const {
  auto found = newestByName_.find(name);
  return found == newestByName_.end() ? nullptr : found->second;
}

void TForth::DefineWords(std::span<const WordSpec> words) {
  for (const WordSpec& spec : words) {
    std::unique_ptr<TDefinition> word = spec.Make();
    TDefinition* raw = word.get();
    Adopt(std::move(word));
    raw->Name = spec.Name;
    raw->Flags = spec.Flags;
    raw->Next = latest_;
    latest_ = raw;
    newestByName_.insert_or_assign(raw->Name, raw);
  }
}

TDefinition* TForth::CreateDefinition(std::string name, std::uint8_t flags) {
  TDefinition* d = Make<TDefinition>();
  d->Name = std::move(name);
  d->Flags = flags;
  d->SourceLine = sourceLine_;
  d->Next = latest_;
  latest_ = d;
  newestByName_.insert_or_assign(d->Name, d);
  return d;
}

void TForth::Adopt(std::unique_ptr<TForthObject> object) {
  if (objects_.size() >= kMaxObjects) compiler_.Error(kDictionaryFull);
  objects_.push_back(std::move(object));
}

TLiteral* TForth::MakeLiteral(Cell value) {
  const std::size_t bytes = value.TextSize();
  HoldText(bytes);
  try {
    return Make<TLiteral>(std::move(value));
  } catch (...) {
    ReleaseText(bytes);
    throw;
  }
}

void TForth::AppendElement(TForthObject* element) {
  TDefinition* d = latest_;
  if (d->Body)
    d->last_->Next = element;
  else
    d->Body = element;
  d->last_ = element;
  if (compiler_.PendingBranch) {
    compiler_.PendingBranch->Target = element;
    compiler_.PendingBranch = nullptr;
  }
}

Cell TForth::ControlReference(TForthObject* opener) {
  controlReferences_.push_back(opener);
  return Cell::Integer(static_cast<std::int32_t>(kReferenceBase + controlReferences_.size() - 1));
}

TForthObject* TForth::FindControlReference(const Cell& cell) const {
  if (cell.Kind() != CellKind::Integer) return nullptr;
  const std::int64_t index = static_cast<std::int64_t>(cell.AsInteger()) - kReferenceBase;
  if (index < 0 || index >= static_cast<std::int64_t>(controlReferences_.size())) return nullptr;
  return controlReferences_[static_cast<std::size_t>(index)];
}

void TForth::HoldText(std::size_t bytes) {
  if (bytes == 0) return;
  if (bytes > kMaxTextBytes - textBytes_) compiler_.Error(kTextMemoryExhausted);
  textBytes_ += bytes;
}

void TForth::PushData(Cell cell) {
  if (abort_) return;
  if (data_.size() >= kMaxStackDepth) compiler_.Error(kStackOverflow);
  const std::size_t bytes = cell.TextSize();
  HoldText(bytes);
  steps_ += bytes / kTextBytesPerStep;
  data_.push_back(std::move(cell));
}

Cell TForth::PopData() {
  if (data_.empty()) {
    if (abort_) return Cell();
    compiler_.Error(kStackUnderflow);
  }
  Cell cell = std::move(data_.back());
  data_.pop_back();
  ReleaseText(cell.TextSize());
  return cell;
}

void TForth::PushReturn(Cell cell) {
  if (return_.size() >= kMaxStackDepth) compiler_.Error(kReturnStackOverflow);
  const std::size_t bytes = cell.TextSize();
  HoldText(bytes);
  steps_ += bytes / kTextBytesPerStep;
  return_.push_back(std::move(cell));
}

Cell TForth::PopReturn() {
  if (return_.empty()) compiler_.Error(kReturnStackUnderflow);
  Cell cell = std::move(return_.back());
  return_.pop_back();
  ReleaseText(cell.TextSize());
  return cell;
}

const Cell& TForth::TopOfReturn() {
  if (return_.empty()) compiler_.Error(kReturnStackUnderflow);
  return return_.back();
}

void TForth::ClearStacks() {
  for (const Cell& c : data_) ReleaseText(c.TextSize());
  for (const Cell& c : return_) ReleaseText(c.TextSize());
  data_.clear();
  return_.clear();
}

void TForth::Allot(const Cell& n) {
  const Cell sum = Cell::Add(Cell::Integer(Here()), n);
  // Judged before the conversion to a 32-bit integer, which would wrap a
  // huge request around into a small or negative one.
  const double wanted = sum.Kind() == CellKind::Integer ? sum.AsInteger() : RoundHalfEven(sum.ToReal());
  if (!(wanted >= 0)) throw ValueError(kRangeCheck);
  if (wanted > kMaxMemoryCells) compiler_.Error(kMemoryLimit);
  const std::size_t newHere = static_cast<std::size_t>(wanted);
  const std::size_t change = newHere > memory_.size() ? newHere - memory_.size() : memory_.size() - newHere;
  steps_ += change / kAllotCellsPerStep;
  for (std::size_t i = newHere; i < memory_.size(); ++i) ReleaseText(memory_[i].TextSize());
  memory_.resize(newHere);
}

const Cell& TForth::Fetch(std::int32_t address) const {
  if (address < 0 || address >= Here()) throw ValueError(kRangeCheck);
  return memory_[static_cast<std::size_t>(address)];
}

void TForth::Store(std::int32_t address, Cell value) {
  if (address < 0 || address >= Here()) throw ValueError(kRangeCheck);
  Cell& slot = memory_[static_cast<std::size_t>(address)];
  const std::size_t old = slot.TextSize();
  ReleaseText(old);
  try {
    HoldText(value.TextSize());
  } catch (...) {
    textBytes_ += old;
    throw;
  }
  slot = std::move(value);
}

TForth::RunScope::RunScope(TForth& forth) : forth_(forth) {
  if (forth.depth_ >= kMaxNesting) forth.compiler_.Error(kNestingTooDeep);
  if (forth.depth_ == forth.runBaseDepth_) forth.steps_ = 0;
  ++forth.depth_;
}

int TForth::Show(const Report& report) {
  struct Restore {
    TForth& forth;
    int base;
    std::uint64_t steps;
    ~Restore() {
      forth.runBaseDepth_ = base;
      forth.steps_ = steps;
    }
  } restore{*this, runBaseDepth_, steps_};
  runBaseDepth_ = depth_;
  return CurrentReporter().Show(report);
}

}  // namespace aurivo
