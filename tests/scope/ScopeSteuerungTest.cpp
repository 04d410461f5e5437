// Keys and the wheel of a scope (the pane they act on, the keys left to the
// host), and the marks callers put on curves and on the scope itself.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/VisDataVector.h>

#include <vector>

namespace {

// Sends keys and wheel turns straight to the scope's handlers, without windows or messages, and
// compares the axes before and after; further tests place marks and read them back from the curve
// that carries them. SteuerProbe opens the axes and the carrier of the scope's own marks, and
// DreiPanes supplies a scope with one curve in each of three panes. A handler's return value tells
// whether the scope used the key, so false leaves it to the host. Marks are addressed by curve id
// plus either their position or their index.
class SteuerProbe : public CnScope {
public:
  using CnScope::Achse_t;
  using CnScope::Pane;
  Achse_t& X() { return m_x; }
  Achse_t& Y() { return m_y; }
  Achse_t& Z() { return m_z; }
  Achse_t& PaneY(int i) { return m_paneY[i]; }
  bool& ZAchse() { return m_zAchse; }
  CnScopeCurve* Traeger() { return m_markenTraeger; }
};

// Sets the flag a pane keeps while the mouse is over it.
struct MausUeber : CnScopeWndBase {
  // Naming the member through the derived class satisfies the access check, yet the pointer's type
  // is that of a CnScopeWndBase member. It therefore works on any pane without a cast, and no
  // MausUeber object is needed.
  static void Setzen(CnScopeWndBase* pane, bool an) { pane->*(&MausUeber::m_mausDrin) = an; }
};

CVisDataVector Vektor(float lo, float hi) {
  std::vector<float> werte(10);
  for (int i = 0; i < 10; ++i)
    werte[static_cast<std::size_t>(i)] = lo + (hi - lo) * static_cast<float>(i) / 9.0f;
  CVisDataVector v;
  v.CopyCurve(werte.data(), 10, 0.0f, 1.0f);
  return v;
}

struct DreiPanes {
  DreiPanes() {
    for (unsigned p = 0; p < 3; ++p)
      scope.NeueKurveAnmelden(&v, false, p, p, -1);
  }
  // Declared before the scope, so it is built first and destroyed last: the registered curves
  // refer to this vector.
  CVisDataVector v = Vektor(0.0f, 5.0f);
  SteuerProbe scope;
};

}  // namespace

TEST(ScopeTasten, UpStepsThePaneUnderTheMouseOrAllPanesWithTheGlobalY) {
  for (bool global : {false, true}) {
    DreiPanes d;
    SteuerProbe& s = d.scope;
    s.SetzeGlobaleYAchse(global);
    // Pane 2 and not pane 0, so that a handler falling back to the first pane would be noticed.
    MausUeber::Setzen(s.Pane(2), true);
    double vorher[3];
    for (int i = 0; i < 3; ++i)
      vorher[i] = s.PaneY(i).min;
    EXPECT_TRUE(s.Tastatursteuerung(VK_UP));
    for (int i = 0; i < 3; ++i) {
      const bool bewegt = global || i == 2;
      if (bewegt)
        EXPECT_GT(s.PaneY(i).min, vorher[i]) << global << " " << i;
      else
        EXPECT_DOUBLE_EQ(s.PaneY(i).min, vorher[i]) << global << " " << i;
    }
  }
}

TEST(ScopeTasten, TheHostKeepsUnlistedKeysAndEscapeOutsideTheEditMode) {
  DreiPanes d;
  for (UINT taste : {11u, 222u, static_cast<UINT>(VK_ESCAPE), static_cast<UINT>('B'), static_cast<UINT>(VK_F1)})
    EXPECT_FALSE(d.scope.Tastatursteuerung(taste)) << taste;
  // Escape is used only while there is an edit mode to leave.
  d.scope.SetEditMode(true);
  EXPECT_TRUE(d.scope.Tastatursteuerung(VK_ESCAPE));
}

