// The scale areas: the label arithmetic as a table, labels, units and time
// units of a hosted scope, scroll bars and scrolling, label windows and their
// placement, the scale menu, the tooltips and the printed labels.
#include <gtest/gtest.h>

#include <fannulo/ResourceSea.h>
#include <scope/scope.h>
#include <undrava/VisData3dObject.h>
#include <undrava/VisDataVector.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScopeTestHosts.h"
#include "support/DibCanvas.h"
#include "support/UiTestHelpers.h"

namespace {

using scopetest::ScaleProbe;

// A vector of n samples over x 0 … (n − 1) × dx rising from lo to hi.
CVisDataVector SkalaVektor(float lo, float hi, int n = 11, float dx = 1.0f, const wchar_t* name = L"v") {
  // Sample i gets lo + (hi − lo) × i / (n − 1), so the first value is exactly lo and the last one
  // hi: 0 … 10 with 11 samples rises by 1 each. n must be at least 2, since n = 1 divides 0 by 0.
  std::vector<float> werte(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    werte[static_cast<std::size_t>(i)] = lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(n - 1);
  CVisDataVector v;
  v.CopyCurve(werte.data(), static_cast<std::uint64_t>(n), 0.0f, dx);
  v.SetName(name);
  return v;
}

// A scope in an 800 x 600 host.
struct SkalaScope {
  // The && matters: the scope is created only once its parent window exists. A failure of either
  // step comes back as false, which the tests turn into an abort through ASSERT_TRUE.
  bool Open() { return host.Open() && scope.Create(&host, CRect(0, 0, 800, 600)); }
  // The body runs before the members are destroyed, so the scope's windows go while the host is
  // still there. The declaration order, host before scope, keeps the host object alive longer as
  // well.
  ~SkalaScope() { scope.DestroyWindows(); }
  scopetest::HostWnd host;
  ScaleProbe scope;
};

// A scope in a framework view, the owner of its notifications.
struct SkalaScopeMitBesitzer {
  // owner.view is read only after owner.Open() has succeeded, because && evaluates its right side
  // last.
  bool Open() { return owner.Open() && scope.Create(owner.view, CRect(0, 0, 800, 600)); }
  ~SkalaScopeMitBesitzer() { scope.DestroyWindows(); }
  scopetest::OwnerFrame owner;
  ScaleProbe scope;
};

// Gives gtest a type it compares by content and can print, and the tests the substr and back they
// use on label texts.
std::wstring SkalaText(const CString& text) { return std::wstring(text.GetString()); }

// GetWindowRect answers in screen coordinates. Converting to the client area of bezug makes the
// result comparable with the offsets the scope computes, wherever the test window happens to lie
// on the screen.
CRect SkalaFensterRechteck(CWnd& fenster, CWnd& bezug) {
  CRect r;
  fenster.GetWindowRect(&r);
  bezug.ScreenToClient(&r);
  return r;
}

// cbSize has to be filled in before the query, and SIF_ALL asks for range, page and position
// together, so one call serves all the scroll bar checks.
SCROLLINFO SkalaBildlauf(CnScaleArea& skala) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  skala.Bildlauf().GetScrollInfo(&info);
  return info;
}

// Records the messages a tooltip window is asked to relay.
struct SkalaRelais {
  // Window procedure put in front of a tooltip control's own. It is static and keeps its state in
  // static members because Windows calls it without any object.
  static LRESULT CALLBACK Proc(HWND fenster, UINT message, WPARAM wParam, LPARAM lParam) {
    // The sender's MSG is valid only during the call, so it is copied and not kept as a pointer.
    if (message == TTM_RELAYEVENT && lParam)
      gesehen.push_back(*reinterpret_cast<const MSG*>(lParam));
    // Every message goes on to the previous procedure, recorded or not, so the control behaves as
    // usual while it is being watched.
    return ::CallWindowProcW(alt, fenster, message, wParam, lParam);
  }
  static inline WNDPROC alt = nullptr;
  // Outlives a single test, which is why the list is cleared before it is used.
  static inline std::vector<MSG> gesehen;
};

}  // namespace

// A step is mantisse × 10^exponent. The function returns the decimals and hands back the factor
// for the values and the prefix, counted in powers of a thousand. Step 1e-7 gets the factor 1e6,
// reads 0.1 and so needs one decimal; step 0.05 keeps the factor 1 and needs two.
TEST(CnScaleArea, DecimalsFactorsAndPrefixes) {
  // The first three fields are the arguments, the last three what the call must deliver: factor
  // and prefix through references, the decimals as the return value.
  struct Fall {
    int exponent;
    double mantisse;
    bool ohnePraefix;
    double faktor;
    int praefix;
    int stellen;
  };
  const Fall faelle[] = {
      {-3, 1.5, false, 1e3, -1, 1},   // step 0.0015: milli, one decimal
      {3, 1.5, false, 1e-3, 1, 1},    // step 1500: kilo, one decimal
      {12, 1.5, false, 1e-12, 4, 0},  // step 1.5e12: tera, no decimal
      {0, 1.0, false, 1.0, 0, 0},
      {0, 1.5, false, 1.0, 0, 1},
      {-1, 2.0, false, 1.0, 0, 1},
      {-2, 5.0, false, 1.0, 0, 2},
      {-7, 1.0, false, 1e6, -2, 1},
      {-9, 1.2, false, 1e9, -3, 1},
      {-13, 1.0, false, 1e12, -4, 1},
      {6, 1.2, false, 1e-6, 2, 1},
      {9, 2.0, false, 1e-9, 3, 0},
      {2, 1.5, false, 1.0, 0, 0},      // 150: neither prefix nor extra decimal
      {-3, 1.0, true, 1.0, 0, 3},      // time axes keep their decimals
      {-3, 1.5, true, 1.0, 0, 4},
      {3, 1.0, true, 1.0, 0, 0},
  };
  for (const Fall& f : faelle) {
    double faktor = 0.0;
    // 99, like the 0.0 for the factor, appears in no row, so an output the call forgets to write
    // fails the comparison.
    int praefix = 99;
    EXPECT_EQ(CnScaleArea::Nachkommastellen(f.exponent, f.mantisse, faktor, praefix, f.ohnePraefix), f.stellen)
        << f.exponent << " " << f.mantisse;
    EXPECT_DOUBLE_EQ(faktor, f.faktor) << f.exponent << " " << f.mantisse;
    EXPECT_EQ(praefix, f.praefix) << f.exponent << " " << f.mantisse;
  }
}

