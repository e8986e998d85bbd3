// The outer interpreter and compiler: tokens, literals, the compile and
// interpret states, redefinition, the pending branch, and the errors with
// their texts.

#include <gtest/gtest.h>

#include "tests/unit/forth/forth_test_support.h"

namespace aurivo {
namespace {

using namespace forth_text;
using forth_test::ForthTest;

struct LineCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> stack;   // bottom first
  std::vector<std::string> errors;  // in the order the lines raised them
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }
};

class Lines : public ForthTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, LeaveTheStackAndErrors) {
  const LineCase& c = GetParam();
  EXPECT_EQ(Run(c.lines), c.errors);
  EXPECT_EQ(Stack(), c.stack);
}

const std::string kCompileOnlyText = std::string("Attempt to execute a compile only") + '\r' + " word in interpret mode!";

const LineCase kLiteralCases[] = {
    {"decimal integer", {"42 -7 0"}, {"integer 42", "integer -7", "integer 0"}, {}},
    {"hexadecimal", {"$ff -$10 $ $7FFFFFFF"}, {"integer 255", "integer -16", "integer 0", "integer 2147483647"}, {}},
    {"lower-case hexadecimal digits", {"$abc"}, {"integer 2748"}, {}},
    {"minus and dollar alone", {"-$"}, {"integer 0"}, {}},
    {"beyond 32 bits becomes a real", {"4294967295 2147483648 $FFFFFFFF"},
     {"real 4294967295", "real 2147483648", "real 4294967295"}, {}},
    {"the most negative integer is a real", {"-2147483648"}, {"real -2147483648"}, {}},
    {"exact up to 2^53", {"9007199254740993"}, {"real 9.00719925474099e+15"}, {}},
    {"letters are no decimal digits", {"12ab"}, {}, {"Unknown WORD 12AB"}},
    {"no real literals", {"1.5"}, {}, {"Unknown WORD 1.5"}},
    {"hexadecimal digit out of range", {"$1G"}, {}, {"Unknown WORD $1G"}},
    {"lookup is case-sensitive", {"1 dup"}, {"integer 1"}, {"Unknown WORD DUP"}},
    {"the error drops the rest of the line", {"1 FOO 2", "3"}, {"integer 1", "integer 3"}, {"Unknown WORD FOO"}},
    {"only spaces separate tokens", {"1\t2"}, {}, {"Unknown WORD 1\t2"}},
    {"several spaces", {"   1    2   "}, {"integer 1", "integer 2"}, {}},
    {"empty line", {""}, {}, {}},
    {"text literal keeps its case", {"\" Hello world\""}, {"text Hello world"}, {}},
    {"text literal without closing quote", {"\" Hello world"}, {"text Hello world"}, {}},
    {"only the separating space is dropped", {"\"  two\" 1"}, {"text  two", "integer 1"}, {}},
    {"empty text literals", {"\" \" \""}, {"text ", "text "}, {}},
    {"text right after the closing quote is a token", {"\" a\"b"}, {"text a"}, {"Unknown WORD B"}},
    {"quote inside a token is no literal", {"\"x\""}, {}, {"Unknown WORD \"X\""}},
    {"literals compile into a definition", {": T 5 \" hi\" $10 ;", "T T"},
     {"integer 5", "text hi", "integer 16", "integer 5", "text hi", "integer 16"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Literals, Lines, ::testing::ValuesIn(kLiteralCases));

const LineCase kStateCases[] = {
    {"definition", {": SQUARE DUP * ;", "7 SQUARE"}, {"integer 49"}, {}},
    {"definition over several lines", {": T 1", "2", "3 ;", "T"}, {"integer 1", "integer 2", "integer 3"}, {}},
    {"any token names a definition", {": 5 6 ;", "5"}, {"integer 6"}, {}},
    {"names keep their case", {": Lower 1 ;", "Lower"}, {"integer 1"}, {}},
    {"empty definition does nothing", {": NOP ;", "1 NOP"}, {"integer 1"}, {}},
    {"colon inside a definition", {": A : B"}, {}, {": is not allowed inside a definition!"}},
    {"semicolon outside a definition", {";"}, {}, {"; is not allowed outside a definition!"}},
    {"an error returns to interpret state", {": T 1 FOO 2 ;", "3 ;", "T"}, {"integer 3", "integer 1"},
     {"Unknown WORD FOO", "; is not allowed outside a definition!"}},
    {"compile-only word at the top level", {"IF"}, {}, {kCompileOnlyText}},
    {"compile-only words", {"ELSE", "THEN", "DO", "LOOP", "I", "BEGIN", "AGAIN", "UNTIL", "DOES", "(LIT)"}, {},
     {kCompileOnlyText, kCompileOnlyText, kCompileOnlyText, kCompileOnlyText, kCompileOnlyText, kCompileOnlyText,
      kCompileOnlyText, kCompileOnlyText, kCompileOnlyText, kCompileOnlyText}},
    {"compile-only word compiles", {": T 5 >R I R> ;", "T"}, {"integer 5", "integer 5"}, {}},
    {"immediate word runs while compiling", {": SEVEN 7 ; IMMEDIATE", ": T SEVEN 8 ;", "T"},
     {"integer 7", "integer 8"}, {}},
    {"immediate word runs while interpreting", {": SEVEN 7 ; IMMEDIATE", "SEVEN"}, {"integer 7"}, {}},
    {"IMMEDIATE marks the newest entry", {": A 1 ;", "IMMEDIATE", ": B A ;", "B"}, {"integer 1"}, {}},
    {"IMMEDIATE inside a definition", {": T IMMEDIATE ;"}, {}, {"IMMEDIATE is not allowed inside a definition!"}},
    {"CREATE without a name", {"CREATE", "CREATE   "}, {}, {kCreateNeedsName, kCreateNeedsName}},
    {"CREATE makes an empty word", {"CREATE NOTHING 1 NOTHING"}, {"integer 1"}, {}},
    {"CREATE in a definition reads its name when run", {": MAKER CREATE ;", "MAKER NEW 4 NEW"}, {"integer 4"}, {}},
    {"redefinition shadows", {": A 1 ;", ": B A ;", ": A 2 ;", "B A"}, {"integer 1", "integer 2"}, {}},
    {"every call compiled runs the callee", {": A 1 + ;", ": B A A ;", "0 B"}, {"integer 2"}, {}},
    {"a word compiled after a redefinition calls the new entry", {": A 1 ;", ": A 2 ;", ": B A ;", ": A 3 ;", "B"},
     {"integer 2"}, {}},
    {"code compiled before a built-in is redefined keeps the built-in", {": D DUP ;", ": DUP 99 ;", "5 D"},
     {"integer 5", "integer 5"}, {}},
    {"a definition may call itself", {": COUNTDOWN DUP IF 1- COUNTDOWN THEN ;", "3 COUNTDOWN"}, {"integer 0"}, {}},
    {"built-in words can be redefined", {": DUP 99 ;", "1 DUP"}, {"integer 1", "integer 99"}, {}},
    {"CONSTANT", {"5 CONSTANT FIVE FIVE"}, {"integer 5"}, {}},
    {"CONSTANT keeps the kind", {"\" abc\" CONSTANT S 4294967295 CONSTANT M", "S M"},
     {"text abc", "real 4294967295"}, {}},
    {"VARIABLE", {"VARIABLE X 7 X ! X @"}, {"integer 7"}, {}},
    {"a fresh variable is unassigned", {"VARIABLE X X @"}, {"unassigned"}, {}},
    {"variables take the next address", {"HERE VARIABLE X VARIABLE Y X Y HERE"},
     {"integer 0", "integer 0", "integer 1", "integer 2"}, {}},
    {"VARIABLE inside a definition takes the rest of it", {": F VARIABLE Y 1 ;", "F Y"},
     {"integer 0", "integer 1"}, {}},
    {"CONSTANT inside a definition takes the rest of it", {"9 : F CONSTANT K 2 ;", "F K"},
     {"integer 9", "integer 2"}, {}},
    {"backslash comment", {"1 \\ 2 FOO", "3"}, {"integer 1", "integer 3"}, {}},
    {"parenthesis comment", {": T ( a b -- c ) + ;", "1 2 T ( done )"}, {"integer 3"}, {}},
    {"parenthesis comment runs to the line end", {"1 ( open", "2"}, {"integer 1", "integer 2"}, {}},
    {"a comment needs its own token", {"1 (x)"}, {"integer 1"}, {"Unknown WORD (X)"}},
    {"a defined word wins over a comment", {": ( 7 ;", "( )"}, {"integer 7"}, {"Unknown WORD )"}},
};
INSTANTIATE_TEST_SUITE_P(States, Lines, ::testing::ValuesIn(kStateCases));

// A forward branch gets its target from the next element appended, through
// the single pending slot.
const LineCase kBranchCases[] = {
    {"IF THEN, true", {": T IF 1 THEN 2 ;", "-1 T"}, {"integer 1", "integer 2"}, {}},
    {"IF THEN, false", {": T IF 1 THEN 2 ;", "0 T"}, {"integer 2"}, {}},
    {"IF ELSE THEN", {": T IF 1 ELSE 2 THEN 3 ;", "5 T 0 T"},
     {"integer 1", "integer 3", "integer 2", "integer 3"}, {}},
    {"nonzero flags are true", {": T IF 1 ELSE 2 THEN ;", "1 NOT T 4 3 > T 3 4 > T \" 0\" T"},
     {"integer 1", "integer 1", "integer 2", "integer 2"}, {}},
    {"nested IF", {": T IF IF 1 ELSE 2 THEN ELSE 3 THEN 4 ;", "-1 -1 T 0 -1 T 0 T"},
     {"integer 1", "integer 4", "integer 2", "integer 4", "integer 3", "integer 4"}, {}},
    {"a branch at the end of a definition leaves it", {": F IF 1 THEN ;", ": G 5 ;", "0 F 1 F"}, {"integer 1"}, {}},
    {"THEN THEN: the inner IF loses its target", {": T IF IF 1 THEN THEN 2 ;", "-1 -1 T", "-1 0 T", "0 -1 T"},
     {"integer 1", "integer 2", "integer -1", "integer 2"}, {}},
    {"ELSE THEN: the IF loses its target", {": T IF 1 ELSE THEN 2 ;", "-1 T", "0 T"},
     {"integer 1", "integer 2"}, {}},
    {"a word created while compiling receives the rest and the branch target",
     {": T IF VARIABLE W 1 THEN 2 ;", "-1 T 0 T W"}, {"integer 2", "integer 0", "integer 1", "integer 2"}, {}},
    {"THEN without IF", {": T THEN ;"}, {}, {kReturnStackUnderflow}},
    {"ELSE without IF", {": T ELSE ;"}, {}, {kReturnStackUnderflow}},
    {"an unassigned flag", {": T IF 1 THEN ;", "VARIABLE V V @ T"}, {}, {kInvalidOperation}},
};
INSTANTIATE_TEST_SUITE_P(Branches, Lines, ::testing::ValuesIn(kBranchCases));

TEST_F(ForthTest, RedefinitionWarns) {
  Run({": A 1 ;", ": A 2 ;", "CREATE A", "CREATE DUP"});
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"A is being redefined!", "A is being redefined!",
                                                  "DUP is being redefined!"}));
  ASSERT_FALSE(reporter.reports.empty());
  EXPECT_EQ(reporter.reports[0].caption, "R-Forth");
  EXPECT_EQ(reporter.reports[0].flags, 0x30u);  // MB_OK | MB_ICONWARNING
}

