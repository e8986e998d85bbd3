// aurivo-check: loads a theme exactly as the library does and shows what
// the library makes of it: every load error with its line number, the
// engine's warnings, the information text, options, fonts, pictures and
// elements; for a window size, each element's rectangle and the client
// rectangle. With --image, what the library's readers make of one picture.
//
//   aurivo-check themes/slate/slate.lyt
//   aurivo-check --json --size 400x300 --style 0x00CF0000 slate.lyt
//   aurivo-check themes/tidewater/themerc
//   aurivo-check --image close.xpm --bmp close.bmp
//   aurivo-check --strict themes/template/template.lyt
//   aurivo-check --codes
//   aurivo-check --render close-hover.png --size 500x400 --hover CLOSE --title Notes default.lyt

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/reporter.h"
#include "library/base/text.h"
#include "library/frame/context.h"
#include "library/frame/frame_check.h"
#include "library/frame/geometry.h"
#include "library/frame/window_words.h"
#include "library/gfx/bmp.h"
#include "library/theme/elements.h"
#include "library/theme/layout_loader.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_info.h"
#include "library/theme/theme_load.h"
#include "library/theme/theme_path.h"
#include "library/theme/xpm.h"
#include "tools/frame_preview.h"
#include "tools/json_writer.h"
#include "tools/theme_lint.h"

#ifdef AURIVO_RENDER
#include "tools/frame_render.h"
#endif

#ifdef _WIN32
#include "library/forth/forth_win32.h"
#include "library/theme/layout_loader_win32.h"
#endif

namespace aurivo {
namespace {

constexpr std::uint32_t kOverlappedWindow = 0x00CF0000;  // WS_OVERLAPPEDWINDOW

constexpr char kUsage[] =
    "usage: aurivo-check [--json] [--strict] [--size WxH] [--style STYLE] [--menu] THEMEFILE\n"
    "       aurivo-check [--json] --image FILE [--bmp OUT]\n"
    "       aurivo-check --render OUT.png [--size WxH] [--style STYLE] [--menu] [--inactive]\n"
    "                    [--hover NAME] [--pressed NAME] [--title TEXT] THEMEFILE\n"
    "       aurivo-check --codes\n"
    "Loads the theme (a layout file, or a KDE themerc or kwmrc file) as the\n"
    "Aurivo library does and shows its load errors with their file and line,\n"
    "the engine's warnings, its information text, options, fonts, pictures and\n"
    "elements. A layout file is also read strictly: whatever the library\n"
    "accepts silently but most likely is a mistake (an unknown section, key,\n"
    "corner flag or font option, an undefined picture, a colour that reads\n"
    "like RRGGBB, an IF without THEN, an event word that names no element or\n"
    "event, ...) is a warning. Every event word is run once, for an active and\n"
    "an inactive frame of the --size (400x300 without it): an OnCalcRect or\n"
    "OnPaint word that fails is an error, an OnIdle or mouse word a warning.\n"
    "\n"
    "  --strict       warnings fail the check too (exit status 1)\n"
    "  --json         one JSON object instead of text (texts are 8-bit: bytes\n"
    "                 above 127 appear as the characters U+0080 to U+00FF)\n"
    "  --size WxH     also each element's rectangle for a window of that outer\n"
    "                 size (running OnCalcRect words) and the client rectangle\n"
    "  --style STYLE  the window style (decimal or 0x hexadecimal) for the\n"
    "                 client rectangle and each element's 'applies'; without\n"
    "                 it the client rectangle is that of WS_OVERLAPPEDWINDOW\n"
    "                 (0x00CF0000)\n"
    "  --menu         the window has a menu bar with items (it takes the top of\n"
    "                 the client rectangle)\n"
    "  --image FILE   instead of a theme, one picture as the library reads it\n"
    "                 (XPM by the .xpm extension, a Windows bitmap otherwise):\n"
    "                 its width, height, bits per pixel and transparency\n"
    "  --bmp OUT      with --image, also write the decoded pixels to OUT as a\n"
    "                 24-bit Windows bitmap\n"
    "  --codes        the element codes a [LAYOUT] line can name, with their\n"
    "                 values, style conditions and meanings\n"
    "  --render OUT   instead of the report, the frame of a window of the --size\n"
    "                 (400x300 without it) and --style, composed as the library\n"
    "                 composes it, written to OUT as a PNG; the theme's errors\n"
    "                 go to standard error. The window's icon and menu bar\n"
    "                 are left out, its client area is white\n"
    "  --inactive     with --render, the frame of an inactive window\n"
    "  --hover NAME   with --render, the mouse is over the element NAME (its\n"
    "                 name, or an element-code word such as CLOSE: the first\n"
    "                 element that applies)\n"
    "  --pressed NAME with --render, the element NAME shows pressed\n"
    "  --title TEXT   with --render, the window's title, drawn in the theme's\n"
    "                 title font (a TrueType font: DejaVu where the face is\n"
    "                 not installed)\n"
    "\n"
    "Exit status: 0 when the theme has no error, 1 when the file cannot be\n"
    "read or has any error, a theme that leaves a 640x480 window no usable\n"
    "frame included (with --strict: or any warning; with --image: the picture\n"
    "cannot be read or written; with --render: the PNG cannot be written), 2 for\n"
    "a wrong command line (or --render in a build without it).\n";

constexpr Extent kTrialSize{400, 300};

constexpr char kCannotRead[] = "Cannot open file ";

struct Options {
  bool json = false;
  bool strict = false;
  bool codes = false;
  std::optional<Extent> size;
  std::optional<std::uint32_t> style;
  bool menu = false;
  std::string file;
  std::string image;
  std::optional<std::string> bmp;
  std::optional<std::string> render;
  bool inactive = false;
  std::string hover;
  std::string pressed;
  std::optional<std::string> title;
};

// A report placed in the theme: the line it came from, 0 for none.
struct Placed {
  int line;
  std::string text;
};

// Collects what the library would show in message boxes.
class CheckReporter final : public Reporter {
 public:
  int Show(const Report& report) override {
    switch (report.kind) {
      case ReportKind::Error: errors.push_back(PlaceError(report)); break;
      case ReportKind::Warning: warnings.push_back({LayoutLineNumber(), report.text}); break;
      case ReportKind::Display: displays.push_back({LayoutLineNumber(), report.text}); break;
      case ReportKind::Notice: warnings.push_back({LayoutLineNumber(), report.text}); break;
    }
    return 1;
  }

