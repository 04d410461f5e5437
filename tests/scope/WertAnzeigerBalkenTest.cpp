// The bar and column value displays drawn into a memory canvas: the column
// in origin mode, limit colours of a clamped bar, the zones of the scale,
// the shrinking name and the unit that gives way to a centred number.
#include <gtest/gtest.h>

#include <scope/scope.h>

#include <memory>

#include "WertAnzeigerTestSupport.h"

namespace {

using wertanzeiger::Farbtext;
using wertanzeiger::Malen;
using wertanzeiger::Nahe;

// The pixel at the fraction f of the column's inner height, measured from
// its bottom, 40 % across its thickness (where the gradient is brightest).
COLORREF SaeulePixel(const DibCanvas& canvas, const CRect& balken, float f) {
  CRect r = balken;
  r.DeflateRect(1, 1);
  return canvas.Pixel(r.left + static_cast<int>(0.4f * r.Width()), r.bottom - static_cast<int>(f * r.Height()));
}

COLORREF BalkenPixel(const DibCanvas& canvas, const CRect& balken, float f) {
  CRect r = balken;
  r.DeflateRect(1, 1);
  return canvas.Pixel(r.left + static_cast<int>(f * r.Width()), r.top + static_cast<int>(0.4f * r.Height()));
}

TEST(WertAnzeigerSaeule, InOriginModeTheColumnSpansFromTheValueToTheMark) {
  DibCanvas canvas(120, 300);
  CWertAnzeigerSaeule s;
  s.m_dwFlags = CWertAnzeigerBasis::kObereMarkeAktiv | CWertAnzeigerBasis::kMarkeIstUrsprung;
  s.GrenzenSetzen(0.5f, 1.0f, 0.0f, 0.0f);
  Malen(s, canvas, 0.2f);
  const CRect b = s.BalkenRechteck();
  // No texts: 15 off the top and the bottom; at most a fifth as wide as high.
  EXPECT_EQ(b.top, 15);
  EXPECT_EQ(b.bottom, 285);
  EXPECT_EQ(b.Width(), 270 / 5);
  EXPECT_EQ(b.CenterPoint().x, 60);
  for (float f : {0.25f, 0.35f, 0.45f})
    EXPECT_TRUE(Nahe(SaeulePixel(canvas, b, f), s.Farbe(0), 40)) << f << " " << Farbtext{SaeulePixel(canvas, b, f)};
  for (float f : {0.1f, 0.15f, 0.55f, 0.7f})
    EXPECT_EQ(SaeulePixel(canvas, b, f), s.Farbe(2)) << f;

  // Without origin mode the same value fills from the bottom.
  s.m_dwFlags = CWertAnzeigerBasis::kObereMarkeAktiv;
  Malen(s, canvas, 0.2f);
  EXPECT_TRUE(Nahe(SaeulePixel(canvas, b, 0.1f), s.Farbe(0), 40));
  EXPECT_EQ(SaeulePixel(canvas, b, 0.3f), s.Farbe(2));
  // A value below the range draws no column.
  Malen(s, canvas, -0.5f);
  EXPECT_EQ(SaeulePixel(canvas, b, 0.05f), s.Farbe(2));
}

TEST(WertAnzeigerBalken, AValueOutOfItsLimitsTakesTheLimitColours) {
  struct Fall {
    DWORD flags;
    float wert;
    float stelle;
    int farbe;  // expected scheme colour at 40 % of the thickness
  } faelle[] = {
      {CWertAnzeigerBasis::kObereGrenzeAktiv, 1.5f, 0.95f, 4},  // clamped to the full length, limit colours
      {CWertAnzeigerBasis::kObereGrenzeAktiv, 1.5f, 0.3f, 4},
      {CWertAnzeigerBasis::kObereGrenzeAktiv, 0.5f, 0.3f, 0},
      {CWertAnzeigerBasis::kObereGrenzeAktiv, 0.5f, 0.9f, 5},   // unfilled zone beyond the limit
      {CWertAnzeigerBasis::kUntereGrenzeAktiv, 0.1f, 0.05f, 4},
      {CWertAnzeigerBasis::kUntereGrenzeAktiv, 0.5f, 0.1f, 0},
      {CWertAnzeigerBasis::kUntereGrenzeAktiv, 0.5f, 0.7f, 2},
      {0, 0.5f, 0.9f, 2},
  };
  for (const Fall& f : faelle) {
    DibCanvas canvas(300, 100);
    CWertAnzeigerBalken b;
    b.m_dwFlags = f.flags;
    b.GrenzenSetzen(1.0f, 0.8f, 0.0f, 0.2f);
    Malen(b, canvas, f.wert);
    const COLORREF c = BalkenPixel(canvas, b.BalkenRechteck(), f.stelle);
    EXPECT_TRUE(Nahe(c, b.Farbe(f.farbe), 40)) << f.flags << " " << f.wert << " at " << f.stelle << ": "
                                               << Farbtext{c};
  }
}

TEST(WertAnzeigerBalken, AnInvalidValueDrawsTheScaleWithoutBar) {
  DibCanvas canvas(300, 100);
  CWertAnzeigerBalken b;
  b.m_dwFlags = CWertAnzeigerBasis::kUntereGrenzeAktiv;
  b.GrenzenSetzen(1.0f, 1.0f, 0.0f, 0.25f);
  Malen(b, canvas, 0.7f, false);
  EXPECT_EQ(BalkenPixel(canvas, b.BalkenRechteck(), 0.5f), b.Farbe(2));
  EXPECT_EQ(BalkenPixel(canvas, b.BalkenRechteck(), 0.1f), b.Farbe(7));
}

// Whether the name fits its line with a name font of the height.
bool BalkenNamePasst(CDC& dc, const CString& name, int hoehe, const CRect& zeile) {
  LOGFONTW lf{};
  lf.lfHeight = -hoehe;
  lf.lfCharSet = DEFAULT_CHARSET;
  wcscpy(lf.lfFaceName, L"Impact");
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* alt = dc.SelectObject(&font);
  CRect r = zeile;
  dc.DrawText(name, &r, DT_CALCRECT | DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  dc.SelectObject(alt);
  return r.Height() <= zeile.Height() && r.right <= zeile.right;
}

TEST(WertAnzeigerBalken, ANameThatDoesNotFitShrinksInStepsOfTwo) {
  // 200 x 100: value font 25, the name line (20, 0, 180, 40) without
  // number or unit.
  const CRect zeile(20, 0, 180, 40);
  struct Fall {
    const wchar_t* name;
  } faelle[] = {{L"Hz"}, {L"Input shaft speed"}, {L"The torque of the gearbox output shaft, filtered"}};
  for (const Fall& f : faelle) {
    DibCanvas canvas(200, 100);
    CWertAnzeigerBalken b;
    b.NameSetzen(f.name);
    Malen(b, canvas, 0.5f);
    const int hoehe = b.NamenSchriftHoehe();
    EXPECT_EQ(b.SchriftHoehe(), 25);
    EXPECT_EQ((25 - hoehe) % 2, 0) << f.name;
    if (hoehe > 8) {
      EXPECT_TRUE(BalkenNamePasst(canvas.dc, f.name, hoehe, zeile)) << f.name << " " << hoehe;
      if (hoehe < 25)
        EXPECT_FALSE(BalkenNamePasst(canvas.dc, f.name, hoehe + 2, zeile)) << f.name << " " << hoehe;
    } else {
      EXPECT_GE(hoehe, 7) << "it stops once it is 8 or below";
    }
    // Every drawing starts again from the value font's height.
    Malen(b, canvas, 0.5f);
    EXPECT_EQ(b.NamenSchriftHoehe(), hoehe);
  }
}

TEST(WertAnzeigerBalken, AUnitThatDoesNotFitGivesWayToACentredNumber) {
  struct Fall {
    bool saeule;
    DWORD flags;
    const wchar_t* einheit;
    UINT format;
  } faelle[] = {
      {false, CWertAnzeigerBasis::kZahlZeigen, L"N", DT_SINGLELINE},
      {false, CWertAnzeigerBasis::kZahlZeigen, L"Newton metres per radian squared", DT_SINGLELINE | DT_CENTER},
      {true, CWertAnzeigerBasis::kZahlZeigen, nullptr, DT_SINGLELINE | DT_CENTER},
      {false, CWertAnzeigerBasis::kZahlZeigen, nullptr, DT_SINGLELINE},
  };
  for (const Fall& f : faelle) {
    DibCanvas canvas(400, 200);
    std::unique_ptr<CWertAnzeigerBalken> b(f.saeule ? new CWertAnzeigerSaeule : new CWertAnzeigerBalken);
    b->m_dwFlags = f.flags;
    if (f.einheit)
      b->EinheitSetzen(f.einheit);
    Malen(*b, canvas, 0.5f);
    EXPECT_EQ(b->WertTextFormat(), f.format) << (f.einheit ? f.einheit : L"-");
    // The value rectangle lies below the bar.
    EXPECT_EQ(b->WertRechteck().top, b->BalkenRechteck().bottom + 1);
  }
}

}  // namespace
