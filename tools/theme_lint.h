#pragma once
// The checker's strict reading of a layout file: what the library accepts
// without a word but a theme author most likely did not mean (an unknown
// section or key, a corner flag or font option that does nothing, a
// picture name that is not defined, a control structure left open, ...).
// It reads the file's lines beside the library's own load and changes
// nothing the library made of them.

#include <map>
#include <string>
#include <vector>

namespace aurivo {

struct LintFinding {
  int Line;  // from 1; 0 for the file as a whole
  std::string Text;
};

struct LintResult {
  std::vector<LintFinding> Warnings;
  // The line of every colon definition, by name; the newest one wins.
  std::map<std::string, int> DefinitionLines;
};

// Reads the lines of a layout file after LoadLayout has loaded them into
// the theme state (pictures, elements and dictionary are consulted).
LintResult LintLayout(const std::vector<std::string>& lines);

}  // namespace aurivo
