#pragma once
// The controller program from start to stop.

#include <windows.h>

#include "controller/controller_state.h"

namespace aurivo {

// Maps the shared area and opens its gate, registers the messages, installs
// the hook, creates the forms and runs until the main form closes; then
// removes the hook and releases the shared area before the forms go.
// Returns the program's exit code.
int RunController(const ControllerImports& imports);

}  // namespace aurivo
