// The window shape built from a small theme for real windows of the test
// program, compared with regions made by hand (EqualRgn, PtInRegion) and
// with what painting leaves undrawn.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "library/forth/errors.h"
#include "library/frame/context.h"
#include "library/frame/painting.h"
#include "library/frame/shape.h"
#include "library/hook/window_record.h"
#include "library/process/lifecycle.h"
#include "library/theme/theme_globals.h"
#include "tests/win32/frame_test_support.h"

namespace aurivo {
namespace {

constexpr std::uint32_t kOverlapped = WS_OVERLAPPEDWINDOW;
constexpr Color kMagenta = 0xFF00FF;
constexpr Color kRed = 0x0000FF;  // red in the lowest byte
constexpr Color kInk = 0x336699;
constexpr Color kSentinel = RGB(1, 2, 3);

UniqueWindow PlainWindow(int width, int height) {
  return UniqueWindow(::CreateWindowExA(0, "STATIC", "shape", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                        ::GetModuleHandleA(nullptr), nullptr));
}

UniqueRegion Rgn(const RECT& r) { return UniqueRegion(::CreateRectRgn(r.left, r.top, r.right, r.bottom)); }

// The union of the first rectangles less the second ones.
UniqueRegion Expected(const std::vector<RECT>& added, const std::vector<RECT>& removed = {}) {
  UniqueRegion result(::CreateRectRgn(0, 0, 0, 0));
  for (const RECT& r : added) ::CombineRgn(result.get(), result.get(), Rgn(r).get(), RGN_OR);
  for (const RECT& r : removed) ::CombineRgn(result.get(), result.get(), Rgn(r).get(), RGN_DIFF);
  return result;
}

std::string Describe(HRGN region) {
  DWORD size = ::GetRegionData(region, 0, nullptr);
  std::vector<DWORD> block(size / sizeof(DWORD) + 1);
  auto* data = reinterpret_cast<RGNDATA*>(block.data());
  ::GetRegionData(region, size, data);
  std::string text;
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i)
    text += "(" + std::to_string(rects[i].left) + "," + std::to_string(rects[i].top) + "," +
            std::to_string(rects[i].right) + "," + std::to_string(rects[i].bottom) + ") ";
  return text.empty() ? "empty" : text;
}

class FrameShape : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureLibraryStarted(); }
  void SetUp() override {
    theme.emplace();
    theme->Picture("solid", test::SolidPicture(8, 8, kInk));
  }
  void TearDown() override { theme.reset(); }

  std::optional<test::FrameTheme> theme;
};