TEST(CnScaleArea, ValueTextsRoundingAndTimeUnits) {
  struct Fall {
    double wert;
    int stellen;
    const wchar_t* suffix;
    const wchar_t* text;
  };
  const Fall faelle[] = {
      {10000, 0, L"", L"10000"},
      {10001, 0, L"", L"10\u2009001"},
      {-20000, 0, L"", L"-20000"},
      {1234567, 0, L"", L"1234\u2009567"},
      {1.5, 1, L"", L" 1.5"},
      {3.0, 1, L"", L" 3.0"},
      {4.5, 1, L"\u00B0", L" 4.5\u00B0"},
      {1.5, 0, L"", L"1"},  // truncated toward zero
      {4.5, 0, L"", L"4"},
      {-4.5, 0, L"", L"-4"},
      {-0.25, 2, L"", L"-0.25"},
      {20, 0, L"\u00B0", L"20\u00B0"},
      {1e300, 0, L"", L"2147483\u2009647"},  // far beyond int: clamped, not undefined
  };
  // One buffer serves every call, so each text is compared before the next call gets the buffer
  // again.
  wchar_t puffer[CnScaleArea::kTextPuffer];
  for (const Fall& f : faelle)
    EXPECT_STREQ(CnScaleArea::WertText(f.wert, puffer, f.stellen, f.suffix), f.text) << f.wert;

  // Labels of step 0.0015 from 0, displayed in milli units.
  double faktor = 0.0;
  int praefix = 0;
  // Joins the two functions as the labels do: exponent −3 and mantissa 1.5 give the factor 1000
  // and one decimal, so the second label is 2 × 0.0015 × 1000 = 3.0.
  const int stellen = CnScaleArea::Nachkommastellen(-3, 1.5, faktor, praefix, false);
  const wchar_t* erwartet[] = {L" 1.5", L" 3.0", L" 4.5"};
  for (int j = 1; j <= 3; ++j)
    EXPECT_STREQ(CnScaleArea::WertText(j * 0.0015 * faktor, puffer, stellen, L""), erwartet[j - 1]);
  // Step 1.5e12: 1.5, 3 and 4.5 tera read 1, 3 and 4.
  const int ganz = CnScaleArea::Nachkommastellen(12, 1.5, faktor, praefix, false);
  // The middle value is the delicate one: if 2 × 1.5e12 × faktor came out a hair below 3, plain
  // truncation would show 2.
  const wchar_t* tera[] = {L"1", L"3", L"4"};
  for (int j = 1; j <= 3; ++j)
    EXPECT_STREQ(CnScaleArea::WertText(j * 1.5e12 * faktor, puffer, ganz, L""), tera[j - 1]);

  struct Rundung {
    double wert, gerundet;
  };
  // The rows rule out both simple readings. Rounding to the nearest thousandth would make 1.23456
  // into 1.235, and cutting would make 2.99995 into 2.999. Values far below a thousandth come back
  // unchanged instead of turning into 0, and the sign makes no difference.
  const Rundung rundungen[] = {{1.23456, 1.234}, {-1.23456, -1.234}, {2.99995, 3.0},
                               {0.00005, 0.00005}, {-0.00005, -0.00005}, {0.0, 0.0}};
  for (const Rundung& r : rundungen)
    EXPECT_NEAR(CnScaleArea::AufTausendstel(r.wert), r.gerundet, 1e-12) << r.wert;

  // The pairs bracket the changes of unit: seconds still at 90 but no longer at 100, minutes still
  // at 5400 (90 minutes) but hours at 6000 (100 minutes).
  EXPECT_STREQ(CnScaleArea::ZeitEinheit(90), L"s");
  EXPECT_STREQ(CnScaleArea::ZeitEinheit(100), L"m:s");
  EXPECT_STREQ(CnScaleArea::ZeitEinheit(5400), L"m:s");
  EXPECT_STREQ(CnScaleArea::ZeitEinheit(6000), L"h:m:s");
}

TEST(CnScaleArea, TimeAxesShowTheirTimeUnit) {
  struct Fall {
    int sekunden;
    const wchar_t* einheit;
  };
  // Each case gets a scope of its own, so neither the curve nor the data range of the case before
  // can influence the unit.
  for (const Fall& f : {Fall{90, L"s"}, Fall{100, L"m:s"}, Fall{6000, L"h:m:s"}}) {
    SkalaScope s;
    ASSERT_TRUE(s.Open());
    CVisDataVector v = SkalaVektor(0.0f, 1.0f, f.sekunden, 1.0f);  // x reaches n × dx
    v.XUnit() = CMeasuringUnit(cuSecond);
    s.scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
    s.scope.AutoscaleAusfuehren(1, -1);
    // With 90 samples at a distance of 1 the last one starts at 89, yet the range has to end at
    // 90. The unit depends on this span, so it is checked first.
    EXPECT_DOUBLE_EQ(s.scope.AchseX().datenMax, f.sekunden);
    EXPECT_EQ(SkalaText(s.scope.X().EinheitText()), f.einheit) << f.sekunden;
    // The unit is checked twice, as the text the scale holds and as the text its window shows; the
    // two could drift apart.
    CString fenster;
    s.scope.X().EinheitFenster().GetWindowText(fenster);
    EXPECT_EQ(SkalaText(fenster), f.einheit);
    EXPECT_DOUBLE_EQ(s.scope.X().Faktor(), 1.0);  // no prefixes on time axes
  }
}

