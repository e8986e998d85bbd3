#include "library/theme/kde_theme.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "library/base/text.h"
#include "library/gfx/pixel_budget.h"
#include "library/theme/elements.h"
#include "library/theme/image_store.h"
#include "library/theme/kde_pictures.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_path.h"
#include "library/theme/xpm.h"

namespace aurivo {
namespace {

// Anchor modes: the window corner a corner spec counts from.
constexpr std::uint8_t kTL = kCornerTop | kCornerLeft;
constexpr std::uint8_t kTR = kCornerTop | kCornerRight;
constexpr std::uint8_t kBR = kCornerBottom | kCornerRight;
constexpr std::uint8_t kBL = kCornerBottom | kCornerLeft;

constexpr std::uint32_t kStyleMaximized = 0x01000000;  // WS_MAXIMIZE

// The window manager's fixed measures.
constexpr int kTitleBarHeight = 20;
constexpr int kTitleAreaHeight = 18;
constexpr int kTitleGap = 2;  // between the title area and each button group
constexpr int kCloseGap = 2;  // beside a Close button at the right end
constexpr int kPlainBorder = 4;

struct FramePiece {
  std::string_view Key;
  std::string_view Fallback;
  std::int32_t Code;
  FramePart Part;
  std::string_view PlainName;
};

// In list order.
constexpr FramePiece kFramePieces[] = {
    {"shapePixmapTopLeft", "wm_topleft.xpm", ElementCode("TOPLEFT"), FramePart::TopLeft, "plain frame topleft"},
    {"shapePixmapTop", "wm_top.xpm", ElementCode("TOP"), FramePart::Top, "plain frame top"},
    {"shapePixmapTopRight", "wm_topright.xpm", ElementCode("TOPRIGHT"), FramePart::TopRight, "plain frame topright"},
    {"shapePixmapRight", "wm_right.xpm", ElementCode("RIGHT"), FramePart::Right, "plain frame right"},
    {"shapePixmapBottomRight", "wm_bottomright.xpm", ElementCode("BOTTOMRIGHT"), FramePart::BottomRight,
     "plain frame bottomright"},
    {"shapePixmapBottom", "wm_bottom.xpm", ElementCode("BOTTOM"), FramePart::Bottom, "plain frame bottom"},
    {"shapePixmapBottomLeft", "wm_bottomleft.xpm", ElementCode("BOTTOMLEFT"), FramePart::BottomLeft,
     "plain frame bottomleft"},
    {"shapePixmapLeft", "wm_left.xpm", ElementCode("LEFT"), FramePart::Left, "plain frame left"},
};

enum class ButtonKindId : std::uint8_t { Menu, Sticky, Close, Maximize, Iconify };

struct ButtonKind {
  std::string_view Value;  // upper case
  ButtonKindId Id;
  std::string_view PictureKey;
  std::string_view OtherPictureKey;  // read when PictureKey gives nothing
  std::string_view PictureFallback;
  std::string_view PressedKey;
  std::int32_t Code;
  StockGlyph Stock;
};

// Sticky has no counterpart here: its pin is drawn and the slot drags the
// window like the rest of the title bar.
constexpr ButtonKind kButtonKinds[] = {
    {"MENU", ButtonKindId::Menu, "MenuButton", "", "MENU.XPM", "MenuButtonDown", ElementCode("SYSMENU"),
     StockGlyph::Menu},
    {"STICKY", ButtonKindId::Sticky, "StickyButton", "", "", "", ElementCode("TITLE"), StockGlyph::PinUp},
    {"CLOSE", ButtonKindId::Close, "CloseButton", "", "CLOSE.XPM", "CloseButtonDown", ElementCode("CLOSE"),
     StockGlyph::Close},
    {"MAXIMIZE", ButtonKindId::Maximize, "MaximizeButton", "", "MAXIMIZE.XPM", "MaximizeButtonDown",
     ElementCode("MAXIMIZE"), StockGlyph::Maximize},
    {"ICONIFY", ButtonKindId::Iconify, "MinimizeButton", "IconifyButton", "ICONIFY.XPM", "MinimizeButtonDown",
     ElementCode("MINIMIZE"), StockGlyph::Iconify},
};

struct ButtonKey {
  std::string_view Key;
  std::string_view Default;
};
constexpr ButtonKey kLeftButtons[] = {{"ButtonA", "Menu"}, {"ButtonB", "Sticky"}, {"ButtonC", "Off"}};
// From the right end inwards: ButtonD is the rightmost.
constexpr ButtonKey kRightButtons[] = {{"ButtonD", "Close"}, {"ButtonE", "Maximize"}, {"ButtonF", "Iconify"}};

const ButtonKind* FindButtonKind(std::string_view value) {
  const std::string upper = ToUpperAscii(value);
  for (const ButtonKind& kind : kButtonKinds)
    if (kind.Value == upper) return &kind;
  return nullptr;
}

std::string ItemName(const std::string& fileName) {
  std::size_t folderEnd = fileName.find_last_of("/\\:");
  std::string name = folderEnd == std::string::npos ? fileName : fileName.substr(folderEnd + 1);
  return name.substr(0, name.find('.'));
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

// The value of a key inside one [section] of the file only; the fallback
// when the section does not give it.
std::string SectionValue(const std::vector<std::string>& lines, std::string_view section, std::string_view key,
                         std::string_view fallback) {
  bool inside = false;
  for (const std::string& line : lines) {
    const std::string_view text = Trimmed(line);
    if (!text.empty() && text.front() == '[') {
      inside = text.size() >= 2 && text.back() == ']' &&
               EqualsIgnoreCase(Trimmed(text.substr(1, text.size() - 2)), section);
      continue;
    }
    if (!inside) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || !EqualsIgnoreCase(Trimmed(std::string_view(line).substr(0, equals)), key))
      continue;
    return std::string(Trimmed(std::string_view(line).substr(equals + 1)));
  }
  return std::string(fallback);
}

bool ParseDecimal(std::string_view text, int& value) {
  text = Trimmed(text);
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// #RRGGBB or r,g,b; anything else keeps the fallback.
Color ParseKdeColor(std::string_view text, Color fallback) {
  text = Trimmed(text);
  if (text.size() == 7 && text.front() == '#') {
    unsigned value = 0;
    for (char c : text.substr(1)) {
      const int digit = HexDigitValue(c);
      if (digit < 0) return fallback;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    return RGBColor(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                    static_cast<std::uint8_t>(value));
  }
  int channel[3];
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = i < 2 ? text.find(',', start) : text.size();
    if (comma == std::string_view::npos) return fallback;
    if (!ParseDecimal(text.substr(start, comma - start), channel[i]) || channel[i] > 255) return fallback;
    start = comma + 1;
  }
  return RGBColor(static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
                  static_cast<std::uint8_t>(channel[2]));
}

bool ParseSwitch(std::string_view text, bool fallback) {
  const std::string upper = ToUpperAscii(Trimmed(text));
  if (upper == "YES" || upper == "TRUE" || upper == "ON" || upper == "1") return true;
  if (upper == "NO" || upper == "FALSE" || upper == "OFF" || upper == "0") return false;
  return fallback;
}

// The X families KDE themes name, as the fonts Windows has.
std::string WindowsFace(std::string_view family) {
  const std::string upper = ToUpperAscii(Trimmed(family));
  if (upper.empty() || upper == "HELVETICA" || upper == "ARIAL") return "Arial";
  if (upper == "TIMES") return "Times New Roman";
  if (upper == "COURIER") return "Courier New";
  return std::string(Trimmed(family));
}

// "family,size[,hint,charset,weight,italic]" as Qt writes a font, or an
// X logical font name; sizes are pixels on a screen of 75 dots an inch.
FontDescription ParseTitleFont(std::string_view text) {
  FontDescription font;
  font.Face = "Arial";
  int pixels = 12;
  font.Bold = true;
  text = Trimmed(text);
  std::vector<std::string_view> fields;
  const char separator = !text.empty() && text.front() == '-' ? '-' : ',';
  for (std::size_t start = separator == '-' ? 1 : 0; start <= text.size();) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  int value = 0;
  if (separator == '-') {
    // -foundry-family-weight-slant-width-style-pixels-...
    if (fields.size() > 1 && !Trimmed(fields[1]).empty()) font.Face = WindowsFace(fields[1]);
    if (fields.size() > 2) font.Bold = EqualsIgnoreCase(Trimmed(fields[2]), "bold");
    if (fields.size() > 3) font.Italic = EqualsIgnoreCase(Trimmed(fields[3]), "i");
    if (fields.size() > 6 && ParseDecimal(fields[6], value) && value > 0 && value < 100) pixels = value;
  } else if (!text.empty()) {
    if (!Trimmed(fields[0]).empty()) font.Face = WindowsFace(fields[0]);
    if (fields.size() > 1 && ParseDecimal(fields[1], value) && value > 0 && value < 100) pixels = value;
    if (fields.size() > 4 && ParseDecimal(fields[4], value)) font.Bold = value >= 63;
    if (fields.size() > 5 && ParseDecimal(fields[5], value)) font.Italic = value != 0;
  }
  font.Size = std::max(1, (pixels * 72 + 48) / 96);
  return font;
}

struct KdeColors {
  Color ActiveBackground = RGBColor(0, 0, 128);
  Color ActiveBlend = RGBColor(0, 0, 0);
  Color ActiveForeground = RGBColor(255, 255, 255);
  Color InactiveBackground = RGBColor(192, 192, 192);
  Color InactiveBlend = RGBColor(192, 192, 192);
  Color InactiveForeground = RGBColor(128, 128, 128);
  Color Background = RGBColor(192, 192, 192);
};

KdeColors ReadColors(const std::vector<std::string>& lines) {
  KdeColors colors;
  auto color = [&lines](std::string_view key, Color fallback) {
    return ParseKdeColor(SectionValue(lines, "Colors", key, ""), fallback);
  };
  colors.Background = color("background", colors.Background);
  colors.ActiveBackground = color("activeBackground", colors.ActiveBackground);
  colors.ActiveBlend = color("activeBlend", colors.ActiveBlend);
  colors.ActiveForeground = color("activeForeground", colors.ActiveForeground);
  colors.InactiveBackground = color("inactiveBackground", colors.InactiveBackground);
  colors.InactiveBlend = color("inactiveBlend", colors.Background);
  colors.InactiveForeground = color("inactiveForeground", colors.InactiveForeground);
  return colors;
}

TitleLook ReadTitleLook(const std::vector<std::string>& lines) {
  const std::string upper = ToUpperAscii(Trimmed(KdeThemeValue(lines, "TitlebarLook", "")));
  if (upper == "SHADEDVERTICAL") return TitleLook::ShadedVertical;
  if (upper == "PLAIN") return TitleLook::Plain;
  return TitleLook::ShadedHorizontal;
}

TitlePlacement ReadTitleAlignment(const std::vector<std::string>& lines) {
  const std::string upper = ToUpperAscii(Trimmed(KdeThemeValue(lines, "TitleAlignment", "")));
  if (upper == "MIDDLE") return TitlePlacement::Middle;
  if (upper == "RIGHT") return TitlePlacement::Right;
  return TitlePlacement::Left;
}

void Place(TUIElement& element, std::uint8_t firstFlags, Point first, std::uint8_t secondFlags, Point second) {
  element.LeftTopFlags = firstFlags;
  element.LeftTop = first;
  element.RightBottomFlags = secondFlags;
  element.RightBottom = second;
}

Point SizeOf(const Bitmap* picture) { return picture ? Point{picture->Width(), picture->Height()} : Point{}; }

// One import: the settings file, the pictures read and made so far and the
// errors met reading them.
class KdeImport {
 public:
  KdeImport(const std::vector<std::string>& lines, const std::string& folder, TElementList& elements,
            TImageStore& store)
      : lines_(lines), folder_(folder), elements_(elements), store_(store), colors_(ReadColors(lines)) {}

  std::vector<std::string> Run();

 private:
  std::string Value(std::string_view key, std::string_view fallback) const {
    return KdeThemeValue(lines_, key, fallback);
  }

  // A picture of the theme's; null when there is none or it cannot be read,
  // whose error is kept.
  const Bitmap* Picture(const std::string& fileName) {
    try {
      const Bitmap* picture = LoadXpmImage(fileName, folder_);
      return picture && !picture->Empty() ? picture : nullptr;
    } catch (const PictureBudgetExceeded&) {
      throw;  // the theme is refused, not the picture alone
    } catch (const std::exception& e) {
      errors_.push_back(e.what());
      return nullptr;
    }
  }

  // A picture made for the theme, kept in the store like the others.
  const Bitmap* Made(std::string name, Bitmap picture) {
    TImageItem& item = store_.Items.Add();
    item.Name = std::move(name);
    item.SetBitmap(std::move(picture));
    return &item.Bitmap();
  }

  TUIElement& Add(std::int32_t code, std::uint32_t mask, const Bitmap* normal) {
    TUIElement& element = elements_.Add();
    element.Code = code;
    element.StyleMask = mask;
    element.NormalImage = element.PressedImage = element.InactiveImage = normal;
    element.NoImage = normal == nullptr;
    return element;
  }

  void AddFrame();
  void AddTitle(int leftWidth, int rightWidth);
  void AddButton(const ButtonKind& kind, bool right, int offset);

  const std::vector<std::string>& lines_;
  const std::string& folder_;
  TElementList& elements_;
  TImageStore& store_;
  KdeColors colors_;
  int border_ = kPlainBorder;
  std::vector<std::string> errors_;
};

void KdeImport::AddFrame() {
  const Bitmap* pictures[std::size(kFramePieces)];
  bool whole = true;
  for (std::size_t i = 0; i < std::size(kFramePieces); ++i) {
    pictures[i] = Picture(Value(kFramePieces[i].Key, kFramePieces[i].Fallback));
    whole = whole && pictures[i];
  }
  if (whole) {
    border_ = std::max({kPlainBorder, pictures[1]->Height(), pictures[3]->Width(), pictures[5]->Height(),
                        pictures[7]->Width()});
  } else {
    border_ = kPlainBorder;
    for (std::size_t i = 0; i < std::size(kFramePieces); ++i)
      pictures[i] = Made(std::string(kFramePieces[i].PlainName),
                         PlainFramePiece(kFramePieces[i].Part, kPlainBorder, colors_.Background));
  }
  const int b = border_;
  // Edges thinner than the border keep their place on the outside; the
  // rest of their width is the frame's background.
  for (std::size_t i : {1u, 3u, 5u, 7u}) {
    const Bitmap& edge = *pictures[i];
    const FramePart part = kFramePieces[i].Part;
    const bool across = part == FramePart::Top || part == FramePart::Bottom;
    const int thickness = across ? edge.Height() : edge.Width();
    if (thickness >= b) continue;
    Bitmap padded = across ? SolidPicture(edge.Width(), b, colors_.Background)
                           : SolidPicture(b, edge.Height(), colors_.Background);
    const int dx = part == FramePart::Right ? b - thickness : 0;
    const int dy = part == FramePart::Bottom ? b - thickness : 0;
    for (int y = 0; y < edge.Height(); ++y)
      for (int x = 0; x < edge.Width(); ++x) padded.SetPixel(x + dx, y + dy, edge.Pixel(x, y));
    padded.SetTransparent(edge.Transparent());
    if (edge.Transparent()) padded.SetTransparentColor(edge.TransparentColor());
    pictures[i] = Made(ItemName(Value(kFramePieces[i].Key, kFramePieces[i].Fallback)) + " padded", std::move(padded));
  }
  const Point topLeft = SizeOf(pictures[0]), topRight = SizeOf(pictures[2]);
  const Point bottomRight = SizeOf(pictures[4]), bottomLeft = SizeOf(pictures[6]);
  // Sizing edges for sizable windows, then the same pieces as a plain
  // border for every other window.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < std::size(kFramePieces); ++i) {
      TUIElement& piece = pass == 0 ? Add(kFramePieces[i].Code, kStyleThickFrame, pictures[i])
                                    : Add(ElementCode("BORDER"), kStyleThickFrame, pictures[i]);
      piece.Inverted = pass == 1;
      const Point size = SizeOf(pictures[i]);
      // Corners at their own size; edges repeated along their side
      // between them, as thick as the border.
      switch (kFramePieces[i].Part) {
        case FramePart::TopLeft: Place(piece, kTL, {0, 0}, kTL, size); break;
        case FramePart::Top: Place(piece, kTL | kCornerFill, {topLeft.X, 0}, kTR, {-topRight.X, b}); break;
        case FramePart::TopRight: Place(piece, kTR, {-size.X, 0}, kTR, {0, size.Y}); break;
        case FramePart::Right: Place(piece, kTR | kCornerFill, {-b, topRight.Y}, kBR, {0, -bottomRight.Y}); break;
        case FramePart::BottomRight: Place(piece, kBR, {-size.X, -size.Y}, kBR, {0, 0}); break;
        case FramePart::Bottom:
          Place(piece, kBL | kCornerFill, {bottomLeft.X, -b}, kBR, {-bottomRight.X, 0});
          break;
        case FramePart::BottomLeft: Place(piece, kBL, {0, -size.Y}, kBL, {size.X, 0}); break;
        case FramePart::Left: Place(piece, kTL | kCornerFill, {0, topLeft.Y}, kBL, {b, -bottomLeft.Y}); break;
      }
    }
  }
}

void KdeImport::AddTitle(int leftWidth, int rightWidth) {
  const int b = border_;
  TUIElement& bar = Add(ElementCode("TITLE"), kStyleCaption, Made("title bar", SolidPicture(1, 1, colors_.Background)));
  Place(bar, kTL | kCornerStretch, {b, b}, kTR, {-b, b + kTitleBarHeight});

  const int left = b + leftWidth + kTitleGap;
  const int right = -(b + rightWidth + kTitleGap);
  const Point first{left, b}, second{right, b + kTitleAreaHeight};
  TUIElement& area = Add(ElementCode("TITLE"), kStyleCaption, nullptr);
  area.NoImage = false;
  if (const Bitmap* active = Picture(Value("TitlebarPixmapActive", "activetitlebar.xpm"))) {
    // Tiled from the area's left edge, cut to its height.
    const Bitmap* inactive = Picture(Value("TitlebarPixmapInactive", "inactivetitlebar.xpm"));
    area.NormalImage = area.PressedImage = active;
    area.InactiveImage = inactive ? inactive : active;
    Place(area, kTL | kCornerFill, first, kTR, second);
  } else {
    const TitleLook look = ReadTitleLook(lines_);
    area.NormalImage = area.PressedImage =
        Made("active title", ShadedTitle(look, colors_.ActiveBackground, colors_.ActiveBlend, kTitleAreaHeight));
    area.InactiveImage = Made("inactive title", ShadedTitle(look, colors_.InactiveBackground, colors_.InactiveBlend,
                                                            kTitleAreaHeight));
    Place(area, kTL | kCornerStretch, first, kTR, second);
  }

  if (ParseSwitch(Value("TitleFrameShaded", ""), true)) {
    // A sunken one-pixel bevel round the title area of the active window.
    const BevelShades shades = ShadesOf(colors_.Background);
    const Bitmap* dark = Made("title bevel dark", SolidPicture(1, 1, shades.Dark));
    const Bitmap* light = Made("title bevel light", SolidPicture(1, 1, shades.Light));
    struct Line {
      const Bitmap* picture;
      std::uint8_t firstFlags;
      Point first;
      std::uint8_t secondFlags;
      Point second;
    };
    const Line bevel[] = {
        {dark, kTL, first, kTR, {right, b + 1}},
        {dark, kTL, first, kTL, {left + 1, second.Y}},
        {light, kTL, {left, second.Y - 1}, kTR, second},
        {light, kTR, {right - 1, b}, kTR, second},
    };
    for (const Line& line : bevel) {
      TUIElement& edge = Add(ElementCode("TITLE"), kStyleCaption, line.picture);
      edge.InactiveImage = nullptr;
      edge.NoImage = true;
      Place(edge, line.firstFlags | kCornerStretch, line.first, line.secondFlags, line.second);
    }
  }

  TUIElement& caption = Add(ElementCode("CAPTION"), kStyleCaption, nullptr);
  Place(caption, kTL, first, kTR, second);
}

void KdeImport::AddButton(const ButtonKind& kind, bool right, int offset) {
  std::string pictureName = Value(kind.PictureKey, "");
  if (pictureName.empty() && !kind.OtherPictureKey.empty()) pictureName = Value(kind.OtherPictureKey, "");
  if (pictureName.empty()) pictureName = std::string(kind.PictureFallback);
  const Bitmap* own = Picture(pictureName);
  const Bitmap glyph = own ? *own : StockButton(kind.Stock);
  const Bitmap* down = kind.PressedKey.empty() ? nullptr : Picture(Value(kind.PressedKey, ""));
  const Color back = colors_.Background;
  const std::string name(kind.Value);

  auto place = [&](TUIElement& button) {
    const int b = border_;
    if (right)
      Place(button, kTR, {-(b + offset + kKdeButtonSlot), b}, kTR, {-(b + offset), b + kKdeButtonSlot});
    else
      Place(button, kTL, {b + offset, b}, kTL, {b + offset + kKdeButtonSlot, b + kKdeButtonSlot});
  };
  auto slots = [&](TUIElement& button, const Bitmap& picture, const Bitmap* pressed, const std::string& item) {
    button.NormalImage = button.InactiveImage = Made(item + " button", ButtonSlot(picture, back, SlotLook::Normal));
    button.HoverImage = Made(item + " button hover", ButtonSlot(picture, back, SlotLook::Hover));
    button.PressedImage =
        Made(item + " button pressed", ButtonSlot(pressed ? *pressed : picture, back, SlotLook::Pressed));
  };

  if (kind.Id == ButtonKindId::Sticky) {
    TUIElement& pin = Add(kind.Code, kStyleCaption, Made("sticky button", ButtonSlot(glyph, back, SlotLook::Normal)));
    place(pin);
    return;
  }
  const std::uint32_t mask = RectTypeAt(FindRectTypeRowByCode(kind.Code)).StyleMask;
  TUIElement& button = Add(kind.Code, mask, nullptr);
  button.NoImage = false;
  slots(button, glyph, down, name);
  place(button);
  if (kind.Id == ButtonKindId::Menu) {
    ThemeGlobals().MenuButtonIcon = true;
    ThemeGlobals().MenuButtonIconBack = back;
  }
  if (kind.Id == ButtonKindId::Maximize) {
    // Over it while the window is maximized: the restore look.
    const Bitmap* restore = Picture(Value("MaximizeDownButton", ""));
    TUIElement& restoreButton = Add(kind.Code, kStyleMaximized, nullptr);
    restoreButton.NoImage = false;
    slots(restoreButton, restore ? *restore : StockButton(StockGlyph::Restore), nullptr, "restore");
    place(restoreButton);
  }
}

std::vector<std::string> KdeImport::Run() {
  ThemeGlobalValues& globals = ThemeGlobals();
  globals.AutoExclude = 1;
  globals.ThemeLoaded = true;

  FontDescription font = ParseTitleFont(Value("TitleFont", ""));
  font.TextColor = colors_.ActiveForeground;
  globals.TitleFont = font;
  font.TextColor = colors_.InactiveForeground;
  globals.InactiveFont = font;
  globals.TitleColor = colors_.ActiveBackground;
  globals.InactiveColor = colors_.InactiveBackground;
  globals.TitleTextPlacement = ReadTitleAlignment(lines_);
  globals.TitleTextBlock = !ParseSwitch(Value("PixmapUnderTitleText", ""), true);
  globals.TitleBlockColor = colors_.ActiveBackground;
  globals.InactiveBlockColor = colors_.InactiveBackground;

  AddFrame();

  struct Slot {
    const ButtonKind* kind;
    bool right;
    int offset;
  };
  std::vector<Slot> slots;
  int leftWidth = 0;
  for (const ButtonKey& key : kLeftButtons) {
    const ButtonKind* kind = FindButtonKind(Value(key.Key, key.Default));
    if (!kind) continue;
    slots.push_back({kind, false, leftWidth});
    leftWidth += kKdeButtonSlot;
  }
  int rightWidth = 0;
  for (const ButtonKey& key : kRightButtons) {
    const ButtonKind* kind = FindButtonKind(Value(key.Key, key.Default));
    if (!kind) continue;
    slots.push_back({kind, true, rightWidth});
    rightWidth += kKdeButtonSlot;
    if (&key == &kRightButtons[0] && kind->Id == ButtonKindId::Close) rightWidth += kCloseGap;
  }

  AddTitle(leftWidth, rightWidth);
  const int b = border_;
  TUIElement& client = Add(ElementCode("CLIENT"), kStyleAll, nullptr);
  Place(client, kTL, {b, b + kTitleBarHeight}, kBR, {-b, -b});

  for (const Slot& slot : slots) AddButton(*slot.kind, slot.right, slot.offset);

  globals.WidthFixup = 2 * b + 4;
  globals.HeightFixup = 2 * b + kTitleBarHeight + 4;
  return std::move(errors_);
}

}  // namespace