  std::vector<Placed> errors, warnings, displays;

 private:
  // A load error box ends in "\rGetLastError returned: N\rLine N"; the
  // error's own text comes before, and may hold carriage returns itself.
  static Placed PlaceError(const Report& report) {
    const std::string& text = report.text;
    if (report.caption == kThemeLoadErrorCaption) {
      const std::size_t lineAt = text.rfind("\rLine ");
      const std::size_t codeAt = lineAt == std::string::npos ? lineAt : text.rfind("\rGetLastError returned: ", lineAt);
      if (codeAt != std::string::npos) return {std::atoi(text.c_str() + lineAt + 6), text.substr(0, codeAt)};
    }
    return {LayoutLineNumber(), text};
  }
};

struct ElementGeometry {
  std::optional<Rect> rect;
  std::string error;  // of its OnCalcRect word
};

struct CheckResult {
  ThemeFileResult file{ThemeKind::Layout, ThemeFileStatus::CannotRead};
  std::vector<ElementGeometry> geometry;  // with a size, one per element
  std::optional<Rect> shrinkRect;
  std::optional<Rect> client;
  std::string clientError;
  std::uint32_t style = kOverlappedWindow;
};

bool ParseNumber(std::string_view text, std::int64_t max, std::int64_t& value) {
  if (text.empty() || text.size() > 12) return false;
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  std::int64_t result = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
    if (digit >= base) return false;
    result = result * base + digit;
    if (result > max) return false;
  }
  value = result;
  return true;
}

std::optional<Options> ParseArguments(int argc, char** argv, bool& help) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto next = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "-h" || arg == "--help") {
      help = true;
      return std::nullopt;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--menu") {
      options.menu = true;
    } else if (arg == "--inactive") {
      options.inactive = true;
    } else if (arg == "--render" || arg == "--hover" || arg == "--pressed" || arg == "--title") {
      auto value = next();
      if (!value || (arg != "--title" && value->empty())) return std::nullopt;
      if (arg == "--render")
        options.render = std::string(*value);
      else if (arg == "--hover")
        options.hover = *value;
      else if (arg == "--pressed")
        options.pressed = *value;
      else
        options.title = std::string(*value);
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (arg == "--codes") {
      options.codes = true;
    } else if (arg == "--size") {
      auto value = next();
      if (!value) return std::nullopt;
      const std::size_t x = value->find_first_of("xX");
      std::int64_t width = 0, height = 0;
      if (x == std::string_view::npos || !ParseNumber(value->substr(0, x), 1 << 20, width) ||
          !ParseNumber(value->substr(x + 1), 1 << 20, height))
        return std::nullopt;
      options.size = Extent{static_cast<int>(width), static_cast<int>(height)};
    } else if (arg == "--style") {
      auto value = next();
      std::int64_t style = 0;
      if (!value || !ParseNumber(*value, 0xFFFFFFFFLL, style)) return std::nullopt;
      options.style = static_cast<std::uint32_t>(style);
    } else if (arg == "--image" || arg == "--bmp") {
      auto value = next();
      if (!value || value->empty()) return std::nullopt;
      if (arg == "--image")
        options.image = *value;
      else
        options.bmp = std::string(*value);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return std::nullopt;
    } else if (options.file.empty()) {
      options.file = arg;
    } else {
      return std::nullopt;
    }
  }
  const bool stateGiven = options.inactive || !options.hover.empty() || !options.pressed.empty() || options.title;
  if (stateGiven && !options.render) return std::nullopt;
  if (options.render && (options.json || options.strict || options.codes || !options.image.empty())) return std::nullopt;
  if (options.codes) {
    if (!options.file.empty() || !options.image.empty() || options.json || options.size || options.style) return std::nullopt;
    return options;
  }
  // A picture is checked on its own, a theme without a picture.
  if (!options.image.empty()) {
    if (!options.file.empty() || options.size || options.style || options.menu) return std::nullopt;
    return options;
  }
  if (options.file.empty() || options.bmp) return std::nullopt;
  return options;
}

