// The digital and eye value displays drawn into a memory canvas: the
// digital layout with and without unit, its threshold symbols lit by the
// value, and the eye's wedges opening with the value.
#include <gtest/gtest.h>

#include <scope/scope.h>

#include "WertAnzeigerTestSupport.h"

namespace {

using wertanzeiger::Farbtext;
using wertanzeiger::Malen;
using wertanzeiger::Nahe;

TEST(WertAnzeigerDigital, NameTakesTheTopQuarterAndTheUnitTheLowerHalfOfTheRightColumn) {
  DibCanvas canvas(200, 100);
  CWertAnzeigerDigital d;
  d.NameSetzen(L"SPEED");
  d.EinheitSetzen(L"rpm");
  Malen(d, canvas, 1234.0f);
  EXPECT_EQ(d.NamenRechteck(), CRect(0, 0, 200, 25));
  EXPECT_EQ(d.EinheitRechteck(), CRect(150, 62, 200, 100));
  EXPECT_EQ(d.GrenzSymbolRechteck(), CRect(175, 33, 196, 54));
  EXPECT_EQ(d.MarkenSymbolRechteck(), CRect(154, 33, 175, 54));
  EXPECT_EQ(d.WertRechteck(), CRect(0, 25, 150, 100));
  EXPECT_EQ(d.WertLed().GetText(), CString(L"1234"));
  // Without active thresholds the symbols stay undrawn: the upper half of
  // the unit column keeps the background.
  EXPECT_EQ(canvas.CountOther(150, 26, 200, 61, d.Farbe(3)), 0);
  // The name's LED draws something in its rectangle.
  EXPECT_GT(canvas.CountOther(0, 0, 200, 25, d.Farbe(3)), 0);
}

TEST(WertAnzeigerDigital, WithoutUnitTheSymbolsStandInAColumnAtTheRight) {
  DibCanvas canvas(200, 100);
  CWertAnzeigerDigital d;
  d.m_dwFlags = CWertAnzeigerBasis::kObereMarkeAktiv;
  Malen(d, canvas, 0.0f);
  // half = 50: the column is (151, 0, 200, 100) less 10 on every side.
  EXPECT_EQ(d.WertRechteck(), CRect(0, 0, 150, 100));
  EXPECT_EQ(d.MarkenSymbolRechteck(), CRect(161, 61, 190, 90));
  EXPECT_EQ(d.GrenzSymbolRechteck(), CRect(161, 10, 190, 39));
  EXPECT_TRUE(d.NamenRechteck().IsRectEmpty());
  d.NameLoeschen();
  d.EinheitLoeschen();
  d.m_dwFlags = 0;
  Malen(d, canvas, 0.0f);
  EXPECT_EQ(d.WertRechteck(), CRect(0, 0, 200, 100)) << "nothing to show beside the value";
}

TEST(WertAnzeigerDigital, SymbolsLightWhenTheValueReachesTheMarkOrPassesTheLimit) {
  struct Fall {
    float wert;
    bool markeHell, grenzeHell;
  } faelle[] = {{0.4f, false, false}, {0.5f, true, false}, {0.8f, true, false}, {0.9f, true, true}};
  for (const Fall& f : faelle) {
    DibCanvas canvas(200, 100);
    CWertAnzeigerDigital d;
    d.EinheitSetzen(L"N");
    d.m_dwFlags |= CWertAnzeigerBasis::kObereMarkeAktiv | CWertAnzeigerBasis::kObereGrenzeAktiv;
    d.GrenzenSetzen(0.5f, 0.8f, 0.0f, 0.0f);
    Malen(d, canvas, f.wert);
    // The mark symbol points down: its triangle is widest at the top; the
    // limit symbol points up.
    const CRect m = d.MarkenSymbolRechteck();
    const CRect g = d.GrenzSymbolRechteck();
    const COLORREF marke = canvas.Pixel(m.CenterPoint().x, m.top + 2 + (m.Height() - 4) / 4);
    const COLORREF grenze = canvas.Pixel(g.CenterPoint().x, g.bottom - 2 - (g.Height() - 4) / 4);
    EXPECT_EQ(marke, f.markeHell ? d.Farbe(0) : d.Farbe(2)) << f.wert << " " << Farbtext{marke};
    EXPECT_EQ(grenze, f.grenzeHell ? d.Farbe(0) : d.Farbe(2)) << f.wert << " " << Farbtext{grenze};
  }
}

TEST(WertAnzeigerDigital, AnInvalidValueShowsDashesInItsLeds) {
  DibCanvas canvas(200, 100);
  CWertAnzeigerDigital d;
  d.WertFormatSetzen(4, 2, 2);
  Malen(d, canvas, 12.5f);
  EXPECT_EQ(d.WertLed().GetText(), CString(L"  12.50"));
  Malen(d, canvas, 12.5f, false);
  EXPECT_EQ(d.WertLed().GetText(), CString(L"---"));
  EXPECT_GT(canvas.CountOther(0, 0, 200, 100, d.Farbe(3)), 0);
  CWertAnzeigerDigital n;
  n.NameSetzen(L"P1");
  EXPECT_EQ(n.NamenLed().GetText(), CString(L"P1"));
  EXPECT_TRUE(n.NamenLed().GetStyle() & DigiStatic::kStyleHideOff);
  EXPECT_TRUE(d.EinheitLed().GetStyle() & DigiStatic::kStyleAlignRight);
}

// Eye of 200 x 200 without texts: E = (10, 13, 190, 187), the square at
// its right (16, 13, 190, 187), centre (103, 100), radius 87.
constexpr float kAugeMitteX = 103.0f, kAugeMitteY = 100.0f, kAugeRadius = 60.0f;

TEST(WertAnzeigerAuge, WedgesOpenWithTheValue) {
  struct Fall {
    float wert;
    float winkel;
    int erwartet;  // 0 c0, 2 c2, 8 c0 lightened
  } faelle[] = {
      {0.01f, 41.0f, 2},  {0.5f, 45.0f, 0},  {0.5f, 135.0f, 0}, {0.5f, 0.0f, 2},   {0.5f, 20.0f, 2},
      {0.5f, 70.0f, 2},   {0.5f, 315.0f, 0}, {1.2f, 45.0f, 0},  {1.2f, 5.0f, 8},   {1.2f, 85.0f, 8},
      {1.2f, 12.0f, 0},   {2.0f, 12.0f, 8},  {2.0f, 17.0f, 0},  {2.0f, 180.0f, 8}, {0.0f, 41.0f, 2},
  };
  for (const Fall& f : faelle) {
    DibCanvas canvas(200, 200);
    CWertAnzeigerAuge a;
    Malen(a, canvas, f.wert);
    ASSERT_EQ(CWertAnzeigerAuge::AugenQuadrat(a.AugenRechteck()), CRect(16, 13, 190, 187));
    const COLORREF c = wertanzeiger::PixelImWinkel(canvas, kAugeMitteX, kAugeMitteY, f.winkel, kAugeRadius);
    const COLORREF hell = a.Farbe(0);
    const COLORREF erwartet = f.erwartet == 0   ? hell
                              : f.erwartet == 2 ? a.Farbe(2)
                                                : RGB(GetRValue(hell) + (255 - GetRValue(hell)) / 2,
                                                      GetGValue(hell) + (255 - GetGValue(hell)) / 2,
                                                      GetBValue(hell) + (255 - GetBValue(hell)) / 2);
    EXPECT_TRUE(Nahe(c, erwartet, 8)) << f.wert << " at " << f.winkel << ": " << Farbtext{c};
  }
  // A 1-degree wedge still shows on the diagonal.
  DibCanvas canvas(200, 200);
  CWertAnzeigerAuge a;
  Malen(a, canvas, 0.01f);
  EXPECT_NE(wertanzeiger::PixelImWinkel(canvas, kAugeMitteX, kAugeMitteY, 45.0f, kAugeRadius), a.Farbe(2));
}

TEST(WertAnzeigerAuge, OpeningsAndTheSquareFollowTheirRules) {
  const struct {
    float wert, haupt, zusatz;
  } faelle[] = {{0.01f, 1, 0}, {0.022f, 1, 0}, {0.5f, 45, 0}, {1.0f, 90, 0},
                {1.2f, 90, 18}, {1.33f, 90, 29.7f}, {2.0f, 90, 29.7f}, {-1.0f, 1, 0}};
  for (const auto& f : faelle) {
    EXPECT_NEAR(CWertAnzeigerAuge::HauptOeffnung(f.wert), f.haupt, 1e-4) << f.wert;
    EXPECT_NEAR(CWertAnzeigerAuge::ZusatzOeffnung(f.wert), f.zusatz, 1e-4) << f.wert;
  }
  EXPECT_EQ(CWertAnzeigerAuge::AugenQuadrat(CRect(0, 0, 100, 40)), CRect(60, 0, 100, 40));
  EXPECT_EQ(CWertAnzeigerAuge::AugenQuadrat(CRect(0, 0, 40, 100)), CRect(0, 0, 40, 40));
}

TEST(WertAnzeigerAuge, TextsTakeTheLeftAndAnInvalidValueLeavesTheEyeDark) {
  DibCanvas canvas(300, 150);
  CWertAnzeigerAuge a;
  a.NameSetzen(L"Force");
  a.EinheitSetzen(L"N");
  a.WertFormatSetzen(0, 1, 1);
  a.m_dwFlags |= CWertAnzeigerBasis::kZahlZeigen;
  Malen(a, canvas, 12500.0f);
  // E = (15, 10, 285, 140): text to 195, the eye from 150.
  EXPECT_EQ(a.TextRechteck(), CRect(15, 10, 195, 140));
  EXPECT_EQ(a.AugenRechteck(), CRect(150, 10, 285, 140));
  EXPECT_STREQ(a.WertText(), L"kN 12.5");
  EXPECT_GT(canvas.CountOther(15, 10, 150, 140, a.Farbe(3)), 0) << "name and value text are drawn";
  Malen(a, canvas, 12500.0f, false);
  EXPECT_STREQ(a.WertText(), L"---");
  const CRect q = CWertAnzeigerAuge::AugenQuadrat(a.AugenRechteck());
  const float cx = q.left + q.Width() / 2.0f, cy = q.top + q.Height() / 2.0f;
  for (float winkel : {0.0f, 45.0f, 135.0f})
    EXPECT_EQ(wertanzeiger::PixelImWinkel(canvas, cx, cy, winkel, q.Width() * 0.35f), a.Farbe(2)) << winkel;
}

}  // namespace
