#pragma once
// The library file in this process: its module handle, its folder, and the
// way into its start. The start itself belongs to the process's life above
// every other layer; the hook and subclass procedures below it reach it
// through the start registered here.

#include <windows.h>

#include <string>

namespace aurivo {

HMODULE LibraryModule();
void SetLibraryModule(HMODULE module);

// The folder of the library file, ending in a backslash, where its
// configuration files live; empty when the module's name has no folder.
std::string LibraryFolder();

// The library's start: true once the library has started in this process,
// false while it is starting or after it has stopped (see
// EnsureLibraryStarted). Registered by the process's life when it is
// linked in.
using LibraryStart = bool (*)();
void SetLibraryStart(LibraryStart start);

// Runs the registered start; false when none is registered.
bool StartLibrary();

}  // namespace aurivo
