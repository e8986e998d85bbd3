#pragma once
// Copies of the hook libraries that a setup program moved aside because some
// program still had them loaded (aurivo.dll.N.old and aurivo64.dll.N.old
// beside the controller). Each is deleted once no program holds it any more.

#include <string>

namespace aurivo {

// Deletes every aurivo.dll.*.old and aurivo64.dll.*.old in the folder
// (ending in a backslash) that can be deleted; those still loaded somewhere
// stay for a later start. Returns how many are left.
int DeleteLeftoverLibraries(const std::string& folder);

// The folder of the running program, ending in a backslash.
std::string ProgramFolder();

}  // namespace aurivo
