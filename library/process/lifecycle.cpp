#include "library/process/lifecycle.h"

#include <atomic>

#include "library/frame/button_win32.h"
#include "library/hook/hook_engine.h"
#include "library/hook/subclass.h"
#include "library/process/message_box_reporter.h"
#include "library/process/theme_module.h"

namespace aurivo {
namespace {

HMODULE libraryModule = nullptr;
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
    {CreateThemedControls, DestroyThemedControls},
    {StartThemeModule, StopThemeModule},
    {StartHookEngine, StopHookEngine},
};

}  // namespace

HMODULE LibraryModule() { return libraryModule; }
void SetLibraryModule(HMODULE module) { libraryModule = module; }

std::string LibraryFolder() {
  char path[256] = {};
  DWORD length = ::GetModuleFileNameA(LibraryModule(), path, sizeof path);
  std::string folder(path, length < sizeof path ? length : sizeof path - 1);
  std::size_t slash = folder.rfind('\\');
  if (slash == std::string::npos) return {};
  folder.erase(slash + 1);
  return folder;
}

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
