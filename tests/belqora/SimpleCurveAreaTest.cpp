// The section curve area drawn into a canvas: frame and grid, the curve's
// polyline in the three orientations, the empty picture and index ends that
// meet, and a picture of the three orientations.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <undrava/SigCurveExt.h>

#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace {

constexpr COLORREF kGreen = RGB(0, 0x80, 0);
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Samples 0, 1, 2, 3, 4 over x 0 ... 5.
void MakeRamp(CSigCurveExt& curve) {
  curve.SetXMinMax(0, 5);
  curve.ResetVMinMax();
  for (size_t k = 0; k < 5; ++k)
    curve.SetAt(k, static_cast<float>(k));
}

bool GreenNear(const DibCanvas& canvas, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (canvas.Pixel(x + dx, y + dy) == kGreen)
        return true;
  return false;
}

int GreenInside(const DibCanvas& canvas, const RECT& r) {
  int count = 0;
  for (int y = r.top + 1; y < r.bottom - 1; ++y)
    for (int x = r.left + 1; x < r.right - 1; ++x)
      count += canvas.Pixel(x, y) == kGreen ? 1 : 0;
  return count;
}

class SimpleCurveAreaTest : public ::testing::Test {
protected:
  SimpleCurveAreaTest() : curve(5) {
    MakeRamp(curve);
    area.m_divisionsAlong = 10;
    area.m_divisionsAcross = 4;
  }
  CSigCurveExt curve;
  CSimpleCurveArea area;
};

TEST_F(SimpleCurveAreaTest, StartsEmptyAndTakesItsRangesFromTheCurve) {
  CSimpleCurveArea fresh;
  EXPECT_EQ(fresh.m_orientation, 0);
  EXPECT_EQ(fresh.m_curve, nullptr);
  fresh.RangeFromCurve();
  EXPECT_EQ(fresh.m_valueMax, 0.0f) << "no curve, nothing taken";
  fresh.m_curve = &curve;
  fresh.RangeFromCurve();
  EXPECT_FLOAT_EQ(fresh.m_xFrom, 0.0f);
  EXPECT_FLOAT_EQ(fresh.m_xTo, 5.0f);
  EXPECT_FLOAT_EQ(fresh.m_valueMin, 0.0f);
  EXPECT_FLOAT_EQ(fresh.m_valueMax, 4.0f);
}

TEST_F(SimpleCurveAreaTest, GridAndRampInOrientationZero) {
  DibCanvas canvas(201, 101, RGB(1, 2, 3));
  area.m_curve = &curve;
  area.RangeFromCurve();
  area.Draw(&canvas.dc, RECT{0, 0, 200, 100});
  EXPECT_EQ(area.m_along, 200);
  EXPECT_EQ(area.m_across, 100);
  // Grid lines at every tenth along and every quarter across.
  for (int x = 20; x <= 180; x += 20) {
    // Away from the rising curve.
    const int y = x < 100 ? 10 : 90;
    EXPECT_EQ(canvas.Pixel(x, y), kGrey) << "x " << x;
    EXPECT_EQ(canvas.Pixel(x + 1, y), kWhite) << "x " << x + 1;
  }
  for (int y : {25, 50, 75}) {
    EXPECT_EQ(canvas.Pixel(5, y), kGrey) << "y " << y;
    EXPECT_EQ(canvas.Pixel(5, y + 1), kWhite) << "y " << y + 1;
  }
  EXPECT_EQ(canvas.Pixel(0, 50), RGB(0, 0, 0)) << "the black outline";
  // The polyline (0, 100), (50, 75), (100, 50), (150, 25), (200, 0).
  for (POINT p : {POINT{50, 75}, POINT{100, 50}, POINT{150, 25}, POINT{25, 87}, POINT{175, 12}})
    EXPECT_TRUE(GreenNear(canvas, p.x, p.y)) << p.x << ", " << p.y;
  EXPECT_EQ(canvas.Pixel(50, 75), kGreen);
  EXPECT_EQ(canvas.Pixel(100, 50), kGreen);
  EXPECT_EQ(canvas.Pixel(150, 25), kGreen);
  EXPECT_FALSE(GreenNear(canvas, 50, 25)) << "nothing green off the line";
}