TEST_F(ForthTest, ColonSemicolonNamesTheSemicolonAndStaysCompiling) {
  EXPECT_EQ(Run(": ;"), std::vector<std::string>{});
  EXPECT_EQ(Warnings(), std::vector<std::string>{"; is being redefined!"});
  EXPECT_EQ(forth.Compiler().State, CompilerState::Compiling);
  ASSERT_NE(forth.FindWord(";"), nullptr);
  EXPECT_EQ(forth.FindWord(";")->Flags, 0);
  // The new ";" is a plain word: it is compiled, not run.
  Run("1 ;");
  EXPECT_EQ(forth.Compiler().State, CompilerState::Compiling);
}

TEST_F(ForthTest, StateMachine) {
  EXPECT_EQ(forth.Compiler().State, CompilerState::Interpreting);
  Run(":");
  EXPECT_EQ(forth.Compiler().State, CompilerState::AwaitingName);
  Run("NAME 1");
  EXPECT_EQ(forth.Compiler().State, CompilerState::Compiling);
  Run(";");
  EXPECT_EQ(forth.Compiler().State, CompilerState::Interpreting);
  // While awaiting a name, ":" is just a name.
  Run(": :");
  EXPECT_EQ(forth.Compiler().State, CompilerState::Compiling);
  EXPECT_EQ(forth.Latest()->Name, ":");
}

