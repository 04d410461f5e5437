// The scaling of a scope: the nice divisions, the zoom ladders, autoscale
// with its minimum interval, continuous y scaling on a clock of the test's,
// positioning, stored scalings, the owner notifications and the panes'
// value-to-pixel mapping.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <undrava/VisDataVector.h>

#include <cmath>
#include <vector>

#include "ScopeTestHosts.h"
#include "support/UiTestHelpers.h"

namespace {

// Runs the scaling operations of CnScope and compares the resulting minimum, maximum, step and
// exponent with figures worked out by hand. The pure arithmetic is called directly on an Achse_t;
// the other tests register curves or set a range, run an operation and read the result through
// Skalenbereich or the getters of the probe. Axes are named by bits, 1 for x, 2 for y and 4 for z,
// so 3 means x and y. Windows exist only in the tests about posted messages, pixels and moved
// panes, and there the scope's windows are destroyed before their host goes.
class ScalingProbe : public CnScope {
public:
  using CnScope::Achse_t;
  using CnScope::GitterTeilungAendern;
  using CnScope::Pane;
  using CnScope::SkalenteilungBerechnen;
  using CnScope::SkalenteilungBerechnenZeitachse;
  using CnScope::ZoomSchritt;
  CnCursorVerwalter& Verwalter() { return *m_cursorVerwalter; }
  void Kontinuierlich(bool an) { m_kontinuierlichY = an; }
  const Achse_t& X() const { return m_x; }
  const Achse_t& Y() const { return m_y; }
  const Achse_t& PaneY(int i) const { return m_paneY[i]; }
};

using ScalingHostWnd = scopetest::HostWnd;
using scopetest::Posted;

// A vector over x 0 … n × dx whose samples run from lo to hi.
CVisDataVector ScalingVector(float lo, float hi, int n = 10, float dx = 0.1f) {
  std::vector<float> werte(static_cast<std::size_t>(n));
  // Dividing by n − 1 makes the last sample reach hi, so n must be at least 2. Ten samples from 0
  // to 7.3 lie about 0.811 apart.
  for (int i = 0; i < n; ++i)
    werte[static_cast<std::size_t>(i)] = lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(n - 1);
  CVisDataVector v;
  v.CopyCurve(werte.data(), static_cast<std::uint64_t>(n), 0.0f, dx);
  return v;
}

}  // namespace

TEST(ScopeScaling, OneTableOfDivisions) {
  struct Fall {
    double lo, hi;
    int n;
    bool zeit;
    double min, max, schritt;
    int exponent;
  };
  // In the second row 7.3 over six divisions needs at least 1.217 each; that goes up to 1.5, and 6
  // × 1.5 gives the maximum 9. The exponent belongs to the step and not to the range: 0.1 has −1,
  // 10 has 1.
  const Fall faelle[] = {
      {0, 1, 10, false, 0, 1, 0.1, -1},
      {0, 7.3, 6, false, 0, 9, 1.5, 0},
      {-1, 1, 10, false, -1, 1, 0.2, -1},
      {-0.95, 1.05, 10, false, -1, 1, 0.2, -1},
      {5, 5, 6, false, 5, 11, 1, 0},  // a constant: span n − 1 = 5, per ten 8.3
      {0, 100, 10, true, 0, 100, 10, 1},
  };
  for (const Fall& f : faelle) {
    ScalingProbe::Achse_t a;
    if (f.zeit)
      ScalingProbe::SkalenteilungBerechnenZeitachse(f.lo, f.hi, f.n, a);
    else
      ScalingProbe::SkalenteilungBerechnen(f.lo, f.hi, f.n, a);
    EXPECT_NEAR(a.min, f.min, 1e-9) << f.lo << " " << f.hi;
    EXPECT_NEAR(a.max, f.max, 1e-9) << f.lo << " " << f.hi;
    EXPECT_NEAR(a.Schritt(), f.schritt, 1e-9) << f.lo << " " << f.hi;
    EXPECT_EQ(a.exponent, f.exponent) << f.lo << " " << f.hi;
  }
}

