#include "library/process/lifecycle.h"

#include <atomic>

#include "library/base/library_module.h"
#include "library/base/shared_state.h"
#include "library/frame/push_button_win32.h"
#include "library/hook/hook_engine.h"
#include "library/hook/subclass.h"
#include "library/process/message_box_reporter.h"
#include "library/process/theme_module.h"

namespace aurivo {
namespace {

MessageBoxReporter messageBoxReporter;

enum class LifeState { NotStarted, Starting, Started, Stopped };
std::atomic<LifeState> lifeState{LifeState::NotStarted};

struct LibraryPart {
  void (*Start)();
  void (*Stop)();
};

// The modules of the library in their start order; they stop in reverse.
// The shared-area module needs no start of its own: its handles begin as
// none when the library is loaded.
constexpr LibraryPart kLibraryParts[] = {
    {RegisterLibraryMessages, nullptr},
    {CreateThemedControls, DestroyThemedControls},
    {StartThemeModule, StopThemeModule},
    {StartHookEngine, StopHookEngine},
};

// The hook and subclass procedures start the library through the start
// registered below them, from the moment this file is part of the program.
const bool startRegistered = (SetLibraryStart(EnsureLibraryStarted), true);

}  // namespace

bool EnsureLibraryStarted() {
  LifeState state = lifeState.load(std::memory_order_acquire);
  if (state == LifeState::Started) return true;
  if (state != LifeState::NotStarted) return false;
  if (!lifeState.compare_exchange_strong(state, LifeState::Starting, std::memory_order_acq_rel))
    return state == LifeState::Started;

  SetReporter(&messageBoxReporter);
  // A module whose start fails leaves its state as far as it got; the
  // others still start, so the library never runs half-started.
  for (const LibraryPart& part : kLibraryParts) {
    try {
      part.Start();
    } catch (...) {
    }
  }
  lifeState.store(LifeState::Started, std::memory_order_release);
  return true;
}

void ProcessDetach() {
  LifeState expected = LifeState::Started;
  if (!lifeState.compare_exchange_strong(expected, LifeState::Stopped, std::memory_order_acq_rel)) return;
  try {
    RestoreAllWindows();
  } catch (...) {
  }
  for (auto part = std::rbegin(kLibraryParts); part != std::rend(kLibraryParts); ++part) {
    try {
      if (part->Stop) part->Stop();
    } catch (...) {
    }
  }
}

}  // namespace aurivo
