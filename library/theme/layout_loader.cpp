#include "library/theme/layout_loader.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "library/base/reporter.h"
#include "library/base/text.h"
#include "library/gfx/bmp.h"
#include "library/gfx/pixel_budget.h"
#include "library/theme/control_sections.h"
#include "library/theme/elements.h"
#include "library/theme/line_tokens.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_info.h"
#include "library/theme/theme_path.h"
#include "shared/decimal_text.h"

namespace aurivo {
namespace {

std::uint32_t NoLastError() { return 0; }

LastErrorSource lastErrorSource = NoLastError;
int currentLine = 0;

// Delimiter sets; a set with a space also takes the tab.
constexpr std::string_view kBlank = " ";
constexpr std::string_view kBlankOrSemicolon = " ;";

[[noreturn]] void NotAnInteger(std::string_view text) {
  throw std::runtime_error("'" + std::string(text) + "' is not a valid integer value");
}

// Colours are written as hexadecimal COLORREF values (FF00FF is magenta).
std::optional<std::uint32_t> ParseHex(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::uint32_t HexOrFail(std::string_view text) {
  if (auto value = ParseHex(text)) return *value;
  NotAnInteger(text);
}

bool IsNone(std::string_view word) { return EqualsIgnoreCase(word, "NONE"); }

Bitmap ReadThemePicture(std::string_view folder, const std::string& name) {
  const std::string path = ResolveThemeFileName(folder, name);
  const std::string cannotOpen = "Cannot open file " + name;
  if (!IsRegularFile(path)) throw std::runtime_error(cannotOpen);
  try {
    return ReadBmpFile(path);
  } catch (const PictureBudgetExceeded& e) {
    throw PictureBudgetExceeded("The picture " + name + " is refused: " + e.what());
  } catch (const std::runtime_error& e) {
    // The theme's own name tells its author which line to fix.
    if (e.what() == "Cannot open file " + path) throw std::runtime_error(cannotOpen);
    throw;
  }
}

void ImageLine(std::string_view line, std::string_view folder, TImageStore& store) {
  TImageItem& item = store.Items.Add();
  LineTokens tokens(line);
  item.Name = tokens.Next(kBlank);
  item.FileName = tokens.Next(kBlank);
  item.SetBitmap(ReadThemePicture(folder, item.FileName));
  const std::string_view transparent = tokens.Next(kBlank);
  if (transparent.empty()) return;
  // A colour that is no number still makes the picture transparent, in its
  // bottom-left pixel's colour.
  item.SetTransparent(true);
  if (auto color = ParseHex(transparent)) item.SetTransparentColor(*color);
}

void ElementLine(std::string_view line, TElementList& elements, const TImageStore& store) {
  // Listed before anything is read, so that a line failing part-way still
  // takes its position (and the next element's constant its number).
  TUIElement& element = elements.Add();
  const int index = elements.Count() - 1;
  LineTokens tokens(line);

  const std::string_view word = tokens.Next(kBlank);
  const std::size_t dash = word.find('-');
  const std::string_view codePart = dash == std::string_view::npos ? word : word.substr(0, dash);
  const std::string_view stylePart = dash == std::string_view::npos ? word : word.substr(dash + 1);
  const TRectType& codeRow = RectTypeAt(FindRectTypeRow(codePart));
  const TRectType& styleRow = RectTypeAt(FindRectTypeRow(stylePart));
  element.Code = codeRow.Code;
  element.StyleMask = styleRow.StyleMask;
  element.Inverted = !word.empty() && word.front() == '!';

  ParseCornerSpec(tokens.Next(kBlankOrSemicolon), element.LeftTop, element.LeftTopFlags);
  ParseCornerSpec(tokens.Next(kBlankOrSemicolon), element.RightBottom, element.RightBottomFlags);

  const std::string_view first = tokens.Next(kBlank);
  if (first.empty() || IsNone(first) || element.Code == ElementCode("EXCLUDE")) {
    element.NoImage = true;
    for (int i = 0; i < 3; ++i) tokens.Next(kBlank);
  } else {
    element.NormalImage = store.FindBitmap(first);
    for (const Bitmap* TUIElement::*slot : {&TUIElement::PressedImage, &TUIElement::InactiveImage, &TUIElement::HoverImage}) {
      const std::string_view image = tokens.Next(kBlank);
      if (!image.empty() && !IsNone(image)) element.*slot = store.FindBitmap(image);
    }
  }

  element.Name = tokens.Next(kBlank);
  if (!element.Name.empty()) InterpretLine(std::to_string(index) + " CONSTANT " + element.Name);
}

struct FontSection {
  std::string_view Name;
  FontDescription ThemeGlobalValues::*Font;
  Color ThemeGlobalValues::*TextBackground;
  Color DefaultColor;
};

constexpr std::array<FontSection, 3> kFontSections{{
    {"TITLE FONT", &ThemeGlobalValues::TitleFont, &ThemeGlobalValues::TitleColor, SystemColor(2)},  // COLOR_ACTIVECAPTION
    {"MENU FONT", &ThemeGlobalValues::MenuFont, &ThemeGlobalValues::MenuColor, SystemColor(4)},     // COLOR_MENU
    {"INACTIVE FONT", &ThemeGlobalValues::InactiveFont, &ThemeGlobalValues::InactiveColor, SystemColor(3)},  // COLOR_INACTIVECAPTION
}};

void FontLine(std::string_view line, const FontSection& section) {
  ThemeGlobalValues& globals = ThemeGlobals();
  FontDescription& font = globals.*section.Font;
  Color& color = globals.*section.TextBackground;
  color = section.DefaultColor;

  LineTokens tokens(line);
  font.Face = tokens.Next("'");
  font.Size = ThemeStrToInt(tokens.Next(kBlank));
  font.TextColor = HexOrFail(tokens.Next(kBlank));
  font.ClearStyle();
  for (;;) {
    const std::string option = ToUpperAscii(tokens.Next(kBlank));
    if (option.empty()) break;
    if (option == "BOLD") {
      font.Bold = true;
    } else if (option == "ITALIC") {
      font.Italic = true;
    } else if (option == "UNDERLINE") {
      font.Underline = true;
    } else if (option == "CENTER") {
      globals.CenterTitle = true;
    } else if (option == "SOLID") {
      globals.SolidTitle = true;
    } else if (auto value = ParseHex(option)) {
      color = *value;
    }
  }
}

void OptionLine(std::string_view line) {
  ThemeGlobalValues& globals = ThemeGlobals();
  LineTokens tokens(line);
  // Blanks stay part of the key: "WIDTHFIXUP = 8" names no option.
  const std::string key = ToUpperAscii(tokens.Next("="));
  if (key.empty()) return;

  auto integer = [&tokens]() { return ThemeStrToInt(tokens.Next(kBlank)); };
  auto lowByte = [&integer]() { return static_cast<std::uint8_t>(integer()); };
  if (key == "WIDTHFIXUP") {
    globals.WidthFixup = integer();
  } else if (key == "HEIGHTFIXUP") {
    globals.HeightFixup = integer();
  } else if (key == "MENUFIXUP") {
    globals.MenuFixup = integer();
  } else if (key == "TILEMENU") {
    globals.TileMenu = lowByte();
  } else if (key == "AUTOEXCLUDE") {
    globals.AutoExclude = lowByte();
  } else if (key == "WINDOWZOOM") {
    globals.WindowZoom = lowByte();
  } else if (key == "SHRINKRECT") {
    TUIElement& shrink = NewShrinkElement();
    ParseCornerSpec(tokens.Next(kBlankOrSemicolon), shrink.LeftTop, shrink.LeftTopFlags);
    ParseCornerSpec(tokens.Next(kBlankOrSemicolon), shrink.RightBottom, shrink.RightBottomFlags);
  }
}

struct LoadState {
  TElementList& elements;
  TImageStore& store;
  std::string_view folder;
  std::string section;
};

void ReadLine(const std::string& line, LoadState& state) {
  if (TForth* forth = Engine()) forth->SetSourceLine(currentLine);
  if (state.section == "INFO" && (line.empty() || line.front() != '[')) ThemeInfo().push_back(line);
  if (line.empty() || line.front() == '#') return;
  if (line.front() == '[') {
    LineTokens tokens(std::string_view(line).substr(1));
    state.section = ToUpperAscii(tokens.Next("]"));
    return;
  }

  const std::string& section = state.section;
  if (section == "IMAGES") return ImageLine(line, state.folder, state.store);
  if (section == "LAYOUT") return ElementLine(line, state.elements, state.store);
  if (section == "CODE") return InterpretLine(line);
  if (section == "MISC") return OptionLine(line);
  for (const FontSection& font : kFontSections)
    if (section == font.Name) return FontLine(line, font);
  // Sections no themer claims drop their lines, the unnamed one and [INFO]
  // included.
  ControlSectionLine(section, line);
}

void ReportLineError(std::string_view message, int lineNumber) {
  // Taken first, before anything else can change it.
  const std::uint32_t lastError = lastErrorSource();
  CurrentReporter().Show(
      Report{ReportKind::Error, kThemeLoadErrorCaption, LayoutErrorText(message, lastError, lineNumber), kThemeLoadErrorFlags});
}

// Words are looked up by exact name, so close::OnPaint binds to the element
// close and not to Close; the newest definition of a name wins.
void BindEventWords(const TElementList& elements) {
  for (int i = 0; i < elements.Count(); ++i) {
    TUIElement& element = elements.At(i);
    if (element.Name.empty()) continue;
    for (const TElementEvent& event : ElementEvents)
      element.*event.Slot = FindWord(element.Name + "::" + std::string(event.Name));
  }
}

class LineNumberScope {
 public:
  LineNumberScope() = default;
  LineNumberScope(const LineNumberScope&) = delete;
  LineNumberScope& operator=(const LineNumberScope&) = delete;
  ~LineNumberScope() { currentLine = 0; }
};

}  // namespace

std::int32_t ThemeStrToInt(std::string_view text) {
  if (auto value = ParseDecimalInt32(text)) return *value;
  NotAnInteger(text);
}

void ParseCornerSpec(std::string_view spec, Point& point, std::uint8_t& flags) {
  point = Point{};
  flags = 0;
  if (spec.empty()) return;
  const std::size_t colon = spec.find(':');
  for (char c : spec.substr(0, colon)) {
    switch (c) {
      case 'T': case 't': flags |= kCornerTop; break;
      case 'B': case 'b': flags |= kCornerBottom; break;
      case 'L': case 'l': flags |= kCornerLeft; break;
      case 'R': case 'r': flags |= kCornerRight; break;
      case 'F': case 'f': flags |= kCornerFill; break;
      case 'S': case 's': flags |= kCornerStretch; break;
      default: break;
    }
  }
  const std::string_view numbers = colon == std::string_view::npos ? std::string_view() : spec.substr(colon + 1);
  const std::size_t comma = numbers.find(',');
  point.X = ThemeStrToInt(numbers.substr(0, comma));
  point.Y = ThemeStrToInt(comma == std::string_view::npos ? std::string_view() : numbers.substr(comma + 1));
}

std::string LayoutErrorText(std::string_view message, std::uint32_t lastError, int lineNumber) {
  return std::string(message) + "\rGetLastError returned: " + std::to_string(lastError) + "\rLine " +
         std::to_string(lineNumber);
}

void SetLastErrorSource(LastErrorSource source) { lastErrorSource = source ? source : NoLastError; }

int LayoutLineNumber() { return currentLine; }

void LoadLayout(const std::vector<std::string>& lines, std::string_view folder) {
  TElementList* elements = Elements();
  TImageStore* store = ThemeImages();
  if (!elements || !store) return;

  ThemeInfo().clear();
  ThemeGlobals().ThemeLoaded = true;
  LoadState state{*elements, *store, folder, std::string()};
  {
    LineNumberScope scope;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      currentLine = static_cast<int>(i + 1);
      try {
        ReadLine(lines[i], state);
      } catch (const PictureBudgetExceeded& e) {
        // One such picture is told, and the theme refused: the next would
        // go beyond the budget too, in every program.
        ThemeGlobals().ThemeLoaded = false;
        ReportLineError(e.what(), currentLine);
        break;
      } catch (const std::exception& e) {
        ReportLineError(e.what(), currentLine);
      } catch (...) {
        ReportLineError("Unknown error", currentLine);
      }
    }
  }
  if (TForth* forth = Engine()) forth->SetSourceLine(0);
  BindEventWords(*elements);
}

}  // namespace aurivo