TEST(ScopeScaling, ZoomLaddersBothWays) {
  struct Leiter {
    bool zeit;
    bool raus;
    double start;
    std::vector<double> stufen;  // mantissas in order; the last one at the next decade
  };
  // Zooming out from 8 gives 1 in a decade ten times larger, and zooming in from 1 gives 8 in a
  // tenth of the decade. The time ladder has 1.2 and 4 but neither 1.5 nor 8, so it wraps between
  // 6 and 1.
  const Leiter leitern[] = {
      {false, true, 1, {1.5, 2, 3, 5, 6, 8, 1}},
      {false, false, 8, {6, 5, 3, 2, 1.5, 1, 8}},
      {true, true, 1, {1.2, 2, 3, 4, 5, 6, 1}},
      {true, false, 6, {5, 4, 3, 2, 1.2, 1, 6}},
  };
  for (const Leiter& l : leitern) {
    ScalingProbe::Achse_t a;
    a.mantisse = l.start;
    for (std::size_t i = 0; i < l.stufen.size(); ++i) {
      // The same axis goes through the whole row, so each rung starts from the one before and a
      // skipped rung shows up at its index.
      ScalingProbe::ZoomSchritt(l.raus, false, 0.0, l.zeit, 10, a);
      EXPECT_DOUBLE_EQ(a.mantisse, l.stufen[i]) << l.zeit << l.raus << i;
    }
    EXPECT_DOUBLE_EQ(a.dekade, l.raus ? 10.0 : 0.1) << l.zeit << l.raus;
    EXPECT_EQ(a.exponent, l.raus ? 1 : -1);
  }
}

TEST(ScopeScaling, ZoomCentresBetweenTheCursorsInsideTheScale) {
  ScalingProbe scope;
  scope.SkalierungSetzen(1, 0.0, 10.0);
  ASSERT_DOUBLE_EQ(scope.Skalenbereich(1).second, 10.0);
  scope.Verwalter().CursorSetzen(0, 2.0f, true);
  scope.Verwalter().CursorSetzen(1, 4.0f, true);
  // The middle of the cursors is 3. The step goes from 1 to 0.8 and the width from 10 to 8, so the
  // minimum would be 3 − 4 = −1; it lands on a multiple of the step, −0.8, and the maximum on 7.2.
  scope.SkalaZoomAusfuehren(1, 0, -1, false);
  EXPECT_NEAR(scope.Skalenbereich(1).first, -0.8, 1e-9);
  EXPECT_NEAR(scope.Skalenbereich(1).second, 7.2, 1e-9);
  EXPECT_NEAR(scope.X().Schritt(), 0.8, 1e-12);

  // Cursors outside the scale: only the caller decides.
  scope.SkalierungSetzen(1, 0.0, 10.0);
  scope.Verwalter().CursorSetzen(0, 20.0f, true);
  scope.Verwalter().CursorSetzen(1, 30.0f, true);
  // Without a centre the minimum 0 stays and only the maximum moves, to 10 × 0.8 = 8.
  scope.SkalaZoomAusfuehren(1, 0, -1, false);
  EXPECT_NEAR(scope.Skalenbereich(1).first, 0.0, 1e-9);
  EXPECT_NEAR(scope.Skalenbereich(1).second, 8.0, 1e-9);
  scope.SkalierungSetzen(1, 0.0, 10.0);
  scope.SkalaZoomAusfuehren(1, 0, -1, true);  // centred on the middle, 5
  EXPECT_NEAR(scope.Skalenbereich(1).first, 0.8, 1e-9);
}

