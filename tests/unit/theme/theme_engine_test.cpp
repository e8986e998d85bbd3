// The process's engine as the theme code uses it: built, fed lines, its
// words found by name and run by a caller, torn down.

#include "library/theme/theme_engine.h"

#include <gtest/gtest.h>

#include "tests/unit/forth/forth_test_support.h"

namespace aurivo {
namespace {

using namespace forth_text;
using forth_test::Describe;
using forth_test::ForthTest;
using forth_test::RecordingReporter;

class ProcessEngine : public ::testing::Test {
 protected:
  ProcessEngine() { SetReporter(&reporter); }
  ~ProcessEngine() override {
    DoneForth();
    SetReporter(nullptr);
  }
  RecordingReporter reporter;
};

TEST_F(ProcessEngine, LifeCycle) {
  DoneForth();  // harmless without an engine
  EXPECT_EQ(Engine(), nullptr);
  EXPECT_EQ(FindWord("DUP"), nullptr);
  EXPECT_THROW(InterpretLine("1"), EngineError);

  InitForth();
  ASSERT_NE(Engine(), nullptr);
  // The theme loader's lines: code and element constants.
  InterpretLine(": close::OnPaint 10 20 + ;");
  InterpretLine("3 CONSTANT close");
  TDefinition* word = FindWord("close::OnPaint");
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(FindWord("close::onpaint"), nullptr);
  EXPECT_EQ(word->Execute(*Engine()), nullptr);
  FindWord("close")->Execute(*Engine());
  EXPECT_EQ(Describe(Engine()->DataStack()), (std::vector<std::string>{"integer 30", "integer 3"}));
  // Values a word leaves stay for the next one until someone clears them.
  word->Execute(*Engine());
  EXPECT_EQ(Engine()->DataStack().size(), 3u);
  ClearStacks();
  EXPECT_TRUE(Engine()->DataStack().empty());

  // A new engine starts from the core words alone.
  InitForth();
  EXPECT_EQ(FindWord("close::OnPaint"), nullptr);
  EXPECT_NE(FindWord("CONSTANT"), nullptr);
  DoneForth();
  EXPECT_EQ(Engine(), nullptr);
}

TEST_F(ProcessEngine, ErrorsOfAnEventWordReachTheCaller) {
  InitForth();
  InterpretLine(": bad::OnPaint 1 0 / ;");
  InterpretLine(": loop::OnIdle BEGIN AGAIN ;");
  EXPECT_THROW(FindWord("bad::OnPaint")->Execute(*Engine()), ValueError);
  EXPECT_THROW(FindWord("loop::OnIdle")->Execute(*Engine()), EngineError);
  // The next run starts afresh.
  InterpretLine(": ok::OnPaint 1 ;");
  FindWord("ok::OnPaint")->Execute(*Engine());
  EXPECT_EQ(Describe(Engine()->DataStack()).back(), "integer 1");
}

TEST_F(ProcessEngine, RunWordRunsAnEventWordInTheProcessEngine) {
  RunWord(nullptr);  // an element without the word: nothing happens, engine or not
  InitForth();
  InterpretLine(": up::OnMouseEnter 7 ;");
  TDefinition* word = FindWord("up::OnMouseEnter");
  ASSERT_NE(word, nullptr);
  RunWord(word);
  EXPECT_EQ(Describe(Engine()->DataStack()), std::vector<std::string>{"integer 7"});
  RunWord(nullptr);
  EXPECT_EQ(Engine()->DataStack().size(), 1u);
  InterpretLine(": bad::OnPaint 1 0 / ;");
  EXPECT_THROW(RunWord(FindWord("bad::OnPaint")), ValueError);
}

// A message box dispatches messages, so words run while it is open, for
// instance painting: they get a step budget of their own, and the word that
// opened the box goes on with what was left of its own.
TEST_F(ForthTest, WordsRunDuringABoxHaveTheirOwnBudget) {
  forth.SetStepBudget(1000);
  Run({": INNER 300 0 DO LOOP ;",             // about 600 steps
       ": OUTER 300 0 DO LOOP 1 DISP 100 0 DO LOOP ;"});  // about 600 + 200
  int innerRuns = 0;
  reporter.onShow = [&](const Report&) {
    forth.FindWord("INNER")->Execute(forth);
    ++innerRuns;
  };
  EXPECT_EQ(Run("OUTER"), std::vector<std::string>{});
  EXPECT_EQ(innerRuns, 1);
  // Without the box the outer word's budget still counts from its start.
  Run(": LONGER 300 0 DO LOOP 1 DISP 300 0 DO LOOP ;");
  EXPECT_EQ(Run("LONGER"), std::vector<std::string>{kRunsTooLong});
}

}  // namespace
}  // namespace aurivo
