#include "library/theme/theme_engine.h"

#include <memory>

#include "library/theme/theme_state.h"

namespace aurivo {
namespace {

TForth& RunningEngine() {
  TForth* engine = Engine();
  if (!engine) throw EngineError(forth_text::kNoEngine);
  return *engine;
}

}  // namespace

void InitForth() {
  DoneForth();
  CurrentTheme().Engine = std::make_unique<TForth>();
}

void DoneForth() { CurrentTheme().Engine.reset(); }

TForth* Engine() { return CurrentTheme().Engine.get(); }

void InterpretLine(std::string_view line) { RunningEngine().InterpretLine(line); }
void ClearStacks() { RunningEngine().ClearStacks(); }
TDefinition* FindWord(std::string_view name) {
  TForth* engine = Engine();
  return engine ? engine->FindWord(name) : nullptr;
}

void RunWord(TDefinition* word) {
  if (!word) return;
  word->Execute(RunningEngine());
}

}  // namespace aurivo
