// The legends: which curves they list, their tooltips, the painted names,
// double clicks, the printed legend with its line samples, the placement
// beside the panes and a picture of a scope with its scales and legend.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/VisDataVector.h>

#include <deque>
#include <string>

#include "ScopeTestHosts.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

using scopetest::ScaleProbe;

// A scope in a host window with its curve data. The destructor takes down the scope's windows in
// its body, before the members go, so the vectors still exist while the windows end.
struct LegendenScope {
  bool Open() { return host.Open() && scope.Create(&host, CRect(0, 0, 800, 600)); }
  ~LegendenScope() { scope.DestroyWindows(); }
  // A vector named so, kept alive with the scope.
  CVisDataVector& Vektor(const wchar_t* name, float lo = 0.0f, float hi = 1.0f) {
    // Five points that touch both limits, so autoscaling sees the full range. For 0 to 3000 they
    // are 0, 1500, 3000, 1000 and 0.
    const float werte[] = {lo, (lo + hi) / 2, hi, (lo + hi) / 3, lo};
    CVisDataVector& v = vektoren.emplace_back();
    v.CopyCurve(werte, 5, 0.0f, 1.0f);
    v.SetName(name);
    return v;
  }
  scopetest::HostWnd host;
  ScaleProbe scope;
  // A deque, because emplace_back leaves the existing elements where they are. The scope works
  // with the vectors' addresses, which a std::vector would invalidate while growing.
  std::deque<CVisDataVector> vektoren;
};

// The window's rectangle in the client coordinates of bezug, so that it can be compared with
// positions in the scope or used in a picture of the host.
CRect LegendeRechteck(CWnd& fenster, CWnd& bezug) {
  CRect r;
  fenster.GetWindowRect(&r);
  bezug.ScreenToClient(&r);
  return r;
}

// Leftmost and rightmost column of the colour within the rows; -1 when absent.
// From column x0 on: panes left of a legend draw their curves in the same colours.
std::pair<int, int> LegendeSpalten(const DibCanvas& c, int y0, int y1, COLORREF farbe, int x0 = 0) {
  int links = -1;
  int rechts = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < c.Width(); ++x)
      if (c.Pixel(x, y) == farbe) {
        // The -1 marks that nothing was found so far and must not enter the minimum. Row y1 itself
        // is not searched, so neighbouring text lines can be measured without overlap.
        links = links < 0 ? x : std::min(links, x);
        rechts = std::max(rechts, x);
      }
  return {links, rechts};
}

}  // namespace

// 25 curves are registered and the first 20 appear, in the order of registration. Each line takes
// 14 pixels and the margins 4 together, hence 284 for the full legend.
TEST(CnLegende, ListsTheFirstTwentyNamedCurvesOfItsPane) {
  LegendenScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  std::vector<int> ids;
  for (int i = 0; i < 25; ++i) {
    const std::wstring name = L"k" + std::to_wstring(i + 1);
    CVisDataVector& v = s.Vektor(name.c_str());
    if (i == 0)
      v.SetExtName(CString(L"lang"));
    // The third argument is the colour index and the fourth the pane; the returned id is what the
    // legend entries are compared with.
    ids.push_back(scope.NeueKurveAnmelden(&v, false, 1, 0, -1));
  }
  CnLegende& legende = scope.Legende(0);
  ASSERT_EQ(legende.Anzahl(), 20);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(legende.Kurve(i)->m_id, ids[static_cast<std::size_t>(i)]);
  EXPECT_EQ(legende.BenoetigteHoehe(), 20 * 14 + 4);
  CString tip;
  legende.Tooltips().GetText(tip, &legende, 1);
  EXPECT_STREQ(tip.GetString(), L"k1, lang");
  legende.Tooltips().GetText(tip, &legende, 20);
  EXPECT_STREQ(tip.GetString(), L"k20");

  // Empty names, background curves and curves without legend name stay out.
  scope.AlleKurvenAbmelden();
  scope.NeueKurveAnmelden(&s.Vektor(L""), false, 1, 0, -1);
  CVisDataVector& hinten = s.Vektor(L"Bg");
  // The mode is set before the curve is registered, so it already holds when the legend gathers
  // its entries.
  hinten.SetDisplayMode(CVisDataItem::dmBackground);
  scope.NeueKurveAnmelden(&hinten, false, 1, 0, -1);
  CVisDataVector& ohne = s.Vektor(L"ohne");
  ohne.SetDisplayMode(CVisDataItem::dmNoLegendName);
  scope.NeueKurveAnmelden(&ohne, false, 1, 0, -1);
  const int da = scope.NeueKurveAnmelden(&s.Vektor(L"da"), false, 1, 0, -1);
  scope.NeueKurveAnmelden(&s.Vektor(L"anderswo"), false, 1, 1, -1);
  ASSERT_EQ(legende.Anzahl(), 1);
  EXPECT_EQ(legende.Kurve(0)->m_id, da);
  EXPECT_EQ(scope.Legende(1).Anzahl(), 1);
  // tip still holds "k20" from above. That it is empty afterwards shows that the text was cleared,
  // not merely left alone.
  legende.Tooltips().GetText(tip, &legende, 2);
  EXPECT_TRUE(tip.IsEmpty());  // the first unused line says nothing
}