// One report for each word that fails, however many states it fails in.
void AddWordFailures(const std::vector<WordFailure>& failures, const char* state, const LintResult& lint,
                     std::vector<Placed>& errors, std::vector<Placed>& warnings, std::vector<std::string>& seen) {
  for (const WordFailure& f : failures) {
    const std::string key = f.Word + "\n" + f.Message;
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    const auto at = lint.DefinitionLines.find(f.Word);
    const int line = at == lint.DefinitionLines.end() ? 0 : at->second;
    const std::string event = f.Event;
    const bool fatal = event == "OnCalcRect" || event == "OnPaint";
    (fatal ? errors : warnings)
        .push_back({line, f.Word + " failed when run for " + state + " frame: " + f.Message +
                              (event == "OnCalcRect" ? "; the window gets the system's frame while it fails"
                               : fatal               ? "; the library switches it off and paints the frame without it"
                                                     : "; the library switches it off")});
  }
}

void CheckStrictly(const Options& options, const CheckResult& result, CheckReporter& reporter) {
  LintResult lint;
  if (result.file.Kind == ThemeKind::Layout) {
    if (auto lines = ReadTextLines(options.file)) lint = LintLayout(*lines);
    for (LintFinding& w : lint.Warnings) reporter.warnings.push_back({w.Line, std::move(w.Text)});
  }
  const Extent size = options.size.value_or(kTrialSize);
  ContextWindow = nullptr;
  std::vector<std::string> seen;
  for (const bool active : {true, false}) {
    const char* state = active ? "an active" : "an inactive";
    Bitmap picture;
    AddWordFailures(PaintPreview(picture, size, result.style, active), state, lint, reporter.errors,
                    reporter.warnings, seen);
    AddWordFailures(RunOtherEventWords(picture, result.style, active), state, lint, reporter.errors,
                    reporter.warnings, seen);
  }
  ContextActive = true;
  if (TForth* forth = Engine()) forth->ClearStacks();
  auto byLine = [](const Placed& a, const Placed& b) { return a.line < b.line; };
  std::stable_sort(reporter.errors.begin(), reporter.errors.end(), byLine);
  std::stable_sort(reporter.warnings.begin(), reporter.warnings.end(), byLine);
}

// A theme with no frame at all, or one too large for an ordinary window, is
// one more error: the library refuses one too large, and windows keep the
// system's frame under one that has none.
void RefuseUnusableFrame(CheckReporter& reporter) {
  ContextWindow = nullptr;
  ContextCanvas = nullptr;
  ContextStyle = kNormalWindowStyle;
  ContextActive = true;
  std::optional<UnusableFrame> unusable = CheckFrameOfTheme();
  if (unusable && unusable->What != UnusableFrame::NoClient) reporter.errors.push_back({0, unusable->Text});
}

