#pragma once
// The process's Forth engine, part of the theme state (theme_state.h): one
// per process, built anew on every theme load, so nothing compiled survives
// a theme change.
//
// Typical use by the theme code:
//   DoneForth(); InitForth();              // a fresh engine
//   InterpretLine(line);                   // each [CODE] and constant line
//   TDefinition* word = FindWord("close::OnPaint");
//   if (word) word->Execute(*Engine());    // run an event word
// Every failure is a ForthFailure (errors.h). Nothing here takes a lock.

#include <string_view>

#include "library/forth/forth.h"

namespace aurivo {

// Builds a new engine with the core words (destroying any previous one).
void InitForth();
// Destroys the engine with its dictionary, stacks and memory; harmless when
// there is none. References to its words are invalid afterwards.
void DoneForth();
// The engine, or none before InitForth and after DoneForth.
TForth* Engine();

// InterpretLine and ClearStacks of the engine; with no engine they raise
// EngineError "The Forth engine is not running!".
void InterpretLine(std::string_view line);
void ClearStacks();
// FindWord of the engine; none when there is no engine.
TDefinition* FindWord(std::string_view name);
// Runs an event word in the engine; nothing when there is no word, and
// EngineError "The Forth engine is not running!" when there is no engine.
void RunWord(TDefinition* word);

}  // namespace aurivo
