// What the spectrogram module computes around its image: the places of the
// colour-scale strip and the section areas, the strip's two labels, and
// where order and frequency lines cross the abscissa.
#include <gtest/gtest.h>

#include <belqora/belqora.h>

#include <string>

namespace spectrogramgeometrytest {

using namespace SpektrogrammGeometrie;

// Turns the text into a std::wstring, which gtest can compare by content and print when a check
// fails.
std::wstring Str(const CString& text) { return text.GetString(); }

// The four checks sit on the same lines for every rectangle, so the text in what tells which one
// failed.
void ExpectRect(const CRect& got, int l, int t, int r, int b, const char* what) {
  EXPECT_EQ(got.left, l) << what;
  EXPECT_EQ(got.top, t) << what;
  EXPECT_EQ(got.right, r) << what;
  EXPECT_EQ(got.bottom, b) << what;
}

// r = (100, 200, 1100, 800): a = 70 (section areas), s = 60 (strip).
TEST(SpectrogramLayout, StripAndSectionAreasBySignOfTheirDistance) {
  const CRect r(100, 200, 1100, 800);
  // Both thicknesses come from the width of 1000: 7 percent is 70 and 6 percent is 60. The strip
  // starts 30 right of the edge at 1100 and so covers 1130 ... 1190. A section distance of 0 puts
  // the areas against the image, below and left.
  const SLayout right = LayoutBerechnen(r, 30, 0, 0);
  ExpectRect(right.image, 100, 200, 1100, 800, "image");
  ExpectRect(right.scale, 1130, 200, 1190, 800, "strip at +30");
  ExpectRect(right.scaleLabels, 1130, 200, 1190, 800, "labels start as the strip");
  ExpectRect(right.hSection, 100, 800, 1100, 870, "horizontal section at 0: below");
  ExpectRect(right.vSection, 30, 200, 100, 800, "vertical section at 0: left");

  // All signs turned round. The strip ends at 100 - 30 = 70 and starts 60 before that; the
  // horizontal area ends at 200 - 30 = 170; the vertical one starts at 1100 + 30 = 1130.
  const SLayout other = LayoutBerechnen(r, -30, 30, 30);
  ExpectRect(other.scale, 10, 200, 70, 800, "strip at -30");
  ExpectRect(other.hSection, 100, 100, 1100, 170, "horizontal section at +30: above");
  ExpectRect(other.vSection, 1130, 200, 1200, 800, "vertical section at +30: right");

  // A 0 scale distance is to the right, like any positive one.
  ExpectRect(LayoutBerechnen(r, 0, 0, 0).scale, 1100, 200, 1160, 800, "strip at 0");
  // Widths whose percentages are fractions round toward zero.
  const SLayout narrow = LayoutBerechnen(CRect(0, 0, 99, 10), 0, -1, -1);
  // 6 percent of 99 is 5.94 and becomes 5; 7 percent is 6.93 and becomes 6. The height of 10 plays
  // no part, even for the height of the horizontal area.
  EXPECT_EQ(narrow.scale.Width(), 5);
  EXPECT_EQ(narrow.hSection.Height(), 6);
  ExpectRect(narrow.hSection, 0, 11, 99, 17, "horizontal section at -1");
  ExpectRect(narrow.vSection, -7, 0, -1, 10, "vertical section at -1");
}

TEST(SpectrogramScaleLabels, RoundedUnlessBothComeOutAlike) {
  struct Case {
    double lower, upper;
    int si;
    double factor;
    const wchar_t* unit;
    const wchar_t* lowerText;
    const wchar_t* upperText;
  };
  // The first row rounds to two significant digits. In the second both ends would read 10, so the
  // unrounded values are shown. An index of 2 goes with no prefix, 1 with m and 3 with k, each
  // with its matching factor: 0.0123 V times 1000 is 12.3 mV.
  const Case cases[] = {
      {0.123f, 73.46f, 2, 1, L"dB", L"0.12 dB", L"73 dB"},
      {10.01f, 10.04f, 2, 1, L"dB", L"10.01  dB", L"10.04  dB"},
      {0.0123f, 0.5f, 1, 1000, L"V", L"12.3 mV", L"500 mV"},
      {-25.4, 5.55, 2, 1, L"Pa", L"-25 Pa", L"5.6 Pa"},
      {1500, 2500, 3, 0.001, L"rpm", L"1.5 krpm", L"2.5 krpm"},
      {0.001, 0.002, 1, 1000, L"V", L"1 mV", L"2 mV"},
      {0.0011, 0.0012, 1, 1000, L"V", L"1.1 mV", L"1.2 mV"},
  };
  for (const Case& c : cases) {
    CString lower, upper;
    SkalaTexte(c.lower, c.upper, c.si, c.factor, c.unit, lower, upper);
    EXPECT_EQ(Str(lower), c.lowerText) << c.lower;
    EXPECT_EQ(Str(upper), c.upperText) << c.upper;
  }
}

TEST(SpectrogramScaleLabels, RoundingSteps) {
  // Two significant digits are kept, whatever the size of the number: 73.46 becomes 73, while
  // 19.96 carries over to 20 and 1.996 to 2.0.
  EXPECT_DOUBLE_EQ(SkalaRunden(73.46), 73);
  EXPECT_DOUBLE_EQ(SkalaRunden(19.96), 20);
  EXPECT_DOUBLE_EQ(SkalaRunden(2.04), 2);
  EXPECT_DOUBLE_EQ(SkalaRunden(1.996), 2);
  // Negative values round like positive ones, half away from zero.
  EXPECT_DOUBLE_EQ(SkalaRunden(-25.4), -25);
  EXPECT_DOUBLE_EQ(SkalaRunden(-25.6), -26);
  EXPECT_DOUBLE_EQ(SkalaRunden(-5.55), -5.6);
  EXPECT_DOUBLE_EQ(SkalaRunden(-0.123), -0.12);
}

TEST(SpectrogramOrderLines, PositionOnTheAbscissa) {
  // The first flag says that the abscissa shows orders, the second that the value is an order. If
  // they agree, the value passes unchanged. Otherwise speed / 60 converts: 2 * 3000 / 60 = 100 Hz,
  // and 50 / (3000 / 60) = order 1.
  EXPECT_DOUBLE_EQ(HilfslinienPosition(false, true, 2, 3000, 0), 100) << "order 2 at 3000 rpm is 100 Hz";
  EXPECT_DOUBLE_EQ(HilfslinienPosition(false, false, 50, 3000, 0), 50);
  EXPECT_DOUBLE_EQ(HilfslinienPosition(true, false, 50, 3000, 0), 1) << "50 Hz at 3000 rpm is order 1";
  EXPECT_DOUBLE_EQ(HilfslinienPosition(true, true, 2.5, 3000, 0), 2.5);
  // A frequency has no order at standstill, as the division would be by 0. The last argument is
  // returned then, and for negative speeds too.
  EXPECT_DOUBLE_EQ(HilfslinienPosition(true, false, 50, 0, 12.5), 12.5) << "speed 0: the end of the x range";
  EXPECT_DOUBLE_EQ(HilfslinienPosition(true, false, 50, -10, 12.5), 12.5);
}

TEST(SpectrogramDataPoint, TextByWhatIsKnownOfTheCurve) {
  // With nothing known of the curve the first coordinate gets one decimal and the second none, so
  // 1.24 reads 1.2.
  SDatenpunkt none;
  none.a = 1.24f;
  none.b = 300;
  none.value = 0.5f;
  EXPECT_EQ(Str(DatenpunktText(none)), L"( 1.2,   300):   0.5") << "no array";

  SDatenpunkt coarse;
  coarse.curveKnown = true;
  coarse.hasPoints = true;
  coarse.a = 3000;
  coarse.b = 120;
  coarse.value = 0.25f;
  // Steps of 1 or more need no decimals, so 3000 and 120 appear as whole numbers.
  coarse.axisStep = 10;
  coarse.resolution = 1;
  EXPECT_EQ(Str(DatenpunktText(coarse)), L"( 3000,   120):  0.25");

  SDatenpunkt fine = coarse;
  fine.a = 1.234f;
  fine.b = 12.345f;
  // Finer steps bring decimals. A resolution of 0.5 gives one, 12.3, and 0.25 gives two, 12.35; at
  // 0.25 the first coordinate gains a digit as well and reads 1.23.
  fine.axisStep = 0.5f;
  fine.resolution = 0.5f;
  EXPECT_EQ(Str(DatenpunktText(fine)), L"( 1.2, 12.3):  0.25");
  fine.resolution = 0.25f;
  EXPECT_EQ(Str(DatenpunktText(fine)), L"(1.23, 12.35):  0.25");
  fine.resolution = 2;
  fine.hasPoints = false;
  EXPECT_EQ(Str(DatenpunktText(fine)), L"( 1.2, 12.35):  0.25") << "a curve without points";

  SDatenpunkt timed = coarse;
  // On a time axis the time text replaces the first coordinate altogether; the 3000 taken over
  // from coarse no longer appears.
  timed.timeAxis = true;
  timed.timeText = L"2024-05-15.10:15:00";
  EXPECT_EQ(Str(DatenpunktText(timed)), L"(2024-05-15.10:15:00,   120):  0.25");

  SDatenpunkt mode = coarse;
  mode.modes = true;
  // The curve's name stands in for the number and is cut: of 200 characters, 119 arrive in the
  // text.
  mode.curveName = CString(L'M', 200);
  EXPECT_EQ(Str(DatenpunktText(mode)), L"(" + std::wstring(119, L'M') + L",   120):  0.25");
}

}  // namespace spectrogramgeometrytest