// Both curves have the same name, so only the braces can make the second line wider. Different
// colours allow each line to be found by itself.
TEST(CnLegende, HiddenCurvesReadInBracesInTheirColour) {
  LegendenScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  scope.NeueKurveAnmelden(&s.Vektor(L"WWW"), false, 5, 0, -1);
  const int versteckt = scope.NeueKurveAnmelden(&s.Vektor(L"WWW"), false, 6, 0, -1);
  scope.KurveAusblenden(static_cast<std::uint64_t>(versteckt), true);
  CnLegende& legende = scope.Legende(0);
  ASSERT_EQ(legende.Anzahl(), 2);
  CRect client;
  legende.GetClientRect(&client);
  DibCanvas canvas(client.Width(), client.Height());
  legende.Zeichnen(&canvas.dc, client);
  const COLORREF sichtbar = CnScope::RgbFarbe(5);
  const COLORREF blass = CnScope::RgbFarbe(6);
  // The lines start below a margin of 2 pixels and are 14 high: rows 2 to 15 for the first, 16 to
  // 29 for the second.
  const auto zeile0 = LegendeSpalten(canvas, 2, 16, sichtbar);
  const auto zeile1 = LegendeSpalten(canvas, 16, 30, blass);
  ASSERT_GE(zeile0.first, 0);
  ASSERT_GE(zeile1.first, 0);
  // "{- WWW -}" reaches further right than "WWW".
  EXPECT_GT(zeile1.second, zeile0.second + 5);
  EXPECT_EQ(LegendeSpalten(canvas, 2, 16, blass).first, -1);
  EXPECT_EQ(canvas.Pixel(client.Width() / 2, client.Height() - 4), scope.Hintergrundfarbe());
}

TEST(CnLegende, DoubleClickOpensTheCurveInfoOnlyOnALine) {
  LegendenScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  scope.NeueKurveAnmelden(&s.Vektor(L"a"), false, 1, 0, -1);
  CVisDataVector& b = s.Vektor(L"b");
  const int id = scope.NeueKurveAnmelden(&b, false, 1, 0, -1);
  CnLegende& legende = scope.Legende(0);
  // Row 31 lies just below the two lines, which end at 30. The miss is tried first, because an
  // info window that is already open would hide a wrong reaction.
  legende.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 2 * 14 + 3));
  EXPECT_FALSE(scope.Info().Gezeigt());
  // Row 17 falls into the second line, so the info must show curve b.
  legende.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 14 + 3));
  EXPECT_TRUE(scope.Info().Gezeigt());
  EXPECT_EQ(scope.Info().KurvenId(), id);
  EXPECT_EQ(scope.Info().Item(), &b);
}

