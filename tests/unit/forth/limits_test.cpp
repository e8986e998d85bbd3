// The limits that keep theme code from hanging or exhausting the program
// it runs in, and the checks that keep bad memory addresses and mismatched
// control words from being used.

#include <gtest/gtest.h>

#include "tests/unit/forth/forth_test_support.h"

namespace aurivo {
namespace {

using namespace forth_text;
using forth_test::ForthTest;

struct LimitCase {
  const char* what;
  std::vector<std::string> lines;
  std::string error;
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.what; }
};

class Limits : public ForthTest, public ::testing::WithParamInterface<LimitCase> {};

// Each case raises its error on its last line, as an engine error, and
// leaves an engine that goes on working (a full dictionary stays full).
TEST_P(Limits, RaiseAnEngineErrorAndRecover) {
  const LimitCase& c = GetParam();
  forth.SetStepBudget(2'000'000);
  for (std::size_t i = 0; i + 1 < c.lines.size(); ++i) forth.InterpretLine(c.lines[i]);
  try {
    forth.InterpretLine(c.lines.back());
    FAIL() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(std::string(e.what()), c.error);
  }
  EXPECT_EQ(forth.Compiler().State, CompilerState::Interpreting);
  forth.ClearStacks();
  EXPECT_EQ(Run({"1 2 +", ": A 3 ;"}), c.error == kDictionaryFull ? std::vector<std::string>{kDictionaryFull}
                                                                   : std::vector<std::string>{});
  EXPECT_EQ(Stack(), std::vector<std::string>{"integer 3"});
}

const LimitCase kLimitCases[] = {
    {"BEGIN AGAIN never ends", {": L BEGIN AGAIN ;", "L"}, kRunsTooLong},
    {"a DO loop whose start is not below its limit", {": L 0 5 DO LOOP ;", "L"}, kRunsTooLong},
    {"an endless loop inside a word called from a word", {": L BEGIN 1 DROP AGAIN ;", ": M 1 L ;", "M"},
     kRunsTooLong},
    {"an endless loop in an immediate word while compiling", {": L BEGIN AGAIN ; IMMEDIATE", ": T L"},
     kRunsTooLong},
    {"a word that calls itself", {": R R ;", "R"}, kNestingTooDeep},
    {"a word that calls itself while filling the stack", {": R DUP R ;", "1 R"}, kNestingTooDeep},
    {"the data stack", {": P BEGIN 1 AGAIN ;", "P"}, kStackOverflow},
    {"the return stack", {": P BEGIN 1 >R AGAIN ;", "P"}, kReturnStackOverflow},
    {"memory", {"262145 ALLOT"}, kMemoryLimit},
    {"memory by steps", {"262144 ALLOT", "1 ALLOT"}, kMemoryLimit},
    {"memory, with a request that wraps around as an integer", {"10 ALLOT", "4294967290 ALLOT"}, kMemoryLimit},
    {"text doubling", {"\" xxxxxxxxxxxxxxxx\"", ": G BEGIN DUP + AGAIN ;", "G"}, kTextMemoryExhausted},
    {"texts stored in memory", {"2 ALLOT \" 0123456789abcdef\" 0 !", ": G BEGIN 0 @ DUP + 0 ! AGAIN ;", "G"},
     kTextMemoryExhausted},
    {"a word that keeps compiling literals", {": T BEGIN 1 (LIT) AGAIN ;", "T"}, kDictionaryFull},
    {"LOOP closing an IF", {": T IF LOOP ;"}, kLoopWithoutDo},
    {"LOOP closing a BEGIN", {": T BEGIN LOOP ;"}, kLoopWithoutDo},
    {"THEN closing a BEGIN", {": T BEGIN THEN ;"}, kThenWithoutIf},
    {"THEN closing a DO", {": T DO THEN ;"}, kThenWithoutIf},
    {"ELSE closing an ELSE", {": T IF ELSE ELSE ;"}, kElseWithoutIf},
    {"ELSE closing a DO", {": T DO ELSE ;"}, kElseWithoutIf},
    {"AGAIN closing an IF", {": T IF AGAIN ;"}, kAgainWithoutBegin},
    {"AGAIN closing a DO", {": T DO AGAIN ;"}, kAgainWithoutBegin},
    {"UNTIL closing a DO", {": T DO UNTIL ;"}, kUntilWithoutBegin},
    {"THEN finding an integer pushed with >R", {"5 >R", ": T THEN ;"}, kThenWithoutIf},
    {"LOOP finding a text pushed with >R", {"\" x\" >R", ": T LOOP ;"}, kLoopWithoutDo},
    {"UNTIL finding a reference number pushed by hand", {"1000000000 >R", ": T UNTIL ;"}, kUntilWithoutBegin},
};
INSTANTIATE_TEST_SUITE_P(Engine, Limits, ::testing::ValuesIn(kLimitCases));

TEST_F(ForthTest, StepBudgetIsNamedAndPerTopLevelRun) {
  // The real budget stops an endless loop.
  EXPECT_EQ(Run({": L BEGIN AGAIN ;", "L"}), std::vector<std::string>{kRunsTooLong});
  EXPECT_EQ(forth.StepsTaken(), kStepBudget + 1);

  // Every top-level run has a budget of its own; runs inside a run share it.
  forth.SetStepBudget(1000);
  Run(": W 300 0 DO LOOP ;");  // about 600 steps
  EXPECT_EQ(Run("W W W W"), std::vector<std::string>{});
  EXPECT_EQ(Run({": V W W ;", "V"}), std::vector<std::string>{kRunsTooLong});
}

TEST_F(ForthTest, LargeTextsCostSteps) {
  // The same loop runs fewer rounds when it copies a large text, so a loop
  // cannot spend its budget on one expensive copy after another.
  forth.SetStepBudget(100'000);
  Run({"VARIABLE N", ": G 0 N ! BEGIN DUP DROP N @ 1+ N ! AGAIN ;"});
  auto rounds = [&](std::size_t textSize) {
    forth.ClearStacks();
    forth.SetAbortFlag(false);
    forth.PushData(Cell::Text(std::string(textSize, 'x')));
    EXPECT_EQ(Run("G"), std::vector<std::string>{kRunsTooLong});
    return forth.Fetch(0).ToInteger();
  };
  const int small = rounds(10);
  const int large = rounds(64 * 1024);
  EXPECT_GT(small, 5'000);
  EXPECT_LT(large, small / 20);
}

TEST_F(ForthTest, NestingLimitIsExact) {
  Run(": R DUP IF 1- R THEN ;");  // n R nests n + 1 deep
  EXPECT_EQ(Run({std::to_string(kMaxNesting - 1) + " R"}), std::vector<std::string>{});
  forth.ClearStacks();
  EXPECT_EQ(Run({std::to_string(kMaxNesting) + " R"}), std::vector<std::string>{kNestingTooDeep});
}

TEST_F(ForthTest, StackDepthIsExact) {
  for (std::size_t i = 0; i < kMaxStackDepth; ++i) forth.PushData(Cell::Integer(1));
  EXPECT_THROW(forth.PushData(Cell::Integer(1)), EngineError);
  EXPECT_EQ(forth.DataStack().size(), kMaxStackDepth);
}

struct RangeCase {
  const char* what;
  std::vector<std::string> lines;  // the last one raises "Range check error"
  std::int32_t here;
  std::vector<std::string> stack;
  friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.what; }
};

class MemoryRange : public ForthTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(MemoryRange, RaisesRangeCheckAndKeepsMemoryConsistent) {
  const RangeCase& c = GetParam();
  for (std::size_t i = 0; i + 1 < c.lines.size(); ++i) forth.InterpretLine(c.lines[i]);
  try {
    forth.InterpretLine(c.lines.back());
    FAIL() << "no error";
  } catch (const ValueError& e) {
    EXPECT_STREQ(e.what(), kRangeCheck);
  }
  EXPECT_EQ(forth.Here(), c.here);
  EXPECT_EQ(forth.Memory().size(), static_cast<std::size_t>(c.here));
  EXPECT_EQ(Stack(), c.stack);
  EXPECT_FALSE(forth.AbortFlag());
}

const RangeCase kRangeCases[] = {
    {"fetch with no memory", {"0 @"}, 0, {}},
    {"fetch at Here", {"2 ALLOT", "2 @"}, 2, {}},
    {"fetch below 0", {"2 ALLOT", "-1 @"}, 2, {}},
    {"store at Here", {"2 ALLOT 7 0 !", "7 2 !"}, 2, {}},
    {"store below 0", {"1 ALLOT", "7 -1 !"}, 1, {}},
    {"store far away", {"1 ALLOT", "7 2147483647 !"}, 1, {}},
    {"ALLOT below 0", {"-1 ALLOT"}, 0, {}},
    {"ALLOT past 0", {"3 ALLOT 5 0 ! 0 @", "-4 ALLOT"}, 3, {"integer 5"}},
    {"ALLOT of a large negative real", {"3 ALLOT", "-4294967296 ALLOT"}, 3, {}},
};
INSTANTIATE_TEST_SUITE_P(Engine, MemoryRange, ::testing::ValuesIn(kRangeCases));

TEST_F(ForthTest, MemoryKeepsItsCellsAfterARangeError) {
  Run("3 ALLOT 1 0 ! 2 1 ! 3 2 !");
  EXPECT_EQ(Run("-4 ALLOT"), std::vector<std::string>{kRangeCheck});
  EXPECT_EQ(Run("0 @ 1 @ 2 @"), std::vector<std::string>{});
  EXPECT_EQ(Stack(), (std::vector<std::string>{"integer 1", "integer 2", "integer 3"}));
  EXPECT_EQ(Run("-3 ALLOT HERE"), std::vector<std::string>{});
  EXPECT_EQ(Stack().back(), "integer 0");
}

}  // namespace
}  // namespace aurivo