TEST_F(FrameShape, ElementsAddTheirRectanglesByTheRules) {
  struct Case {
    const char* name;
    std::vector<std::string> layout;
    std::uint32_t style;
    std::vector<RECT> added;
    std::vector<RECT> removed;
  };
  const Case cases[] = {
      {"elements without pictures and no CLIENT give no shape",
       {"CAPTION :0,0 ; R:0,24 NONE NONE NONE NONE", "LEFT :0,0 ; B:4,0 NONE"}, kOverlapped, {}, {}},
      {"a CLIENT without pictures counts",
       {"CLIENT :4,24 ; BR:-4,-4 NONE", "CAPTION :0,0 ; R:0,24 NONE"}, kOverlapped, {{4, 24, 296, 196}}, {}},
      {"an element with a picture adds its rectangle",
       {"CAPTION :0,0 ; R:0,24 solid", "LEFT :0,24 ; B:4,0 solid"}, kOverlapped,
       {{0, 0, 300, 24}, {0, 24, 4, 200}}, {}},
      {"a picture the store lacks still counts",
       {"MINIMIZE R:-40,4 ; R:-24,20 nosuchpicture"}, kOverlapped, {{260, 4, 276, 20}}, {}},
      {"EXCLUDE after the border cuts a hole",
       {"BORDER S:0,0 ; BR:0,0 solid", "EXCLUDE :10,10 ; :20,20"}, kOverlapped, {{0, 0, 300, 200}},
       {{10, 10, 20, 20}}},
      {"EXCLUDE before the border is added back",
       {"EXCLUDE :10,10 ; :20,20", "BORDER S:0,0 ; BR:0,0 solid"}, kOverlapped, {{0, 0, 300, 200}}, {}},
      {"EXCLUDE between elements keeps the later one whole",
       {"CAPTION :0,0 ; R:0,24 solid", "EXCLUDE :0,10 ; R:0,30", "LEFT :0,0 ; B:4,0 solid"}, kOverlapped,
       {{0, 0, 300, 10}, {0, 0, 4, 200}}, {}},
      {"an element whose style test fails adds nothing",
       {"CAPTION :0,0 ; R:0,24 solid", "MAXIMIZE R:-20,30 ; R:-4,46 solid"}, WS_POPUP | WS_CAPTION | WS_SYSMENU,
       {{0, 0, 300, 24}}, {}},
      {"an inverted element applies where the style lacks the bits",
       {"!MAXIMIZE R:-20,30 ; R:-4,46 solid"}, WS_POPUP | WS_CAPTION, {{280, 30, 296, 46}}, {}},
      {"an inverted element is left out where the style has them",
       {"!MAXIMIZE R:-20,30 ; R:-4,46 solid"}, kOverlapped, {}, {}},
  };
  UniqueWindow window = PlainWindow(300, 200);
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::string> lines{"[LAYOUT]"};
    lines.insert(lines.end(), c.layout.begin(), c.layout.end());
    theme->Load(lines);
    UniqueRegion built = BuildWindowRegion(window.get(), c.style);
    UniqueRegion expected = Expected(c.added, c.removed);
    EXPECT_TRUE(::EqualRgn(built.get(), expected.get())) << c.name << ": " << Describe(built.get());
    EXPECT_EQ(ContextCanvas, nullptr) << c.name;
  }
}

// A 300 by 200 memory surface filled with a sentinel colour: what painting
// leaves undrawn on it keeps that colour.
class SentinelSurface {
 public:
  SentinelSurface()
      : dc_(::CreateCompatibleDC(nullptr)), target_(MakeTarget(dc_.get())), selected_(dc_.get(), target_.get()) {
    UniqueBrush sentinel(::CreateSolidBrush(kSentinel));
    RECT all{0, 0, 300, 200};
    ::FillRect(dc_.get(), &all, sentinel.get());
  }
  HDC get() const { return dc_.get(); }
  bool Painted(int x, int y) const { return ::GetPixel(dc_.get(), x, y) != kSentinel; }

 private:
  static UniqueBitmap MakeTarget(HDC dc) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 300, -200, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    return UniqueBitmap(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  }
  UniqueMemoryDC dc_;
  UniqueBitmap target_;
  SelectedObject selected_;
};

// A 7 by 5 picture in which some pixels show the key colour and some only
// come close to it.
Bitmap Speckled(Color key) {
  Bitmap picture = test::SolidPicture(7, 5, kInk);
  const int keyed[][2] = {{0, 0}, {1, 0}, {6, 0}, {3, 1}, {4, 1}, {0, 2}, {6, 2}, {2, 3}, {0, 4}, {5, 4}, {6, 4}};
  for (const auto& p : keyed) picture.SetPixel(p[0], p[1], key);
  picture.SetPixel(2, 0, key ^ 0x000100);
  picture.SetPixel(5, 1, key ^ 0x010000);
  picture.SetPixel(1, 3, key ^ 0x000001);
  picture.SetTransparent(true);
  picture.SetTransparentColor(key);
  return picture;
}