// Without a curve and with an empty value range: (0, 100) -> (66, 0) -> (200, 100).
TEST_F(SimpleCurveAreaTest, EmptyPictureWithoutCurveOrValueRange) {
  for (bool withCurve : {false, true}) {
    SCOPED_TRACE(withCurve ? "empty value range" : "no curve");
    DibCanvas canvas(201, 101, RGB(1, 2, 3));
    area.m_curve = withCurve ? &curve : nullptr;
    area.m_xFrom = 0;
    area.m_xTo = 5;
    area.m_valueMin = area.m_valueMax = 2;
    area.Draw(&canvas.dc, RECT{0, 0, 200, 100});
    EXPECT_EQ(canvas.Pixel(66, 0), kGreen);
    EXPECT_TRUE(GreenNear(canvas, 33, 50));
    EXPECT_TRUE(GreenNear(canvas, 133, 50));
    EXPECT_FALSE(GreenNear(canvas, 100, 20));
  }
}

TEST_F(SimpleCurveAreaTest, IndexEndsThatMeetDrawNothingInsideTheFrame) {
  for (float to : {0.4f, -3.0f}) {
    DibCanvas canvas(201, 101, RGB(1, 2, 3));
    area.m_curve = &curve;
    area.m_xFrom = 0;
    area.m_xTo = to;
    area.m_valueMin = 0;
    area.m_valueMax = 4;
    area.Draw(&canvas.dc, RECT{0, 0, 200, 100});
    EXPECT_EQ(GreenInside(canvas, RECT{0, 0, 200, 100}), 0) << "x range to " << to;
    EXPECT_EQ(canvas.Pixel(20, 10), kGrey) << "the grid is there";
  }
}

// Along the height, larger values left in orientation 1 and right in 2.
TEST_F(SimpleCurveAreaTest, UprightOrientationsPutLargeValuesLeftOrRight) {
  struct Case {
    int orientation;
    POINT low;   // sample 1: along 50, across 25
    POINT high;  // sample 3: along 150, across 75
  };
  for (const Case& c : {Case{1, {75, 150}, {25, 50}}, Case{2, {25, 150}, {75, 50}}}) {
    SCOPED_TRACE(c.orientation);
    DibCanvas canvas(101, 201, RGB(1, 2, 3));
    area.m_orientation = c.orientation;
    area.m_curve = &curve;
    area.RangeFromCurve();
    area.Draw(&canvas.dc, RECT{0, 0, 100, 200});
    EXPECT_EQ(area.m_along, 200);
    EXPECT_EQ(area.m_across, 100);
    EXPECT_EQ(canvas.Pixel(c.low.x, c.low.y), kGreen);
    EXPECT_EQ(canvas.Pixel(c.high.x, c.high.y), kGreen);
    // Along lines now run across the height.
    EXPECT_EQ(canvas.Pixel(35, 20), kGrey);
    EXPECT_EQ(canvas.Pixel(25, 10), kGrey);
  }
}

TEST_F(SimpleCurveAreaTest, PictureOfTheThreeOrientations) {
  DibCanvas canvas(430, 220, RGB(240, 240, 240));
  area.m_curve = &curve;
  const RECT places[3] = {{10, 60, 210, 160}, {220, 10, 320, 210}, {330, 10, 420, 210}};
  for (int o = 0; o < 3; ++o) {
    area.m_orientation = o;
    area.RangeFromCurve();
    area.Draw(&canvas.dc, places[o]);
  }
  EXPECT_EQ(canvas.Pixel(110, 110), kGreen) << "the middle sample of orientation 0";
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"belqora-section-areas.png"));
}

}  // namespace
