#include "tools/theme_lint.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "library/base/text.h"
#include "library/theme/elements.h"
#include "library/theme/line_tokens.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_images.h"

namespace aurivo {
namespace {

constexpr std::string_view kKnownSections[] = {"INFO",          "IMAGES", "LAYOUT", "TITLE FONT", "MENU FONT",
                                               "INACTIVE FONT", "CODE",   "MISC",   "BUTTON"};
constexpr std::string_view kMiscKeys[] = {"WIDTHFIXUP", "HEIGHTFIXUP", "MENUFIXUP", "TILEMENU",
                                          "AUTOEXCLUDE", "WINDOWZOOM", "SHRINKRECT"};
constexpr std::string_view kFontOptions[] = {"BOLD", "ITALIC", "UNDERLINE", "CENTER", "SOLID"};

template <std::size_t N>
bool OneOf(std::string_view word, const std::string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::optional<std::uint32_t> Hex(std::string_view text) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return value;
}

class Linter {
 public:
  explicit Linter(LintResult& result) : result_(result) {}

  void Warn(std::string text) { result_.Warnings.push_back({line_, std::move(text)}); }

  void Run(const std::vector<std::string>& lines) {
    std::string section;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      line_ = static_cast<int>(i + 1);
      const std::string& text = lines[i];
      if (text.empty() || text.front() == '#') continue;
      if (text.front() == '[') {
        LineTokens tokens(std::string_view(text).substr(1));
        section = ToUpperAscii(tokens.Next("]"));
        inSection = true;
        Header(text, section);
        continue;
      }
      if (!inSection) {
        Warn("this line comes before the first [SECTION] and is ignored");
        inSection = true;  // once is enough
        section.clear();
        continue;
      }
      if (section == "IMAGES") ImageLine(text);
      else if (section == "LAYOUT") ElementLine(text);
      else if (section == "TITLE FONT" || section == "MENU FONT" || section == "INACTIVE FONT") FontLine(text);
      else if (section == "MISC") OptionLine(text);
      else if (section == "CODE") CodeLine(text);
    }
    line_ = 0;
    EndOfCode();
    EventWords();
  }

 private:
  // --- Sections ---

  void Header(const std::string& text, const std::string& section) {
    if (text.find(']') == std::string::npos) Warn("section header " + Quoted(text) + " lacks its closing ']'");
    if (OneOf(section, kKnownSections)) return;
    std::string trimmed = section;
    trimmed.erase(0, trimmed.find_first_not_of(" \t"));
    trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
    if (OneOf(std::string_view(trimmed), kKnownSections)) {
      Warn("unknown section [" + section + "]: no blanks inside the brackets; write [" + trimmed + "]");
      return;
    }
    Warn("unknown section [" + section +
         "]: its lines are ignored (sections: INFO, IMAGES, LAYOUT, TITLE FONT, MENU FONT, INACTIVE FONT, CODE, MISC, BUTTON)");
  }

  // --- Colours ---

  // A colour is BBGGRR: written with six digits whose outer bytes differ
  // clearly it reads as another colour in the web's RRGGBB. Eight digits say the author
  // means the COLORREF layout.
  void ColorLayout(std::string_view token, const char* what) {
    if (token.size() != 6 || !Hex(token)) return;
    const std::uint32_t value = *Hex(token);
    const std::uint32_t blue = value >> 16, red = value & 0xFF;
    // Greys and near-greys read the same either way.
    if ((blue > red ? blue - red : red - blue) < 0x40) return;
    char swapped[9];
    std::snprintf(swapped, sizeof swapped, "%02X%02X%02X", red, (value >> 8) & 0xFF, blue);
    Warn(std::string(what) + " " + std::string(token) + " is BBGGRR (blue " + std::to_string(blue) + ", green " +
         std::to_string((value >> 8) & 0xFF) + ", red " + std::to_string(red) + "); if you meant RRGGBB write " +
         swapped + "; write 00" + std::string(token) + " to keep it and silence this warning");
  }