std::string KdeThemeValue(const std::vector<std::string>& lines, std::string_view key, std::string_view fallback) {
  for (const std::string& line : lines) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (!EqualsIgnoreCase(std::string_view(line).substr(0, equals), key)) continue;
    if (equals + 1 == line.size()) break;
    return line.substr(equals + 1);
  }
  return std::string(fallback);
}

const Bitmap* LoadXpmImage(const std::string& fileName, const std::string& themeFolder) {
  TImageStore* store = ThemeImages();
  if (fileName.empty() || !store) return nullptr;
  const std::string path = ResolveThemeFileName(themeFolder, fileName);
  if (!IsRegularFile(path)) return nullptr;
  TImageItem& item = store->Items.Add();
  item.Name = ItemName(fileName);
  item.FileName = fileName;
  try {
    ReadXpm(path, item.Bitmap());
  } catch (const PictureBudgetExceeded& e) {
    throw PictureBudgetExceeded("The picture " + fileName + " is refused: " + e.what());
  }
  return &item.Bitmap();
}

std::vector<std::string> LoadKdeTheme(const std::vector<std::string>& lines, const std::string& themeFolder) {
  TElementList* elements = Elements();
  TImageStore* store = ThemeImages();
  if (!elements || !store) return {};
  return KdeImport(lines, themeFolder, *elements, *store).Run();
}

}  // namespace aurivo
