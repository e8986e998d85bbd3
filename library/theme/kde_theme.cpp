#include "library/theme/kde_theme.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "library/text.h"
#include "library/theme/elements.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_path.h"
#include "library/theme/xpm.h"

namespace aurivo {
namespace {

// Anchor modes: the window corner a picture is placed at.
constexpr std::uint8_t kTL = kCornerTop | kCornerLeft;
constexpr std::uint8_t kTR = kCornerTop | kCornerRight;
constexpr std::uint8_t kBR = kCornerBottom | kCornerRight;
constexpr std::uint8_t kBL = kCornerBottom | kCornerLeft;

// A w by h picture anchored at a window corner: the first corner spec is its
// top-left, the second its bottom-right, each counted from that corner.
Point FirstCorner(std::uint8_t mode, int w, int h) {
  return {(mode & kCornerRight) ? -w : 0, (mode & kCornerBottom) ? -h : 0};
}
Point SecondCorner(std::uint8_t mode, int w, int h) {
  return {(mode & kCornerRight) ? 0 : w, (mode & kCornerBottom) ? 0 : h};
}

struct FramePiece {
  std::string_view Key;
  std::string_view Fallback;
  std::int32_t Code;
  std::uint8_t Extra;
  std::uint8_t First;
  std::uint8_t Second;
};

// In list order; positions in this table are positions in the element list.
constexpr FramePiece kFramePieces[] = {
    {"shapePixmapTopLeft", "wm_topleft.xpm", ElementCode("TOPLEFT"), 0, kTL, kTL},
    {"shapePixmapTop", "wm_top.xpm", ElementCode("TOP"), kCornerStretch, kTL, kTR},
    {"shapePixmapTopRight", "wm_topright.xpm", ElementCode("TOPRIGHT"), 0, kTR, kTR},
    {"shapePixmapRight", "wm_right.xpm", ElementCode("RIGHT"), kCornerStretch, kTR, kBR},
    {"shapePixmapBottomRight", "wm_bottomright.xpm", ElementCode("BOTTOMRIGHT"), 0, kBR, kBR},
    {"shapePixmapBottom", "wm_bottom.xpm", ElementCode("BOTTOM"), kCornerStretch, kBL, kBR},
    {"shapePixmapBottomLeft", "wm_bottomleft.xpm", ElementCode("BOTTOMLEFT"), 0, kBL, kBL},
    {"shapePixmapLeft", "wm_left.xpm", ElementCode("LEFT"), kCornerStretch, kTL, kBL},
};

struct ButtonKind {
  std::string_view Value;  // upper case
  std::string_view PictureKey;
  std::string_view PictureFallback;
  std::string_view PressedKey;
  std::int32_t Code;
};

constexpr ButtonKind kButtonKinds[] = {
    {"MENU", "MenuButton", "MENU.XPM", "MenuButtonDown", ElementCode("SYSMENU")},
    {"MAXIMIZE", "MaximizeButton", "MAXIMIZE.XPM", "MaximizeButtonDown", ElementCode("MAXIMIZE")},
    {"ICONIFY", "MinimizeButton", "ICONIFY.XPM", "MinimizeButtonDown", ElementCode("MINIMIZE")},
    {"CLOSE", "CloseButton", "CLOSE.XPM", "CloseButtonDown", ElementCode("CLOSE")},
};

std::string ItemName(const std::string& fileName) {
  std::size_t folderEnd = fileName.find_last_of("/\\:");
  std::string name = folderEnd == std::string::npos ? fileName : fileName.substr(folderEnd + 1);
  return name.substr(0, name.find('.'));
}

struct ElementPictures {
  std::string Normal;
  std::string Pressed;
  std::string Inactive;
};

TUIElement& MakeElement(TElementList& elements, const std::string& folder, const ElementPictures& pictures,
                        std::uint8_t extra, std::uint32_t mask, std::int32_t code, std::uint8_t first,
                        std::uint8_t second) {
  // Listed before its pictures are read, so that an element whose picture
  // fails stays in the list.
  TUIElement& element = elements.Add();
  element.Code = code;
  element.StyleMask = mask;
  element.NormalImage = LoadXpmImage(pictures.Normal, folder);
  const Bitmap* pressed = LoadXpmImage(pictures.Pressed, folder);
  element.PressedImage = pressed ? pressed : element.NormalImage;
  const Bitmap* inactive = LoadXpmImage(pictures.Inactive, folder);
  element.InactiveImage = inactive ? inactive : element.NormalImage;
  element.LeftTopFlags = first | extra;
  element.RightBottomFlags = second;
  if (element.NormalImage) {
    const int w = element.NormalImage->Width();
    const int h = element.NormalImage->Height();
    element.LeftTop = FirstCorner(first, w, h);
    element.RightBottom = SecondCorner(second, w, h);
  }
  return element;
}

int PictureWidth(const TUIElement& element) { return element.NormalImage ? element.NormalImage->Width() : 0; }
int PictureHeight(const TUIElement& element) { return element.NormalImage ? element.NormalImage->Height() : 0; }

// A title-bar button of the kind the ButtonA to ButtonF value names, at the
// window's top-left corner for now; null for a value that names no kind.
TUIElement* MakeButton(TElementList& elements, const std::vector<std::string>& lines, const std::string& folder,
                       std::string_view value, int& tallest) {
  const std::string upper = ToUpperAscii(value);
  for (const ButtonKind& kind : kButtonKinds) {
    if (kind.Value != upper) continue;
    const ElementPictures pictures{KdeThemeValue(lines, kind.PictureKey, kind.PictureFallback),
                                   KdeThemeValue(lines, kind.PressedKey, ""), ""};
    const std::uint32_t mask = RectTypeAt(FindRectTypeByCode(kind.Code)).StyleMask;
    TUIElement& button = MakeElement(elements, folder, pictures, 0, mask, kind.Code, kTL, kTL);
    tallest = std::max(tallest, PictureHeight(button));
    return &button;
  }
  return nullptr;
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
  TTheme* store = ThemeImages();
  if (fileName.empty() || !store) return nullptr;
  const std::string path = ResolveThemeFileName(themeFolder, fileName);
  if (!IsRegularFile(path)) return nullptr;
  TThemeItem& item = store->Items.Add();
  item.Name = ItemName(fileName);
  item.FileName = fileName;
  ReadXpm(path, item.Bitmap());
  return &item.Bitmap();
}

void LoadKdeTheme(const std::vector<std::string>& lines, const std::string& themeFolder) {
  TElementList* list = Elements();
  if (!list || !ThemeImages()) return;
  TElementList& elements = *list;

  ThemeGlobalValues& globals = ThemeGlobals();
  globals.AutoExclude = 1;
  globals.ThemeLoaded = true;

  const ElementPictures title{KdeThemeValue(lines, "TitlebarPixmapActive", "activetitlebar.xpm"), "",
                              KdeThemeValue(lines, "TitlebarPixmapInactive", "inactivetitlebar.xpm")};
  std::vector<std::string> pieceNames;
  for (const FramePiece& piece : kFramePieces) pieceNames.push_back(KdeThemeValue(lines, piece.Key, piece.Fallback));

  TUIElement* pieces[std::size(kFramePieces)];
  for (std::size_t i = 0; i < std::size(kFramePieces); ++i) {
    const FramePiece& piece = kFramePieces[i];
    pieces[i] = &MakeElement(elements, themeFolder, {pieceNames[i], "", ""}, piece.Extra, kStyleThickFrame,
                             piece.Code, piece.First, piece.Second);
  }
  TUIElement& topLeft = *pieces[0];
  TUIElement& top = *pieces[1];
  TUIElement& topRight = *pieces[2];
  TUIElement& right = *pieces[3];
  TUIElement& bottomRight = *pieces[4];
  TUIElement& bottom = *pieces[5];
  TUIElement& bottomLeft = *pieces[6];
  TUIElement& left = *pieces[7];

  TUIElement& titleBar =
      MakeElement(elements, themeFolder, title, kCornerFill, kStyleCaption, ElementCode("TITLE"), kTL, kTR);
  TUIElement& caption = MakeElement(elements, themeFolder, {}, 0, kStyleCaption, ElementCode("CAPTION"), kTL, kTR);
  caption.NoImage = true;
  TUIElement& client = MakeElement(elements, themeFolder, {}, 0, kStyleAll, ElementCode("CLIENT"), kTL, kBR);
  client.NoImage = true;

  // The edges run between their corners.
  top.LeftTop.X = topLeft.RightBottom.X;
  top.RightBottom.X = topRight.LeftTop.X;
  right.LeftTop.Y = topRight.RightBottom.Y;
  right.RightBottom.Y = bottomRight.LeftTop.Y;
  bottom.LeftTop.X = bottomLeft.RightBottom.X;
  bottom.RightBottom.X = bottomRight.LeftTop.X;
  left.LeftTop.Y = topLeft.RightBottom.Y;
  left.RightBottom.Y = bottomLeft.LeftTop.Y;
  // The side and bottom edges sit one pixel further out than their pictures
  // would put them.
  left.LeftTop.X -= 1;
  left.RightBottom.X -= 1;
  right.LeftTop.X += 1;
  right.RightBottom.X += 1;
  bottom.LeftTop.Y += 1;
  bottom.RightBottom.Y += 1;

  titleBar.LeftTop.X = left.RightBottom.X;
  titleBar.LeftTop.Y = top.RightBottom.Y;
  titleBar.RightBottom.X = right.LeftTop.X;
  titleBar.RightBottom.Y += top.RightBottom.Y;
  const int titleHeight = titleBar.RightBottom.Y - titleBar.LeftTop.Y;

  int leftWidth = 0;
  int rightWidth = 0;
  int tallest = 0;
  std::vector<TUIElement*> buttons;
  for (std::string_view key : {"ButtonA", "ButtonB", "ButtonC"}) {
    TUIElement* button = MakeButton(elements, lines, themeFolder, KdeThemeValue(lines, key, ""), tallest);
    if (!button) continue;
    button->LeftTop = {left.RightBottom.X + leftWidth, top.RightBottom.Y};
    button->RightBottom = {button->LeftTop.X + PictureWidth(*button), button->LeftTop.Y + PictureHeight(*button)};
    leftWidth += PictureWidth(*button);
    buttons.push_back(button);
  }
  // From the right edge inwards: ButtonD is the rightmost.
  for (std::string_view key : {"ButtonD", "ButtonE", "ButtonF"}) {
    TUIElement* button = MakeButton(elements, lines, themeFolder, KdeThemeValue(lines, key, ""), tallest);
    if (!button) continue;
    button->LeftTopFlags = kTR;
    button->RightBottomFlags = kTR;
    button->RightBottom.X = right.LeftTop.X - rightWidth;
    button->LeftTop.X = button->RightBottom.X - PictureWidth(*button);
    button->LeftTop.Y = top.RightBottom.Y;
    button->RightBottom.Y = button->LeftTop.Y + PictureHeight(*button);
    rightWidth += PictureWidth(*button);
    buttons.push_back(button);
  }

  if (tallest > 0 && tallest < titleHeight) {
    for (TUIElement* button : buttons) {
      const int down = (titleHeight - PictureHeight(*button)) / 2;
      button->LeftTop.Y += down;
      button->RightBottom.Y += down;
    }
  } else if (tallest > titleHeight) {
    titleBar.RightBottom.Y = titleBar.LeftTop.Y + tallest;
  }

  // The title text lies between the buttons.
  caption.LeftTop = titleBar.LeftTop;
  caption.RightBottom = titleBar.RightBottom;
  caption.LeftTop.X += leftWidth;
  caption.RightBottom.X -= rightWidth;

  client.LeftTop = {left.RightBottom.X, titleBar.RightBottom.Y};
  client.RightBottom = {right.LeftTop.X, bottom.LeftTop.Y};

  globals.WidthFixup = std::abs(right.LeftTop.X) + left.RightBottom.X + 4;
  globals.HeightFixup = std::abs(bottom.LeftTop.Y) + titleBar.RightBottom.Y + 4;
}

}  // namespace aurivo
