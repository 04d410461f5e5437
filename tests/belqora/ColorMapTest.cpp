// The eight colour maps as an image's colour table holds them: the stored
// tables in reverse order, the computed greys, Standard for unknown modes,
// and a picture of all eight as bars.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>

#include <cstdint>
#include <vector>

#include "BelqoraTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

using belqoratest::QuadBytes;

namespace {

struct ColourCase {
  int mode;
  int index;
  std::vector<std::uint8_t> bytes;  // blue, green, red, reserved
};

class ColorMapTest : public ::testing::Test {
protected:
  belqoratest::CSeasInTempFolder seas;
};

}  // namespace

TEST_F(ColorMapTest, EachMapPutsItsColoursAtTheirIndices) {
  const std::vector<ColourCase> cases = {
      // Standard: index 0 the lowest entry, 31 the highest, 32 the no-data colour.
      {1, 0, {0x50, 0x00, 0x1E, 0x00}},
      {1, 31, {0x82, 0x96, 0xFF, 0x00}},
      {1, 32, {0xA4, 0xA0, 0xA0, 0x00}},
      // Any other mode shows Standard.
      {9, 0, {0x50, 0x00, 0x1E, 0x00}},
      {-1, 32, {0xA4, 0xA0, 0xA0, 0x00}},
      // The greys: g(k) = 250 k / 32.
      {0, 0, {0, 0, 0, 0}},
      {0, 1, {7, 7, 7, 0}},
      {0, 31, {242, 242, 242, 0}},
      {0, 32, {128, 128, 128, 0}},
      {6, 0, {242, 242, 242, 0}},
      {6, 31, {0, 0, 0, 0}},
      {6, 32, {220, 220, 220, 0}},
      // The first and last entries of the other stored tables.
      {2, 0, {0, 0, 0, 0}},
      {2, 31, {200, 255, 255, 0}},
      {2, 32, {128, 0, 0, 0}},
      {3, 31, {120, 230, 60, 0}},
      {3, 32, {0, 0, 100, 0}},
      {4, 0, {255, 255, 255, 0}},
      {4, 31, {0, 0, 0, 0}},
      {4, 32, {255, 250, 250, 0}},
      {5, 1, {0, 0, 50, 0}},
      {5, 31, {255, 255, 255, 0}},
      {5, 32, {128, 128, 128, 0}},
      // The user table holds Standard until a file is read.
      {7, 31, {0x82, 0x96, 0xFF, 0x00}},
  };
  CFileDialogSeam::CancelNext();  // the first use of mode 7 asks for a file
  for (const ColourCase& c : cases) {
    CDibArea area;
    area.SetColorMap(c.mode);
    EXPECT_EQ(QuadBytes(area.ColorTable()[c.index]), c.bytes) << "mode " << c.mode << " index " << c.index;
    EXPECT_EQ(area.ColorMode(), c.mode);
  }
}

TEST_F(ColorMapTest, OnlyTheFirst33EntriesAreSetAndInUse) {
  CDibArea area;
  for (int mode = 0; mode <= 6; ++mode) {
    area.SetColorMap(mode);
    for (int i = 33; i < 256; ++i)
      ASSERT_EQ(QuadBytes(area.ColorTable()[i]), (std::vector<std::uint8_t>{0, 0, 0, 0})) << mode << " " << i;
  }
  EXPECT_EQ(area.Dib()->Header()->biClrUsed, 33u);
  EXPECT_EQ(area.Dib()->Header()->biClrImportant, 33u);
}

TEST_F(ColorMapTest, TheGreysRiseAndTheInvertedGreysFall) {
  CDibArea grey;
  grey.SetColorMap(ColorTables::Greyscale);
  CDibArea inverted;
  inverted.SetColorMap(ColorTables::GreyscaleInverted);
  for (int k = 0; k < 32; ++k) {
    EXPECT_EQ(grey.ColorTable()[k].rgbRed, 250 * k / 32);
    EXPECT_EQ(inverted.ColorTable()[k].rgbGreen, 250 * (31 - k) / 32);
  }
}

// The eight maps from mode 0 to 7, one bar each: index 0 on the left, the
// no-data colour 32 on the right.
TEST_F(ColorMapTest, PictureOfTheEightMaps) {
  CFileDialogSeam::CancelNext();
  const int cell = 12;
  const int bar = 24;
  DibCanvas canvas(33 * cell, 8 * (bar + 4), RGB(255, 255, 255));
  for (int mode = 0; mode < 8; ++mode) {
    CDibArea area;
    area.SetColorMap(mode);
    for (int k = 0; k < 33; ++k) {
      const RGBQUAD& quad = area.ColorTable()[k];
      const COLORREF colour = RGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
      CRect box(k * cell, mode * (bar + 4), (k + 1) * cell, mode * (bar + 4) + bar);
      canvas.dc.FillSolidRect(&box, colour);
    }
  }
  GdiFlush();
  EXPECT_EQ(canvas.Pixel(cell / 2, 1 * (bar + 4) + 2), RGB(30, 0, 80)) << "Standard's lowest colour";
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"belqora-colour-maps.png"));
}