TEST_F(ForthTest, EngineErrorsResetTheCompilerValueErrorsDoNot) {
  Run(": BAD 1 0 / ; IMMEDIATE");
  try {
    forth.InterpretLine(": T 1 BAD 2");
    FAIL() << "no error";
  } catch (const ValueError& e) {
    EXPECT_STREQ(e.what(), kDivisionByZero);
  }
  EXPECT_EQ(forth.Compiler().State, CompilerState::Compiling);
  EXPECT_FALSE(forth.AbortFlag());

  EXPECT_THROW(forth.InterpretLine("FOO 3"), EngineError);
  EXPECT_EQ(forth.Compiler().State, CompilerState::Interpreting);
  EXPECT_TRUE(forth.AbortFlag());
  EXPECT_TRUE(forth.Compiler().Input().empty());
  // The partly compiled definition stays and runs with the body so far.
  forth.ClearStacks();
  Run("T");
  EXPECT_EQ(Stack(), std::vector<std::string>{"integer 1"});
}

TEST_F(ForthTest, AbortFlagSilencesTheStackUntilTheNextRun) {
  EXPECT_THROW(forth.InterpretLine("FOO"), EngineError);
  ASSERT_TRUE(forth.AbortFlag());
  EXPECT_EQ(forth.PopData(), Cell());  // no underflow
  forth.PushData(Cell::Integer(1));    // discarded
  EXPECT_TRUE(forth.DataStack().empty());
  EXPECT_THROW(forth.PopReturn(), EngineError);  // the return stack always raises
  Run("2");
  EXPECT_EQ(Stack(), std::vector<std::string>{"integer 2"});
}

TEST_F(ForthTest, NothingIsRolledBackAfterAnError) {
  // A definition that fails half-way keeps what it pushed and its open
  // control references stay on the return stack.
  EXPECT_EQ(Run({": T IF 1 FOO"}), std::vector<std::string>{"Unknown WORD FOO"});
  EXPECT_EQ(forth.ReturnStack().size(), 1u);
  EXPECT_NE(forth.FindWord("T"), nullptr);
}

TEST_F(ForthTest, NextTokenSplitsOnSpacesOnly) {
  TCompiler& c = forth.Compiler();
  c.SetInput("  a\tb  c\r ");
  EXPECT_EQ(c.NextToken(), "a\tb");
  EXPECT_EQ(c.Input(), "  c\r ");
  EXPECT_EQ(c.NextToken(), "c\r");
  EXPECT_EQ(c.NextToken(), "");
  EXPECT_TRUE(c.Input().empty());
  EXPECT_EQ(c.NextToken(), "");
}

}  // namespace
}  // namespace aurivo