CheckResult Check(const Options& options, CheckReporter& reporter) {
  CheckResult result;
  // The library's own preparation, window words included.
  PrepareThemeState();
  RegisterWindowWords();
  bool raised = false;
  try {
    result.file = LoadThemeFile(options.file);
    for (const std::string& error : result.file.PictureErrors) reporter.errors.push_back({0, error});
  } catch (const std::exception& e) {
    raised = true;
    // What was made before the error stays, as it does in the library.
    result.file = {ThemeKindOfPath(options.file), ThemeFileStatus::Loaded};
    reporter.errors.push_back({0, e.what()});
  }
  if (result.file.Status == ThemeFileStatus::CannotRead)
    reporter.errors.push_back({0, kCannotRead + options.file});
  else if (!raised)  // the library tells one error of a theme file, as here
    RefuseUnusableFrame(reporter);

  if (options.style) result.style = *options.style;
  if (result.file.Status == ThemeFileStatus::Loaded) CheckStrictly(options, result, reporter);
  if (!options.size) return result;

  // As in a frame operation outside painting: the window's style, no
  // window to ask and no surface to draw on.
  ContextWindow = nullptr;
  ContextCanvas = nullptr;
  ContextStyle = result.style;
  ContextActive = true;
  const Extent size = *options.size;
  TElementList& elements = *Elements();
  for (int i = 0; i < elements.Count(); ++i) {
    ElementGeometry geometry;
    try {
      CalcElementRect(elements.At(i), size);
    } catch (const std::exception& e) {
      geometry.error = e.what();
    }
    geometry.rect = elements.At(i).Rect;
    result.geometry.push_back(geometry);
  }
  if (TUIElement* shrink = ShrinkElement()) {
    CalcElementRect(*shrink, size);
    result.shrinkRect = shrink->Rect;
  }
  try {
    result.client = CalcClientRectFor(size, Point{}, result.style, options.menu);
  } catch (const std::exception& e) {
    result.clientError = e.what();
  }
  return result;
}

// --- What the theme holds, in the order both outputs show it ---

const char* KindName(ThemeKind kind) { return kind == ThemeKind::Kde ? "kde" : "layout"; }

std::optional<std::string_view> CodeName(std::int32_t code) {
  const int row = FindRectTypeRowByCode(code);
  if (row < 0) return std::nullopt;
  return RectTypeAt(row).Name;
}

// The position in the image store of the item holding picture, or -1.
int ImageIndex(const Bitmap* picture) {
  if (!picture) return -1;
  const TImageStore& store = *ThemeImages();
  for (int i = 0; i < store.Items.Count(); ++i)
    if (&store.Items.At(i).Bitmap() == picture) return i;
  return -1;
}

struct NamedFont {
  const char* name;
  const FontDescription& font;
};

std::vector<NamedFont> Fonts() {
  const ThemeGlobalValues& g = ThemeGlobals();
  return {{"title", g.TitleFont}, {"menu", g.MenuFont}, {"inactive", g.InactiveFont}};
}

struct NamedNumber {
  const char* name;
  std::int64_t value;
};

std::vector<NamedNumber> NumberOptions() {
  const ThemeGlobalValues& g = ThemeGlobals();
  return {{"WidthFixup", g.WidthFixup}, {"HeightFixup", g.HeightFixup}, {"MenuFixup", g.MenuFixup},
          {"TileMenu", g.TileMenu},     {"AutoExclude", g.AutoExclude}, {"WindowZoom", g.WindowZoom}};
}

std::vector<NamedNumber> ColorOptions() {
  const ThemeGlobalValues& g = ThemeGlobals();
  return {{"TitleColor", g.TitleColor}, {"MenuColor", g.MenuColor}, {"InactiveColor", g.InactiveColor}};
}

// --- JSON ---

void WritePlaced(JsonWriter& json, const char* key, const std::vector<Placed>& reports, const char* textKey,
                 const std::string& file) {
  json.Key(key);
  json.BeginArray();
  for (const Placed& r : reports) {
    json.BeginObject();
    json.Key("file");
    json.String(file);
    json.Key("line");
    if (r.line > 0)
      json.Number(r.line);
    else
      json.Null();
    json.Key(textKey);
    json.String(r.text);
    json.EndObject();
  }
  json.EndArray();
}

void WritePoint(JsonWriter& json, const char* key, Point p) {
  json.Key(key);
  json.BeginArray();
  json.Number(p.X);
  json.Number(p.Y);
  json.EndArray();
}

void WriteExtent(JsonWriter& json, const char* key, Extent size) {
  json.Key(key);
  json.BeginArray();
  json.Number(size.Width);
  json.Number(size.Height);
  json.EndArray();
}

void WriteRect(JsonWriter& json, const char* key, const Rect& r) {
  json.Key(key);
  json.BeginArray();
  for (int side : {r.Left, r.Top, r.Right, r.Bottom}) json.Number(side);
  json.EndArray();
}

