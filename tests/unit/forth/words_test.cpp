// The core words: the dictionary a new engine starts with, and each word's
// main path.

#include <gtest/gtest.h>

#include "library/forth/core_words.h"
#include "library/forth/forth_platform.h"
#include "tests/unit/forth/forth_test_support.h"

namespace aurivo {
namespace {

using namespace forth_text;
using forth_test::ForthTest;

TEST_F(ForthTest, ANewEngineStartsEmptyAndSilent) {
  // Made after the fixture's reporter is set, so that a warning from making
  // the words would be seen.
  TForth fresh;
  EXPECT_TRUE(fresh.DataStack().empty());
  EXPECT_TRUE(fresh.ReturnStack().empty());
  EXPECT_EQ(fresh.Here(), 0);
  EXPECT_EQ(fresh.Compiler().State, CompilerState::Interpreting);
  EXPECT_FALSE(fresh.AbortFlag());
  EXPECT_TRUE(reporter.reports.empty());
}

struct WordCase {
  const char* line;
  std::vector<std::string> stack;
  std::string error = {};  // none when empty
  // The line reads names or defines words itself, so it means something
  // else as the body of a definition.
  bool definesWords = false;
  friend void PrintTo(const WordCase& c, std::ostream* os) { *os << c.line; }
};

class Words : public ForthTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(Words, MainPath) {
  const WordCase& c = GetParam();
  const std::vector<std::string> errors = Run(c.line);
  EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  EXPECT_EQ(Stack(), c.stack);
}

const WordCase kWordCases[] = {
    {"1 2 +", {"integer 3"}},
    {"2147483647 1 +", {"real 2147483648"}},
    {"\" A\" \" B\" +", {"text BA"}},
    {"\" 2\" 3 +", {"real 5"}},
    {"7 2 -", {"integer 5"}},
    {"1 2 -", {"integer -1"}},
    {"6 7 *", {"integer 42"}},
    {"65536 65536 *", {"real 4294967296"}},
    {"7 2 /", {"integer 3"}},
    {"-7 2 /", {"integer -3"}},
    {"7 0 /", {}, kDivisionByZero},
    {"1 +", {}, kStackUnderflow},  // the popped cell is gone too
    {"5 DUP", {"integer 5", "integer 5"}},
    {"1 2 DROP", {"integer 1"}},
    {"1 2 SWAP", {"integer 2", "integer 1"}},
    {"DROP", {}, kStackUnderflow},
    {"5 >R 6 R>", {"integer 6", "integer 5"}},
    {"R>", {}, kReturnStackUnderflow},
    {"-2 2/", {"integer 2147483647"}},
    {"5 2/", {"integer 2"}},
    {"1073741824 2*", {"integer -2147483648"}},
    {"3 2*", {"integer 6"}},
    {"4294967295 2/", {"integer 2147483647"}},
    {"4 3 >", {"boolean true"}},
    {"3 4 >", {"boolean false"}},
    {"3 4 <", {"boolean true"}},
    {"3 3 =", {"boolean true"}},
    {"3 3 >=", {"boolean true"}},
    {"4 3 <=", {"boolean false"}},
    {"2 3 <>", {"boolean true"}},
    {"\" abc\" \" abd\" <", {"boolean true"}},
    {"4 3 > -1 =", {"boolean true"}},
    {"VARIABLE X X @ 0 =", {}, kInvalidOperation, true},
    {"2147483647 1+", {"real 2147483648"}},
    {"5 1-", {"integer 4"}},
    {"12 10 AND", {"integer 8"}},
    {"12 10 OR", {"integer 14"}},
    {"12 10 XOR", {"integer 6"}},
    {"4 3 > 3 4 > OR", {"boolean true"}},
    {"4 3 > 3 4 > AND", {"boolean false"}},
    {"1 NOT", {"integer -2"}},
    {"0 NOT", {"integer -1"}},
    {"4 3 > NOT", {"boolean false"}},
    {"HERE 3 ALLOT HERE -2 ALLOT HERE", {"integer 0", "integer 3", "integer 1"}},
    {"2 ALLOT 42 1 ! \" x\" 0 ! 1 @ 0 @", {"integer 42", "text x"}},
    {"1 ALLOT 0 @", {"unassigned"}},
    {"\" 1\" ALLOT HERE", {"integer 1"}},
    {": MK 5 (LIT) ; CREATE K MK K", {"integer 5"}, {}, true},
    {": T 1 DOES 2 ; T", {"integer 1", "integer 2"}, {}, true},
    {"BEEP", {}},
    {"0 RAND", {"integer 0"}},
};
INSTANTIATE_TEST_SUITE_P(Core, Words, ::testing::ValuesIn(kWordCases));

// A plain word is compiled, not run, inside a definition, and does there
// what it does at the top level: one marked immediate by mistake would act
// while compiling.
class WordsInADefinition : public Words {};

TEST_P(WordsInADefinition, DoTheSameWhenTheDefinitionRuns) {
  const WordCase& c = GetParam();
  EXPECT_EQ(Run({std::string(": T ") + c.line + " ;"}), std::vector<std::string>{});
  EXPECT_TRUE(forth.DataStack().empty()) << "nothing ran while compiling";
  EXPECT_TRUE(forth.ReturnStack().empty());
  EXPECT_EQ(forth.Here(), 0);
  EXPECT_EQ(Run("T"), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  EXPECT_EQ(Stack(), c.stack);
}

std::vector<WordCase> CasesWithoutDefiningWords() {
  std::vector<WordCase> cases;
  for (const WordCase& c : kWordCases)
    if (!c.definesWords) cases.push_back(c);
  return cases;
}
INSTANTIATE_TEST_SUITE_P(Core, WordsInADefinition, ::testing::ValuesIn(CasesWithoutDefiningWords()));

TEST_F(ForthTest, RandIsTheProcessGenerator) {
  const std::uint32_t saved = RandState();
  SetRandState(0);
  Run("100 RAND 100 RAND 100 RAND 100 RAND 100 RAND");
  EXPECT_EQ(Stack(), (std::vector<std::string>{"integer 0", "integer 3", "integer 86", "integer 20", "integer 27"}));
  // A new engine does not reseed it.
  TForth other;
  other.InterpretLine("100 RAND");
  SetRandState(5);
  other.InterpretLine("100 RAND");
  EXPECT_EQ(forth_test::Describe(other.DataStack()), (std::vector<std::string>{"integer 67", "integer 15"}));
  // A negative n is taken as unsigned.
  SetRandState(0);
  forth.ClearStacks();
  Run("-1 RAND");
  EXPECT_EQ(Stack(), std::vector<std::string>{"integer 0"});
  Run("-1 RAND");
  EXPECT_EQ(Stack()[1], "integer 134775813");
  SetRandState(saved);
}

TEST_F(ForthTest, DispShowsTheCellAsText) {
  Run("42 DISP 4 3 > DISP \" Hello\" DISP 2147483647 1+ DISP VARIABLE X X @ DISP");
  EXPECT_TRUE(forth.DataStack().empty());
  std::vector<std::string> texts;
  for (const Report& r : reporter.reports) {
    EXPECT_EQ(r.kind, ReportKind::Display);
    EXPECT_EQ(r.caption, "RavForth");
    EXPECT_EQ(r.flags, 0u);  // MB_OK, no icon
    texts.push_back(r.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"42", "-1", "Hello", "2147483648", ""}));
}

TEST_F(ForthTest, BeepGoesToThePlatform) {
  static std::vector<std::pair<unsigned, unsigned>> beeps;
  beeps.clear();
  SetBeepHandler([](unsigned f, unsigned ms) { beeps.emplace_back(f, ms); });
  Run(": T BEEP ; T BEEP");
  SetBeepHandler(nullptr);
  EXPECT_EQ(beeps, (std::vector<std::pair<unsigned, unsigned>>{{1000, 100}, {1000, 100}}));
}

struct LoopCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> stack;
  friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.what; }
};