TEST(ScopeScaling, EveryOperationPostsItsAxisBitsToTheOwner) {
  scopetest::OwnerFrame besitzer;
  ASSERT_TRUE(besitzer.Open());
  {
    // The inner block ends the scope's life before that of the owner frame.
    ScalingProbe scope;
    ASSERT_TRUE(scope.Create(besitzer.view, CRect(0, 0, 800, 600)));
    uitest::PumpPending();
    const HWND h = besitzer.view->GetSafeHwnd();
    CVisDataVector v = ScalingVector(0.0f, 7.3f);
    scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
    EXPECT_TRUE(Posted(h, WM_SCOPE_SKALIERT).empty());  // registering does not autoscale

    scope.AutoscaleAusfuehren(3, -1);
    // Posted takes the messages off the queue, so this 3 is absent from the list checked further
    // down.
    EXPECT_EQ(Posted(h, WM_SCOPE_SKALIERT), std::vector<WPARAM>{3});
    EXPECT_NEAR(scope.Skalenbereich(1).second, 1.0, 1e-9);
    EXPECT_NEAR(scope.Skalenbereich(2).second, 9.0, 1e-9);
    EXPECT_NEAR(scope.PaneY(5).max, 9.0, 1e-9);  // the global scale reaches every pane

    // With a step of 1.5 the value 7.3 goes to 7.5, and the unchanged span of 9 puts the minimum
    // at −1.5.
    scope.SkalaPositionAusfuehren(2, 7.3);  // the top of the y scale lands on a step
    EXPECT_NEAR(scope.Skalenbereich(2).second, 7.5, 1e-9);
    EXPECT_NEAR(scope.Skalenbereich(2).first, -1.5, 1e-9);
    scope.SkalaSchrittAusfuehren(1, 2, -1);
    EXPECT_NEAR(scope.Skalenbereich(1).first, 0.2, 1e-9);
    scope.SkalaZoomAusfuehren(4, 1, -1, false);  // no z axis shown: no change, still posted
    scope.SkalaPositionUrsprungAusfuehren(2);      // centred y zoom: −(6 / 2) steps
    EXPECT_NEAR(scope.Skalenbereich(2).first, -4.5, 1e-9);
    EXPECT_EQ(Posted(h, WM_SCOPE_SKALIERT), (std::vector<WPARAM>{2, 1, 4, 2}));

    // Only the first scroll call of a gesture posts the start message, while both post the scroll
    // message: one against two.
    scope.SkalaPositionAusfuehrenScroll(1, 0.35);
    scope.SkalaPositionAusfuehrenScroll(1, 0.45);  // exactly there, no rounding
    EXPECT_NEAR(scope.Skalenbereich(1).first, 0.45, 1e-12);
    EXPECT_EQ(Posted(h, WM_SCOPE_BILDLAUF_START).size(), 1u);
    EXPECT_EQ(Posted(h, WM_SCOPE_BILDLAUF).size(), 2u);
    scope.SkalaPositionAusfuehren(1, 0.45);  // ends the gesture
    scope.SkalaPositionAusfuehrenScroll(1, 0.5);
    EXPECT_EQ(Posted(h, WM_SCOPE_BILDLAUF_START).size(), 1u);

    scope.SkalierungSetzen(2, 0.0, 1.0);  // setting a scaling notifies nobody
    EXPECT_EQ(Posted(h, WM_SCOPE_SKALIERT).size(), 1u);  // the positioning above only
    scope.DestroyWindows();
  }
}

TEST(ScopeScaling, YAutoscaleWithZeroStartsAtZero) {
  ScalingProbe scope;
  CVisDataVector v = ScalingVector(5.0f, 10.0f);
  scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
  EXPECT_FALSE(scope.YAutoscaleImmerMitNull());
  scope.AutoscaleAusfuehren(2, -1);
  EXPECT_GT(scope.Skalenbereich(2).first, 4.0);
  scope.SetzeYAutoscaleImmerMitNull(true);
  EXPECT_TRUE(scope.YAutoscaleImmerMitNull());
  // Zero to 10 over six divisions needs 1.67 each, so the step becomes 2 and the maximum 12.
  scope.AutoscaleAusfuehren(2, -1);
  EXPECT_NEAR(scope.Skalenbereich(2).first, 0.0, 1e-9);
  EXPECT_NEAR(scope.Skalenbereich(2).second, 12.0, 1e-9);
  scope.SetzeMindestSkalaIntervall(2, true, -3.0, 1.0);  // widens the stored interval
  scope.AutoscaleAusfuehren(2, -1);  // −3 … 10 over 6 divisions: step 3
  EXPECT_NEAR(scope.Skalenbereich(2).first, -3.0, 1e-9);
  EXPECT_NEAR(scope.Skalenbereich(2).second, 15.0, 1e-9);
  scope.SetzeYAutoscaleImmerMitNull(false);
  EXPECT_FALSE(scope.YAutoscaleImmerMitNull());
}

