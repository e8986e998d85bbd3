// The drawing surface on a real GDI memory device context, read back pixel
// by pixel.

#include "library/gfx/gdi_canvas.h"

#include "library/forth/forth.h"
#include "library/frame/context.h"
#include "library/frame/window_words.h"
#include "shared/handles.h"

#include <gtest/gtest.h>

namespace aurivo {
namespace {

constexpr Color kRed = 0x0000FF;
constexpr Color kBlue = 0xFF0000;
constexpr Color kGreen = 0x00FF00;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kMagenta = 0xFF00FF;

// A 64 by 64 white 24-bit picture in a memory DC.
class Surface : public ::testing::Test {
 protected:
  void SetUp() override {
    HDC screen = ::GetDC(nullptr);
    dc.reset(::CreateCompatibleDC(screen));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap.reset(::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ::ReleaseDC(nullptr, screen);
    ASSERT_TRUE(dc && bitmap);
    selected.emplace(dc.get(), bitmap.get());
    RECT all{0, 0, 64, 64};
    ::FillRect(dc.get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  }
  Color At(int x, int y) { return static_cast<Color>(::GetPixel(dc.get(), x, y)); }

  UniqueMemoryDC dc;
  UniqueBitmap bitmap;
  std::optional<SelectedObject> selected;
};

TEST_F(Surface, StartsWithABlackPenAndAWhiteBrush) {
  GdiCanvas canvas(dc.get());
  EXPECT_EQ(canvas.PenColor(), 0u);
  EXPECT_EQ(canvas.BrushColor(), kWhite);
  ::FillRect(dc.get(), std::data({RECT{0, 0, 64, 64}}), static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
  canvas.Rectangle({0, 0, 4, 4});
  EXPECT_EQ(At(0, 0), 0u);
  EXPECT_EQ(At(1, 1), kWhite);
}

TEST_F(Surface, LinesStopOnePixelShortOfTheirEnd) {
  GdiCanvas canvas(dc.get());
  canvas.SetPenColor(kRed);
  canvas.MoveTo(0, 0);
  canvas.LineTo(10, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(At(i, i), kRed) << i;
  EXPECT_EQ(At(10, 10), kWhite);
}

TEST_F(Surface, RectanglesAndFillsLeaveOutTheirRightAndBottomEdges) {
  GdiCanvas canvas(dc.get());
  canvas.SetPenColor(kRed);
  canvas.SetBrushColor(kBlue);
  canvas.Rectangle({2, 2, 8, 8});
  EXPECT_EQ(At(2, 2), kRed);
  EXPECT_EQ(At(7, 7), kRed);
  EXPECT_EQ(At(4, 4), kBlue);
  EXPECT_EQ(At(8, 8), kWhite);

  canvas.SetBrushColor(kGreen);
  canvas.FillRect({20, 20, 24, 24});
  EXPECT_EQ(At(20, 20), kGreen);
  EXPECT_EQ(At(23, 23), kGreen);
  EXPECT_EQ(At(24, 23), kWhite);
  EXPECT_EQ(At(23, 24), kWhite);

  canvas.SetBrushClear(true);
  canvas.FillRect({30, 30, 34, 34});
  EXPECT_EQ(At(31, 31), kWhite) << "a clear brush fills nothing";
}

TEST_F(Surface, SystemColoursAreResolvedWhenDrawing) {
  GdiCanvas canvas(dc.get());
  Color highlight = SystemColor(COLOR_HIGHLIGHT);
  canvas.SetPixel(5, 5, highlight);
  canvas.SetBrushColor(highlight);
  canvas.FillRect({10, 10, 12, 12});
  EXPECT_EQ(canvas.BrushColor(), highlight) << "the surface keeps the colour as it was given";
  EXPECT_EQ(At(5, 5), ::GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(At(10, 10), ::GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(Surface, PixelsOutsideTheClippingRegionReadAsNone) {
  GdiCanvas canvas(dc.get());
  canvas.SetPixel(3, 3, kBlue);
  EXPECT_EQ(canvas.GetPixel(3, 3), kBlue);
  ::IntersectClipRect(dc.get(), 10, 10, 20, 20);
  EXPECT_EQ(canvas.GetPixel(3, 3), std::nullopt);
  EXPECT_EQ(canvas.GetPixel(15, 15), kWhite);
}

TEST_F(Surface, PicturesAreDrawnPlainStretchedAndWithTheirTransparentColourLeftOut) {
  Bitmap picture(2, 2);
  picture.SetPixel(0, 0, kRed);
  picture.SetPixel(1, 0, kGreen);
  picture.SetPixel(0, 1, kMagenta);
  picture.SetPixel(1, 1, kBlue);
  {
    GdiCanvas canvas(dc.get());
    canvas.Draw(0, 0, picture);
    canvas.StretchDraw({10, 10, 14, 14}, picture);
  }
  EXPECT_EQ(At(0, 0), kRed);
  EXPECT_EQ(At(1, 0), kGreen);
  EXPECT_EQ(At(0, 1), kMagenta);
  EXPECT_EQ(At(11, 11), kRed);
  EXPECT_EQ(At(13, 13), kBlue);
  EXPECT_EQ(At(10, 13), kMagenta);

  picture.SetTransparent(true);  // bottom-left pixel: magenta
  {
    GdiCanvas canvas(dc.get());
    canvas.Draw(30, 30, picture);
  }
  EXPECT_EQ(At(30, 30), kRed);
  EXPECT_EQ(At(30, 31), kWhite) << "the transparent colour is not drawn";

  picture.SetPixel(1, 1, kGreen);  // the surface draws the changed pixels, not a stale copy
  {
    GdiCanvas canvas(dc.get());
    canvas.Draw(40, 40, picture);
  }
  EXPECT_EQ(At(41, 41), kGreen);
}

// TransparentBlt, which the surface drew transparent pictures with before it
// kept a mask of its own, and StretchBlt from a memory device context, which
// it drew the others with, are the reference: the same picture drawn both
// ways over the same background gives the same pixels, whatever the size.
TEST_F(Surface, PicturesLookAsTheSystemsBlitsDrewThem) {
  Bitmap picture(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      picture.SetPixel(x, y, (x + y) % 3 == 0 ? kMagenta : static_cast<Color>(0x102030 * (x + 1) + 0x050301 * y));
  picture.SetPixel(0, 0, 0x000000);  // black pixels stay black, not see-through
  picture.SetTransparent(true);
  picture.SetTransparentColor(kMagenta);

  // Over a background of stripes, so that every pixel left out shows.
  auto Background = [](HDC dc) {
    for (int y = 0; y < 64; ++y) {
      RECT row{0, y, 64, y + 1};
      UniqueBrush brush(::CreateSolidBrush(y % 2 ? RGB(200, 10, 10) : RGB(10, 10, 200)));
      ::FillRect(dc, &row, brush.get());
    }
  };
  HDC screen = ::GetDC(nullptr);
  UniqueMemoryDC referenceDC(::CreateCompatibleDC(screen));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  UniqueBitmap reference(::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ::ReleaseDC(nullptr, screen);
  ASSERT_TRUE(referenceDC && reference);
  SelectedObject referenceSelected(referenceDC.get(), reference.get());
  UniqueMemoryDC pictureDC(::CreateCompatibleDC(referenceDC.get()));
  UniqueBitmap pictureBitmap(::CreateCompatibleBitmap(referenceDC.get(), 7, 5));
  {
    SelectedObject selectedPicture(pictureDC.get(), pictureBitmap.get());
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) ::SetPixel(pictureDC.get(), x, y, picture.Pixel(x, y));
  }

  const Rect sizes[] = {{3, 3, 10, 8}, {0, 0, 14, 10}, {5, 2, 16, 9}, {1, 1, 5, 4}, {2, 4, 60, 61}, {0, 0, 30, 3}};
  for (const bool transparent : {true, false}) {
    picture.SetTransparent(transparent);
    for (const Rect& r : sizes) {
      Background(dc.get());
      Background(referenceDC.get());
      {
        GdiCanvas canvas(dc.get());
        canvas.StretchDraw(r, picture);
      }
      {
        SelectedObject selectedPicture(pictureDC.get(), pictureBitmap.get());
        if (transparent) {
          ::TransparentBlt(referenceDC.get(), r.Left, r.Top, r.Width(), r.Height(), pictureDC.get(), 0, 0, 7, 5,
                           kMagenta);
        } else {
          ::SetStretchBltMode(referenceDC.get(), COLORONCOLOR);
          ::StretchBlt(referenceDC.get(), r.Left, r.Top, r.Width(), r.Height(), pictureDC.get(), 0, 0, 7, 5,
                       SRCCOPY);
        }
      }
      int differing = 0;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
          if (::GetPixel(dc.get(), x, y) != ::GetPixel(referenceDC.get(), x, y)) ++differing;
      EXPECT_EQ(differing, 0) << (transparent ? "transparent" : "opaque") << ", drawn at " << r.Left << ","
                              << r.Top << " " << r.Width() << "x" << r.Height();
    }
  }
}

TEST_F(Surface, TextIsMeasuredAndDrawnInTheSurfaceFont) {
  GdiCanvas canvas(dc.get());
  Point small = canvas.TextExtent("Hello");
  EXPECT_GT(small.X, 0);
  EXPECT_GT(small.Y, 0);
  FontDescription big;
  big.Face = "Tahoma";
  big.Size = 24;
  big.TextColor = kRed;
  canvas.SetFont(big);
  Point large = canvas.TextExtent("Hello");
  EXPECT_GT(large.X, small.X);
  EXPECT_GT(large.Y, small.Y);
  canvas.SetBrushClear(true);
  canvas.TextOut(0, 0, "W");
  int red = 0;
  for (int y = 0; y < large.Y; ++y)
    for (int x = 0; x < large.X; ++x) red += At(x, y) == kRed;
  EXPECT_GT(red, 0);
}

TEST_F(Surface, EndingTheSurfaceGivesTheDeviceContextItsOwnObjectsBack) {
  HGDIOBJ pen = ::GetCurrentObject(dc.get(), OBJ_PEN);
  HGDIOBJ brush = ::GetCurrentObject(dc.get(), OBJ_BRUSH);
  HGDIOBJ font = ::GetCurrentObject(dc.get(), OBJ_FONT);
  {
    GdiCanvas canvas(dc.get());
    canvas.SetPenColor(kRed);
    canvas.SetBrushColor(kBlue);
    canvas.TextExtent("x");
  }
  EXPECT_EQ(::GetCurrentObject(dc.get(), OBJ_PEN), pen);
  EXPECT_EQ(::GetCurrentObject(dc.get(), OBJ_BRUSH), brush);
  EXPECT_EQ(::GetCurrentObject(dc.get(), OBJ_FONT), font);
}

TEST_F(Surface, TheDrawingWordsDrawWhatTheySay) {
  GdiCanvas canvas(dc.get());
  TForth forth;
  RegisterWindowWords(forth);
  ContextCanvasScope scope(&canvas);
  forth.InterpretLine("255 !PENCOLOR 0 0 MOVETO 10 10 LINETO");
  forth.InterpretLine("16711680 !BRUSHCOLOR 20 20 30 30 FILLRECT 65280 !PENCOLOR 40 40 50 50 RECTANGLE");
  forth.InterpretLine("5 5 GETPIXEL 10 10 GETPIXEL 25 25 GETPIXEL 30 30 GETPIXEL 49 49 GETPIXEL 50 50 GETPIXEL");
  std::vector<Color> colors;
  for (const Cell& c : forth.DataStack()) colors.push_back(static_cast<Color>(c.ToInteger()));
  EXPECT_EQ(colors, (std::vector<Color>{kRed, kWhite, kBlue, kWhite, kGreen, kWhite}))
      << "LINETO ends one pixel short; FILLRECT and RECTANGLE leave out right and bottom";
  forth.ClearStacks();
  ::IntersectClipRect(dc.get(), 0, 0, 8, 8);
  forth.InterpretLine("20 20 GETPIXEL");
  EXPECT_EQ(forth.DataStack().at(0).ToInteger(), -1) << "outside the clipping region";
}

}  // namespace
}  // namespace aurivo
