#pragma once
// exclude.cfg: the windows the library never takes, or takes only in part.
//
//   # comment
//   [MODULES]          file names of modules whose windows are never taken
//   [WINDOWCLASSES]    classes that are never taken
//   [NONESTED]         modules whose windows are not taken as nested windows
//   [NOSIZEFIXUPS]     classes that never get the size fix-up

#include <string>
#include <vector>

namespace aurivo {

// Every entry upper-cased, in file order, duplicates kept.
struct ExcludeLists {
  std::vector<std::string> ExcludedModules;
  std::vector<std::string> ExcludedClasses;
  std::vector<std::string> NoNestModules;
  std::vector<std::string> NoSizeFixupClasses;
};

// Adds the entries of the lines to the lists.
void ParseExcludeConfig(const std::vector<std::string>& lines, ExcludeLists& lists);

// The process's lists, filled once when the library starts.
ExcludeLists& EligibilityLists();

// Fills the process's lists from the exclude.cfg in the given folder (which
// ends in a backslash). A missing file leaves them empty.
void LoadExcludeConfig(const std::string& libraryFolder);

bool IsListed(const std::vector<std::string>& list, const std::string& upperName);

}  // namespace aurivo