TEST(CnLegende, PrintedSamplesTakeTheirLengthAndPenFromTheCurve) {
  // The length does not grow evenly with the width: it stays at 10 up to 179 and jumps to 26 at
  // 180.
  EXPECT_EQ(CnLegende::ProbenLaenge(170), 10);
  EXPECT_EQ(CnLegende::ProbenLaenge(179), 10);
  EXPECT_EQ(CnLegende::ProbenLaenge(180), 26);
  EXPECT_EQ(CnLegende::ProbenLaenge(240), 36);
  struct Fall {
    int index;
    DWORD stil;
    COLORREF farbe;
  };
  // In black and white the line style stands in for the colour. Indexes eight apart share a style
  // here, such as 2 and 10 or 4 and 12.
  const Fall schwarzWeiss[] = {
      {2, PS_DASH, RGB(0, 0, 0)},          {10, PS_DASH, RGB(0, 0, 0)},
      {3, PS_SOLID, RGB(0, 0, 0)},         {11, PS_SOLID, RGB(0, 0, 0)},
      {4, PS_DOT, RGB(0, 0, 0)},           {12, PS_DOT, RGB(0, 0, 0)},
      {5, PS_DASHDOT, RGB(0, 0, 0)},       {6, PS_DASHDOTDOT, RGB(0, 0, 0)},
      {19, PS_DASHDOTDOT, 0xB4B4B4},       {7, PS_SOLID, Farbtabellen::ScopePalette[26]},
      {0, PS_SOLID, Farbtabellen::ScopePalette[26]},
  };
  for (const Fall& f : schwarzWeiss) {
    // RGB(1, 2, 3) is a colour that none of the expected values contains, so it would be noticed
    // if the curve's own colour got into a black and white pen.
    const CnLegende::Stift st = CnLegende::DruckStift(f.index, RGB(1, 2, 3), false, true);
    EXPECT_EQ(st.stil, f.stil) << f.index;
    EXPECT_EQ(st.breite, 2) << f.index;
    EXPECT_EQ(st.farbe, f.farbe) << f.index;
  }
  const CnLegende::Stift weiss = CnLegende::DruckStift(7, RGB(1, 2, 3), true, true);
  EXPECT_EQ(weiss.farbe, Farbtabellen::DruckFarbe(7));
  EXPECT_EQ(weiss.breite, 4);
  EXPECT_EQ(weiss.stil, static_cast<DWORD>(PS_INSIDEFRAME));
  // Without the colours for white paper, a colour print takes the curve's own colour unchanged.
  EXPECT_EQ(CnLegende::DruckStift(7, RGB(1, 2, 3), true, false).farbe, RGB(1, 2, 3));

  LegendenScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  scope.NeueKurveAnmelden(&s.Vektor(L"x"), false, 7, 0, -1);
  CnLegende& legende = scope.Legende(0);
  const COLORREF weissGrund = RGB(255, 255, 255);
  // The sample's row and columns in the pen colour.
  auto probe = [&](int breite, bool farbig, COLORREF farbe, int& laenge, int& dicke, int& x1) {
    DibCanvas canvas(breite, 80, weissGrund);
    legende.PaneZeichnen(&canvas.dc, CRect(0, 0, breite, 80), farbig, 12);
    const int innenRechts = breite - 10;
    // The sample ends 10 pixels from the right edge. At width 190 it runs from 170 to 180, at
    // width 260 from 214 to 250.
    const int start = innenRechts - CnLegende::ProbenLaenge(breite - 20);
    laenge = 0, dicke = 0, x1 = -1;
    int zeile = -1;
    for (int y = 0; y < 80; ++y) {
      int hier = 0;
      // Only the columns of the sample are searched, as the curve's name may be painted in the
      // same colour further left.
      for (int x = start; x < innenRechts; ++x)
        hier += canvas.Pixel(x, y) == farbe;
      if (hier > 0) {
        ++dicke;
        if (zeile < 0)
          zeile = y;
      }
    }
    // The first row found is measured across the whole width, so a sample that begins too early or
    // is too long shows up. Gaps are not counted, which makes a dashed line shorter than 36.
    for (int x = 0; x < breite && zeile >= 0; ++x)
      if (canvas.Pixel(x, zeile) == farbe) {
        ++laenge;
        if (x1 < 0)
          x1 = x;
      }
  };
  int laenge = 0, dicke = 0, x1 = 0;
  scope.FarbenFuerWeiss() = true;
  probe(190, true, Farbtabellen::DruckFarbe(7), laenge, dicke, x1);
  EXPECT_EQ(laenge, 10);
  EXPECT_EQ(x1, 180 - 10);
  EXPECT_EQ(dicke, 4);
  probe(260, true, Farbtabellen::DruckFarbe(7), laenge, dicke, x1);
  EXPECT_EQ(laenge, 36);
  EXPECT_EQ(x1, 250 - 36);
  scope.FarbenFuerWeiss() = false;
  probe(260, true, CnScope::RgbFarbe(7), laenge, dicke, x1);
  EXPECT_EQ(laenge, 36);
  // Black and white: colour 7 prints solid in palette colour 26, two pixels.
  probe(260, false, Farbtabellen::ScopePalette[26], laenge, dicke, x1);
  EXPECT_EQ(laenge, 36);
  EXPECT_EQ(dicke, 2);
  // Colour 2 prints dashed: the row has gaps.
  scope.KurvenFarbeSetzen(static_cast<std::uint64_t>(scope.Legende(0).Kurve(0)->m_id), 2);
  probe(260, false, RGB(0, 0, 0), laenge, dicke, x1);
  EXPECT_GT(laenge, 0);
  EXPECT_LT(laenge, 36);

  // Hidden curves print no line.
  scope.KurveAusblenden(static_cast<std::uint64_t>(scope.Legende(0).Kurve(0)->m_id), true);
  DibCanvas leer(260, 80, weissGrund);
  legende.PaneZeichnen(&leer.dc, CRect(0, 0, 260, 80), true, 12);
  // Not one pixel differs from the ground, so the name of a hidden curve is not printed either.
  EXPECT_EQ(leer.CountOther(0, 0, 260, 80, weissGrund), 0);
}

