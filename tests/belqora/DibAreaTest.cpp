// The colour-index image: its bitmap header block, the default fill of
// ordinary and colour-scale areas, resizing within and beyond the capacity,
// drawing 1:1 into a 32-bit canvas, and the bitmap class's dynamic creation.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>

#include <cstdint>
#include <vector>

#include "BelqoraTestSupport.h"
#include "support/DibCanvas.h"

using belqoratest::Bytes;

namespace {

// The folder object is a member so that it is in place before a test constructs its areas and
// lasts until they are gone.
class DibAreaTest : public ::testing::Test {
protected:
  belqoratest::CSeasInTempFolder seas;
};

// The header and the colour table as one block: 40 + 256 * 4 bytes.
std::vector<std::uint8_t> InfoBlock(CDibArea& area) {
  return Bytes(area.Dib()->BitmapInfo(), 40 + 256 * 4);
}

}  // namespace

TEST_F(DibAreaTest, TheBitmapInfoBlockOfA600By400Area) {
  // Neither Resize nor FillImage is called: the constructor alone has to leave a complete header
  // and colour table.
  CDibArea area;
  const std::vector<std::uint8_t> block = InfoBlock(area);
  const std::vector<std::uint8_t> head = {0x28, 0, 0, 0, 0x58, 0x02, 0, 0, 0x90, 0x01, 0, 0, 0x01, 0, 0x08, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 16), head);
  // No compression, no image size, no resolutions.
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 16, block.begin() + 32), std::vector<std::uint8_t>(16, 0));
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 32, block.begin() + 40),
            (std::vector<std::uint8_t>{0x21, 0, 0, 0, 0x21, 0, 0, 0}));
  // Standard's lowest colour is the first table entry.
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 40, block.begin() + 44),
            (std::vector<std::uint8_t>{0x50, 0x00, 0x1E, 0x00}));
  EXPECT_EQ(area.ColorMode(), 1);
  // The bitmap and the area share one pixel buffer, so what is written through Pixel is what gets
  // painted.
  EXPECT_EQ(area.Dib()->Bits(), area.Bits());
}

TEST_F(DibAreaTest, SizesStridesAndCapacities) {
  CDibArea plain;
  CDibArea scale(true);
  EXPECT_EQ(plain.ImageSize(), CSize(600, 400));
  EXPECT_EQ(plain.Stride(), 600);
  EXPECT_EQ(plain.Capacity(), CSize(600, 400));
  EXPECT_EQ(scale.ImageSize(), CSize(50, 400));
  // Rows are padded to a multiple of 4 bytes, so 50 pixels take 52 bytes; 600 needs no padding.
  EXPECT_EQ(scale.Stride(), 52);
  EXPECT_TRUE(scale.IsColorScale());
  EXPECT_FALSE(plain.IsColorScale());
}

TEST_F(DibAreaTest, AColourScaleBarRunsFromTheBottomUp) {
  CDibArea scale(true);
  scale.FillImage();
  int highest = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 50; ++x)
      highest = std::max<int>(highest, scale.Pixel(x, y));
  // The bar uses the 32 scale colours 0 to 31. Index 32 is the no-data colour and must not appear
  // in it.
  EXPECT_LT(highest, 32);
  for (int x = 0; x < 50; ++x) {
    EXPECT_EQ(scale.Pixel(x, 0), 0) << "bottom row";
    EXPECT_EQ(scale.Pixel(x, 399), 31) << "top row";
  }
  // Row 0 is the bottom. The expected values agree with y * 32 / 400 in whole numbers: 200 gives
  // 16 and 399 gives 31.
  EXPECT_EQ(scale.Pixel(0, 200), 16);
}

TEST_F(DibAreaTest, AWideColourScaleBarRunsFromLeftToRight) {
  CDibArea scale(true);
  // Being wider than tall turns the bar, and the value now follows x: 25 * 32 / 50 is 16 and 49 *
  // 32 / 50 is 31.
  scale.Resize(CSize(50, 20), false);  // filled by the resize
  EXPECT_EQ(scale.Pixel(0, 10), 0);
  EXPECT_EQ(scale.Pixel(49, 10), 31);
  EXPECT_EQ(scale.Pixel(25, 0), 16);
}