TEST_F(FrameShape, TransparentPixelsAreCarvedExactlyWherePaintingLeavesThemOut) {
  struct Layout {
    const char* name;
    const char* corner;
  };
  const Layout layouts[] = {{"once", ":10,30"}, {"tiled", "F:10,30"}, {"stretched", "S:10,30"}};
  const RECT rect{10, 30, 33, 47};  // 23 by 17: partial tiles, an uneven stretch, an uncovered area
  UniqueWindow window = PlainWindow(300, 200);
  for (Color key : {kMagenta, kRed}) {
    for (const Layout& layout : layouts) {
      SetUp();
      theme->Picture("speckled", Speckled(key));
      theme->Load({"[MISC]", "AUTOEXCLUDE=1", "[LAYOUT]", std::string("CAPTION ") + layout.corner + " ; :33,47 speckled"});
      UniqueRegion built = BuildWindowRegion(window.get(), kOverlapped);

      // The same element painted onto a sentinel colour.
      SentinelSurface surface;
      {
        GdiCanvas canvas(surface.get());
        PaintElement(window.get(), canvas, theme->Element(0), Extent{300, 200}, kOverlapped, true, "");
      }
      int carvedInside = 0;
      for (int y = rect.top - 1; y <= rect.bottom; ++y) {
        for (int x = rect.left - 1; x <= rect.right; ++x) {
          const bool painted = surface.Painted(x, y);
          const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
          carvedInside += inside && !painted;
          ASSERT_EQ(::PtInRegion(built.get(), x, y) != FALSE, painted)
              << layout.name << " with key " << std::hex << key << std::dec << " at " << x << "," << y;
        }
      }
      EXPECT_GT(carvedInside, 0) << layout.name;
      if (std::string(layout.name) == "once") {
        EXPECT_FALSE(::PtInRegion(built.get(), 20, 31)) << "the part the picture does not cover";
      }
    }
  }
}

// The runs kept with a picture are told apart by its layout as well as by
// the rectangle's size: tiled and stretched over rectangles of one size, the
// same picture carves each as painting leaves it, whichever is built first.
TEST_F(FrameShape, OnePictureTiledAndStretchedAtOneSizeCarvesEachItsOwnWay) {
  struct Case {
    const char* name;
    const char* firstCorner;
    const char* secondCorner;
  };
  const Case cases[] = {{"tiled first", "F:10,30", "S:50,30"}, {"stretched first", "S:10,30", "F:50,30"}};
  // Both 23 by 17: partial tiles beside an uneven stretch.
  const RECT rects[] = {{10, 30, 33, 47}, {50, 30, 73, 47}};
  const int width = rects[0].right - rects[0].left;
  const int height = rects[0].bottom - rects[0].top;
  UniqueWindow window = PlainWindow(300, 200);
  for (const Case& c : cases) {
    SetUp();
    theme->Picture("speckled", Speckled(kMagenta));
    theme->Load({"[MISC]", "AUTOEXCLUDE=1", "[LAYOUT]",
                 std::string("CAPTION ") + c.firstCorner + " ; :33,47 speckled",
                 std::string("LEFT ") + c.secondCorner + " ; :73,47 speckled"});
    ASSERT_EQ(theme->Element(0).NormalImage, theme->Element(1).NormalImage) << c.name << ": one picture for both";
    UniqueRegion built = BuildWindowRegion(window.get(), kOverlapped);

    SentinelSurface surface;
    {
      GdiCanvas canvas(surface.get());
      for (int i = 0; i < 2; ++i)
        PaintElement(window.get(), canvas, theme->Element(i), Extent{300, 200}, kOverlapped, true, "");
    }
    for (const RECT& r : rects) {
      int wrong = 0;
      std::string firstWrong;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const bool painted = surface.Painted(r.left + x, r.top + y);
          if ((::PtInRegion(built.get(), r.left + x, r.top + y) != FALSE) == painted) continue;
          if (wrong++ == 0) firstWrong = std::to_string(r.left + x) + "," + std::to_string(r.top + y);
        }
      }
      EXPECT_EQ(wrong, 0) << c.name << ": the shape of the element at " << r.left << "," << r.top << " is not where "
                          << "its painting leaves pixels, first at " << firstWrong;
    }
    int layoutsDiffer = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        layoutsDiffer += surface.Painted(rects[0].left + x, rects[0].top + y) !=
                         surface.Painted(rects[1].left + x, rects[1].top + y);
    EXPECT_GT(layoutsDiffer, 0) << c.name << ": tiling and stretching the picture should leave different pixels out";
  }
}