TEST(CnScaleArea, LabelsCarryTheAxisValuesAndUnits) {
  SkalaScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  CVisDataVector v = SkalaVektor(0.0f, 0.009f);
  v.XUnit() = CMeasuringUnit(cuDegree);
  v.YUnit() = CMeasuringUnit(cuVolt);
  scope.NeueKurveAnmelden(&v, false, 0, 0, -1);

  // x: degrees without prefix append the sign; labels at grid lines 1 … 9.
  ScaleProbe::Achse_t& x = scope.AchseX();
  // The fields are written by hand and have to fit together: dekade × mantisse is the step, 1 × 2
  // = 2, exponent is the power of ten of dekade, and ten steps fill 0 … 20. The label update
  // afterwards turns them into texts.
  x.min = 0.0, x.max = 20.0, x.dekade = 1.0, x.mantisse = 2.0, x.exponent = 0;
  scope.X().BeschriftungAktualisieren();
  // Ten divisions have nine inner grid lines, and label i belongs to line i + 1: index 0 shows 2,
  // index 4 shows 10 and index 8 shows 18. An assertion, because index 8 is read next.
  ASSERT_EQ(scope.X().InBenutzung(), 9);
  EXPECT_EQ(SkalaText(scope.X().BeschriftungsText(0)), L"2\u00B0");
  EXPECT_EQ(SkalaText(scope.X().BeschriftungsText(8)), L"18\u00B0");
  CString erster;
  scope.X().ErsterWertFenster().GetWindowText(erster);
  EXPECT_EQ(SkalaText(erster), L"0\u00B0");
  CString fensterText;
  scope.X().BeschriftungsFenster(4)->GetWindowText(fensterText);
  EXPECT_EQ(SkalaText(fensterText), L"10\u00B0");

  // y: a step of 0.0015 V reads in mV with one decimal.
  ScaleProbe::Achse_t& y = scope.AchseY();
  // 0.001 × 1.5 gives the step 0.0015, and six of them reach 0.009, so five inner lines are
  // labelled.
  y.min = 0.0, y.max = 0.009, y.dekade = 0.001, y.mantisse = 1.5, y.exponent = -3;
  // y refers to the scope's own axis, while pane 0 has one too. Each change of y in this test is
  // copied over before the labels are updated, so both describe the same scale.
  scope.PaneY(0) = y;
  scope.Y().BeschriftungAktualisieren();
  ASSERT_EQ(scope.Y().InBenutzung(), 5);
  EXPECT_EQ(SkalaText(scope.Y().BeschriftungsText(0)), L" 1.5");
  EXPECT_EQ(SkalaText(scope.Y().BeschriftungsText(1)), L" 3.0");
  EXPECT_EQ(SkalaText(scope.Y().BeschriftungsText(4)), L" 7.5");
  EXPECT_EQ(SkalaText(scope.Y().EinheitText()), L"mV");
  wchar_t puffer[CnScaleArea::kTextPuffer];
  // One decimal more than the labels, in a field of decimals + 3.
  EXPECT_STREQ(scope.Y().CursorWertText(0.0015, puffer, true), L" 1.50 mV");
  // Leaving out the unit changes nothing in the number: two decimals in a field of five
  // characters.
  EXPECT_STREQ(scope.Y().CursorWertText(0.0015, puffer, false), L" 1.50");
  // Read-outs: the value as it is, one decimal more below 100.
  EXPECT_STREQ(scope.Y().KurzWertText(42.0, puffer), L"42.00");
  // The labels have one decimal at this step, so 420 keeps one and 42 gets a second. The milli
  // factor isn't applied, otherwise 42 would read as 42000.
  EXPECT_STREQ(scope.Y().KurzWertText(420.0, puffer), L"420.0");
  CString formatiert;
  // Here 0.003 is shown in the milli scale of the y axis, 0.003 × 1000 = 3.00. With the argument 8
  // below, the text is that of 0.003 itself to two decimals.
  scope.WertFormatieren(0.003, 2, formatiert, false);
  EXPECT_EQ(SkalaText(formatiert), L" 3.00");
  scope.WertFormatieren(0.003, 8, formatiert, false);
  EXPECT_EQ(SkalaText(formatiert), L" 0.00");

  // A degree y unit appends the sign to every y label.
  scope.YEinheit() = CMeasuringUnit(cuDegree);
  y.dekade = 10.0, y.mantisse = 1.0, y.exponent = 1, y.max = 60.0;
  scope.PaneY(0) = y;
  scope.Y().BeschriftungAktualisieren();
  // back() needs a non-empty text, so every label in use must have one; labels beyond that number
  // are not looked at.
  for (int i = 0; i < scope.Y().InBenutzung(); ++i)
    EXPECT_EQ(SkalaText(scope.Y().BeschriftungsText(i)).back(), L'\u00B0') << i;
  EXPECT_EQ(SkalaText(scope.Y().BeschriftungsText(0)), L"10\u00B0");

  // A level unit shifted by a prefix shows the power of ten above the unit.
  scope.YEinheit() = CMeasuringUnit(cuPascal, 0, 1, 1.0f, ufDb);
  // For an ordinary unit a step of 1000 would lead to the prefix kilo. For the level unit the same
  // shift has to appear as 10 with a raised 3, the 3 in a window of its own.
  y.dekade = 1000.0, y.mantisse = 1.0, y.exponent = 3, y.max = 6000.0;
  scope.PaneY(0) = y;
  scope.Y().BeschriftungAktualisieren();
  CString einheit;
  scope.Y().EinheitFenster().GetWindowText(einheit);
  // Only the first six characters are fixed, the 10 and the four blanks after it; what follows is
  // left open.
  EXPECT_EQ(SkalaText(einheit).substr(0, 6), L"10    ");
  CString hoch;
  scope.Y().HochzahlFenster().GetWindowText(hoch);
  EXPECT_EQ(SkalaText(hoch), L"3");
  EXPECT_TRUE(scope.Y().HochzahlFenster().IsWindowVisible());
  // The step is still 1000, only the kind of unit changes. The exponent window must disappear
  // again, so an update has to hide it as well as show it.
  scope.YEinheit() = CMeasuringUnit(cuVolt);
  scope.Y().BeschriftungAktualisieren();
  EXPECT_FALSE(scope.Y().HochzahlFenster().IsWindowVisible());
}

TEST(CnScaleArea, TheZLabelShowsTheMaximumAndItsRangeAsTooltip) {
  SkalaScope s;
  ASSERT_TRUE(s.Open());
  // Before any label update the z texts carry the generic range.
  ScaleProbe frisch;
  // A separate z scale on a scope that was never created, so its tooltips still have their first
  // texts. It is given a pointer to frisch, which is declared earlier and therefore outlives it.
  CnScaleArea z(&frisch, 2);
  ASSERT_TRUE(z.Create(&frisch, &s.host, CRect(0, 0, 24, 600)));
  CString tip;
  z.Tooltips().GetText(tip, &z, CnScaleArea::kLabelTool);
  EXPECT_EQ(SkalaText(tip), L"[0, 1] z");
  z.Tooltips().GetText(tip, &z, CnScaleArea::kZOben);
  EXPECT_EQ(SkalaText(tip), L"to top of scale");
  z.DestroyWindow();

  ScaleProbe& scope = s.scope;
  // Twelve values for the 4 × 3 grid, from 0 to 1100. The axis is set to 2000 further down, so a
  // label of 2000 shows that the text comes from the axis and not from the data.
  float werte[12];
  for (int i = 0; i < 12; ++i)
    werte[i] = static_cast<float>(i * 100);
  CVisDataGrid gitter;
  ASSERT_TRUE(gitter.SetGridData(werte, 4, 3));
  gitter.ZUnit() = CMeasuringUnit(cuPascal);
  gitter.SetName(L"g");
  scope.NeueKurveAnmelden(&gitter, false, 0, 0, -1);
  EXPECT_TRUE(scope.ZAchseSichtbar());
  ScaleProbe::Achse_t& za = scope.AchseZ();
  za.min = 0.0, za.max = 2000.0, za.dekade = 100.0, za.mantisse = 1.0, za.exponent = 2;
  scope.Z().BeschriftungAktualisieren();
  EXPECT_EQ(SkalaText(scope.Z().BeschriftungsText(0)), L"2000");
  EXPECT_EQ(SkalaText(scope.Z().EinheitText()), L"Pa");
  // All three text fields of the z scale must carry the same range, so it can be read wherever the
  // mouse rests on them.
  for (UINT tool : {CnScaleArea::kLabelTool, CnScaleArea::kErsterWertTool, CnScaleArea::kEinheitTool}) {
    scope.Z().Tooltips().GetText(tip, &scope.Z(), tool);
    EXPECT_EQ(SkalaText(tip), L"[0, 2000] Pa") << tool;
  }
  // kilo steps move the prefix into the unit
  za.max = 20000.0, za.dekade = 1000.0, za.exponent = 3;
  // Exponent 3 gives the factor 0.001: 20000 reads 20, and the unit takes up the kilo.
  scope.Z().BeschriftungAktualisieren();
  EXPECT_EQ(SkalaText(scope.Z().BeschriftungsText(0)), L"20");
  EXPECT_EQ(SkalaText(scope.Z().EinheitText()), L"kPa");
}

