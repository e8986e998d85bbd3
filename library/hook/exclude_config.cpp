#include "library/hook/exclude_config.h"

#include <algorithm>

#include "library/base/text.h"

namespace aurivo {

void ParseExcludeConfig(const std::vector<std::string>& lines, ExcludeLists& lists) {
  std::vector<std::string>* section = nullptr;
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // The name is everything between the first and the last character, so
      // "[MODULES] " (a blank after the bracket) names no known section.
      std::string name = line.size() >= 2 ? ToUpperAscii(line.substr(1, line.size() - 2)) : std::string();
      if (name == "MODULES")
        section = &lists.ExcludedModules;
      else if (name == "WINDOWCLASSES")
        section = &lists.ExcludedClasses;
      else if (name == "NONESTED")
        section = &lists.NoNestModules;
      else if (name == "NOSIZEFIXUPS")
        section = &lists.NoSizeFixupClasses;
      else
        section = nullptr;
      continue;
    }
    if (section) section->push_back(ToUpperAscii(line));
  }
}

ExcludeLists& EligibilityLists() {
  static ExcludeLists lists;
  return lists;
}

void LoadExcludeConfig(const std::string& libraryFolder) {
  auto lines = ReadTextLines(libraryFolder + "exclude.cfg");
  if (lines) ParseExcludeConfig(*lines, EligibilityLists());
}

bool IsListed(const std::vector<std::string>& list, const std::string& upperName) {
  return std::find(list.begin(), list.end(), upperName) != list.end();
}

}  // namespace aurivo