TEST_F(FrameShape, WithoutAutoExcludeTheTransparentCornersStay) {
  Bitmap corners = test::SolidPicture(20, 10, kInk);
  corners.SetPixel(0, 0, kMagenta);
  corners.SetPixel(19, 0, kMagenta);
  corners.SetTransparent(true);
  corners.SetTransparentColor(kMagenta);
  theme->Picture("corners", corners);
  theme->Load({"[LAYOUT]", "CAPTION :0,0 ; :20,10 corners"});
  UniqueWindow window = PlainWindow(300, 200);
  UniqueRegion kept = BuildWindowRegion(window.get(), kOverlapped);
  EXPECT_TRUE(::EqualRgn(kept.get(), Expected({{0, 0, 20, 10}}).get())) << Describe(kept.get());

  ThemeGlobals().AutoExclude = 1;
  UniqueRegion carved = BuildWindowRegion(window.get(), kOverlapped);
  EXPECT_TRUE(::EqualRgn(carved.get(), Expected({{0, 0, 20, 10}}, {{0, 0, 1, 1}, {19, 0, 20, 1}}).get()))
      << Describe(carved.get());
}

TEST_F(FrameShape, TheKeptRunsGiveTheSameShapeAndFollowThePictureAndTheSize) {
  Bitmap& picture = theme->Picture("speckled", Speckled(kMagenta));
  theme->Load({"[MISC]", "AUTOEXCLUDE=1", "[LAYOUT]", "CAPTION S:0,0 ; R:0,20 speckled", "LEFT F:0,20 ; B:7,0 speckled"});
  UniqueWindow window = PlainWindow(300, 200);
  UniqueRegion first = BuildWindowRegion(window.get(), kOverlapped);
  ::SetWindowTextA(window.get(), "another title");
  UniqueRegion again = BuildWindowRegion(window.get(), kOverlapped);
  EXPECT_TRUE(::EqualRgn(first.get(), again.get()));

  // Another size and back, and another window beside it.
  ::SetWindowPos(window.get(), nullptr, 0, 0, 420, 260, SWP_NOMOVE | SWP_NOZORDER);
  UniqueRegion wider = BuildWindowRegion(window.get(), kOverlapped);
  EXPECT_FALSE(::EqualRgn(first.get(), wider.get()));
  UniqueWindow other = PlainWindow(300, 200);
  UniqueRegion beside = BuildWindowRegion(other.get(), kOverlapped);
  EXPECT_TRUE(::EqualRgn(first.get(), beside.get()));
  ::SetWindowPos(window.get(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  UniqueRegion back = BuildWindowRegion(window.get(), kOverlapped);
  EXPECT_TRUE(::EqualRgn(first.get(), back.get()));

  // New pixels, or another key colour, make a new shape.
  EXPECT_TRUE(::PtInRegion(first.get(), 0, 20 + 1));
  picture.SetPixel(0, 1, kMagenta);
  UniqueRegion repainted = BuildWindowRegion(window.get(), kOverlapped);
  EXPECT_FALSE(::PtInRegion(repainted.get(), 0, 20 + 1)) << "the tiled picture's new transparent pixel";
  picture.SetTransparentColor(kInk);
  UniqueRegion rekeyed = BuildWindowRegion(window.get(), kOverlapped);
  EXPECT_TRUE(::PtInRegion(rekeyed.get(), 0, 20 + 0));
  EXPECT_FALSE(::PtInRegion(rekeyed.get(), 3, 20 + 0));
}

TEST_F(FrameShape, AShrunkWindowKeepsOnlyTheShrinkRectangle) {
  theme->Load({"[MISC]", "SHRINKRECT=:0,0 ; R:0,24", "[LAYOUT]", "BORDER S:0,0 ; BR:0,0 solid"});
  UniqueWindow window = PlainWindow(300, 200);
  auto record = std::make_shared<WindowRecord>();
  record->Handle = window.get();
  WindowList().PushFront(record);

  record->Flags = WindowFlag::Decorated | WindowFlag::Shrunk;
  UniqueRegion shrunk = BuildWindowRegion(window.get(), kOverlapped);
  EXPECT_TRUE(::EqualRgn(shrunk.get(), Expected({{0, 0, 300, 24}}).get())) << Describe(shrunk.get());
  record->Flags = WindowFlag::Decorated;
  UniqueRegion whole = BuildWindowRegion(window.get(), kOverlapped);
  EXPECT_TRUE(::EqualRgn(whole.get(), Expected({{0, 0, 300, 200}}).get())) << Describe(whole.get());
  WindowList().Remove(window.get());
}

TEST_F(FrameShape, AnOnCalcRectWordMovesItsPartAndItsErrorAbandonsTheBuild) {
  theme->Load({"[LAYOUT]", "CAPTION :0,0 ; R:0,24 solid NONE NONE NONE mover",
               "LEFT :0,0 ; :4,4 solid NONE NONE NONE breaker", "[CODE]", ": mover::OnCalcRect 100 !LEFT 7 ;"});
  UniqueWindow window = PlainWindow(300, 200);
  UniqueRegion moved = BuildWindowRegion(window.get(), WS_POPUP | WS_CAPTION);
  EXPECT_TRUE(::EqualRgn(moved.get(), Expected({{100, 0, 300, 24}}).get())) << Describe(moved.get());

  theme->Load({"[CODE]", ": breaker::OnCalcRect -5 @ ;"});
  EXPECT_THROW(BuildWindowRegion(window.get(), kOverlapped), ValueError);
  EXPECT_EQ(ContextCanvas, nullptr);
}

TEST_F(FrameShape, TilingStaysInsideItsRectangleAndWhatTheCallerLeftDrawable) {
  UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  UniqueBitmap target(::CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  SelectedObject selected(dc.get(), target.get());
  RECT all{0, 0, 64, 64};
  ::FillRect(dc.get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  Bitmap tile = test::SolidPicture(6, 4, kRed);
  tile.SetPixel(0, 0, 0xFF0000);
  tile.SetPixel(1, 1, kMagenta);
  tile.SetTransparent(true);
  tile.SetTransparentColor(kMagenta);

  UniqueRegion none(::CreateRectRgn(0, 0, 0, 0));
  {
    GdiCanvas canvas(dc.get());
    TileImage(canvas, {5, 5, 45, 45}, tile);
    EXPECT_EQ(::GetClipRgn(dc.get(), none.get()), 0) << "a device context without a clip region keeps none";
    ::FillRect(dc.get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::ExcludeClipRect(dc.get(), 20, 20, 30, 30);
    UniqueRegion before(::CreateRectRgn(0, 0, 0, 0));
    ::GetClipRgn(dc.get(), before.get());
    TileImage(canvas, {5, 5, 45, 45}, tile);
    UniqueRegion after(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_EQ(::GetClipRgn(dc.get(), after.get()), 1);
    EXPECT_TRUE(::EqualRgn(before.get(), after.get()));
    EXPECT_THROW(TileImage(canvas, {5, 5, 45, 45}, Bitmap()), std::exception);
    ASSERT_EQ(::GetClipRgn(dc.get(), after.get()), 1);
    EXPECT_TRUE(::EqualRgn(before.get(), after.get())) << "also after an error";
  }
  struct Probe {
    int x, y;
    COLORREF color;
  };
  const Probe probes[] = {
      {5, 5, 0xFF0000},   {11, 5, 0xFF0000}, {6, 5, kRed},      {5, 9, 0xFF0000}, {41, 41, 0xFF0000},
      {44, 44, kRed},     {45, 44, 0xFFFFFF}, {44, 45, 0xFFFFFF}, {4, 5, 0xFFFFFF}, {25, 25, 0xFFFFFF},
      {19, 25, kRed},     {30, 25, kRed},     {6, 6, 0xFFFFFF},  {42, 42, 0xFFFFFF}, {36, 10, 0xFFFFFF},
  };
  for (const Probe& p : probes) EXPECT_EQ(::GetPixel(dc.get(), p.x, p.y), p.color) << p.x << "," << p.y;
}

}  // namespace
}  // namespace aurivo