// The arguments are the data range, then the visible scale. The bar counts in thousandths of the
// data: 2 … 4 out of 0 … 10 is a page of 200. Horizontally the position is (2 − 0) / 10 = 200,
// vertically it is measured from the top, (10 − 4) / 10 = 600.
TEST(CnScaleArea, ScrollBarsFollowTheScaleInTheDataRange) {
  SkalaScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  scope.X().BildlaufAktualisieren(0.0, 10.0, 2.0, 4.0);
  scope.Y().BildlaufAktualisieren(0.0, 10.0, 2.0, 4.0);
  scope.Z().BildlaufAktualisieren(0.0, 10.0, 2.0, 4.0);
  SCROLLINFO x = SkalaBildlauf(scope.X());
  SCROLLINFO y = SkalaBildlauf(scope.Y());
  EXPECT_EQ(x.nMin, 0);
  EXPECT_EQ(x.nMax, 1000);
  EXPECT_EQ(x.nPage, 200u);
  EXPECT_EQ(x.nPos, 200);
  EXPECT_EQ(y.nPage, 200u);
  EXPECT_EQ(y.nPos, 600);  // the data maximum is at the top of a vertical bar
  EXPECT_EQ(SkalaBildlauf(scope.Z()).nPos, 600);

  // A degenerate data range leaves the bar as it was.
  scope.X().BildlaufAktualisieren(5.0, 5.0 + 1e-21, 5.0, 5.0);
  // 5.0 + 1e-21 is 5.0 again in double, so the range passed is zero and no thousandths can be
  // formed from it. The old page and position have to survive.
  x = SkalaBildlauf(scope.X());
  EXPECT_EQ(x.nPage, 200u);
  EXPECT_EQ(x.nPos, 200);
  // A scale beyond the data is clamped to the bar's ends.
  scope.X().BildlaufAktualisieren(0.0, 10.0, -5.0, 30.0);
  // Unclamped, −5 … 30 over a range of 10 would give position −500 and a page of 3500.
  x = SkalaBildlauf(scope.X());
  EXPECT_EQ(x.nPos, 0);
  EXPECT_EQ(x.nPage, 1000u);
}

TEST(CnScaleArea, ReleasingTheThumbPostsBeforeTheFinalPosition) {
  SkalaScopeMitBesitzer s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  CVisDataVector v = SkalaVektor(0.0f, 10.0f, 11, 1.0f);
  scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
  scope.AutoscaleAusfuehren(3, -1);
  const HWND view = s.owner.view->GetSafeHwnd();
  uitest::PumpPending();
  // Called for its side effect: it takes the messages left by the autoscale out of the queue, so
  // what is found later stems from the scrolling.
  scopetest::Posted(view, WM_SCOPE_SKALIERT);

  // x: a drag scrolls, the release posts the slider message, then the move.
  CScrollBar& xBar = scope.X().Bildlauf();
  const double xDaten = scope.AchseX().datenMax - scope.AchseX().datenMin;
  // Built the way Windows sends it: code in the low word, thumb position in the high word, the
  // bar's handle in lParam. Position 300 of 1000 puts the lower end 0.3 of the data range above
  // the data minimum.
  scope.X().SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), reinterpret_cast<LPARAM>(xBar.GetSafeHwnd()));
  EXPECT_EQ(scopetest::Posted(view, WM_SCOPE_BILDLAUF), (std::vector<WPARAM>{1}));
  EXPECT_NEAR(scope.AchseX().min, scope.AchseX().datenMin + 0.3 * xDaten, 1e-9);
  scope.X().SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 500), reinterpret_cast<LPARAM>(xBar.GetSafeHwnd()));
  // Posted looks for one message at a time and can't show the order between two kinds. The loop
  // therefore takes the whole range of scope messages in queue order.
  std::vector<std::pair<UINT, WPARAM>> folge;
  MSG msg;
  while (::PeekMessageW(&msg, view, WM_SCOPE_DRUCKEN, WM_SCOPE_KURVENINFO, PM_REMOVE))
    folge.emplace_back(msg.message, msg.wParam);
  // Must stop the test here, because size() − 2 would wrap around with fewer than two entries.
  // Only the last two are compared, as the drag before may have left others.
  ASSERT_GE(folge.size(), 2u);
  EXPECT_EQ(folge[folge.size() - 2], std::make_pair(WM_SCOPE_SCHIEBER, WPARAM{1}));
  EXPECT_EQ(folge.back(), std::make_pair(WM_SCOPE_SKALIERT, WPARAM{1}));
  // Pins the number itself, so that renumbering the scope's messages shows up here.
  EXPECT_EQ(WM_SCOPE_SCHIEBER, 0x81F8u);
  // The final move snaps to the grid step.
  EXPECT_NEAR(scope.AchseX().min, scope.AchseX().datenMin + 0.5 * xDaten, scope.AchseX().Schritt());

  // y: position p is the data maximum minus p thousandths of the data range.
  const double yMax = scope.AchseY().datenMax;
  const double ySpanne = yMax - scope.AchseY().datenMin;
  CScrollBar& yBar = scope.Y().Bildlauf();
  scope.Y().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 250), reinterpret_cast<LPARAM>(yBar.GetSafeHwnd()));
  // Position 250 lowers the upper end by a quarter of the data range. Like the x drag it must be
  // exact; snapping to the grid belongs to the release.
  EXPECT_NEAR(scope.AchseY().max, yMax - 0.25 * ySpanne, 1e-9);
  scope.Y().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(yBar.GetSafeHwnd()));
  // Only the 2 for y is left, because the loop above already removed the x message.
  EXPECT_EQ(scopetest::Posted(view, WM_SCOPE_SCHIEBER), (std::vector<WPARAM>{2}));
  // Lines: right and up step by one grid step, pages by the divisions.
  scopetest::Posted(view, WM_SCOPE_SKALIERT);
  const double xMin = scope.AchseX().min;
  const double xSchritt = scope.AchseX().Schritt();
  scope.X().SendMessage(WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(xBar.GetSafeHwnd()));
  EXPECT_NEAR(scope.AchseX().min, xMin + xSchritt, 1e-9);
  scope.X().SendMessage(WM_HSCROLL, SB_PAGELEFT, reinterpret_cast<LPARAM>(xBar.GetSafeHwnd()));
  // A page is the ten divisions of the grid. The expected value still contains the line step to
  // the right, since the two moves add up.
  EXPECT_NEAR(scope.AchseX().min, xMin + xSchritt - 10 * xSchritt, 1e-9);
  const double yMaxVorher = scope.AchseY().max;
  scope.Y().SendMessage(WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(yBar.GetSafeHwnd()));
  EXPECT_NEAR(scope.AchseY().max, yMaxVorher + scope.AchseY().Schritt(), 1e-9);
  // Goes to the start of the data whatever the earlier steps did, so it needs no remembered
  // position.
  scope.X().SendMessage(WM_HSCROLL, SB_LEFT, reinterpret_cast<LPARAM>(xBar.GetSafeHwnd()));
  EXPECT_NEAR(scope.AchseX().min, scope.AchseX().datenMin, 1e-9);
}