void WriteCorners(JsonWriter& json, const TUIElement& e) {
  WritePoint(json, "leftTop", e.LeftTop);
  json.Key("leftTopFlags");
  json.Number(e.LeftTopFlags);
  WritePoint(json, "rightBottom", e.RightBottom);
  json.Key("rightBottomFlags");
  json.Number(e.RightBottomFlags);
}

std::string WriteJson(const Options& options, const CheckResult& result, const CheckReporter& reporter) {
  const ThemeGlobalValues& g = ThemeGlobals();
  JsonWriter json;
  json.BeginObject();
  json.Key("file");
  json.String(options.file);
  json.Key("kind");
  json.String(KindName(result.file.Kind));
  json.Key("loaded");
  json.Bool(g.ThemeLoaded);
  WritePlaced(json, "errors", reporter.errors, "message", options.file);
  WritePlaced(json, "warnings", reporter.warnings, "message", options.file);
  WritePlaced(json, "displays", reporter.displays, "text", options.file);

  json.Key("info");
  json.BeginArray();
  for (const std::string& line : ThemeInfo()) json.String(line);
  json.EndArray();

  json.Key("options");
  json.BeginObject();
  for (const NamedNumber& n : NumberOptions()) {
    json.Key(n.name);
    json.Number(n.value);
  }
  json.Key("CenterTitle");
  json.Bool(g.CenterTitle);
  json.Key("SolidTitle");
  json.Bool(g.SolidTitle);
  for (const NamedNumber& n : ColorOptions()) {
    json.Key(n.name);
    json.Number(n.value);
  }
  json.EndObject();

  json.Key("fonts");
  json.BeginObject();
  for (const NamedFont& f : Fonts()) {
    json.Key(f.name);
    json.BeginObject();
    json.Key("face");
    json.String(f.font.Face);
    json.Key("size");
    json.Number(f.font.Size);
    json.Key("color");
    json.Number(f.font.TextColor);
    json.Key("bold");
    json.Bool(f.font.Bold);
    json.Key("italic");
    json.Bool(f.font.Italic);
    json.Key("underline");
    json.Bool(f.font.Underline);
    json.EndObject();
  }
  json.EndObject();

  const TImageStore& store = *ThemeImages();
  json.Key("images");
  json.BeginArray();
  for (int i = 0; i < store.Items.Count(); ++i) {
    const TImageItem& item = store.Items.At(i);
    json.BeginObject();
    json.Key("name");
    json.String(item.Name);
    json.Key("file");
    json.String(item.FileName);
    json.Key("width");
    json.Number(item.Bitmap().Width());
    json.Key("height");
    json.Number(item.Bitmap().Height());
    json.Key("bitsPerPixel");
    json.Number(item.Bitmap().BitsPerPixel());
    json.Key("transparent");
    json.Bool(item.Transparent());
    json.Key("transparentColor");
    json.Number(item.TransparentColor());
    json.EndObject();
  }
  json.EndArray();

  const TElementList& elements = *Elements();
  json.Key("elements");
  json.BeginArray();
  for (int i = 0; i < elements.Count(); ++i) {
    const TUIElement& e = elements.At(i);
    json.BeginObject();
    json.Key("index");
    json.Number(i);
    json.Key("code");
    json.Number(e.Code);
    json.Key("codeName");
    if (auto name = CodeName(e.Code))
      json.String(*name);
    else
      json.Null();
    json.Key("styleMask");
    json.Number(e.StyleMask);
    json.Key("inverted");
    json.Bool(e.Inverted);
    WriteCorners(json, e);
    json.Key("noImage");
    json.Bool(e.NoImage);
    json.Key("images");
    json.BeginArray();
    for (const Bitmap* picture : {e.NormalImage, e.PressedImage, e.InactiveImage, e.HoverImage}) {
      const int index = ImageIndex(picture);
      if (index >= 0)
        json.Number(index);
      else
        json.Null();
    }
    json.EndArray();
    json.Key("name");
    json.String(e.Name);
    json.Key("events");
    json.BeginObject();
    for (const TElementEvent& event : ElementEvents) {
      if (const TDefinition* word = e.*event.Slot) {
        json.Key(event.Name);
        json.String(word->Name);
      }
    }
    json.EndObject();
    if (!result.geometry.empty()) {
      WriteRect(json, "rect", *result.geometry[i].rect);
      if (!result.geometry[i].error.empty()) {
        json.Key("rectError");
        json.String(result.geometry[i].error);
      }
    }
    if (options.style) {
      json.Key("applies");
      json.Bool(ElementApplies(e, *options.style));
    }
    json.EndObject();
  }
  json.EndArray();

  json.Key("shrink");
  if (const TUIElement* shrink = ShrinkElement()) {
    json.BeginObject();
    WriteCorners(json, *shrink);
    if (result.shrinkRect) WriteRect(json, "rect", *result.shrinkRect);
    json.EndObject();
  } else {
    json.Null();
  }

  if (options.size) {
    WriteExtent(json, "size", *options.size);
    json.Key("style");
    json.Number(result.style);
    if (result.client) {
      WriteRect(json, "client", *result.client);
    } else {
      json.Key("client");
      json.Null();
      json.Key("clientError");
      json.String(result.clientError);
    }
  }
  json.EndObject();
  return json.Text();
}

