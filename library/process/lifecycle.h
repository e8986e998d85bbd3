#pragma once
// The library's life in a process: the start that runs once on the first
// call into the library, and the stop at process detach.

#include "library/base/library_module.h"

namespace aurivo {

// Starts the library's modules in their order, once per process. Runs on the
// first call into the library (hook procedure, subclassed window, export),
// never under the loader lock. True once the library has started; false
// while it is starting (a call that arrives meanwhile, from the starting
// thread itself or another one, passes through untouched) and after it has
// stopped.
bool EnsureLibraryStarted();

// Process detach by FreeLibrary: gives every window back, then stops the
// modules in the reverse order of their start.
void ProcessDetach();

}  // namespace aurivo