TEST(ScopeScaling, ContinuousYFollowsTheDataOnlyBeyondAStep) {
  ScalingProbe scope;
  DWORD jetzt = 0;
  // The lambda holds jetzt by reference, so an assignment to jetzt advances the scope's time
  // without waiting.
  scope.UhrSetzen([&jetzt] { return jetzt; });
  CVisDataVector v = ScalingVector(0.0f, 7.3f);
  const int id = scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
  scope.AutoscaleAusfuehren(2, -1);
  ASSERT_NEAR(scope.Skalenbereich(2).second, 9.0, 1e-9);
  scope.Kontinuierlich(true);

  struct Schritt {
    DWORD zeit;
    float maximum;
    double obenDanach;
  };
  const Schritt schritte[] = {
      {2000, 8.0f, 9.0},    // less than one step (1.5) higher: the scale stays
      {2500, 30.0f, 9.0},   // within the time constant: not even looked at
      {4000, 10.3f, 12.0},  // two steps higher: rescaled, step 2
  };
  std::vector<CVisDataVector> neue;  // the curve refers to the caller's item
  // The reserved room keeps the vectors in place. A reallocation in push_back would leave the
  // scope with a pointer to a destroyed item, so a longer table of steps needs a larger reserve.
  neue.reserve(3);
  for (const Schritt& s : schritte) {
    jetzt = s.zeit;
    neue.push_back(ScalingVector(0.0f, s.maximum));
    scope.NeueDaten(id, &neue.back(), false);
    EXPECT_NEAR(scope.Skalenbereich(2).second, s.obenDanach, 1e-6) << s.zeit;
  }
  // 10.3 over six divisions is 1.72, above the rung 1.5, so the step is 2.
  EXPECT_NEAR(scope.Y().Schritt(), 2.0, 1e-12);
}

TEST(ScopeScaling, StoredScalingsKeepExponentsAndComeBack) {
  ScalingProbe scope;
  scope.SkalierungSetzen(1, 0.0, 1.0);
  scope.SkalierungSetzen(2, 0.0, 7.3);
  CnScope::SkalierungSettings_t s;
  scope.SkalierungHolen(s);
  EXPECT_TRUE(s.gueltig);
  EXPECT_EQ(s.exponentX, -1);
  EXPECT_EQ(s.exponentY, 0);
  EXPECT_DOUBLE_EQ(s.mantisseY, 1.5);

  CnScope::SkalierungSettings_t ungueltig;
  scope.SkalierungSetzen(ungueltig);  // ignored
  EXPECT_NEAR(scope.Skalenbereich(2).second, 9.0, 1e-9);

  scope.SkalaMerken();
  EXPECT_TRUE(scope.GemerkteSkalierung().gueltig);
  // Moves y well away, so that the 0 … 9 read afterwards can only come from the remembered record.
  scope.SkalierungSetzen(2, -100.0, 100.0);
  scope.SkalaWiederherstellen();
  EXPECT_NEAR(scope.Skalenbereich(2).first, 0.0, 1e-9);
  EXPECT_NEAR(scope.Skalenbereich(2).second, 9.0, 1e-9);
  EXPECT_DOUBLE_EQ(scope.Y().Schritt(), 1.5);

  ScalingProbe andere;
  andere.SkalierungUebernehmen(scope);
  EXPECT_NEAR(andere.Skalenbereich(1).second, 1.0, 1e-9);
  EXPECT_NEAR(andere.PaneY(11).max, 9.0, 1e-9);
}