TEST(CnScaleArea, ZoomButtonsActOnTheirAxis) {
  SkalaScopeMitBesitzer s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  CVisDataVector v = SkalaVektor(0.0f, 10.0f, 11, 1.0f);
  scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
  const HWND view = s.owner.view->GetSafeHwnd();
  // Sends the parent the notification a click would cause, with the control id and BN_CLICKED in
  // wParam and the button's handle in lParam. No mouse, focus or visible window is needed.
  auto klick = [](CnScaleArea& skala, int knopf) {
    CButton& b = skala.Knopf(knopf);
    skala.SendMessage(WM_COMMAND, MAKEWPARAM(b.GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(b.GetSafeHwnd()));
  };
  scopetest::Posted(view, WM_SCOPE_SKALIERT);
  klick(scope.X(), 2);  // zoom auto
  klick(scope.Y(), 2);
  // Exactly one message per click, in the order of the clicks, carrying 1 for x and 2 for y.
  EXPECT_EQ(scopetest::Posted(view, WM_SCOPE_SKALIERT), (std::vector<WPARAM>{1, 2}));
  const double breite = scope.AchseX().max - scope.AchseX().min;
  klick(scope.X(), 0);  // zoom in
  EXPECT_LT(scope.AchseX().max - scope.AchseX().min, breite);
  klick(scope.X(), 1);  // zoom out
  // Zooming out has to undo zooming in, whatever the zoom factor is; the test doesn't fix the
  // factor.
  EXPECT_NEAR(scope.AchseX().max - scope.AchseX().min, breite, 1e-9);
  klick(scope.X(), 3);  // scale starts at 0
  EXPECT_EQ(scope.AchseX().min, 0.0);
  // Button 3 has another id on the z scale, because there it moves the scale to the top instead of
  // starting it at 0.
  EXPECT_EQ(scope.Z().Knopf(3).GetDlgCtrlID(), static_cast<int>(CnScaleArea::kZOben));
  EXPECT_EQ(scope.X().Knopf(3).GetDlgCtrlID(), static_cast<int>(CnScaleArea::kZoomNull));
}

// Labels are counted as (divisions − 1) × panes. Six divisions over twelve panes need 5 × 12 = 60,
// which is the initial capacity; eleven need 10 × 12 = 120 and force new label windows.
TEST(CnScaleArea, ElevenDivisionsOverTwelvePanesRecreateTheLabels) {
  SkalaScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  CVisDataVector v = SkalaVektor(0.0f, 1.0f);
  EXPECT_EQ(scope.Y().Kapazitaet(), 60);
  for (unsigned p = 0; p < 12; ++p)
    scope.NeueKurveAnmelden(&v, false, 0, p, -1);
  EXPECT_EQ(scope.Y().InBenutzung(), 60);  // 5 × 12 still fit
  scope.GitterTeilungAendern(10, 11, 0);
  EXPECT_EQ(scope.Y().Kapazitaet(), 120);
  EXPECT_EQ(scope.Y().InBenutzung(), 120);
  for (int i = 0; i < 120; ++i) {
    // The pointer is asserted before it is used. The handle check then shows that the enlarged set
    // consists of real windows and not of empty objects.
    ASSERT_NE(scope.Y().BeschriftungsFenster(i), nullptr);
    EXPECT_NE(scope.Y().BeschriftungsFenster(i)->GetSafeHwnd(), nullptr);
  }
  // The blocks run from the lowest pane up: block 0 is pane 11's.
  EXPECT_EQ(SkalaText(scope.Y().BeschriftungsText(0)), SkalaText(scope.Y().BeschriftungsText(110)));
  // Index 110 = 11 × 10 opens the topmost pane's block, so it has the smaller offset, while on the
  // shared axis its text equals that of index 0.
  EXPECT_LT(scope.Y().BeschriftungsOffset(110), scope.Y().BeschriftungsOffset(0));
}

TEST(CnScaleArea, YLabelsSitAtTheGridLinesAndThinOutWhenCrowded) {
  SkalaScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  CVisDataVector v = SkalaVektor(0.0f, 1.0f);
  const int zeile = ::GetSystemMetrics(SM_CYHSCROLL);
  const int hoehe = scope.YSkalaRect().Height();
  for (unsigned panes : {1u, 4u, 6u, 12u}) {
    scope.AlleKurvenAbmelden();
    for (unsigned p = 0; p < panes; ++p)
      scope.NeueKurveAnmelden(&v, false, 0, p, -1);
    ASSERT_EQ(scope.AktivePanes(), panes);
    // Each pane needs six lines. With a line of 17 and a height of 600, four panes need 408 and
    // have room, six need 612 and are crowded (over 540), twelve need 1224 and are very crowded
    // (over 800).
    const int bedarf = 6 * static_cast<int>(panes) * zeile;
    const bool gedraengt = bedarf > 9 * hoehe / 10;
    const bool sehr = bedarf > 4 * hoehe / 3;
    const double schritt = (scope.PaneHoehe() - scope.PaneLuecke()) / 6.0;
    for (unsigned block = 0; block < panes; ++block) {
      // Blocks count from the bottom, panes from the top. With four panes, block 1 is pane 2.
      const int p = static_cast<int>(panes - 1 - block);
      for (int j = 4; j >= 0; --j) {
        // j = 4 is the lowest inner line and comes first in its block: block 1 with j = 2 gives 5
        // + 2 = 7.
        const int e = static_cast<int>(block) * 5 + (4 - j);
        // The first step is cut off and the multiple of it rounded, separately. With a step of
        // 16.6 and j = 2 that is 16 + 33 = 49, while rounding 3 × 16.6 in one go gives 50. Merging
        // the two would shift some labels by a pixel.
        const int oben = scope.PanePosition(p) + static_cast<int>(schritt) - zeile / 2 + 2 +
                         static_cast<int>(std::lrint(j * schritt));
        EXPECT_EQ(scope.Y().BeschriftungsOffset(e), oben) << panes << " " << e;
        CRect r = SkalaFensterRechteck(*scope.Y().BeschriftungsFenster(e), scope.Y());
        EXPECT_EQ(r.top, oben);
        EXPECT_EQ(r.Height(), zeile + (gedraengt ? 0 : 2));
        EXPECT_EQ(r.left, 2);
        const bool sichtbar = !sehr || j == 4 || j == 2 || j == 0;
        // IsWindowVisible also reports FALSE when a parent is hidden, so this check relies on the
        // host being shown.
        EXPECT_EQ(scope.Y().BeschriftungsFenster(e)->IsWindowVisible() != FALSE, sichtbar) << panes << " " << e;
      }
    }
    EXPECT_EQ(scope.Y().ErsterWertFenster().IsWindowVisible() != FALSE, !gedraengt) << panes;
    EXPECT_TRUE(scope.Y().EinheitFenster().IsWindowVisible());
    // Twelve panes use all 60 labels, and there is no next one to look at; with fewer panes the
    // first unused label must be hidden.
    if (static_cast<int>(panes) * 5 < scope.Y().Kapazitaet()) {
      EXPECT_FALSE(scope.Y().BeschriftungsFenster(static_cast<int>(panes) * 5)->IsWindowVisible());
    }
  }
  // The twelve panes of 600 pixels are very crowded: three labels each.
  EXPECT_GT(6 * 12 * zeile, 4 * hoehe / 3);
  // Without the global y axis every pane shows its own unit unless crowded.
  scope.AlleKurvenAbmelden();
  scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
  scope.NeueKurveAnmelden(&v, false, 0, 1, -1);
  scope.SetzeGlobaleYAchse(false);
  scope.Y().BeschriftungAktualisieren();
  EXPECT_TRUE(scope.Y().PaneEinheitFenster(0).IsWindowVisible());
  EXPECT_TRUE(scope.Y().PaneEinheitFenster(1).IsWindowVisible());
  // Only two panes are active, so the unit window of the third stays hidden, and the common unit
  // gives way to those of the panes.
  EXPECT_FALSE(scope.Y().PaneEinheitFenster(2).IsWindowVisible());
  EXPECT_FALSE(scope.Y().EinheitFenster().IsWindowVisible());
  EXPECT_EQ(SkalaFensterRechteck(scope.Y().PaneEinheitFenster(1), scope.Y()).top, scope.PanePosition(1));
}

TEST(CnScaleArea, XLabelsSitUnderTheirGridLines) {
  SkalaScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  const int zeile = ::GetSystemMetrics(SM_CYHSCROLL);
  const int knopf = ::GetSystemMetrics(SM_CXHSCROLL);
  const int breite = scope.XSkalaRect().Width();
  const int hoehe = scope.XSkalaRect().Height() - 4;
  const double w = breite / 10.0;
  ASSERT_EQ(scope.X().InBenutzung(), 9);
  for (int i = 0; i < 9; ++i) {
    // A label is one division wide and centred on its line. With a width of 700, w is 70: label 0
    // runs from 5 + 35 = 40 to 110, and its middle, 75, is the first grid line plus the margin of
    // 5. Half a division is cut off, the multiple rounded.
    const int links = 5 + static_cast<int>(w / 2) + static_cast<int>(std::lrint(i * w));
    EXPECT_EQ(scope.X().BeschriftungsOffset(i), links) << i;
    EXPECT_EQ(SkalaFensterRechteck(*scope.X().BeschriftungsFenster(i), scope.X()),
              CRect(links, 1, links + static_cast<int>(w), 1 + zeile));
  }
  // The first value gets the half division left free before label 0.
  EXPECT_EQ(SkalaFensterRechteck(scope.X().ErsterWertFenster(), scope.X()),
            CRect(5, 1, 5 + static_cast<int>(w / 2), 1 + zeile));
  // One button lies to the left of the bar and three to the right, hence the one and the three
  // button widths taken off.
  EXPECT_EQ(SkalaFensterRechteck(scope.X().Bildlauf(), scope.X()),
            CRect(5 + knopf, hoehe - zeile, breite - 3 * knopf, hoehe));
  EXPECT_EQ(SkalaFensterRechteck(scope.X().Knopf(3), scope.X()), CRect(5, hoehe - zeile, 5 + knopf, hoehe));
  EXPECT_EQ(SkalaFensterRechteck(scope.X().Knopf(2), scope.X()), CRect(breite - knopf, hoehe - zeile, breite, hoehe));

  // Fewer divisions use fewer labels; more than the capacity are capped.
  scope.GitterTeilungAendern(5, 6, 0);
  EXPECT_EQ(scope.X().InBenutzung(), 4);
  EXPECT_FALSE(scope.X().BeschriftungsFenster(4)->IsWindowVisible());
  scope.GitterTeilungAendern(30, 6, 0);
  // Thirty divisions would ask for 29 labels; x stops at its 19 instead of creating more, unlike
  // y.
  EXPECT_EQ(scope.X().InBenutzung(), 19);
}

TEST(CnScaleArea, TheScaleMenuChecksAndGreysFromTheScope) {
  SkalaScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  // Loads the menu anew for every query, because the preparation alters the menu it is given. Each
  // answer thus reflects the scope's present state only.
  auto zustand = [&scope](UINT id) {
    CMenu menue;
    EXPECT_TRUE(menue.LoadMenu(CnScaleArea::kMenue));
    CMenu* popup = menue.GetSubMenu(0);
    scope.X().KontextMenueVorbereiten(*popup);
    return popup->GetMenuState(id, MF_BYCOMMAND);
  };
  auto text = [&scope](UINT id) {
    CMenu menue;
    menue.LoadMenu(CnScaleArea::kMenue);
    CMenu* popup = menue.GetSubMenu(0);
    scope.X().KontextMenueVorbereiten(*popup);
    CString t;
    popup->GetMenuString(id, t, MF_BYCOMMAND);
    return SkalaText(t);
  };
  // GetMenuState answers −1 for an id the menu doesn't contain. All flag bits are set in that
  // value, so absence is tested by equality and not by a mask.
  const UINT fehlt = static_cast<UINT>(-1);
  EXPECT_TRUE(zustand(CnScaleArea::kCmdPapier) & MF_GRAYED);  // no owner view
  EXPECT_EQ(zustand(CnScaleArea::kCmdBesitzer), fehlt);      // no owner item
  EXPECT_FALSE(zustand(CnScaleArea::kCmdTreppe) & MF_CHECKED);
  EXPECT_FALSE(zustand(CnScaleArea::kCmdKontinuierlichY) & (MF_CHECKED | MF_GRAYED));
  scope.BesitzerMenuepunktSetzen([] {}, L"Mine");
  EXPECT_EQ(text(CnScaleArea::kCmdBesitzer), L"Mine");
  EXPECT_TRUE(zustand(CnScaleArea::kCmdPapier) & MF_GRAYED);
  scope.TreppenDarstellung(true);
  scope.MausPositionMarkieren(true);
  scope.Kontinuierlich() = true;
  // Static curves lock the continuous item without clearing it, so it must be checked and greyed
  // at the same time.
  scope.HatStatischeKurven(true);
  EXPECT_TRUE(zustand(CnScaleArea::kCmdTreppe) & MF_CHECKED);
  EXPECT_TRUE(zustand(CnScaleArea::kCmdMausPosition) & MF_CHECKED);
  EXPECT_TRUE(zustand(CnScaleArea::kCmdKontinuierlichY) & MF_CHECKED);
  EXPECT_TRUE(zustand(CnScaleArea::kCmdKontinuierlichY) & MF_GRAYED);
  EXPECT_EQ(text(CnScaleArea::kCmdExcel), L"Excel table");

  // The variable item by the popup variant.
  EXPECT_EQ(text(CnScaleArea::kCmdVariante), L"Absolute x axis");
  EXPECT_FALSE(zustand(CnScaleArea::kCmdVariante) & (MF_CHECKED | MF_GRAYED));
  scope.BesitzerAbsXAchseMoeglich(false);
  EXPECT_TRUE(zustand(CnScaleArea::kCmdVariante) & MF_GRAYED);
  // The item was greyed for the absolute x axis just before. The ban belongs to that variant, so
  // the item must be available again as soon as it stands for something else.
  scope.SetzePopupMenueFunktion(1);
  EXPECT_EQ(text(CnScaleArea::kCmdVariante), L"Centered y zoom");
  EXPECT_TRUE(zustand(CnScaleArea::kCmdVariante) & MF_CHECKED);
  EXPECT_FALSE(zustand(CnScaleArea::kCmdVariante) & MF_GRAYED);
  scope.SetzePopupMenueFunktion(2);
  EXPECT_EQ(text(CnScaleArea::kCmdVariante), L"Global y axis");
  EXPECT_TRUE(zustand(CnScaleArea::kCmdVariante) & MF_CHECKED);

  // With an owner view "Paper (print)" is available.
  SkalaScopeMitBesitzer b;
  ASSERT_TRUE(b.Open());
  CMenu menue;
  ASSERT_TRUE(menue.LoadMenu(CnScaleArea::kMenue));
  b.scope.X().KontextMenueVorbereiten(*menue.GetSubMenu(0));
  EXPECT_FALSE(menue.GetSubMenu(0)->GetMenuState(CnScaleArea::kCmdPapier, MF_BYCOMMAND) & MF_GRAYED);
}

TEST(CnScaleArea, ARightClickOnTheAreaShowsThePreparedMenu) {
  SkalaScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  scope.BesitzerMenuepunktSetzen([] {}, L"Mine");
  UINT papier = 0;
  UINT besitzer = 0;
  // Set up before the click, because the open menu keeps SendMessage from returning. The states
  // are read while the menu is showing, and choosing −1 closes it so that the test can go on.
  uitest::WhenShown zu(uitest::kMenuClass, [&](HWND shown) {
    const auto m = reinterpret_cast<HMENU>(::SendMessageW(shown, MN_GETHMENU, 0, 0));
    papier = ::GetMenuState(m, CnScaleArea::kCmdPapier, MF_BYCOMMAND);
    besitzer = ::GetMenuState(m, CnScaleArea::kCmdBesitzer, MF_BYCOMMAND);
    uitest::ChooseMenuItem(shown, -1);
  });
  // Hosts pass their own client point on to every child.
  const CPoint imX(scope.XSkalaRect().CenterPoint());
  scope.X().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(imX.x, imX.y));
  EXPECT_TRUE(zu.Fired());
  EXPECT_TRUE(papier & MF_GRAYED);
  EXPECT_NE(besitzer, static_cast<UINT>(-1));

  // A point outside the area opens nothing.
  uitest::WhenShown nichts(uitest::kMenuClass, [](HWND shown) { uitest::ChooseMenuItem(shown, -1); }, 200);
  // Sends the y scale a point that lies in the x scale, which it has to recognise as not its own.
  scope.Y().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(imX.x, imX.y));
  // Keeps messages flowing for longer than the 200 given to the watcher, so a menu that opened
  // late would still be noticed.
  uitest::PumpFor(250);
  EXPECT_FALSE(nichts.Fired());
}

