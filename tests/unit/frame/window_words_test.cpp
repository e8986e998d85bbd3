#include "library/frame/window_words.h"

#include <gtest/gtest.h>

#include "library/frame/context.h"
#include "library/theme/elements.h"
#include "tests/unit/forth/forth_test_support.h"

namespace aurivo {
namespace {

// A surface that remembers what it was asked to draw.
class RecordingCanvas final : public Canvas {
 public:
  Color PenColor() const override { return pen; }
  void SetPenColor(Color c) override { pen = c; }
  Color BrushColor() const override { return brush; }
  void SetBrushColor(Color c) override { brush = c; }
  void SetBrushClear(bool) override {}
  bool BrushClear() const override { return false; }
  void SetFont(const FontDescription&) override {}
  void MoveTo(int x, int y) override { Log("MoveTo", x, y); }
  void LineTo(int x, int y) override { Log("LineTo", x, y); }
  void SetPixel(int x, int y, Color c) override { Log("SetPixel", x, y, static_cast<int>(c)); }
  std::optional<Color> GetPixel(int x, int y) const override {
    if (x < 0 || y < 0) return std::nullopt;
    return static_cast<Color>(x * 1000 + y);
  }
  void Rectangle(const Rect& r) override { Log("Rectangle", r.Left, r.Top, r.Right, r.Bottom); }
  void FillRect(const Rect& r) override { Log("FillRect", r.Left, r.Top, r.Right, r.Bottom); }
  Point TextExtent(std::string_view text) override { return {static_cast<int>(text.size()) * 7, 13}; }
  void TextOut(int, int, std::string_view) override {}
  void Draw(int, int, const Bitmap&) override {}
  void StretchDraw(const Rect&, const Bitmap&) override {}

  template <class... Ints>
  void Log(const char* what, Ints... values) {
    std::string line = what;
    ((line += " " + std::to_string(values)), ...);
    calls.push_back(line);
  }
  Color pen = 0;
  Color brush = 0xFFFFFF;
  std::vector<std::string> calls;
};

class WindowWords : public forth_test::ForthTest {
 protected:
  WindowWords() {
    RegisterWindowWords(forth);
    ContextRect = {};
    ContextStyle = 0;
    ContextActive = false;
    ContextCanvas = nullptr;
  }
  ~WindowWords() override {
    ContextCanvas = nullptr;
    FreeElements();
    SetWindowTitleSource(nullptr);
  }
  RecordingCanvas canvas;
};

TEST_F(WindowWords, TheStyleConstantsComeFromTheElementTable) {
  struct Case {
    const char* word;
    const char* cell;
  };
  const Case cases[] = {
      {"WS_BORDER", "integer 8388608"},      {"WS_CAPTION", "integer 12582912"},
      {"WS_CLIENT", "real 4294967295"},      {"WS_ERROR", "integer 0"},
      {"WS_SYSMENU", "integer 524288"},      {"WS_MAXIMIZE", "integer 65536"},
      {"WS_SHRINKFLIP", "real 4294967295"},  {"WS_TITLE", "integer 12582912"},
  };
  for (const Case& c : cases) {
    forth.ClearStacks();
    EXPECT_TRUE(Run(c.word).empty()) << c.word;
    EXPECT_EQ(Stack(), std::vector<std::string>{c.cell}) << c.word;
  }
  // The constants come first, the words after them.
  EXPECT_EQ(forth.Latest()->Name, "WINDOWACTIVE");
}

TEST_F(WindowWords, TheCurrentRectangle) {
  EXPECT_TRUE(Run("10 20 110 70 !RECT RECTWIDTH RECTHEIGHT @RECT").empty());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"integer 100", "integer 50", "integer 10", "integer 20",
                                                "integer 110", "integer 70"}));
  forth.ClearStacks();
  EXPECT_TRUE(Run("@TOP 2 + !TOP 5 !LEFT @RIGHT 1 - !RIGHT 99 !BOTTOM").empty());
  EXPECT_EQ(ContextRect, (Rect{5, 22, 109, 99}));
  EXPECT_TRUE(Stack().empty());
}

TEST_F(WindowWords, ElementRectanglesByIndex) {
  TElementList& list = CreateElements();
  for (int i = 0; i < 3; ++i) list.Add().Rect = {i, 10 + i, 20 + i, 30 + i};
  EXPECT_TRUE(Run("1 RECTTOP 1 RECTLEFT 2 RECTBOTTOM 2 RECTRIGHT").empty());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"integer 11", "integer 1", "integer 32", "integer 22"}));
  EXPECT_EQ(Run("3 RECTTOP"), std::vector<std::string>{"List index out of bounds (3)"});
  EXPECT_EQ(Run("-1 RECTLEFT"), std::vector<std::string>{"List index out of bounds (-1)"});
}

TEST_F(WindowWords, StyleAndActiveState) {
  ContextStyle = 0x80CF0000;  // a style with the top bit set reads negative
  ContextActive = true;
  EXPECT_TRUE(Run("WINDOWSTYLE WINDOWSTYLE WS_SYSMENU AND WINDOWSTYLE WS_ZOOM AND WINDOWACTIVE").empty());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"integer -2133917696", "integer 524288", "integer 65536",
                                                "integer 1"}));
  forth.ClearStacks();
  ContextActive = false;
  EXPECT_TRUE(Run("WINDOWACTIVE").empty());
  EXPECT_EQ(Stack(), std::vector<std::string>{"integer 0"}) << "an integer, not a boolean";
}

TEST_F(WindowWords, DrawingGoesToTheSurfaceWithItsArgumentsInOrder) {
  ContextCanvas = &canvas;
  EXPECT_TRUE(Run("255 !PENCOLOR 65280 !BRUSHCOLOR @PENCOLOR @BRUSHCOLOR").empty());
  EXPECT_TRUE(Run("0 0 MOVETO 10 10 LINETO 3 4 16711680 PUTPIXEL 1 2 30 40 RECTANGLE 5 6 7 8 FILLRECT").empty());
  EXPECT_TRUE(Run("7 9 GETPIXEL -1 0 GETPIXEL \" Hello\" TEXTWIDTH 123 TEXTHEIGHT").empty());
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"MoveTo 0 0", "LineTo 10 10", "SetPixel 3 4 16711680",
                                                     "Rectangle 1 2 30 40", "FillRect 5 6 7 8"}));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"integer 255", "integer 65280", "integer 7009", "integer -1",
                                                "integer 35", "integer 13"}));
}

TEST_F(WindowWords, DrawingWithoutASurfaceIsAnError) {
  for (const char* line : {"0 0 MOVETO", "1 1 LINETO", "@PENCOLOR", "5 !BRUSHCOLOR", "1 2 GETPIXEL",
                           "0 0 1 1 FILLRECT", "\" x\" TEXTWIDTH"})
    EXPECT_EQ(Run(line), std::vector<std::string>{kNoDrawingSurface}) << line;
}

TEST_F(WindowWords, WindowTextComesFromTheWindowBeingHandled) {
  EXPECT_TRUE(Run("WINDOWTEXT").empty());
  EXPECT_EQ(Stack(), std::vector<std::string>{"text "}) << "no window: an empty title";
  forth.ClearStacks();
  int window = 0;
  ContextWindow = &window;
  SetWindowTitleSource([](void*) { return std::string(300, 'T'); });
  EXPECT_TRUE(Run("WINDOWTEXT").empty());
  ASSERT_EQ(forth.DataStack().size(), 1u);
  EXPECT_EQ(forth.DataStack()[0].AsText().size(), 255u);
  ContextWindow = nullptr;
}

}  // namespace
}  // namespace aurivo
