// The value displays' common base: number formats with their prefixes,
// normalisation of values, thresholds and ranges, colour schemes with the
// system row, the kinds' run-time classes and names, and font fitting.
#include <gtest/gtest.h>

#include <scope/scope.h>

#include <memory>
#include <string>

#include "WertAnzeigerTestSupport.h"

namespace {

std::unique_ptr<CWertAnzeigerBasis> BasisArt(int displaytyp) {
  switch (displaytyp) {
    case 0: return std::make_unique<CWertAnzeigerDigital>();
    case 1: return std::make_unique<CWertAnzeigerZeiger>();
    case 2: return std::make_unique<CWertAnzeigerBalken>();
    case 3: return std::make_unique<CWertAnzeigerAuge>();
    case 4: return std::make_unique<CWertAnzeigerVerlauf>();
    default: return std::make_unique<CWertAnzeigerSaeule>();
  }
}

struct BasisFormatFall {
  int art;
  std::size_t stellen, nachkomma;
  int prefix;
  const wchar_t* format;
  const wchar_t* prefixText;
  float faktor;
  float wert;
  const wchar_t* text;
};

TEST(WertAnzeigerBasis, FormatsAndPrefixesFollowDigitsDecimalsAndCode) {
  const BasisFormatFall faelle[] = {
      {0, 4, 2, 2, L"%7.2f", L"", 1.0f, 12.5f, L"  12.50"},
      {0, 0, 2, 1, L"%g", L"k", 0.001f, 12500.0f, L"12.5"},
      {1, 3, 0, 0, L"%4.0f", L"M", 1e-6f, 3e6f, L"   3"},
      {3, 1, 1, 3, L"%3.1f", L"m", 1000.0f, 0.0025f, L"2.5"},
      {0, 2, 3, 4, L"%6.3f", L"\u00B5", 1e6f, 1e-6f, L" 1.000"},
      {0, 4, 2, 7, L"%7.2f", L"", 1.0f, -1.5f, L"  -1.50"},  // unknown codes: no prefix
      {2, 4, 2, 2, L"%1.2f", L"", 1.0f, 12.5f, L"12.50"},    // bar, column and trend: no padding
      {5, 4, 2, 2, L"%1.2f", L"", 1.0f, 12.5f, L"12.50"},
      {4, 4, 2, 2, L"%1.2f", L"", 1.0f, 12.5f, L"12.50"},
      {2, 0, 2, 2, L"%g", L"", 1.0f, 12.5f, L"12.5"},
  };
  for (const BasisFormatFall& f : faelle) {
    auto a = BasisArt(f.art);
    a->WertFormatSetzen(f.stellen, f.nachkomma, f.prefix);
    EXPECT_STREQ(a->Format(), f.format) << f.art << " " << f.stellen;
    EXPECT_STREQ(a->Prefix(), f.prefixText) << f.format;
    EXPECT_FLOAT_EQ(a->PrefixFaktor(), f.faktor) << f.format;
    a->WertSetzen(f.wert, true);
    EXPECT_STREQ(a->WertText(), f.text) << f.format;
  }
  CWertAnzeigerDigital d;
  d.EinheitSetzen(L"N");
  d.WertFormatSetzen(0, 2, 1);
  EXPECT_EQ(d.EinheitsText(), CString(L"kN"));
  EXPECT_EQ(d.EinheitLed().GetText(), CString(L"kN")) << "the unit LED follows the prefix";
}

TEST(WertAnzeigerBasis, AnInvalidValueShowsDashesAndStillMovesTheNormalisedValue) {
  CWertAnzeigerAuge a;
  EXPECT_STREQ(a.WertText(), L"---");
  EXPECT_STREQ(a.Format(), L"%g");
  a.WertebereichSetzen(10.0f, 30.0f);
  a.WertSetzen(20.0f, true);
  EXPECT_STREQ(a.WertText(), L"20");
  EXPECT_FLOAT_EQ(a.NormierterWert(), 0.5f);
  a.WertSetzen(40.0f, false);
  EXPECT_STREQ(a.WertText(), L"---");
  EXPECT_FALSE(a.WertOk());
  EXPECT_FLOAT_EQ(a.NormierterWert(), 1.5f);
}

TEST(WertAnzeigerBasis, RangeAndThresholdsAreNormalisedWhenTheyAreSet) {
  CWertAnzeigerBalken a;
  a.WertebereichSetzen(5.0f, 5.0f);  // maximum = minimum: scale 1
  EXPECT_FLOAT_EQ(a.m_fSkala, 1.0f);
  a.WertSetzen(7.5f, true);
  EXPECT_FLOAT_EQ(a.NormierterWert(), 2.5f);

  a.WertebereichSetzen(0.0f, 100.0f);
  a.GrenzenSetzen(80.0f, 90.0f, 20.0f, 10.0f);
  a.BereichSetzen(true, 40.0f, 60.0f);
  EXPECT_FLOAT_EQ(a.ObereMarke(), 0.8f);
  EXPECT_FLOAT_EQ(a.ObereGrenze(), 0.9f);
  EXPECT_FLOAT_EQ(a.UntereMarke(), 0.2f);
  EXPECT_FLOAT_EQ(a.UntereGrenze(), 0.1f);
  EXPECT_TRUE(a.HatBereich());
  EXPECT_FLOAT_EQ(a.BereichA(), 0.4f);
  EXPECT_FLOAT_EQ(a.BereichB(), 0.6f);
  // A new range leaves the thresholds as they were until they are set again.
  a.WertebereichSetzen(0.0f, 200.0f);
  EXPECT_FLOAT_EQ(a.ObereGrenze(), 0.9f);
  a.GrenzenSetzen(80.0f, 90.0f, 20.0f, 10.0f);
  EXPECT_FLOAT_EQ(a.ObereGrenze(), 0.45f);
  a.BereichSetzen(false, 0.0f, 0.0f);
  EXPECT_FALSE(a.HatBereich());
}

TEST(WertAnzeigerBasis, NameAndUnitSetAndClearTheirFlagBits) {
  CWertAnzeigerZeiger a;
  a.m_dwFlags = CWertAnzeigerBasis::kZahlZeigen;
  a.NameSetzen(L"Torque");
  a.EinheitSetzen(L"Nm");
  EXPECT_EQ(a.m_dwFlags, DWORD{7});
  a.NameLoeschen();
  EXPECT_TRUE(a.Name().IsEmpty());
  EXPECT_EQ(a.m_dwFlags, DWORD{6});
  a.EinheitLoeschen();
  EXPECT_TRUE(a.Einheit().IsEmpty());
  EXPECT_EQ(a.m_dwFlags, DWORD{4});
}

TEST(WertAnzeigerBasis, SchemeZeroGivesOpaqueGdiplusColoursAndAFaintOne) {
  CWertAnzeigerDigital a;
  EXPECT_EQ(a.Farbschema(), 0);
  EXPECT_EQ(a.GdiplusFarbe(0), DWORD{0xFF00FF00});
  EXPECT_EQ(a.GdiplusFarbe(3), DWORD{0xFF001E50});
  EXPECT_EQ(a.GdiplusFarbe(4), DWORD{0xFFFF1E1E});
  EXPECT_EQ(a.BlasseFarbe(), DWORD{0x9600C000});
  EXPECT_EQ(a.Farbe(3), COLORREF{0x501E00});
  a.FarbschemaSetzen(2);
  EXPECT_EQ(a.Farbschema(), 2);
  EXPECT_EQ(a.Farbe(4), COLORREF{0xFAB450});
  EXPECT_EQ(a.GdiplusFarbe(4), DWORD{0xFF50B4FA});
  // Numbers outside the table are clamped into it.
  a.FarbschemaSetzen(-3);
  EXPECT_EQ(a.Farbschema(), 0);
  a.FarbschemaSetzen(12);
  EXPECT_EQ(a.Farbschema(), 7);
  EXPECT_EQ(a.Farbe(3), COLORREF{0xFFDF71});
}

DWORD WINAPI BasisTestSystemFarbe(int index) {
  switch (index) {
    case COLOR_BTNTEXT: return 0x010203;
    case COLOR_GRAYTEXT: return 0x040506;
    case COLOR_BTNHIGHLIGHT: return 0x070809;
    case COLOR_BTNFACE: return 0x0A0B0C;
    default: return 0xFFFFFF;
  }
}

TEST(WertAnzeigerBasis, SchemeSixTakesTheSystemColoursAtConstruction) {
  const auto vorher = CWertAnzeigerBasis::SystemFarbeFunktionSetzen(&BasisTestSystemFarbe);
  CWertAnzeigerBalken a;
  CWertAnzeigerBasis::SystemFarbeFunktionSetzen(vorher);
  a.FarbschemaSetzen(6);
  EXPECT_EQ(a.Farbe(0), COLORREF{0x010203});
  EXPECT_EQ(a.Farbe(1), COLORREF{0x040506});
  EXPECT_EQ(a.Farbe(2), COLORREF{0x070809});
  EXPECT_EQ(a.Farbe(3), COLORREF{0x0A0B0C});
  EXPECT_EQ(a.Farbe(4), COLORREF{0x142896});
  EXPECT_EQ(a.BlasseFarbe(), DWORD{0x96060504});
  // The next construction reads the system again.
  CWertAnzeigerAuge b;
  b.FarbschemaSetzen(6);
  EXPECT_EQ(b.Farbe(3), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(CWertAnzeigerBasis::SchemaFarbe(6, 0), GetSysColor(COLOR_BTNTEXT));
}

TEST(WertAnzeigerBasis, KindsNamesAndInstantDisplay) {
  const wchar_t* englisch[] = {L"Digital", L"Hand", L"Bar", L"Eye", L"Trend", L"Column"};
  const wchar_t* deutsch[] = {L"Digital", L"Zeiger", L"Balken", L"Auge", L"Verlauf", L"S\u00E4ule"};
  const char* klassen[] = {"CWertAnzeigerDigital", "CWertAnzeigerZeiger", "CWertAnzeigerBalken",
                           "CWertAnzeigerAuge",    "CWertAnzeigerVerlauf", "CWertAnzeigerSaeule"};
  for (int typ = 0; typ < 6; ++typ) {
    auto a = BasisArt(typ);
    EXPECT_STREQ(a->GetRuntimeClass()->m_lpszClassName, klassen[typ]);
    EXPECT_TRUE(a->IsKindOf(RUNTIME_CLASS(CWertAnzeigerBasis)));
    EXPECT_EQ(a->GetRuntimeClass()->m_pfnCreateObject, nullptr) << "no dynamic creation";
    EXPECT_EQ(a->IsInstantDisplay(), typ != 4) << typ;
    EXPECT_STREQ(ScopeStringLaden(100 + typ).GetString(), englisch[typ]);
  }
  EXPECT_TRUE(CWertAnzeigerSaeule().IsKindOf(RUNTIME_CLASS(CWertAnzeigerBalken)));
  EXPECT_TRUE(CWertAnzeigerSaeule().IstSaeule());
  EXPECT_FALSE(CWertAnzeigerBalken().IstSaeule());
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  for (int typ = 0; typ < 6; ++typ)
    EXPECT_STREQ(ScopeStringLaden(100 + typ).GetString(), deutsch[typ]);
  AfxSetResourceLanguage(0);
}

// The text measured with a font of the height.
CSize BasisTextMass(CDC& dc, const CString& text, LOGFONTW lf, int hoehe) {
  lf.lfHeight = hoehe;
  lf.lfWidth = 0;
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* alt = dc.SelectObject(&font);
  const CSize s = dc.GetTextExtent(text);
  dc.SelectObject(alt);
  return s;
}

TEST(WertAnzeigerBasis, FittingAFontMakesTheTextFitItsRectangle) {
  DibCanvas canvas(200, 100);
  struct Fall {
    const wchar_t* text;
    CRect rect;
    int start;
  } faelle[] = {
      {L"Gearbox input speed", CRect(0, 0, 300, 40), -40},  // too wide: the width binds
      {L"Hz", CRect(0, 0, 400, 30), -10},                   // small and wide: the height binds
      {L"Torque", CRect(0, 0, 120, 200), -12},               // grows until the width binds
      {L"Oil temperature", CRect(0, 0, 90, 12), -60},
  };
  for (const Fall& f : faelle) {
    LOGFONTW lf{};
    lf.lfHeight = f.start;
    lf.lfWeight = FW_NORMAL;
    wcscpy(lf.lfFaceName, L"Times New Roman");
    const int hoehe = CWertAnzeigerBasis::SchriftEinpassen(f.text, &canvas.dc, f.rect, lf);
    ASSERT_NE(hoehe, 0) << f.text;
    EXPECT_LT(hoehe, 0) << "a character height stays one";
    const CSize s = BasisTextMass(canvas.dc, f.text, lf, hoehe);
    // Truncated ratios leave a pixel or two of the rectangle's size.
    EXPECT_LE(s.cx, f.rect.Width() + 2) << f.text;
    EXPECT_LE(s.cy, f.rect.Height() + 2) << f.text;
    const CSize gross = BasisTextMass(canvas.dc, f.text, lf, hoehe * 5 / 4 - 1);
    EXPECT_TRUE(gross.cx > f.rect.Width() || gross.cy > f.rect.Height()) << f.text << " could be larger";
  }
  LOGFONTW lf{};
  lf.lfHeight = -20;
  wcscpy(lf.lfFaceName, L"Arial");
  EXPECT_EQ(CWertAnzeigerBasis::SchriftEinpassen(L"x", &canvas.dc, CRect(0, 0, 0, 10), lf), -20)
      << "an empty rectangle keeps the height";
  EXPECT_EQ(CWertAnzeigerBasis::SchriftEinpassen(L"", &canvas.dc, CRect(0, 0, 50, 10), lf), -20);
}

}  // namespace