TEST_F(DibAreaTest, AnOrdinaryAreaShowsADiagonalRamp) {
  CDibArea area;
  area.FillImage();
  EXPECT_EQ(area.Pixel(0, 0), 0);
  EXPECT_EQ(area.Pixel(599, 399), 31);
  EXPECT_EQ(area.Pixel(300, 200), 16);
}

TEST_F(DibAreaTest, ResizeWithoutAndWithGrowing) {
  struct Case {
    CSize size;
    bool grow;
    CSize image;
    CSize capacity;
    int stride;
  };
  // Without growing, each side is cut to the capacity, so 1000 becomes 600. With growing, a side's
  // capacity doubles until it suffices: 601 needs 1200, and 2500 needs 600, 1200, 2400, then 4800.
  // A zero or negative side leaves the whole area as it was.
  const Case cases[] = {
      {CSize(1000, 300), false, CSize(600, 300), CSize(600, 400), 600},
      {CSize(1000, 300), true, CSize(1000, 300), CSize(1200, 400), 1000},
      {CSize(601, 401), true, CSize(601, 401), CSize(1200, 800), 604},
      {CSize(2500, 100), true, CSize(2500, 100), CSize(2400 * 2, 400), 2500},
      {CSize(0, 300), true, CSize(600, 400), CSize(600, 400), 600},
      {CSize(300, -1), false, CSize(600, 400), CSize(600, 400), 600},
      {CSize(301, 200), false, CSize(301, 200), CSize(600, 400), 304},
  };
  for (const Case& c : cases) {
    CDibArea area;
    area.Resize(c.size, c.grow);
    EXPECT_EQ(area.ImageSize(), c.image) << c.size.cx << "x" << c.size.cy << " grow " << c.grow;
    EXPECT_EQ(area.Capacity(), c.capacity) << c.size.cx << "x" << c.size.cy;
    EXPECT_EQ(area.Stride(), c.stride) << c.size.cx << "x" << c.size.cy;
    EXPECT_EQ(area.Dib()->Header()->biWidth, c.image.cx);
    EXPECT_EQ(area.Dib()->Header()->biHeight, c.image.cy);
    // A larger capacity may move the buffer, so the bitmap must point to the new one.
    EXPECT_EQ(area.Dib()->Bits(), area.Bits());
  }
}

TEST_F(DibAreaTest, AGrowingResizeKeepsTheColourMode) {
  CDibArea area;
  area.SetColorMap(ColorTables::Greyscale);
  area.Resize(CSize(1300, 900), true);
  // The no-data entry has 128 as red in greyscale but 160 in the standard table, so it shows which
  // colour mode survived.
  EXPECT_EQ(area.ColorTable()[32].rgbRed, 128);
  EXPECT_EQ(area.Pixel(1299, 899), 31) << "filled again after the resize";
}

// An image is filled again only when its size changes.
TEST_F(DibAreaTest, OnResizedAndFillImageFollowAnEffectiveResize) {
  struct CountingArea : CDibArea {
    int resized = 0;
    int filled = 0;
    CSize last;
    void OnResized(const CSize& size) override {
      ++resized;
      last = size;
    }
    void FillImage() override { ++filled; }
  } area;
  // The area already has this size, so the call must have no effect; the next one really changes
  // it.
  area.Resize(CSize(600, 400), true);
  EXPECT_EQ(area.resized, 0);
  area.Resize(CSize(200, 100), false);
  EXPECT_EQ(area.resized, 1);
  EXPECT_EQ(area.filled, 1);
  EXPECT_EQ(area.last, CSize(200, 100));
}

