// aurivo-forth: a console for theme code. Each source line, from the files
// named on the command line in their order or from standard input, goes
// through a freshly prepared engine exactly as the theme loader feeds it;
// at the end the data stack is shown from bottom to top.
//
//   echo '2147483647 1 +' | aurivo-forth
//   aurivo-forth words.fs test.fs
//   aurivo-forth --words
//   echo 'close RECTLEFT 0 0 LINETO' | aurivo-forth --theme slate.lyt --size 300x200 --bmp out.bmp

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include "library/base/reporter.h"
#include "library/forth/core_words.h"
#include "library/frame/context.h"
#include "library/frame/window_words.h"
#include "library/gfx/bitmap_canvas.h"
#include "library/gfx/bmp.h"
#include "library/theme/elements.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_load.h"
#include "tools/frame_preview.h"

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
    "usage: aurivo-forth [--theme THEMEFILE [--size WxH] [--style STYLE] [--inactive]\n"
    "                    [--bmp OUT]] [FILE]...\n"
    "       aurivo-forth --words\n"
    "Interprets Forth source lines from the files in order, or from standard\n"
    "input (also for a FILE of -), then prints the data stack bottom to top.\n"
    "Errors and warnings go to standard error with their line numbers; DISP\n"
    "prints to standard output. Exit status 1 when any line raised an error.\n"
    "\\ starts a comment to the end of the line, ( starts one up to ).\n"
    "\n"
    "  --words        every built-in word with its stack effect and meaning\n"
    "  --theme FILE   first loads the theme (its words and element constants)\n"
    "                 and paints its frame, as an active window of --size\n"
    "                 (400x300 without it) and --style (0x00CF0000 without it),\n"
    "                 on a software canvas; the lines then run with that canvas\n"
    "                 as their drawing surface, so paint words can be tried\n"
    "  --inactive     paint the frame as an inactive window\n"
    "  --bmp OUT      at the end, write the canvas to OUT as a 24-bit bitmap\n"
    "                 (text is not drawn on this canvas)\n";

struct Options {
  std::vector<std::string> files;
  bool words = false;
  std::string theme;
  Extent size{400, 300};
  std::uint32_t style = 0x00CF0000;  // WS_OVERLAPPEDWINDOW
  bool active = true;
  std::optional<std::string> bmp;
};

long currentLine = 0;
// While a theme loads, its reports carry the theme file's name and line.
std::string loadingTheme;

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
      if (!loadingTheme.empty())
        WriteMessage(stderr, loadingTheme + what, report.text);
      else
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

std::string FlagsText(std::uint8_t flags) {
  if ((flags & kImmediate) && (flags & kCompileOnly)) return "compile only";
  if (flags & kCompileOnly) return "compile only";
  if (flags & kImmediate) return "immediate";
  return "";
}

// One line a word; the reference for theme authors is made of this list.
int ListWords() {
  std::string out;
  auto row = [&out](const std::string& name, const std::string& effect, const std::string& flags, const std::string& meaning) {
    out += "| `" + name + "` | `" + effect + "` | " + flags + " | " + meaning + " |\n";
  };
  out += "| word | stack effect | use | meaning |\n|---|---|---|---|\n";
  for (const WordSpec& w : CoreWords()) row(w.Name, w.StackEffect, FlagsText(w.Flags), w.Meaning);
  for (const BootWordNote& w : BootWordNotes()) row(w.Name, w.StackEffect, "immediate", w.Meaning);
  for (const WordSpec& w : WindowWords()) row(w.Name, w.StackEffect, FlagsText(w.Flags), w.Meaning);
  row("WS_<CODE>", "( -- mask )", "", "the style mask of element code CODE, for example WS_SYSMENU");
  row("<element name>", "( -- index )", "", "the element's position in [LAYOUT], from 0, for RECTLEFT and the like");
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return 0;
}

