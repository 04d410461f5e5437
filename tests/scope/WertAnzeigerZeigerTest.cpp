// The hand and trend value displays drawn into a memory canvas: the
// needle's direction, the dial's shape, the limit zones at the scale's
// ends, the fitted name; the trend's grid, its history of drawn samples,
// the cut at an invalid sample and the redrawing with a new range.
#include <gtest/gtest.h>

#include <scope/scope.h>

#include <cmath>

#include "WertAnzeigerTestSupport.h"

namespace {

using wertanzeiger::Farbtext;
using wertanzeiger::Malen;
using wertanzeiger::Nahe;

// Hand of 300 x 200 without texts: R' = (15, 13, 285, 187), F = 43, the
// dial (19, 56, 281, 187), hub at (150, 187), H = 131.
constexpr float kZeigerMitteX = 150.0f, kZeigerMitteY = 187.0f, kZeigerH = 131.0f;

// The pixel at the mathematical angle (counter-clockwise from the right,
// y up) around the hub.
COLORREF ZeigerPixel(const DibCanvas& canvas, float grad, float radius) {
  return wertanzeiger::PixelImWinkel(canvas, kZeigerMitteX, kZeigerMitteY, -grad, radius);
}

TEST(WertAnzeigerZeiger, TheNeedleSweeps150DegreesOverTheTop) {
  struct Fall {
    float wert;
    float winkel;
  } faelle[] = {{0.0f, 165.0f}, {0.5f, 90.0f}, {1.0f, 15.0f}, {2.0f, 15.0f}, {-1.0f, 165.0f}, {0.25f, 127.5f}};
  for (const Fall& f : faelle) {
    DibCanvas canvas(300, 200);
    CWertAnzeigerZeiger z;
    Malen(z, canvas, f.wert);
    ASSERT_EQ(z.SkalaRechteck(), CRect(19, 56, 281, 187));
    const COLORREF hinter = z.Farbe(3);
    for (float radius : {0.3f * kZeigerH, 0.6f * kZeigerH})
      EXPECT_NE(ZeigerPixel(canvas, f.winkel, radius), hinter) << f.wert << " at " << radius;
    for (float daneben : {-20.0f, 20.0f}) {
      const float winkel = f.winkel + daneben;
      if (winkel > 180.0f || winkel < 0.0f)
        continue;
      EXPECT_EQ(ZeigerPixel(canvas, winkel, 0.6f * kZeigerH), hinter) << f.wert << " beside at " << winkel;
    }
  }
  // Without a valid value there is no needle, only the hub.
  DibCanvas canvas(300, 200);
  CWertAnzeigerZeiger z;
  Malen(z, canvas, 0.5f, false);
  EXPECT_EQ(ZeigerPixel(canvas, 90.0f, 0.5f * kZeigerH), z.Farbe(3));
  EXPECT_NE(canvas.Pixel(150, 185), z.Farbe(3)) << "hub";
}

TEST(WertAnzeigerZeiger, TheDialIsTwiceAsWideAsHighAndSitsOnTheBottom) {
  const CRect rechtecke[] = {CRect(0, 0, 300, 200), CRect(0, 0, 900, 150), CRect(0, 0, 120, 500),
                             CRect(10, 20, 211, 141)};
  for (const CRect& r : rechtecke) {
    DibCanvas canvas(r.right, r.bottom);
    CWertAnzeigerZeiger z;
    Malen(z, canvas, r, 0.3f);
    const CRect d = z.SkalaRechteck();
    EXPECT_LE(std::abs(d.Width() - 2 * d.Height()), 1) << r.Width() << " x " << r.Height();
    EXPECT_EQ(d.bottom, r.bottom - r.Height() / 15);
    EXPECT_LE(std::abs((d.left + d.right) - (r.left + r.right)), 1) << "centred";
  }
}

TEST(WertAnzeigerZeiger, LimitsAtTheScalesEndsDrawNoZone) {
  struct Fall {
    DWORD flags;
    float grenze;
    float stelle;  // normalised position in the band
    bool zone;
  } faelle[] = {
      {CWertAnzeigerBasis::kObereGrenzeAktiv, 1.0f, 0.97f, false},
      {CWertAnzeigerBasis::kObereGrenzeAktiv, 0.9f, 0.97f, true},
      {CWertAnzeigerBasis::kObereGrenzeAktiv, 0.9f, 0.8f, false},
      {CWertAnzeigerBasis::kUntereGrenzeAktiv, 0.0f, 0.03f, false},
      {CWertAnzeigerBasis::kUntereGrenzeAktiv, 0.1f, 0.03f, true},
      {CWertAnzeigerBasis::kUntereGrenzeAktiv, 0.1f, 0.2f, false},
  };
  for (const Fall& f : faelle) {
    DibCanvas canvas(300, 200);
    CWertAnzeigerZeiger z;
    z.m_dwFlags = f.flags;
    const bool oben = f.flags == CWertAnzeigerBasis::kObereGrenzeAktiv;
    z.GrenzenSetzen(1.0f, oben ? f.grenze : 1.0f, 0.0f, oben ? 0.0f : f.grenze);
    Malen(z, canvas, 0.5f);
    const COLORREF zone = z.Farbe(oben ? 5 : 7);
    const COLORREF c = ZeigerPixel(canvas, 165.0f - 150.0f * f.stelle, 0.9f * kZeigerH);
    EXPECT_EQ(Nahe(c, zone, 12), f.zone) << f.grenze << " at " << f.stelle << ": " << Farbtext{c};
  }
}

TEST(WertAnzeigerZeiger, TheNameIsFittedIntoItsLine) {
  DibCanvas canvas(300, 200);
  CWertAnzeigerZeiger z;
  z.NameSetzen(L"Output shaft torque of the gearbox");
  z.EinheitSetzen(L"Nm");
  z.m_dwFlags |= CWertAnzeigerBasis::kZahlZeigen;
  Malen(z, canvas, 0.5f);
  const int hoehe = z.NamenSchriftHoehe();
  ASSERT_NE(hoehe, 0);
  EXPECT_GT(std::abs(hoehe), 0);
  EXPECT_LT(std::abs(hoehe), 43) << "a long name is smaller than the text font";
  EXPECT_EQ(z.WertTextRechteck(), CRect(19, 56 + 131 / 2, 281, 187));
  EXPECT_GT(canvas.CountOther(0, 0, 300, 56, z.Farbe(3)), 0) << "the name is drawn above the dial";
  // A new name rebuilds the fonts at the next drawing.
  z.NameSetzen(L"T");
  Malen(z, canvas, 0.5f);
  EXPECT_NE(z.NamenSchriftHoehe(), hoehe);
}

// Trend of 222 x 150 without texts: the plot (12, 15, 210, 135) is 198
// wide after the sides; grid step 19.8.
TEST(WertAnzeigerVerlauf, GridStepIsATenthOfTheWidthHalvedWhileAbove30) {
  const struct {
    int breite;
    float schritt;
  } faelle[] = {{222, 20.0f}, {776, 17.5f}, {300, 27.0f}, {60, 5.4f}, {0, 0.0f}};
  for (const auto& f : faelle) {
    DibCanvas canvas(std::max(f.breite, 1), 100);
    CWertAnzeigerVerlauf v;
    Malen(v, canvas, CRect(0, 0, f.breite, 100), 0.5f);
    EXPECT_FLOAT_EQ(v.GitterSchritt(), f.schritt) << f.breite;
  }
  // The lines of a 200 px plot lie on whole pixels.
  DibCanvas canvas(222, 150);
  CWertAnzeigerVerlauf v;
  Malen(v, canvas, 0.5f, false);
  const CRect p = v.PlotRechteck();
  EXPECT_EQ(p, CRect(11, 15, 211, 135));
  EXPECT_TRUE(Nahe(canvas.Pixel(p.left + 20, p.top + 10), v.Farbe(2), 4));
  EXPECT_TRUE(Nahe(canvas.Pixel(p.left + 40, p.top + 10), v.Farbe(2), 4));
  EXPECT_EQ(canvas.Pixel(p.left + 30, p.top + 10), v.Farbe(3));
}

// Trend of 222 x 150, plot (11, 15, 211, 135): 120 high, samples 2 px apart
// from x = 210; a value of 0.5 runs along y = 75.
constexpr int kVerlaufY = 75;

bool VerlaufKurveBei(const DibCanvas& canvas, const CWertAnzeigerVerlauf& v, int x) {
  return Nahe(canvas.Pixel(x, kVerlaufY), v.Farbe(0), 40);
}

TEST(WertAnzeigerVerlauf, EveryPaintAddsASampleAndTheLast100AreDrawn) {
  DibCanvas canvas(222, 150);
  CWertAnzeigerVerlauf v;
  for (int i = 0; i < 50; ++i)
    Malen(v, canvas, 0.5f);
  EXPECT_EQ(v.GezeichneteProben(), 50);
  EXPECT_TRUE(VerlaufKurveBei(canvas, v, 210 - 2 * 40));
  EXPECT_FALSE(VerlaufKurveBei(canvas, v, 210 - 2 * 60)) << "no samples there yet";
  for (int i = 0; i < 100; ++i)
    Malen(v, canvas, 0.5f);
  EXPECT_EQ(v.GezeichneteProben(), 100);
  EXPECT_TRUE(VerlaufKurveBei(canvas, v, 210 - 2 * 98));
  EXPECT_TRUE(VerlaufKurveBei(canvas, v, 150));
}

TEST(WertAnzeigerVerlauf, AnInvalidPaintOrAResetCutsTheHistory) {
  DibCanvas canvas(222, 150);
  CWertAnzeigerVerlauf v;
  for (int i = 0; i < 30; ++i)
    Malen(v, canvas, 0.5f);
  Malen(v, canvas, 0.5f, false);
  EXPECT_EQ(v.GezeichneteProben(), 0);
  for (int i = 0; i < 5; ++i)
    Malen(v, canvas, 0.5f);
  EXPECT_EQ(v.GezeichneteProben(), 5);
  EXPECT_TRUE(VerlaufKurveBei(canvas, v, 210 - 2 * 3));
  EXPECT_FALSE(VerlaufKurveBei(canvas, v, 210 - 2 * 10)) << "samples before the gap are not drawn";

  v.Zuruecksetzen();
  EXPECT_EQ(v.GezeichneteProben(), 0);
  for (int i = 0; i < 3; ++i)
    Malen(v, canvas, 0.5f);
  EXPECT_EQ(v.GezeichneteProben(), 3);
}

TEST(WertAnzeigerVerlauf, ANewRangeRedrawsTheStoredValuesButNotTheBand) {
  DibCanvas canvas(222, 150);
  CWertAnzeigerVerlauf v;
  v.WertebereichSetzen(0.0f, 100.0f);
  for (int i = 0; i < 20; ++i) {
    v.BereichSetzen(true, 25.0f, 75.0f);
    Malen(v, canvas, 50.0f);
  }
  EXPECT_FLOAT_EQ(v.ProbenWert(5), 50.0f) << "values are stored as they come";
  EXPECT_TRUE(VerlaufKurveBei(canvas, v, 180));
  v.WertebereichSetzen(0.0f, 200.0f);
  v.BereichSetzen(true, 50.0f, 150.0f);
  Malen(v, canvas, 50.0f);
  // 50 of 0..200: a quarter of the plot's height above its bottom.
  EXPECT_FALSE(VerlaufKurveBei(canvas, v, 180));
  EXPECT_TRUE(Nahe(canvas.Pixel(180, 135 - 30), v.Farbe(0), 40)) << Farbtext{canvas.Pixel(180, 105)};
  // The band of the older samples keeps 0.25 and 0.75 (y 105 and 45).
  EXPECT_TRUE(Nahe(canvas.Pixel(180, 45), v.Farbe(5), 40)) << Farbtext{canvas.Pixel(180, 45)};
  // Values outside the range run along the plot's edges.
  for (int i = 0; i < 10; ++i)
    Malen(v, canvas, 1000.0f);
  EXPECT_TRUE(Nahe(canvas.Pixel(200, 15), v.Farbe(0), 40)) << Farbtext{canvas.Pixel(200, 15)};
}

}  // namespace
