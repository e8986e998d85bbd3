#include "library/forth/core_words.h"

#include "library/base/reporter.h"
#include "library/forth/forth_platform.h"

namespace aurivo {
namespace {

using namespace forth_text;

constexpr std::uint8_t kPlain = 0;
constexpr std::uint8_t kControl = kImmediate | kCompileOnly;

// clang-format off
constexpr WordSpec kCoreWords[] = {
    {":",         kImmediate,   MakeWord<TColon>, "( -- )", "starts a definition; the next token is its name"},
    {";",         kImmediate,   MakeWord<TSemi>, "( -- )", "ends a definition"},
    {"+",         kPlain,       MakeWord<TAdd>, "( a b -- b+a )", "adds; two texts are joined, top text first"},
    {"-",         kPlain,       MakeWord<TSub>, "( a b -- a-b )", "subtracts"},
    {"*",         kPlain,       MakeWord<TMult>, "( a b -- a*b )", "multiplies"},
    {"/",         kPlain,       MakeWord<TDiv>, "( a b -- a/b )", "integer division, truncated toward zero; 0 as divisor is an error"},
    {"DUP",       kPlain,       MakeWord<TDup>, "( x -- x x )", "copies the top cell"},
    {"DROP",      kPlain,       MakeWord<TDrop>, "( x -- )", "drops the top cell"},
    {"SWAP",      kPlain,       MakeWord<TSwap>, "( a b -- b a )", "exchanges the top two cells"},
    {"IF",        kControl,     MakeWord<TIf>, "( flag -- )", "runs what follows up to ELSE or THEN when flag is not 0"},
    {"ELSE",      kControl,     MakeWord<TElse>, "( -- )", "starts the part IF runs when its flag is 0"},
    {"THEN",      kControl,     MakeWord<TThen>, "( -- )", "ends an IF"},
    {"BEEP",      kPlain,       MakeWord<TBeep>, "( -- )", "sounds 1000 Hz for 100 ms"},
    {"DISP",      kPlain,       MakeWord<TDisp>, "( x -- )", "shows x as text in a message box (waits for OK)"},
    {"DO",        kControl,     MakeWord<TDo>, "( limit start -- )", "counted loop up to LOOP, index from start until it equals limit; runs at least once"},
    {"LOOP",      kControl,     MakeWord<TLoop>, "( -- )", "adds 1 to the index and goes back to DO until it equals the limit"},
    {"I",         kCompileOnly, MakeWord<TI>, "( -- index )", "the index of the innermost DO loop"},
    {"BEGIN",     kControl,     MakeWord<TBegin>, "( -- )", "starts a loop closed by UNTIL or AGAIN"},
    {"AGAIN",     kControl,     MakeWord<TAgain>, "( -- )", "goes back to BEGIN for ever (only an error ends it)"},
    {"UNTIL",     kControl,     MakeWord<TUntil>, "( flag -- )", "goes back to BEGIN while flag is 0"},
    {"CREATE",    kPlain,       MakeWord<TCreate>, "( -- )", "reads a name and makes an empty word of it"},
    {"DOES",      kCompileOnly, MakeWord<TDoes>, "( -- )", "no effect; used inside VARIABLE and CONSTANT"},
    {"ALLOT",     kPlain,       MakeWord<TAllot>, "( n -- )", "grows (or shrinks) the cell memory by n cells"},
    {"!",         kPlain,       MakeWord<TStore>, "( x addr -- )", "stores x in memory cell addr"},
    {"@",         kPlain,       MakeWord<TFetch>, "( addr -- x )", "fetches memory cell addr"},
    {"(LIT)",     kCompileOnly, MakeWord<TLit>, "( x -- )", "appends the literal x to the newest word"},
    {"2/",        kPlain,       MakeWord<T2Div>, "( n -- n' )", "shifts the 32-bit value right by one bit, a zero entering at the top"},
    {"2*",        kPlain,       MakeWord<T2Mult>, "( n -- n' )", "shifts the 32-bit value left by one bit"},
    {">R",        kPlain,       MakeWord<TRPush>, "( x -- ) R: ( -- x )", "moves a cell to the return stack"},
    {"R>",        kPlain,       MakeWord<TRPop>, "( -- x ) R: ( x -- )", "moves a cell back from the return stack"},
    {"IMMEDIATE", kImmediate,   MakeWord<TImmediate>, "( -- )", "makes the newest word run even while compiling"},
    {"HERE",      kPlain,       MakeWord<THere>, "( -- addr )", "the next free memory address"},
    {">",         kPlain,       MakeWord<TGreater>, "( a b -- flag )", "true when a is greater than b"},
    {"<",         kPlain,       MakeWord<TLess>, "( a b -- flag )", "true when a is less than b"},
    {"=",         kPlain,       MakeWord<TEqual>, "( a b -- flag )", "true when a equals b"},
    {">=",        kPlain,       MakeWord<TGreaterEqual>, "( a b -- flag )", "true when a is greater than or equal to b"},
    {"<=",        kPlain,       MakeWord<TLessEqual>, "( a b -- flag )", "true when a is less than or equal to b"},
    {"<>",        kPlain,       MakeWord<TNotEqual>, "( a b -- flag )", "true when a differs from b"},
    {"1+",        kPlain,       MakeWord<TInc>, "( x -- x+1 )", "adds 1"},
    {"1-",        kPlain,       MakeWord<TDec>, "( x -- x-1 )", "subtracts 1"},
    {"AND",       kPlain,       MakeWord<TAnd>, "( a b -- b&a )", "bitwise on integers, logical on two flags"},
    {"OR",        kPlain,       MakeWord<TOr>, "( a b -- b|a )", "bitwise on integers, logical on two flags"},
    {"XOR",       kPlain,       MakeWord<TXor>, "( a b -- b^a )", "bitwise on integers, logical on two flags"},
    {"NOT",       kPlain,       MakeWord<TNot>, "( x -- x' )", "inverts a flag; complements any other value bit by bit (1 NOT is -2)"},
    {"RAND",      kPlain,       MakeWord<TRand>, "( n -- r )", "pseudo-random integer from 0 to n-1"},
};
// clang-format on

constexpr const char* kBootDefinitions[] = {
    ": VARIABLE CREATE HERE >R 1 ALLOT R> DOES (LIT) ; IMMEDIATE",
    ": CONSTANT CREATE DOES (LIT) ; IMMEDIATE",
};

constexpr BootWordNote kBootWordNotes[] = {
    {"VARIABLE", "( -- ) name: ( -- addr )", "reads a name; the new word pushes the address of its own cell (per process, unassigned at first)"},
    {"CONSTANT", "( x -- ) name: ( -- x )", "reads a name; the new word pushes x"},
};

std::uint32_t randState = 0;

// Pops b (the top), then a, and pushes op(a, b).
template <class Op>
TForthObject* Binary(TForth& forth, Op op) {
  Cell b = forth.PopData();
  Cell a = forth.PopData();
  forth.PushData(op(a, b));
  return nullptr;
}

template <class Test>
TForthObject* Comparison(TForth& forth, Test test) {
  return Binary(forth, [&](const Cell& a, const Cell& b) { return Cell::Boolean(test(Cell::Compare(a, b))); });
}

// The element an opening control word left on the return stack, or none
// when the cell there names no element.
TForthObject* PopOpener(TForth& forth) { return forth.FindControlReference(forth.PopReturn()); }

TMarker* PopMarker(TForth& forth, bool isDo, const char* mismatch) {
  auto* marker = dynamic_cast<TMarker*>(PopOpener(forth));
  if (!marker || marker->IsDo != isDo) forth.Compiler().Error(mismatch);
  return marker;
}

void OpenWith(TForth& forth, TForthObject* opener) {
  forth.PushReturn(forth.ControlReference(opener));
  forth.AppendElement(opener);
}

}  // namespace

std::span<const WordSpec> CoreWords() { return kCoreWords; }
std::span<const char* const> BootDefinitions() { return kBootDefinitions; }
std::span<const BootWordNote> BootWordNotes() { return kBootWordNotes; }

std::uint32_t RandState() { return randState; }
void SetRandState(std::uint32_t state) { randState = state; }

// --- Defining words ---

TForthObject* TColon::Execute(TForth& forth) {
  TCompiler& c = forth.Compiler();
  if (c.State != CompilerState::Interpreting) c.Error(kColonInside);
  c.State = CompilerState::AwaitingName;
  return nullptr;
}

TForthObject* TSemi::Execute(TForth& forth) {
  TCompiler& c = forth.Compiler();
  if (c.State == CompilerState::Interpreting) c.Error(kSemicolonOutside);
  c.State = CompilerState::Interpreting;
  c.PendingBranch = nullptr;
  return nullptr;
}

TForthObject* TCreate::Execute(TForth& forth) {
  TCompiler& c = forth.Compiler();
  std::string name = c.NextToken();
  if (name.empty()) c.Error(kCreateNeedsName);
  if (forth.FindWord(name)) c.Warning(name + kRedefined);
  forth.CreateDefinition(std::move(name), 0);
  return nullptr;
}

TForthObject* TDoes::Execute(TForth&) { return nullptr; }

TForthObject* TLit::Execute(TForth& forth) {
  forth.AppendElement(forth.MakeLiteral(forth.PopData()));
  return nullptr;
}

TForthObject* TImmediate::Execute(TForth& forth) {
  TCompiler& c = forth.Compiler();
  if (c.State != CompilerState::Interpreting) c.Error(kImmediateInside);
  forth.Latest()->Flags |= kImmediate;
  return nullptr;
}

// --- Memory ---

TForthObject* TAllot::Execute(TForth& forth) {
  forth.Allot(forth.PopData());
  return nullptr;
}

TForthObject* TStore::Execute(TForth& forth) {
  const std::int32_t address = forth.PopData().ToInteger();
  Cell value = forth.PopData();
  forth.Store(address, std::move(value));
  return nullptr;
}

TForthObject* TFetch::Execute(TForth& forth) {
  const std::int32_t address = forth.PopData().ToInteger();
  forth.PushData(forth.Fetch(address));
  return nullptr;
}

TForthObject* THere::Execute(TForth& forth) {
  forth.PushData(Cell::Integer(forth.Here()));
  return nullptr;
}

// --- Arithmetic and logic ---

TForthObject* TAdd::Execute(TForth& forth) {
  return Binary(forth, [](const Cell& a, const Cell& b) { return Cell::Add(b, a); });
}
TForthObject* TSub::Execute(TForth& forth) { return Binary(forth, Cell::Subtract); }
TForthObject* TMult::Execute(TForth& forth) {
  return Binary(forth, [](const Cell& a, const Cell& b) { return Cell::Multiply(b, a); });
}
TForthObject* TDiv::Execute(TForth& forth) { return Binary(forth, Cell::Divide); }

TForthObject* TInc::Execute(TForth& forth) {
  forth.PushData(Cell::Add(forth.PopData(), Cell::Integer(1)));
  return nullptr;
}

TForthObject* TDec::Execute(TForth& forth) {
  forth.PushData(Cell::Subtract(forth.PopData(), Cell::Integer(1)));
  return nullptr;
}

TForthObject* T2Div::Execute(TForth& forth) {
  const auto n = static_cast<std::uint32_t>(forth.PopData().ToInteger());
  forth.PushData(Cell::Integer(static_cast<std::int32_t>(n >> 1)));
  return nullptr;
}

TForthObject* T2Mult::Execute(TForth& forth) {
  const auto n = static_cast<std::uint32_t>(forth.PopData().ToInteger());
  forth.PushData(Cell::Integer(static_cast<std::int32_t>(n << 1)));
  return nullptr;
}

TForthObject* TAnd::Execute(TForth& forth) {
  return Binary(forth, [](const Cell& a, const Cell& b) { return Cell::And(b, a); });
}
TForthObject* TOr::Execute(TForth& forth) {
  return Binary(forth, [](const Cell& a, const Cell& b) { return Cell::Or(b, a); });
}
TForthObject* TXor::Execute(TForth& forth) {
  return Binary(forth, [](const Cell& a, const Cell& b) { return Cell::Xor(b, a); });
}

TForthObject* TNot::Execute(TForth& forth) {
  const Cell x = forth.PopData();
  if (x.Kind() == CellKind::Boolean)
    forth.PushData(Cell::Boolean(!x.AsBoolean()));
  else
    forth.PushData(Cell::Integer(~x.ToInteger()));
  return nullptr;
}

TForthObject* TGreater::Execute(TForth& forth) {
  return Comparison(forth, [](std::partial_ordering o) { return o > 0; });
}
TForthObject* TLess::Execute(TForth& forth) {
  return Comparison(forth, [](std::partial_ordering o) { return o < 0; });
}
TForthObject* TEqual::Execute(TForth& forth) {
  return Comparison(forth, [](std::partial_ordering o) { return o == 0; });
}
TForthObject* TGreaterEqual::Execute(TForth& forth) {
  return Comparison(forth, [](std::partial_ordering o) { return o >= 0; });
}
TForthObject* TLessEqual::Execute(TForth& forth) {
  return Comparison(forth, [](std::partial_ordering o) { return o <= 0; });
}
TForthObject* TNotEqual::Execute(TForth& forth) {
  return Comparison(forth, [](std::partial_ordering o) { return o != 0; });
}

TForthObject* TRand::Execute(TForth& forth) {
  const auto n = static_cast<std::uint32_t>(forth.PopData().ToInteger());
  randState = randState * 134775813u + 1u;
  const auto r = static_cast<std::uint32_t>((static_cast<std::uint64_t>(randState) * n) >> 32);
  forth.PushData(Cell::Integer(static_cast<std::int32_t>(r)));
  return nullptr;
}

// --- Stacks ---

TForthObject* TDup::Execute(TForth& forth) {
  Cell x = forth.PopData();
  forth.PushData(x);
  forth.PushData(std::move(x));
  return nullptr;
}

TForthObject* TDrop::Execute(TForth& forth) {
  forth.PopData();
  return nullptr;
}

TForthObject* TSwap::Execute(TForth& forth) {
  Cell b = forth.PopData();
  Cell a = forth.PopData();
  forth.PushData(std::move(b));
  forth.PushData(std::move(a));
  return nullptr;
}

TForthObject* TRPush::Execute(TForth& forth) {
  forth.PushReturn(forth.PopData());
  return nullptr;
}

TForthObject* TRPop::Execute(TForth& forth) {
  forth.PushData(forth.PopReturn());
  return nullptr;
}

TForthObject* TI::Execute(TForth& forth) {
  forth.PushData(forth.TopOfReturn());
  return nullptr;
}

// --- Control words, run while compiling ---

TForthObject* TIf::Execute(TForth& forth) {
  OpenWith(forth, forth.Make<TIfBranch>());
  return nullptr;
}

TForthObject* TElse::Execute(TForth& forth) {
  auto* ifBranch = dynamic_cast<TIfBranch*>(PopOpener(forth));
  if (!ifBranch) forth.Compiler().Error(kElseWithoutIf);
  OpenWith(forth, forth.Make<TBranch>());
  forth.Compiler().PendingBranch = ifBranch;
  return nullptr;
}

TForthObject* TThen::Execute(TForth& forth) {
  auto* branch = dynamic_cast<TBranch*>(PopOpener(forth));
  if (!branch) forth.Compiler().Error(kThenWithoutIf);
  forth.Compiler().PendingBranch = branch;
  return nullptr;
}

TForthObject* TDo::Execute(TForth& forth) {
  forth.AppendElement(forth.Make<TToR>());
  TMarker* marker = forth.Make<TMarker>();
  marker->IsDo = true;
  OpenWith(forth, marker);
  return nullptr;
}

TForthObject* TLoop::Execute(TForth& forth) {
  TMarker* marker = PopMarker(forth, true, kLoopWithoutDo);
  auto* loop = forth.Make<TLoopBranch>();
  loop->Marker = marker;
  forth.AppendElement(loop);
  return nullptr;
}

TForthObject* TBegin::Execute(TForth& forth) {
  OpenWith(forth, forth.Make<TMarker>());
  return nullptr;
}

TForthObject* TAgain::Execute(TForth& forth) {
  TMarker* marker = PopMarker(forth, false, kAgainWithoutBegin);
  auto* again = forth.Make<TAgainBranch>();
  again->Marker = marker;
  forth.AppendElement(again);
  return nullptr;
}

TForthObject* TUntil::Execute(TForth& forth) {
  TMarker* marker = PopMarker(forth, false, kUntilWithoutBegin);
  auto* until = forth.Make<TUntilBranch>();
  until->Marker = marker;
  forth.AppendElement(until);
  return nullptr;
}

// --- Platform ---

TForthObject* TBeep::Execute(TForth&) {
  if (BeepHandler beep = CurrentBeepHandler()) beep(1000, 100);
  return nullptr;
}

TForthObject* TDisp::Execute(TForth& forth) {
  forth.Show(Report{ReportKind::Display, "RavForth", forth.PopData().ToText(), kDisplayBoxFlags});
  return nullptr;
}

}  // namespace aurivo