  void NotAColor(std::string_view token, const char* what) {
    if (!token.empty() && token.front() == '#')
      Warn(std::string(what) + " " + Quoted(token) + ": colours are hexadecimal BBGGRR without '#' (white is FFFFFF, red 0000FF)");
    else if (token.size() > 1 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X'))
      Warn(std::string(what) + " " + Quoted(token) + ": colours are written without '0x' (white is FFFFFF)");
    else
      Warn(std::string(what) + " " + Quoted(token) + " is no hexadecimal BBGGRR colour (white is FFFFFF, red 0000FF)");
  }

  // --- [IMAGES] ---

  void ImageLine(std::string_view text) {
    LineTokens tokens(text);
    const std::string_view name = tokens.Next(" ");
    const std::string_view file = tokens.Next(" ");
    const std::string_view transparent = tokens.Next(" ");
    if (file.empty()) {
      Warn("picture " + Quoted(name) + " has no file name (NAME FILE [TRANSPARENTCOLOUR])");
      return;
    }
    if (const std::string_view extra = tokens.Next(" "); !extra.empty())
      Warn("extra text " + Quoted(extra) + " after the transparent colour is ignored (file names cannot hold blanks)");
    if (transparent.empty()) return;
    const std::optional<std::uint32_t> color = Hex(transparent);
    if (!color) {
      NotAColor(transparent, "transparent colour");
      return;
    }
    ColorLayout(transparent, "transparent colour");
    const TImageItem* item = FindItem(name);
    if (!item || item->Bitmap().Empty()) return;
    const Bitmap& picture = item->Bitmap();
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (picture.Pixel(x, y) == *color) return;
    Warn("transparent colour " + std::string(transparent) + " appears nowhere in " + std::string(file) +
         " (colours are BBGGRR: FF00FF is magenta)");
  }

  // The newest item of the line's name, which is the one just read.
  static const TImageItem* FindItem(std::string_view name) {
    const TImageStore* store = ThemeImages();
    if (!store) return nullptr;
    for (int i = store->Items.Count() - 1; i >= 0; --i)
      if (store->Items.At(i).Name == name) return &store->Items.At(i);
    return nullptr;
  }

  static bool PictureDefined(std::string_view name) {
    const TImageStore* store = ThemeImages();
    if (!store) return false;
    for (int i = 0; i < store->Items.Count(); ++i)
      if (EqualsIgnoreCase(store->Items.At(i).Name, name)) return true;
    return false;
  }

  // --- [LAYOUT] ---

  void Corner(std::string_view spec, bool first) {
    if (spec.empty()) return;
    const std::size_t colon = spec.find(':');
    if (colon == std::string_view::npos) {
      Warn("corner " + Quoted(spec) + " lacks the ':' between its flags and X (for example R:-26,4)");
      return;
    }
    for (char c : spec.substr(0, colon)) {
      const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      if (std::string_view("TBLRFS").find(upper) == std::string_view::npos)
        Warn("corner flag " + Quoted(std::string(1, c)) + " in " + Quoted(spec) +
             " means nothing (flags: T, B, L, R, and F or S on the first corner)");
      else if (!first && (upper == 'F' || upper == 'S'))
        Warn("draw mode " + std::string(1, upper) + " in " + Quoted(spec) +
             " is read from the first corner only; move it there");
    }
    if (spec.substr(colon + 1).find(',') == std::string_view::npos)
      Warn("corner " + Quoted(spec) + " lacks the ',' between X and Y");
  }

  void ElementLine(std::string_view text) {
    LineTokens tokens(text);
    const std::string_view code = tokens.Next(" ");
    const std::string_view first = tokens.Next(" ;");
    const std::string_view second = tokens.Next(" ;");
    Corner(first, true);
    Corner(second, false);
    if (!code.empty() && second.empty())
      Warn("element " + std::string(code) + " has only one corner; its rectangle ends at 0,0");
    const bool exclude = EqualsIgnoreCase(code, "EXCLUDE");
    std::vector<std::string_view> pictures;
    for (int i = 0; i < 4; ++i) pictures.push_back(tokens.Next(" "));
    const std::string_view name = tokens.Next(" ");
    if (const std::string_view extra = tokens.Next(" "); !extra.empty())
      Warn("extra text " + Quoted(extra) + " after the element's name is ignored");
    if (!name.empty()) elementNames_.push_back(std::string(name));
    const bool noImage = pictures[0].empty() || EqualsIgnoreCase(pictures[0], "NONE") || exclude;
    if (noImage) return;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const std::string_view picture = pictures[i];
      bool named = false;
      for (std::size_t j = 0; j < i; ++j) named |= EqualsIgnoreCase(pictures[j], picture);
      if (!named && !picture.empty() && !EqualsIgnoreCase(picture, "NONE") && !PictureDefined(picture))
        Warn("picture " + Quoted(picture) + " is not defined in [IMAGES]; the element shows the missing-picture marker (a black box with a red cross)");
    }
    if (pictures[2].empty() && !EqualsIgnoreCase(code, "CLIENT"))
      Warn("element " + std::string(code) +
           " gives fewer than 3 of its 4 pictures (normal pressed inactive hover): an inactive window shows the missing-picture marker; write NONE where you mean none");
  }