bool ParseSize(const std::string& text, Extent& size) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  try {
    std::size_t used = 0;
    size.Width = std::stoi(text.substr(0, x), &used);
    if (used != x) return false;
    size.Height = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  return size.Width > 0 && size.Height > 0 && size.Width <= 4096 && size.Height <= 4096;
}

bool LoadTheme(const Options& options) {
  PrepareThemeState();
  RegisterWindowWords();
  loadingTheme = options.theme;
  ThemeFileResult result{ThemeKind::Layout, ThemeFileStatus::Loaded};
  try {
    result = LoadThemeFile(options.theme);
  } catch (const std::exception& e) {
    // A KDE picture that cannot be read ends the import; what came before stays.
    std::fprintf(stderr, "%s: %s\n", options.theme.c_str(), e.what());
  }
  loadingTheme.clear();
  if (result.Status == ThemeFileStatus::CannotRead) {
    std::fprintf(stderr, "aurivo-forth: cannot open %s\n", options.theme.c_str());
    return false;
  }
  return true;
}

void FreeTheme() {
  FreeThemeState();
}

int Run(const Options& options) {
  const std::vector<std::string>& files = options.files;
#ifdef _WIN32
  UseUserLocaleForNumbers();
  UseSystemBeep();
#endif
  ConsoleReporter reporter;
  SetReporter(&reporter);
  Bitmap picture;
  std::optional<BitmapCanvas> canvas;
  if (!options.theme.empty()) {
    if (!LoadTheme(options)) {
      FreeTheme();
      SetReporter(nullptr);
      return 2;
    }
    for (const WordFailure& f : PaintPreview(picture, options.size, options.style, options.active))
      std::fprintf(stderr, "%s: %s failed: %s\n", options.theme.c_str(), f.Word.c_str(), f.Message.c_str());
    canvas.emplace(picture);
    ContextCanvas = &*canvas;
    ContextStyle = options.style;
    ContextActive = options.active;
    ContextRect = Rect{0, 0, options.size.Width, options.size.Height};
    if (TForth* forth = Engine()) forth->ClearStacks();
    currentLine = 0;
  } else {
    InitForth();
    RegisterWindowWords();
  }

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
        ContextCanvas = nullptr;
        FreeTheme();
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
  ContextCanvas = nullptr;
  if (options.bmp) {
    try {
      WriteBmpFile(std::filesystem::path(*options.bmp), picture);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "aurivo-forth: %s\n", e.what());
      failed = true;
    }
  }
  FreeTheme();
  SetReporter(nullptr);
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace aurivo

int main(int argc, char** argv) {
  aurivo::Options options;
  bool wrong = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (arg == "-h" || arg == "--help") {
      std::fputs(aurivo::kUsage, stdout);
      return 0;
    } else if (arg == "--words") {
      options.words = true;
    } else if (arg == "--inactive") {
      options.active = false;
    } else if (arg == "--theme" || arg == "--bmp" || arg == "--size" || arg == "--style") {
      const auto v = value();
      if (!v || v->empty()) {
        wrong = true;
      } else if (arg == "--theme") {
        options.theme = *v;
      } else if (arg == "--bmp") {
        options.bmp = *v;
      } else if (arg == "--size") {
        wrong |= !aurivo::ParseSize(*v, options.size);
      } else {
        try {
          std::size_t used = 0;
          options.style = static_cast<std::uint32_t>(std::stoul(*v, &used, 0));
          wrong |= used != v->size();
        } catch (const std::exception&) {
          wrong = true;
        }
      }
    } else {
      options.files.push_back(arg);
    }
  }
  if (wrong || (options.theme.empty() && options.bmp) || (options.words && (!options.files.empty() || !options.theme.empty()))) {
    std::fputs(aurivo::kUsage, stderr);
    return 2;
  }
  try {
    if (options.words) return aurivo::ListWords();
    return aurivo::Run(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aurivo-forth: %s\n", e.what());
    return 2;
  }
}