// --- Text ---

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

std::string RectText(const Rect& r) {
  return "[" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Right) + ", " +
         std::to_string(r.Bottom) + "]";
}

// A corner spec as a theme writes it.
std::string CornerText(Point p, std::uint8_t flags) {
  std::string text;
  const std::pair<std::uint8_t, char> letters[] = {{kCornerTop, 'T'},  {kCornerBottom, 'B'}, {kCornerLeft, 'L'},
                                                  {kCornerRight, 'R'}, {kCornerFill, 'F'},   {kCornerStretch, 'S'}};
  for (const auto& [bit, letter] : letters)
    if (flags & bit) text += letter;
  return text + ":" + std::to_string(p.X) + "," + std::to_string(p.Y);
}

// Message boxes break lines with a carriage return.
std::string Indented(std::string text) {
  for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at)) text.replace(at, 1, "\n    ");
  return text;
}

void Line(std::string& out, const std::string& text) { out += text + "\n"; }

// As compilers write them, so that editors can jump to the line.
void WritePlacedText(std::string& out, const char* title, const std::vector<Placed>& reports, const std::string& file) {
  if (reports.empty()) return;
  Line(out, std::string(title) + ":");
  for (const Placed& r : reports)
    Line(out, "  " + file + (r.line > 0 ? ":" + std::to_string(r.line) : std::string()) + ": " + Indented(r.text));
}

std::string ImageName(const Bitmap* picture) {
  const int index = ImageIndex(picture);
  return index >= 0 ? ThemeImages()->Items.At(index).Name : "-";
}