  // --- Fonts ---

  void FontLine(std::string_view text) {
    if (text.front() != '\'') {
      Warn("a font line starts with the face name in single quotes: 'Tahoma' 8 FFFFFF");
      return;
    }
    LineTokens tokens(text);
    tokens.Next("'");
    tokens.Next(" ");  // the size; the loader names a wrong one
    const std::string_view color = tokens.Next(" ");
    if (!color.empty() && !Hex(color)) NotAColor(color, "font colour");
    ColorLayout(color, "font colour");
    for (;;) {
      const std::string_view option = tokens.Next(" ");
      if (option.empty()) break;
      const std::string upper = ToUpperAscii(option);
      if (OneOf(std::string_view(upper), kFontOptions)) continue;
      if (Hex(option)) {
        ColorLayout(option, "background colour");
        continue;
      }
      Warn("font option " + Quoted(option) + " means nothing (BOLD, ITALIC, UNDERLINE, CENTER, SOLID or a background colour)");
    }
  }

  // --- [MISC] ---

  void OptionLine(std::string_view text) {
    const std::size_t equals = text.find('=');
    const std::string key = ToUpperAscii(text.substr(0, equals));
    if (OneOf(std::string_view(key), kMiscKeys)) {
      if (equals == std::string_view::npos) Warn(key + " needs '=' and a value: " + key + "=1");
      return;
    }
    std::string trimmed = key;
    trimmed.erase(0, trimmed.find_first_not_of(" \t"));
    trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
    if (OneOf(std::string_view(trimmed), kMiscKeys)) {
      Warn("[MISC] key " + Quoted(key) + " has blanks before the '=' and is ignored: write " + trimmed + "=VALUE");
      return;
    }
    Warn("unknown [MISC] key " + Quoted(trimmed) +
         " is ignored (keys: WIDTHFIXUP, HEIGHTFIXUP, MENUFIXUP, TILEMENU, AUTOEXCLUDE, WINDOWZOOM, SHRINKRECT)");
  }

  // --- [CODE] ---

  struct Open {
    std::string Word;
    int Line;
  };