TEST(ScopeTasten, WhatTheKeysDoToTheAxes) {
  struct Fall {
    UINT taste;
    int achse;           // 1 x, 2 y
    double minSchritte;  // change of the minimum in steps of the axis
    int spanne;          // −1 a finer step, 0 a shift, +1 a coarser step
  };
  // Page up and page down shift y by its six divisions, a whole height, and in the opposite sense
  // to the arrows: up raises the minimum by one step, page up lowers it by six.
  const Fall faelle[] = {
      {VK_LEFT, 1, -1, 0},      {VK_RIGHT, 1, 1, 0},      {VK_UP, 2, 1, 0},         {VK_DOWN, 2, -1, 0},
      {VK_PRIOR, 2, -6, 0},     {VK_NEXT, 2, 6, 0},       {'I', 1, 0, -1},          {'O', 1, 0, 1},
      {VK_OEM_PERIOD, 1, 0, -1}, {VK_OEM_COMMA, 1, 0, 1}, {VK_ADD, 2, 0, -1},       {VK_SUBTRACT, 2, 0, 1},
      {VK_OEM_6, 2, 0, -1},     {VK_OEM_4, 2, 0, 1},      {VK_OEM_PLUS, 2, 0, -1},  {VK_OEM_MINUS, 2, 0, 1},
  };
  for (const Fall& f : faelle) {
    DreiPanes d;
    SteuerProbe& s = d.scope;
    // A reference, so it shows the axis after the key, while the minimum, span and step below are
    // copies from before it.
    SteuerProbe::Achse_t& a = f.achse == 1 ? s.X() : s.Y();
    const double min = a.min;
    const double spanne = a.max - a.min;
    const double schritt = a.Schritt();
    ASSERT_TRUE(s.Tastatursteuerung(f.taste)) << f.taste;
    if (f.spanne == 0) {
      EXPECT_NEAR(a.min - min, f.minSchritte * schritt, 1e-9) << f.taste;
      EXPECT_NEAR(a.max - a.min, spanne, 1e-9) << f.taste;
    } else {
      // A zoom changes the step along the ladder.
      EXPECT_EQ(a.Schritt() > schritt, f.spanne > 0) << f.taste;
      EXPECT_EQ(a.Schritt() < schritt, f.spanne < 0) << f.taste;
    }
  }
  // End: x from 0, y from 0.
  DreiPanes d;
  // Both minima are moved off 0 first; otherwise the check of the End key would pass without it
  // doing anything.
  d.scope.Tastatursteuerung(VK_RIGHT);
  d.scope.Tastatursteuerung(VK_UP);
  EXPECT_TRUE(d.scope.Tastatursteuerung(VK_END));
  EXPECT_NEAR(d.scope.X().min, 0.0, 1e-9);
  EXPECT_NEAR(d.scope.Y().min, 0.0, 1e-9);
}

TEST(ScopeMausrad, TheAxisAndTheModifiers) {
  {
    DreiPanes d;
    SteuerProbe& s = d.scope;
    const double y = s.Y().min;
    const double x = s.X().min;
    // The second argument true means the wheel turned down: y falls by one step. With Shift the
    // turn acts on x instead.
    EXPECT_TRUE(s.MausradSteuerung(0, true, CPoint(0, 0)));
    EXPECT_NEAR(s.Y().min, y - s.Y().Schritt(), 1e-9);
    EXPECT_TRUE(s.MausradSteuerung(MK_SHIFT, false, CPoint(0, 0)));
    EXPECT_NEAR(s.X().min, x + s.X().Schritt(), 1e-9);
    const double schrittX = s.X().Schritt();
    s.MausradSteuerung(MK_SHIFT | MK_CONTROL, true, CPoint(0, 0));
    EXPECT_GT(s.X().Schritt(), schrittX);
  }
  // With the z axis shown, Ctrl and the wheel down zoom z out.
  DreiPanes d;
  SteuerProbe& s = d.scope;
  // The y step must stay as it was: with z shown, Ctrl zooms z in place of y.
  s.ZAchse() = true;
  const double schrittZ = s.Z().Schritt();
  const double schrittY = s.Y().Schritt();
  EXPECT_TRUE(s.MausradSteuerung(MK_CONTROL, true, CPoint(0, 0)));
  EXPECT_GT(s.Z().Schritt(), schrittZ);
  EXPECT_DOUBLE_EQ(s.Y().Schritt(), schrittY);
}

