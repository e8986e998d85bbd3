// aurivo-forth: a console for theme code. Each source line, from the files
// named on the command line in their order or from standard input, goes
// through a freshly prepared engine exactly as the theme loader feeds it;
// at the end the data stack is shown from bottom to top.
//
//   echo '2147483647 1 +' | aurivo-forth
//   aurivo-forth words.fs test.fs

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "library/forth/engine.h"
#include "library/forth/window_words.h"
#include "library/reporter.h"

#ifdef _WIN32
#include <io.h>

#include "library/forth/forth_win32.h"
#define AURIVO_ISATTY _isatty
#define AURIVO_FILENO _fileno
#else
#include <unistd.h>
#define AURIVO_ISATTY isatty
#define AURIVO_FILENO fileno
#endif

namespace aurivo {
namespace {

constexpr char kUsage[] =
    "usage: aurivo-forth [FILE]...\n"
    "Interprets Forth source lines from the files in order, or from standard\n"
    "input (also for a FILE of -), then prints the data stack bottom to top.\n"
    "Errors and warnings go to standard error with their line numbers; DISP\n"
    "prints to standard output. Exit status 1 when any line raised an error.\n";

long currentLine = 0;

// Messages may hold a carriage return where a message box breaks the line;
// on a terminal that return would overwrite the start of the line.
void WriteMessage(std::FILE* out, const std::string& prefix, const std::string& message) {
  std::string text = prefix + message;
  if (AURIVO_ISATTY(AURIVO_FILENO(out)))
    for (char& c : text)
      if (c == '\r') c = '\n';
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

class ConsoleReporter final : public Reporter {
 public:
  int Show(const Report& report) override {
    if (report.kind == ReportKind::Display) {
      WriteMessage(stdout, "DISP: ", report.text);
    } else {
      const char* what = report.kind == ReportKind::Warning ? ": warning: " : ": ";
      WriteMessage(stderr, "line " + std::to_string(currentLine) + what, report.text);
    }
    return 1;
  }
};

// True when the line raised an error.
bool Interpret(std::string line) {
  ++currentLine;
  // Files written on Windows end their lines with CR LF; the CR belongs to
  // the line end, not to the last token.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  try {
    InterpretLine(line);
    return false;
  } catch (const ForthFailure& e) {
    WriteMessage(stderr, "line " + std::to_string(currentLine) + ": ", e.what());
    return true;
  }
}

bool InterpretStream(std::istream& in) {
  bool failed = false;
  std::string line;
  while (std::getline(in, line)) failed |= Interpret(std::move(line));
  return failed;
}

int Run(const std::vector<std::string>& files) {
#ifdef _WIN32
  UseUserLocaleForNumbers();
  UseSystemBeep();
#endif
  ConsoleReporter reporter;
  SetReporter(&reporter);
  InitForth();
  RegisterWindowWords();

  bool failed = false;
  if (files.empty()) {
    failed = InterpretStream(std::cin);
  } else {
    for (const std::string& name : files) {
      if (name == "-") {
        failed |= InterpretStream(std::cin);
        continue;
      }
      std::ifstream in(name, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "aurivo-forth: cannot open %s\n", name.c_str());
        DoneForth();
        SetReporter(nullptr);
        return 2;
      }
      failed |= InterpretStream(in);
    }
  }

  for (const Cell& cell : Engine()->DataStack()) {
    std::string text = DescribeCell(cell) + '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  std::fflush(stdout);
  DoneForth();
  SetReporter(nullptr);
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace aurivo

int main(int argc, char** argv) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(aurivo::kUsage, stdout);
      return 0;
    }
    files.push_back(arg);
  }
  try {
    return aurivo::Run(files);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aurivo-forth: %s\n", e.what());
    return 2;
  }
}