TEST(ScopeScaling, PanesMapValuesToPixelsAndBack) {
  // Panes window 217 − 110 = 107 wide, the pane 102 × 102 after inset and gap.
  ScalingHostWnd host;
  ASSERT_TRUE(host.Open());
  ScalingProbe scope;
  ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 217, 149)));
  CRect r;
  scope.Pane(0)->GetClientRect(&r);
  ASSERT_EQ(scope.Pane(0)->PlotBreite(), 100);
  ASSERT_EQ(scope.Pane(0)->PlotHoehe(), 100);
  // Ten y divisions let 0 … 10 fit with step 1 on both axes; with six the y maximum would become
  // 12 and the round pixel figures would be lost.
  scope.GitterTeilungAendern(10, 10, 0);
  scope.SkalierungSetzen(3, 0.0, 10.0);
  EXPECT_EQ(scope.Pos2PixelX(5.0f), 50);
  // Pixels count from the top: 2.5 of 10 lies 25 pixels above the lower edge, and 100 − 25 = 75.
  EXPECT_EQ(scope.Pos2PixelY(2.5f, 0), 75);
  EXPECT_EQ(scope.Pos2PixelY(2.5f, 12), 0);  // no such pane
  float x = 0.0f;
  float y = 0.0f;
  scope.Pane(0)->PixelZuWert(CPoint(50, 75), x, y);
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_FLOAT_EQ(y, 2.5f);
  const auto aufloesung = scope.PixelAufloesung();
  EXPECT_FLOAT_EQ(aufloesung.first, 0.1f);
  EXPECT_FLOAT_EQ(aufloesung.second, 0.1f);
  // Far outside the window the pixel stays a safe integer.
  EXPECT_EQ(scope.Pos2PixelX(1e30f), 1 << 30);
  EXPECT_EQ(scope.Pos2PixelX(-1e30f), -(1 << 30));
  // A NaN fails every ordered comparison, so a plain range check would let it through to an
  // undefined conversion to int. It must end at the lower limit.
  EXPECT_EQ(scope.Pos2PixelX(std::nanf("")), -(1 << 30));

  CnScope::SkalierungSettings_t gleich;  // x minimum equal to maximum
  scope.SkalierungHolen(gleich);
  // A mantissa of 0 makes the step 0. Pixels divided by the span would then be a division by zero;
  // the factor 1 takes its place.
  gleich.mantisseX = 0.0;
  scope.SkalierungSetzen(gleich);
  EXPECT_DOUBLE_EQ(scope.Pane(0)->XFaktor(), 1.0);
  scope.DestroyWindows();
}

TEST(ScopeScaling, MovedPanesTakeTheirNewOffset) {
  ScalingHostWnd host;
  ASSERT_TRUE(host.Open());
  ScalingProbe scope;
  ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
  CVisDataVector a = ScalingVector(0.0f, 7.3f);
  CVisDataVector b = ScalingVector(-1.0f, 1.0f);
  scope.NeueKurveAnmelden(&a, false, 0, 0, -1);
  scope.NeueKurveAnmelden(&b, false, 0, 1, -1);
  // With a global y axis both panes would hold the same range and a move could not be seen.
  scope.SetzeGlobaleYAchse(false);
  scope.AutoscaleAusfuehren(2, -1);
  ASSERT_NEAR(scope.PaneY(0).max, 9.0, 1e-9);
  ASSERT_NEAR(scope.PaneY(1).min, -1.0, 1e-9);

  // An empty pane goes in at index 0, so the curves move from panes 0 and 1 to 1 and 2, and their
  // y axes go with them.
  scope.KurvenPaneEinschieben(0);
  EXPECT_NEAR(scope.PaneY(1).max, 9.0, 1e-9);
  EXPECT_NEAR(scope.PaneY(2).min, -1.0, 1e-9);
  for (unsigned i = 1; i < 3; ++i) {
    const CnScopeWndBase* p = scope.Pane(i);
    EXPECT_DOUBLE_EQ(p->YMin(), scope.PaneY(static_cast<int>(i)).min) << i;
    // The offset depends on the minimum as well as the factor. A pane window that took the new
    // minimum but kept its old offset would draw its curve shifted.
    EXPECT_DOUBLE_EQ(p->YOffset(), 0.5 - p->YMin() * p->YFaktor()) << i;
  }
  // Closing the gap brings the second curve back to pane 1, whose minimum must change from 0 to
  // −1.
  scope.KurvenPanesAufruecken();
  const CnScopeWndBase* p = scope.Pane(1);
  EXPECT_DOUBLE_EQ(p->YMin(), -1.0);
  EXPECT_DOUBLE_EQ(p->YOffset(), 0.5 - p->YMin() * p->YFaktor());
  scope.DestroyWindows();
}