class Loops : public ForthTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, Run) {
  const LoopCase& c = GetParam();
  EXPECT_EQ(Run(c.lines), std::vector<std::string>{});
  EXPECT_EQ(Stack(), c.stack);
  EXPECT_TRUE(forth.ReturnStack().empty());
}

const LoopCase kLoopCases[] = {
    {"DO LOOP counts from start to limit - 1", {": T 10 0 DO I LOOP ;", "T"},
     {"integer 0", "integer 1", "integer 2", "integer 3", "integer 4", "integer 5", "integer 6", "integer 7",
      "integer 8", "integer 9"}},
    {"the body runs at least once", {": T 1 0 DO 7 LOOP ;", "T"}, {"integer 7"}},
    {"the loop can be entered again", {": T 2 0 DO I LOOP ;", "T T"},
     {"integer 0", "integer 1", "integer 0", "integer 1"}},
    {"I is the innermost index", {": T 3 0 DO 2 0 DO I LOOP LOOP ;", "T"},
     {"integer 0", "integer 1", "integer 0", "integer 1", "integer 0", "integer 1"}},
    {"limit and start from the stack", {": T DO I LOOP ;", "-1 -3 T"}, {"integer -3", "integer -2"}},
    {"BEGIN UNTIL", {": T 0 BEGIN 1+ DUP 5 = UNTIL ;", "T"}, {"integer 5"}},
    {"UNTIL ends on any nonzero flag", {": T 3 BEGIN 1- DUP UNTIL ;", "T"}, {"integer 2"}},
    {"IF inside a loop", {": T 6 0 DO I 2 / 2 * I = IF I THEN LOOP ;", "T"},
     {"integer 0", "integer 2", "integer 4"}},
    {"loop over a variable", {"VARIABLE N 0 N !", ": T 5 0 DO N @ I + N ! LOOP ;", "T N @"}, {"integer 10"}},
};
INSTANTIATE_TEST_SUITE_P(Core, Loops, ::testing::ValuesIn(kLoopCases));

TEST_F(ForthTest, ADoLoopLeftByAnErrorKeepsItsLimitForTheNextEntry) {
  // The loop's state is the compiled loop's own, not the stack's: entered
  // again before it ended, it goes on with the old limit and leaves the new
  // one on the stack. Once it has ended, the next entry takes a limit again.
  EXPECT_EQ(Run({"VARIABLE FAIL 1 FAIL !", ": W DO FAIL @ IF 1 0 / THEN I LOOP ;"}), std::vector<std::string>{});
  EXPECT_EQ(Run("3 0 W"), std::vector<std::string>{kDivisionByZero});
  forth.ClearStacks();
  EXPECT_EQ(Run("0 FAIL ! 6 0 W"), std::vector<std::string>{});
  EXPECT_EQ(Stack(), (std::vector<std::string>{"integer 6", "integer 0", "integer 1", "integer 2"}));
  forth.ClearStacks();
  EXPECT_EQ(Run("2 0 W"), std::vector<std::string>{});
  EXPECT_EQ(Stack(), (std::vector<std::string>{"integer 0", "integer 1"}));
  EXPECT_TRUE(forth.ReturnStack().empty());
}

}  // namespace
}  // namespace aurivo