std::string WriteText(const Options& options, const CheckResult& result, const CheckReporter& reporter) {
  const ThemeGlobalValues& g = ThemeGlobals();
  std::string out;
  Line(out, options.file + ": " + KindName(result.file.Kind) + " theme, " + (g.ThemeLoaded ? "loaded" : "not loaded") +
                ", " + std::to_string(reporter.errors.size()) + " error(s), " +
                std::to_string(reporter.warnings.size()) + " warning(s)");
  WritePlacedText(out, "errors", reporter.errors, options.file);
  WritePlacedText(out, "warnings", reporter.warnings, options.file);
  WritePlacedText(out, "shown by DISP", reporter.displays, options.file);

  if (!ThemeInfo().empty()) {
    Line(out, "info:");
    for (const std::string& line : ThemeInfo()) Line(out, "  " + line);
  }

  std::string numbers = "options:";
  for (const NamedNumber& n : NumberOptions()) numbers += " " + std::string(n.name) + "=" + std::to_string(n.value);
  Line(out, numbers);
  std::string switches = "        ";
  switches += std::string(" CenterTitle=") + (g.CenterTitle ? "yes" : "no") + " SolidTitle=" + (g.SolidTitle ? "yes" : "no");
  for (const NamedNumber& n : ColorOptions()) switches += " " + std::string(n.name) + "=" + Hex(static_cast<std::uint32_t>(n.value));
  Line(out, switches);

  Line(out, "fonts:");
  for (const NamedFont& f : Fonts()) {
    std::string text = "  " + std::string(f.name) + ": '" + f.font.Face + "' " + std::to_string(f.font.Size) +
                       " pt, colour " + Hex(f.font.TextColor);
    if (f.font.Bold) text += ", bold";
    if (f.font.Italic) text += ", italic";
    if (f.font.Underline) text += ", underline";
    Line(out, text);
  }

  const TImageStore& store = *ThemeImages();
  if (store.Items.Count() > 0) Line(out, "images:");
  for (int i = 0; i < store.Items.Count(); ++i) {
    const TImageItem& item = store.Items.At(i);
    std::string text = "  #" + std::to_string(i) + " " + item.Name + "  " + item.FileName + "  ";
    if (item.Bitmap().Empty())
      text += "no picture";
    else
      text += std::to_string(item.Bitmap().Width()) + "x" + std::to_string(item.Bitmap().Height()) + ", " +
              std::to_string(item.Bitmap().BitsPerPixel()) + " bits per pixel";
    if (item.Transparent()) text += ", transparent " + Hex(item.TransparentColor());
    Line(out, text);
  }

  const TElementList& elements = *Elements();
  if (elements.Count() > 0) Line(out, "elements:");
  for (int i = 0; i < elements.Count(); ++i) {
    const TUIElement& e = elements.At(i);
    auto name = CodeName(e.Code);
    std::string text = "  #" + std::to_string(i) + " " + (e.Inverted ? "!" : "") +
                       (name ? std::string(*name) : std::string("?")) + " (" + std::to_string(e.Code) + ")";
    if (!e.Name.empty()) text += " " + e.Name;
    text += "  " + CornerText(e.LeftTop, e.LeftTopFlags) + " ; " + CornerText(e.RightBottom, e.RightBottomFlags) +
            "  mask " + Hex(e.StyleMask);
    if (e.NoImage)
      text += "  no images";
    else
      text += "  images " + ImageName(e.NormalImage) + " " + ImageName(e.PressedImage) + " " +
              ImageName(e.InactiveImage) + " " + ImageName(e.HoverImage);
    Line(out, text);
    std::string events;
    for (const TElementEvent& event : ElementEvents)
      if (const TDefinition* word = e.*event.Slot) events += " " + std::string(event.Name) + "=" + word->Name;
    if (!events.empty()) Line(out, "      events:" + events);
    std::string where;
    if (!result.geometry.empty()) {
      where += "rect " + RectText(*result.geometry[i].rect);
      if (!result.geometry[i].error.empty()) where += " (OnCalcRect failed: " + Indented(result.geometry[i].error) + ")";
    }
    if (options.style) where += std::string(where.empty() ? "" : "  ") + "applies: " + (ElementApplies(e, *options.style) ? "yes" : "no");
    if (!where.empty()) Line(out, "      " + where);
  }

  if (const TUIElement* shrink = ShrinkElement()) {
    std::string text = "shrink: " + CornerText(shrink->LeftTop, shrink->LeftTopFlags) + " ; " +
                       CornerText(shrink->RightBottom, shrink->RightBottomFlags);
    if (result.shrinkRect) text += "  rect " + RectText(*result.shrinkRect);
    Line(out, text);
  }
  if (options.size) {
    Line(out, "client (" + std::to_string(options.size->Width) + "x" + std::to_string(options.size->Height) +
                  ", style " + Hex(result.style) + (options.menu ? ", menu bar" : "") + "): " +
                  (result.client ? RectText(*result.client) : "failed: " + Indented(result.clientError)));
  }
  return out;
}

// --- One picture ---

// As the library reads pictures: only regular files; XPM by the .xpm
// extension, a Windows bitmap otherwise.
Bitmap ReadPicture(const std::string& file) {
  if (!IsRegularFile(file)) throw std::runtime_error(kCannotRead + file);
  const std::string_view name = file;
  if (name.size() >= 4 && EqualsIgnoreCase(name.substr(name.size() - 4), ".xpm")) {
    Bitmap picture;
    ReadXpm(file, picture);
    return picture;
  }
  return ReadBmpFile(file);
}

