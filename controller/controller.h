#pragma once
// The controller program from start to stop.

#include <windows.h>

#include "controller/controller_state.h"
#include "shared/handles.h"

namespace aurivo {

// One controller runs in a session: the first one holds a named mutex of
// the session for as long as it runs.
inline constexpr const char* kControllerMutexName = "Local\\Aurivo Controller";

class SessionInstance {
 public:
  SessionInstance();
  SessionInstance(const SessionInstance&) = delete;
  SessionInstance& operator=(const SessionInstance&) = delete;

  // False when another controller of the session runs.
  bool First() const { return first_; }

 private:
  UniqueHandle mutex_;
  bool first_ = false;
};

// Unless another controller runs in the session (then it returns 0 at
// once, having touched nothing): maps the shared area and opens its gate,
// registers the messages, installs the hook, creates the forms and runs
// until the main form closes; then removes the hook and releases the
// shared area before the forms go. Returns the program's exit code.
int RunController(const ControllerImports& imports);

}  // namespace aurivo