TEST(CnLegende, LegendsBesideThePanesSitAtTheBottomOfTheirPane) {
  LegendenScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  scope.NeueKurveAnmelden(&s.Vektor(L"a"), false, 1, 0, -1);
  scope.NeueKurveAnmelden(&s.Vektor(L"b"), false, 2, 0, -1);
  scope.NeueKurveAnmelden(&s.Vektor(L"c"), false, 3, 2, -1);
  // Pane 1 has no curve but counts, since pane 2 is in use.
  ASSERT_EQ(scope.AktivePanes(), 3u);
  const int zeile = ::GetSystemMetrics(SM_CYHSCROLL);
  const int spalte = scope.YBand() - 4 - zeile - 1;
  EXPECT_EQ(scope.Y().LabelSpalteRechts(), spalte);
  const CRect& band = scope.YSkalaRect();
  for (int p = 0; p < 3; ++p) {
    CnLegende& l = scope.Legende(p);
    EXPECT_TRUE(l.IsWindowVisible()) << p;
    // The lower edge of the pane itself, without the gap to the next one. Each legend is aligned
    // here and grows upwards with its number of lines.
    const int unten = band.top + scope.PanePosition(p) + scope.PaneHoehe() - scope.PaneLuecke();
    EXPECT_EQ(LegendeRechteck(l, s.host),
              CRect(band.left + spalte + 1, unten - l.BenoetigteHoehe(), band.left + spalte - 1 + scope.LegendenBand(),
                    unten))
        << p;
  }
  EXPECT_EQ(scope.Legende(0).BenoetigteHoehe(), 2 * 14 + 4);
  // A legend without curves keeps just its margins and stays visible, as its pane is active; the
  // one of pane 3 is not.
  EXPECT_EQ(scope.Legende(1).BenoetigteHoehe(), 4);
  EXPECT_FALSE(scope.Legende(3).IsWindowVisible());
  CString text;
  scope.Legende(0).GetWindowText(text);
  EXPECT_STREQ(text.GetString(), L"Legende");
  EXPECT_EQ(scope.Legende(0).GetDlgCtrlID(), 333);
}

TEST(CnLegende, AScopeWithItsScalesAndLegendAsPicture) {
  LegendenScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  CVisDataVector& a = s.Vektor(L"Drehzahl", 0.0f, 3000.0f);
  a.YUnit() = CMeasuringUnit(cuRpm);
  a.XUnit() = CMeasuringUnit(cuSecond);
  scope.NeueKurveAnmelden(&a, false, 1, 0, -1);
  scope.NeueKurveAnmelden(&s.Vektor(L"Moment", 0.0f, 80.0f), false, 5, 0, -1);
  scope.NeueKurveAnmelden(&s.Vektor(L"Temperatur", 20.0f, 60.0f), false, 9, 1, -1);
  scope.AutoscaleAusfuehren(3, -1);
  uitest::PumpPending();
  DibCanvas canvas(800, 600, RGB(255, 255, 255));
  POINT ursprung{0, 0};
  s.host.ClientToScreen(&ursprung);
  DrawWindowInto(s.host.GetSafeHwnd(), canvas.dc.m_hDC, ursprung);
  for (unsigned i = 0; i < scope.AktivePanes(); ++i) {
    // The panes are painted through Zeichnen with the origin moved to their place in the host. The
    // old origin is restored each time, because the checks and the next pane count from the corner
    // of the picture.
    CRect r = LegendeRechteck(*scope.Pane(i), s.host);
    const POINT alt = canvas.dc.SetViewportOrg(r.left, r.top);
    scope.Pane(i)->Zeichnen(&canvas.dc, CRect(0, 0, r.Width(), r.Height()));
    canvas.dc.SetViewportOrg(alt.x, alt.y);
  }
  // The legend of pane 0 paints its two names in their colours.
  const CRect l0 = LegendeRechteck(scope.Legende(0), s.host);
  // The bottom margin lies below the last line and stays free of text.
  EXPECT_EQ(canvas.Pixel(l0.left + 3, l0.bottom - 4), scope.Hintergrundfarbe());
  EXPECT_GE(LegendeSpalten(canvas, l0.top + 2, l0.top + 16, CnScope::RgbFarbe(1), l0.left).first, l0.left);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"scope-scales-legend.png"));
}