// Under Wine 8 DrawDib draws the 8-bit image into a 32-bit memory DC pixel
// for pixel in its table colours.
TEST_F(DibAreaTest, PaintedOneToOneEachPixelShowsItsTableColour) {
  CDibArea area;
  area.Resize(CSize(64, 48), false);
  area.FillImage();
  // The image is stored from the bottom up, so row 47 of 48 is the top row on the screen. The
  // comparison below turns y round with 47 - y for the same reason.
  area.Pixel(5, 47) = 32;  // top-left on the screen: the no-data colour
  DibCanvas canvas(80, 60, RGB(1, 2, 3));
  area.Paint(&canvas.dc, CRect(4, 6, 68, 54), false);
  // GDI may batch its calls. They must be carried out before the canvas memory is read.
  GdiFlush();
  int wrong = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const RGBQUAD& quad = area.ColorTable()[area.Pixel(x, 47 - y)];
      wrong += canvas.Pixel(4 + x, 6 + y) != RGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(canvas.Pixel(4 + 5, 6), RGB(160, 160, 164));
  EXPECT_EQ(canvas.Pixel(3, 6), RGB(1, 2, 3)) << "nothing left of the image";
  EXPECT_EQ(canvas.Pixel(68, 6), RGB(1, 2, 3)) << "nothing right of the image";
}

TEST_F(DibAreaTest, PaintedStretchedTheImageFillsTheRectangle) {
  CDibArea area;
  area.Resize(CSize(10, 10), false);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      area.Pixel(x, y) = static_cast<BYTE>(x < 5 ? 0 : 31);
  DibCanvas canvas(40, 20, RGB(1, 2, 3));
  area.PaintStretched(&canvas.dc, CRect(0, 0, 40, 20), false);
  GdiFlush();
  // Columns are stretched by 4, so the seam lies at x = 20. The samples at 2 and 37 are well away
  // from it and show the colours of index 0 and index 31.
  EXPECT_EQ(canvas.Pixel(2, 10), RGB(30, 0, 80));
  EXPECT_EQ(canvas.Pixel(37, 10), RGB(255, 150, 130));
}

TEST_F(DibAreaTest, AnEdgeIsDrawnAroundTheImage) {
  CDibArea area;
  area.Resize(CSize(10, 10), false);
  DibCanvas canvas(30, 30, RGB(1, 2, 3));
  area.Paint(&canvas.dc, CRect(10, 10, 20, 20), true);
  GdiFlush();
  EXPECT_NE(canvas.Pixel(8, 8), RGB(1, 2, 3)) << "the sunken edge 2 pixels out";
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(1, 2, 3));
}

TEST_F(DibAreaTest, ThePaletteHoldsTheColourTable) {
  CDib dib(CSize(4, 4));
  // RGBQUAD starts with blue, so 30 is the red part, while a palette entry starts with red.
  dib.ColorTable()[3] = RGBQUAD{10, 20, 30, 0};
  ASSERT_TRUE(dib.CreatePalette());
  PALETTEENTRY entries[256] = {};
  EXPECT_EQ(GetPaletteEntries(dib.Palette(), 0, 256, entries), 256u);
  EXPECT_EQ(entries[3].peRed, 30);
  EXPECT_EQ(entries[3].peGreen, 20);
  EXPECT_EQ(entries[3].peBlue, 10);
  const HPALETTE first = dib.Palette();
  ASSERT_TRUE(dib.CreatePalette());
  // GetObjectType gives 0 for a handle that is no longer valid.
  EXPECT_EQ(GetObjectType(first), 0u) << "the previous palette is deleted";
}

TEST_F(DibAreaTest, WithoutBitmapInfoNothingIsPainted) {
  // A default-made bitmap has no header, and each call has to report failure instead of reading
  // through a null pointer.
  CDib empty;
  DibCanvas canvas(4, 4);
  EXPECT_FALSE(empty.Paint(&canvas.dc, CRect(0, 0, 4, 4)));
  EXPECT_FALSE(empty.PaintStretched(&canvas.dc, CRect(0, 0, 4, 4)));
  EXPECT_FALSE(empty.CreatePalette());
}

TEST(DibClass, IsCreatedDynamically) {
  // The runtime class makes the object on the heap and the caller owns it, hence the delete at the
  // end.
  CObject* made = RUNTIME_CLASS(CDib)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDib)));
  EXPECT_EQ(static_cast<CDib*>(made)->BitmapInfo(), nullptr);
  delete made;
}