TEST(CnScaleArea, MenuCommandsSwitchTheScope) {
  SkalaScopeMitBesitzer s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  const HWND view = s.owner.view->GetSafeHwnd();
  // A menu command has 0 in the high word and in lParam, which sets it apart from the button
  // notifications above.
  auto kommando = [&scope](UINT id) { scope.X().SendMessage(WM_COMMAND, id, 0); };
  kommando(CnScaleArea::kCmdTreppe);
  EXPECT_EQ(scope.Treppe(), 1);
  kommando(CnScaleArea::kCmdTreppe);
  EXPECT_EQ(scope.Treppe(), 0);
  kommando(CnScaleArea::kCmdMausPosition);
  EXPECT_TRUE(scope.MausMarkiert());
  kommando(CnScaleArea::kCmdKontinuierlichY);
  EXPECT_TRUE(scope.Kontinuierlich());
  scope.SetzePopupMenueFunktion(2);
  kommando(CnScaleArea::kCmdVariante);
  // The third variant stands for the global y axis, which is on at first, so one command switches
  // it off.
  EXPECT_FALSE(scope.GlobaleYAchse());
  int gerufen = 0;
  scope.BesitzerMenuepunktSetzen([&gerufen] { ++gerufen; }, L"Mine");
  kommando(CnScaleArea::kCmdBesitzer);
  EXPECT_EQ(gerufen, 1);
  scopetest::Posted(view, WM_SCOPE_DRUCKEN);
  kommando(CnScaleArea::kCmdPapier);
  EXPECT_EQ(scopetest::Posted(view, WM_SCOPE_DRUCKEN).size(), 1u);

  // "Excel table" without curves tells so instead of asking for a file.
  AfxSetMessageBoxSuppressed(true);
  kommando(CnScaleArea::kCmdExcel);
  // The suppression is global, so it ends right after the command; the text and type of the box
  // remain available for the checks.
  AfxSetMessageBoxSuppressed(false);
  EXPECT_EQ(SkalaText(AfxGetLastMessageBoxText()), L"No data present.");
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST(CnScaleArea, TooltipsAreRectangleToolsOverTheButtons) {
  SkalaScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  struct Fall {
    CnScaleArea* skala;
    UINT tool;
    const wchar_t* text;
  };
  const Fall faelle[] = {
      {&scope.X(), CnScaleArea::kZoomRein, L"Zoom in"},       {&scope.X(), CnScaleArea::kZoomRaus, L"Zoom out"},
      {&scope.X(), CnScaleArea::kZoomAuto, L"Autoscale x"},   {&scope.X(), CnScaleArea::kZoomNull, L"Scale starts at 0"},
      {&scope.Y(), CnScaleArea::kZoomAuto, L"Autoscale y"},   {&scope.Y(), CnScaleArea::kZoomNull, L"Scale starts at 0"},
      {&scope.Z(), CnScaleArea::kZoomAuto, L"Autoscale y"},   {&scope.Z(), CnScaleArea::kZOben, L"to top of scale"},
  };
  for (const Fall& f : faelle) {
    CString tip;
    f.skala->Tooltips().GetText(tip, f.skala, f.tool);
    EXPECT_EQ(SkalaText(tip), f.text) << f.tool;
  }
  // The tool of the zoom-in button covers the button's rectangle.
  CnScaleArea& x = scope.X();
  const CRect knopf = SkalaFensterRechteck(x.Knopf(0), x);
  TOOLINFOW info{};
  info.cbSize = sizeof(info);
  // HitTest goes by the point within the scale, so a hit proves that the tool is tied to a
  // rectangle of the area and not to the button window.
  ASSERT_TRUE(x.Tooltips().HitTest(&x, knopf.CenterPoint(), &info));
  EXPECT_EQ(info.uId, static_cast<UINT_PTR>(CnScaleArea::kZoomRein));
  EXPECT_EQ(CRect(info.rect), knopf);
  // The area hands its messages to the tooltip control (TTM_RELAYEVENT).
  HWND tipFenster = x.Tooltips().GetSafeHwnd();
  // The previous procedure is returned by the very call that installs the new one, and is kept for
  // forwarding and for putting it back afterwards.
  SkalaRelais::alt = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(tipFenster, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkalaRelais::Proc)));
  SkalaRelais::gesehen.clear();
  // SendMessage returns only after the area has handled the message, so any relay is recorded
  // before the old procedure is restored.
  x.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(knopf.CenterPoint().x, knopf.CenterPoint().y));
  ::SetWindowLongPtrW(tipFenster, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SkalaRelais::alt));
  bool maus = false;
  // Other messages may have been relayed too, so the search is for one whose window, kind and
  // position all match.
  for (const MSG& m : SkalaRelais::gesehen)
    maus = maus || (m.hwnd == x.GetSafeHwnd() && m.message == WM_MOUSEMOVE &&
                    m.lParam == MAKELPARAM(knopf.CenterPoint().x, knopf.CenterPoint().y));
  EXPECT_TRUE(maus);
}