int RunImage(const Options& options) {
  const Bitmap picture = ReadPicture(options.image);
  if (options.bmp) WriteBmpFile(std::filesystem::path(*options.bmp), picture);
  std::string out;
  if (options.json) {
    JsonWriter json;
    json.BeginObject();
    json.Key("file");
    json.String(options.image);
    json.Key("width");
    json.Number(picture.Width());
    json.Key("height");
    json.Number(picture.Height());
    json.Key("bitsPerPixel");
    json.Number(picture.BitsPerPixel());
    json.Key("transparent");
    json.Bool(picture.Transparent());
    json.Key("transparentColor");
    json.Number(picture.TransparentColor());
    json.EndObject();
    out = json.Text();
  } else {
    Line(out, options.image + ": width=" + std::to_string(picture.Width()) +
                  " height=" + std::to_string(picture.Height()) +
                  " bitsPerPixel=" + std::to_string(picture.BitsPerPixel()) +
                  " transparent=" + (picture.Transparent() ? "yes" : "no") +
                  " transparentColor=" + Hex(picture.TransparentColor()));
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return 0;
}

// The frame as a PNG; the theme's errors and warnings on standard error,
// as the text report words them.
int RunRender(const Options& options) {
#ifndef AURIVO_RENDER
  (void)options;
  std::fputs("aurivo-check: --render is not available in this build\n", stderr);
  return 2;
#else
  CheckReporter reporter;
  struct ReporterScope {
    explicit ReporterScope(Reporter& r) { SetReporter(&r); }
    ~ReporterScope() { SetReporter(nullptr); }
  } scope(reporter);
  struct ThemeScope {
    ~ThemeScope() { FreeThemeState(); }
  } theme;
  Options checked = options;
  checked.size.reset();
  const CheckResult result = Check(checked, reporter);
  for (const auto& [kind, reports] : {std::pair{"error", &reporter.errors}, std::pair{"warning", &reporter.warnings}})
    for (const Placed& r : *reports)
      std::fprintf(stderr, "%s:%s %s: %s\n", options.file.c_str(), r.line > 0 ? (std::to_string(r.line) + ":").c_str() : "",
                   kind, r.text.c_str());
  if (result.file.Status == ThemeFileStatus::CannotRead) return 1;

  RenderRequest request;
  request.Out = *options.render;
  request.Size = options.size.value_or(kTrialSize);
  request.State.Style = result.style;
  request.Menu = options.menu;
  request.State.Active = !options.inactive;
  request.State.Title = options.title;
  for (const auto& [name, slot] : {std::pair{&options.hover, &request.State.Hovered},
                                   std::pair{&options.pressed, &request.State.Pressed}}) {
    if (name->empty()) continue;
    *slot = FindElementForState(*name, result.style);
    if (*slot < 0) {
      std::fprintf(stderr, "aurivo-check: no element named %s applies to a window of style %s\n", name->c_str(),
                   Hex(result.style).c_str());
      return 2;
    }
  }
  std::vector<WordFailure> failures = RenderFramePng(request);
  for (const WordFailure& f : failures)
    std::fprintf(stderr, "%s: %s failed when rendered: %s\n", options.file.c_str(), f.Word.c_str(), f.Message.c_str());
  std::printf("%s: %dx%d, %s\n", request.Out.c_str(), request.Size.Width, request.Size.Height,
              request.State.Active ? "active" : "inactive");
  return reporter.errors.empty() ? 0 : 1;
#endif
}

int Run(const Options& options) {
  if (options.render) return RunRender(options);
#ifdef _WIN32
  // As the library does: numbers in the user's locale, the system's last
  // error in the boxes. BEEP stays silent in a checker.
  UseUserLocaleForNumbers();
  UseSystemLastError();
#endif
  CheckReporter reporter;
  struct ReporterScope {
    explicit ReporterScope(Reporter& r) { SetReporter(&r); }
    ~ReporterScope() { SetReporter(nullptr); }
  } scope(reporter);
  const CheckResult result = Check(options, reporter);
  const std::string out = options.json ? WriteJson(options, result, reporter) : WriteText(options, result, reporter);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  FreeThemeState();
  if (!reporter.errors.empty()) return 1;
  return options.strict && !reporter.warnings.empty() ? 1 : 0;
}

// The style condition of a row as a theme author reads it.
std::string StyleConditionText(std::uint32_t mask) {
  static constexpr std::pair<std::uint32_t, const char*> kNames[] = {
      {kStyleCaption, "WS_CAPTION"},         {kStyleBorder, "WS_BORDER"},         {kStyleThickFrame, "WS_THICKFRAME"},
      {kStyleSysMenu, "WS_SYSMENU"},         {kStyleMinimizeBox, "WS_MINIMIZEBOX"}, {kStyleMaximizeBox, "WS_MAXIMIZEBOX"}};
  if (mask == kStyleAll) return "any style";
  if (mask == 0) return "no style";
  for (const auto& [bits, name] : kNames)
    if (mask == bits) return name;
  return Hex(mask);
}

// A Markdown table, which the reference for theme authors is made of.
int RunCodes() {
  std::string out = "| code word | value | exists on windows with | meaning |\n|---|---|---|---|\n";
  for (const TRectType& row : RectTypes)
    out += "| " + std::string(row.Name) + " | " + std::to_string(row.Code) + " | " + StyleConditionText(row.StyleMask) +
           " | " + std::string(row.Meaning) + " |\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace
}  // namespace aurivo

int main(int argc, char** argv) {
  bool help = false;
  const auto options = aurivo::ParseArguments(argc, argv, help);
  if (help) {
    std::fputs(aurivo::kUsage, stdout);
    return 0;
  }
  if (!options) {
    std::fputs(aurivo::kUsage, stderr);
    return 2;
  }
  try {
    if (options->codes) return aurivo::RunCodes();
    if (!options->image.empty()) return aurivo::RunImage(*options);
    return aurivo::Run(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aurivo-check: %s\n", e.what());
    return 1;
  }
}