TEST(ScopeMarken, SettingChangingAndColouringMarks) {
  SteuerProbe s;
  CVisDataVector v = Vektor(0.0f, 1.0f);
  const int id = s.NeueKurveAnmelden(&v, false, 4, 0, -1);
  CnScopeCurve* k = s.FindeKurve(id);
  // The ends come in as 5 and 2 and are stored in order, x1 = 2 and x2 = 5. Two different ends
  // make art 2, equal ends or a single position art 1.
  s.KurvenMarkeSetzen(id, 5.0f, 2.0f, L"Bereich", 1, -1);
  ASSERT_EQ(k->AnzahlMarken(), 1u);
  CnScopeMarke* m = k->MarkeNr(0);
  EXPECT_EQ(m->art, 2);
  EXPECT_FLOAT_EQ(m->x1, 2.0f);
  EXPECT_FLOAT_EQ(m->x2, 5.0f);
  EXPECT_EQ(m->farbe, CnScope::RgbFarbe(4));  // the curve's colour

  s.KurvenMarkeSetzen(id, 1.5f, 4.0f, L"zweite", 0, 7);
  EXPECT_EQ(k->MarkeNr(1)->farbe, Farbtabellen::ScopeFarbe(7));
  // An index beyond the palette acts like none.
  s.KurvenMarkeSetzen(id, 9.0f, L"weit", 0, 40);
  EXPECT_EQ(k->MarkeNr(2)->farbe, CnScope::RgbFarbe(4));
  EXPECT_EQ(k->MarkeNr(2)->art, 1);

  // The mark is found by its x1 of 1.5. Setting both ends to 3 turns the range into a single
  // position, and the text stays.
  EXPECT_TRUE(s.KurvenMarkeAendernPos(id, 1.5f, 3.0f, 3.0f));
  m = k->MarkeNr(1);
  EXPECT_EQ(m->art, 1);
  EXPECT_FLOAT_EQ(m->x1, 3.0f);
  EXPECT_FLOAT_EQ(m->x2, 3.0f);
  EXPECT_EQ(CString(m->text), CString(L"zweite"));
  EXPECT_TRUE(s.KurvenMarkeAendernIdx(id, 1, 6.0f, 4.0f));
  EXPECT_EQ(m->art, 2);
  EXPECT_FLOAT_EQ(m->x1, 4.0f);
  EXPECT_FLOAT_EQ(m->x2, 6.0f);
  EXPECT_FALSE(s.KurvenMarkeAendernIdx(id, 7, 1.0f, 1.0f));
  // No mark starts at 1.5 any more, since this one has moved on to 4.
  EXPECT_FALSE(s.KurvenMarkeAendernPos(id, 1.5f, 1.0f, 1.0f));

  EXPECT_TRUE(s.KurvenMarkeFarbeSetzen(id, 4.0f, RGB(1, 2, 3), 0x80));
  EXPECT_EQ(m->farbe, RGB(1, 2, 3));
  // The alpha 0x80 goes above the COLORREF, whose bytes run blue, green, red: RGB(1, 2, 3) is
  // 0x030201.
  EXPECT_EQ(m->farbeArgb, 0x80030201u);
  EXPECT_TRUE(s.KurvenMarkeBeschriften(id, 4.0f, L"ein Text von mehr als einunddreissig Zeichen"));
  // The text is cut after 31 characters.
  EXPECT_EQ(CString(m->text), CString(L"ein Text von mehr als einunddre"));
  EXPECT_TRUE(s.KurvenMarkeLoeschen(id, 4.0f));
  EXPECT_FALSE(s.KurvenMarkeLoeschen(id, 4.0f));
  EXPECT_EQ(k->AnzahlMarken(), 2u);
}

TEST(ScopeMarken, TheScopesOwnMarksAndClearingThem) {
  SteuerProbe s;
  CVisDataVector v = Vektor(0.0f, 1.0f);
  const int a = s.NeueKurveAnmelden(&v, false, 0, 0, -1);
  const int b = s.NeueKurveAnmelden(&v, false, 1, 0, -1);
  // The id −2 addresses the scope's own marks. There is no curve to lend its colour, so the colour
  // index −1 gives black.
  s.KurvenMarkeSetzen(-2, 1.0f, L"Scope", 0, -1);
  EXPECT_EQ(s.Traeger()->MarkeNr(0)->farbe, RGB(0, 0, 0));
  s.KurvenMarkeSetzen(a, 1.0f, L"a", 0, -1);
  s.KurvenMarkeSetzen(b, 1.0f, L"b", 0, -1);
  // Other negative ids and unknown curves do nothing.
  s.KurvenMarkeSetzen(-5, 1.0f, L"nie", 0, -1);
  s.KurvenMarkeSetzen(99, 1.0f, L"nie", 0, -1);
  EXPECT_FALSE(s.KurvenMarkeLoeschen(-5, 1.0f));
  EXPECT_FALSE(s.KurvenMarkeFarbeSetzen(99, 1.0f, 0, 0));
  EXPECT_EQ(s.Traeger()->AnzahlMarken(), 1u);

  s.KurvenMarkenAlleLoeschen(a);
  EXPECT_EQ(s.FindeKurve(a)->AnzahlMarken(), 0u);
  EXPECT_EQ(s.FindeKurve(b)->AnzahlMarken(), 1u);
  s.KurvenMarkenAlleLoeschen(-2);
  EXPECT_EQ(s.Traeger()->AnzahlMarken(), 0u);
  EXPECT_EQ(s.FindeKurve(b)->AnzahlMarken(), 1u);
  // Gives the scope a mark again, so that the next call has one of its own and one of curve b to
  // clear: −1 takes in both, where −2 left the curves alone.
  s.KurvenMarkeSetzen(-2, 2.0f, L"wieder", 0, -1);
  s.KurvenMarkenAlleLoeschen(-1);
  EXPECT_EQ(s.Traeger()->AnzahlMarken(), 0u);
  EXPECT_EQ(s.FindeKurve(b)->AnzahlMarken(), 0u);
}