  void CodeLine(std::string_view text) {
    std::size_t pos = 0;
    auto next = [&]() -> std::string_view {
      while (pos < text.size() && text[pos] == ' ') ++pos;
      const std::size_t start = pos;
      while (pos < text.size() && text[pos] != ' ') ++pos;
      return text.substr(start, pos - start);
    };
    while (pos < text.size()) {
      const std::string_view token = next();
      if (token.empty()) continue;
      if (awaitingName_) {
        awaitingName_ = false;
        definition_ = std::string(token);
        result_.DefinitionLines[definition_] = line_;
        continue;
      }
      if (FindWordByOwnName(token)) {
        // A theme's own word of a special name is its own business.
      } else if (token == "\\") {
        return;
      } else if (token == "(") {
        const std::size_t end = text.find(')', pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        continue;
      } else if (token == "\"") {
        if (pos < text.size()) ++pos;
        const std::size_t end = text.find('"', pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        continue;
      }
      if (token == ":") {
        if (!compiling_) {
          compiling_ = true;
          awaitingName_ = true;
          definitionLine_ = line_;
          open_.clear();
        }
      } else if (token == ";") {
        if (compiling_) CloseDefinition();
      } else if (compiling_) {
        ControlWord(token);
      }
    }
  }

  // Only words that the theme itself defined shadow the comment and string
  // syntax; built-in names never collide with them.
  static bool FindWordByOwnName(std::string_view token) {
    return (token == "\\" || token == "(" || token == "\"") && FindWord(token);
  }

  void ControlWord(std::string_view token) {
    if (token == "IF" || token == "DO" || token == "BEGIN") {
      open_.push_back({std::string(token), line_});
    } else if (token == "ELSE") {
      if (!open_.empty() && open_.back().Word == "IF") open_.back() = {"ELSE", line_};
    } else if (token == "THEN") {
      if (!open_.empty() && (open_.back().Word == "IF" || open_.back().Word == "ELSE")) open_.pop_back();
    } else if (token == "LOOP") {
      if (!open_.empty() && open_.back().Word == "DO") open_.pop_back();
    } else if (token == "UNTIL" || token == "AGAIN") {
      if (!open_.empty() && open_.back().Word == "BEGIN") open_.pop_back();
    }
  }

  static const char* Closer(const std::string& opener) {
    if (opener == "DO") return "LOOP";
    if (opener == "BEGIN") return "UNTIL or AGAIN";
    return "THEN";
  }

  void CloseDefinition() {
    const int here = line_;
    for (const Open& open : open_) {
      line_ = open.Line;
      Warn(open.Word + " in " + definition_ + " has no " + Closer(open.Word) + " before ';'");
    }
    line_ = here;
    open_.clear();
    compiling_ = false;
  }

  void EndOfCode() {
    if (!compiling_) return;
    line_ = definitionLine_;
    Warn("the definition " + (definition_.empty() ? std::string("after ':'") : definition_) +
         " has no ';' before the end of the file");
    for (const Open& open : open_) {
      line_ = open.Line;
      Warn(open.Word + " in " + definition_ + " has no " + Closer(open.Word));
    }
    line_ = 0;
  }

  // --- Event words ---

  void EventWords() {
    for (const auto& [name, line] : result_.DefinitionLines) {
      const std::size_t colons = name.find("::");
      if (colons == std::string::npos) continue;
      line_ = line;
      const std::string element = name.substr(0, colons), event = name.substr(colons + 2);
      const bool knownElement = std::find(elementNames_.begin(), elementNames_.end(), element) != elementNames_.end();
      const TElementEvent* known = nullptr;
      for (const TElementEvent& e : ElementEvents)
        if (e.Name == event) known = &e;
      if (!knownElement) {
        std::string hint = " (an element is named in the last column of its [LAYOUT] line)";
        for (const std::string& n : elementNames_)
          if (EqualsIgnoreCase(n, element)) hint = " (names are case-sensitive: did you mean " + n + "::" + event + "?)";
        Warn(name + " names no element, so it never runs" + hint);
      }
      if (!known) {
        std::string hint = " (events: OnPaint, OnCalcRect, OnIdle, OnMouseEnter, OnMouseExit)";
        for (const TElementEvent& e : ElementEvents)
          if (EqualsIgnoreCase(e.Name, event)) hint = " (events are case-sensitive: did you mean " + element + "::" + std::string(e.Name) + "?)";
        Warn(name + " names no event, so it never runs" + hint);
      } else if (knownElement && (event == "OnMouseMove" || event == "OnMouseDown" || event == "OnMouseUp")) {
        Warn(name + " is bound but never run: Aurivo runs OnPaint, OnCalcRect, OnIdle, OnMouseEnter and OnMouseExit");
      }
    }
    line_ = 0;
  }

  LintResult& result_;
  int line_ = 0;
  std::vector<std::string> elementNames_;
  bool compiling_ = false;
  bool awaitingName_ = false;
  int definitionLine_ = 0;
  std::string definition_;
  std::vector<Open> open_;
};

}  // namespace

LintResult LintLayout(const std::vector<std::string>& lines) {
  LintResult result;
  Linter(result).Run(lines);
  std::stable_sort(result.Warnings.begin(), result.Warnings.end(),
                   [](const LintFinding& a, const LintFinding& b) { return a.Line < b.Line; });
  return result;
}

}  // namespace aurivo
