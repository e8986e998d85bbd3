#include "library/forth/engine.h"

#include <memory>

namespace aurivo {
namespace {

std::unique_ptr<TForth> engine;

TForth& RunningEngine() {
  if (!engine) throw EngineError(forth_text::kNoEngine);
  return *engine;
}

}  // namespace

void InitForth() {
  DoneForth();
  engine = std::make_unique<TForth>();
}

void DoneForth() { engine.reset(); }

TForth* Engine() { return engine.get(); }

void InterpretLine(std::string_view line) { RunningEngine().InterpretLine(line); }
void ClearStacks() { RunningEngine().ClearStacks(); }
TDefinition* FindWord(std::string_view name) { return engine ? engine->FindWord(name) : nullptr; }

void RunWord(TDefinition* word) {
  if (!word) return;
  word->Execute(RunningEngine());
}

}  // namespace aurivo