TEST(CnScaleArea, GermanTextsComeWithTheGermanResources) {
  // The resource language applies beyond this test, so the old one is remembered and set again at
  // the end. The last check shows that strings are looked up anew with each call.
  const LANGID vorher = AfxGetResourceLanguage();
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  EXPECT_EQ(SkalaText(ScopeStringLaden(22)), L"Vergr\u00F6\u00DFern");
  EXPECT_EQ(SkalaText(ScopeStringLaden(35)), L"Keine Daten vorhanden.");
  EXPECT_EQ(SkalaText(ScopeStringLaden(19)), L"Scope-Optionen");  // same block, so it must be there
  CMenu menue;
  ASSERT_TRUE(menue.LoadMenu(CnScaleArea::kMenue));
  CString text;
  menue.GetSubMenu(0)->GetMenuString(CnScaleArea::kCmdExcel, text, MF_BYCOMMAND);
  EXPECT_EQ(SkalaText(text), L"Excel-Tabelle");
  AfxSetResourceLanguage(vorher);
  EXPECT_EQ(SkalaText(ScopeStringLaden(22)), L"Zoom in");
}

TEST(CnScaleArea, PrintedLabelsTakeTheirBandFromTheRectangle) {
  SkalaScope s;
  ASSERT_TRUE(s.Open());
  ScaleProbe& scope = s.scope;
  CVisDataVector v = SkalaVektor(0.0f, 100.0f);
  scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
  scope.AutoscaleAusfuehren(3, -1);
  const COLORREF weiss = RGB(255, 255, 255);
  const COLORREF schwarz = RGB(0, 0, 0);
  DibCanvas canvas(600, 400, weiss);
  CFont schrift;
  schrift.CreateFont(20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Calibri");
  CFont* alt = canvas.dc.SelectObject(&schrift);
  // The band is measured with the sample text in the same font. On a canvas of 600 by 400, y takes
  // its width off the right side and x its height off the bottom.
  const CSize band = canvas.dc.GetTextExtent(L"[0123456]");
  // The font has to leave the device context before it is destroyed, and schrift, declared after
  // canvas, is destroyed first.
  canvas.dc.SelectObject(alt);

  CRect rect(0, 0, 600, 400);
  scope.Y().BeschriftungDrucken(&canvas.dc, 0, rect, 20);
  EXPECT_EQ(rect, CRect(0, 0, 600 - band.cx - 4, 400));
  const int yLinks = 600 - band.cx;
  EXPECT_GT(canvas.CountOther(yLinks, 0, 600, 400, weiss), 0);
  EXPECT_EQ(canvas.CountOther(0, 0, yLinks, 400, weiss), 0);

  // Wiped so that the x labels are counted alone. rect isn't reset: it comes in already narrowed
  // by y, and x may only change its lower edge.
  canvas.Fill(weiss);
  scope.X().BeschriftungDrucken(&canvas.dc, 0, rect, 20);
  EXPECT_EQ(rect, CRect(0, 0, 600 - band.cx - 4, 400 - band.cy - 1));
  int schwarze = 0;
  for (int y = 400 - band.cy; y < 400; ++y)
    for (int x = 0; x < 600; ++x)
      schwarze += canvas.Pixel(x, y) == schwarz;
  EXPECT_GT(schwarze, 0);
  // Above the band the canvas must still be white, so x printing stays within the strip it took.
  EXPECT_EQ(canvas.CountOther(0, 0, 600, 400 - band.cy - 1, weiss), 0);
}

// A spectrogram running across the pane (direction 1) has no y values.
TEST(CnScaleArea, TheSpectrogramDirectionComesFromTheSea) {
  struct Fall {
    const wchar_t* zeile;
    int richtung;
  };
  for (const Fall& f : {Fall{L"1 0 0 0 1", 1}, Fall{L"1 0 0 0 2", 2}}) {
    SkalaScope s;
    ASSERT_TRUE(s.Open());
    ScaleProbe& scope = s.scope;
    CVisDataVector v = SkalaVektor(0.0f, 1.0f);
    scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
    scope.NeueKurveAnmelden(&v, false, 0, 1, -1);
    scope.PaneZuSpektrogramm(1, true);
    CResourceSea sea;
    // The key is the name handed to EinstellungenLaden with \"-DarstellOptionen\" appended. The
    // two lines differ only in their last number, which must arrive as the direction.
    sea.SetLine(L"Pruef-DarstellOptionen", f.zeile);
    scope.EinstellungenLaden(&sea, L"Pruef");
    EXPECT_EQ(scope.DurchlaufRichtung(), f.richtung);
    EXPECT_TRUE(scope.LegendeBeiseite());
    // Block 0 serves the lowest pane (1), block 1 pane 0.
    for (int e = 0; e < 5; ++e) {
      // Pane 1 is the spectrogram, so its block is empty in direction 1 and filled in direction 2.
      // Pane 0 keeps its labels in both, which shows that the blanking is decided pane by pane.
      EXPECT_EQ(scope.Y().BeschriftungsText(e).IsEmpty(), f.richtung == 1) << f.richtung << " " << e;  // pane 1
      EXPECT_FALSE(scope.Y().BeschriftungsText(5 + e).IsEmpty()) << f.richtung << " " << e;             // pane 0
    }
  }
  // A sea without the key keeps the direction and puts the legend in the panes.
  ScaleProbe scope;
  CResourceSea leer;
  scope.EinstellungenLaden(&leer, L"Pruef");
  EXPECT_EQ(scope.DurchlaufRichtung(), 2);
  EXPECT_TRUE(scope.LegendeImPane());
}
