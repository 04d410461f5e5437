// The data-cursor manager: readings at the cursors, the difference part, the
// cursor tasks in both text forms, their values on vectors and polygons and
// reading them from a sea without touching it.
#include <gtest/gtest.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <scope/scope.h>
#include <undrava/VisDataPolygon.h>
#include <undrava/VisDataVector.h>

#include <cmath>
#include <vector>

#include "ScopeTestHosts.h"

namespace {

// Checks the cursor manager's data side without opening its dialog. Static helpers turn text into
// task records and back and evaluate them on a curve; the other tests go through a scope and its
// manager. Positions set on the scope end up as readings in the shared CursorData_t, indexed by
// part and then by curve id, with entry 0 holding the cursor itself. Parts 0 and 1 are the two
// cursors, 2 their difference, 3 and 4 the minimum and maximum between them.
class CursorProbe : public CnScope {
public:
  CnCursorVerwalter& Verwalter() { return *m_cursorVerwalter; }
};

// Builds a polygon in the order the class is used here: announce the number of points, add them,
// then complete it.
CVisDataPolygon Polygon(std::initializer_list<std::pair<float, float>> punkte) {
  CVisDataPolygon p;
  p.StartPolygon(punkte.size());
  for (const auto& [x, y] : punkte)
    p.AddPoint(x, y);
  p.PolygonCompleted(1);
  return p;
}

// Fills a record directly instead of parsing text, so the tests can also use method numbers that
// no text form yields, such as 5 and 7.
CursorAufgabe Aufgabe(unsigned methode, float x1, float x2) {
  CursorAufgabe a;
  a.methode = methode;
  a.x1 = x1;
  a.x2 = x2;
  return a;
}

}  // namespace

TEST(CursorAufgabe, TheConfigurationFormParsesOrIsRejected) {
  struct Fall {
    const wchar_t* text;
    bool ok;
    const wchar_t* name;
    unsigned methode;
    float x1, x2;
  };
  // With P the second number is ignored and x2 repeats x1, so "P[5;0]" gives 5 and 5. Rejected
  // rows leave the remaining fields at zero, and these are not compared.
  const Fall faelle[] = {
      {L"Peak=X[10;20]", true, L"Peak", CursorAufgabe::X, 10.0f, 20.0f},
      {L"Pos=P[5;0]", true, L"Pos", CursorAufgabe::P, 5.0f, 5.0f},
      {L"Mittel=A[-1.5;2.25]", true, L"Mittel", CursorAufgabe::A, -1.5f, 2.25f},
      {L"a=P[1]", false},     // one number only (and too short)
      {L"=X[1;2]", false},    // no name
      {L"name=X[1", false},   // too short behind the "="
      {L"name=Q[1;2]", false},
      {L"name=X[1;z]", false},
      {L"kein Gleichheitszeichen", false},
      {L"", false},
  };
  for (const Fall& f : faelle) {
    CursorAufgabe a;
    // A name set beforehand shows that a rejected text leaves it alone, even where the text has a
    // valid name before the "=".
    a.name = L"vorher";
    EXPECT_EQ(CnCursorVerwalter::AufgabeAusText(a, f.text), f.ok) << f.text;
    if (!f.ok) {
      EXPECT_EQ(a.name, CString(L"vorher")) << f.text;
      continue;
    }
    EXPECT_EQ(a.name, CString(f.name)) << f.text;
    EXPECT_EQ(a.methode, f.methode) << f.text;
    EXPECT_FLOAT_EQ(a.x1, f.x1) << f.text;
    EXPECT_FLOAT_EQ(a.x2, f.x2) << f.text;
  }
  CursorAufgabe peak;
  ASSERT_TRUE(CnCursorVerwalter::AufgabeAusText(peak, L"Peak=X[10;20]"));
  // The configuration form writes six decimals and keeps the name; the display form below drops
  // the name and trailing zeros.
  EXPECT_EQ(CnCursorVerwalter::AufgabeAlsText(peak), CString(L"Peak=X[10.000000;20.000000]"));
  EXPECT_EQ(CnCursorVerwalter::AufgabeAnzeigetext(peak), CString(L"X: 10; 20"));
  EXPECT_EQ(CnCursorVerwalter::AufgabeAnzeigetext(Aufgabe(CursorAufgabe::P, 2.5f, 2.5f)), CString(L"2.5"));
  // 7 matches no method, so the display text falls back to a question mark.
  EXPECT_EQ(CnCursorVerwalter::AufgabeAnzeigetext(Aufgabe(7, 1.0f, 2.0f)), CString(L"?"));
}

TEST(CursorAufgabe, TheShortForm) {
  struct Fall {
    const wchar_t* text;
    bool ok;
    unsigned methode;
    float x1, x2;
  };
  // A bare number is taken as P, and "P: 4; 9" drops its 9. This form is more lenient than the
  // configuration form: after a valid letter, "abc" is accepted and both numbers become 0. The
  // letter must stand alone before the colon, so "RX" fails.
  const Fall faelle[] = {
      {L"R: 1.5; 3", true, CursorAufgabe::R, 1.5f, 3.0f},
      {L"12.5", true, CursorAufgabe::P, 12.5f, 12.5f},
      {L"P: 4; 9", true, CursorAufgabe::P, 4.0f, 4.0f},
      {L"S: abc", true, CursorAufgabe::S, 0.0f, 0.0f},
      {L"RX: 1; 2", false},
      {L"Z: 1; 2", false},
      {L"abc", false},
      {L"", false},
  };
  for (const Fall& f : faelle) {
    // The record starts with values that no accepted row expects, so a field the parser forgot to
    // write would show up.
    CursorAufgabe a = Aufgabe(CursorAufgabe::A, 7.0f, 8.0f);
    EXPECT_EQ(CnCursorVerwalter::AufgabeAusKurztext(a, f.text), f.ok) << f.text;
    if (!f.ok)
      continue;
    EXPECT_EQ(a.methode, f.methode) << f.text;
    EXPECT_FLOAT_EQ(a.x1, f.x1) << f.text;
    EXPECT_FLOAT_EQ(a.x2, f.x2) << f.text;
  }
}

TEST(CursorAufgabe, ValuesOnVectorsAndPolygons) {
  const CVisDataVector v = scopetest::Rampe(10);
  const CVisDataPolygon p = Polygon({{0.0f, 1.0f}, {2.0f, 5.0f}, {4.0f, 3.0f}, {6.0f, 9.0f}});
  struct Fall {
    const CVisDataItem* item;
    CursorAufgabe aufgabe;
    bool hat;
    float wert;
  };
  // The ramp's samples equal their index. From -5 to 3 the left end is clamped to 0 and 0 + 1 + 2
  // + 3 gives 6; from 2 to 4, (2 + 3 + 4) / 3 gives 3; from 3 to 4, the root of (9 + 16) / 2 is
  // expected. On the polygon, 1 to 4.5 covers the points with y 5 and 3, hence 5.
  const Fall faelle[] = {
      {&v, Aufgabe(CursorAufgabe::S, -5.0f, 3.0f), true, 6.0f},
      {&v, Aufgabe(CursorAufgabe::X, 10.0f, 20.0f), false, 0.0f},  // wholly right of the data
      {&v, Aufgabe(CursorAufgabe::X, 7.0f, 20.0f), true, 9.0f},    // clamped to the last sample
      {&v, Aufgabe(CursorAufgabe::S, -9.0f, -2.0f), false, 0.0f},  // wholly left
      {&v, Aufgabe(CursorAufgabe::A, 2.0f, 4.0f), true, 3.0f},
      {&v, Aufgabe(CursorAufgabe::R, 3.0f, 4.0f), true, std::sqrt(12.5f)},
      {&v, Aufgabe(CursorAufgabe::P, 6.0f, 6.0f), true, 6.0f},
      {&v, Aufgabe(CursorAufgabe::P, 10.5f, 10.5f), false, 0.0f},
      {&v, Aufgabe(5, 1.0f, 2.0f), false, 0.0f},
      {&p, Aufgabe(CursorAufgabe::X, 1.0f, 4.5f), true, 5.0f},
      {&p, Aufgabe(CursorAufgabe::X, 2.5f, 3.0f), true, 3.0f},  // first point beyond x2: its own y
      {&p, Aufgabe(CursorAufgabe::X, 6.5f, 9.0f), false, 0.0f},
      {&p, Aufgabe(CursorAufgabe::P, 1.0f, 1.0f), true, p.GetValue(1.0f)},
      {&p, Aufgabe(CursorAufgabe::R, 0.0f, 6.0f), false, 0.0f},  // no label on polygons
  };
  for (std::size_t i = 0; i < std::size(faelle); ++i) {
    float wert = -1.0f;
    EXPECT_EQ(CnCursorVerwalter::AufgabeWert(faelle[i].aufgabe, faelle[i].item, wert), faelle[i].hat) << i;
    // The value is compared only when there is one; otherwise the return value alone counts.
    if (faelle[i].hat) {
      EXPECT_FLOAT_EQ(wert, faelle[i].wert) << i;
    }
  }
  CVisDataVector leer;
  float wert = 0.0f;
  // The range includes 0, but an empty vector has no sample to read.
  EXPECT_FALSE(CnCursorVerwalter::AufgabeWert(Aufgabe(CursorAufgabe::S, -1.0f, 1.0f), &leer, wert));
}

TEST(CursorAufgabe, ExclusionAndTheReuseOfRecords) {
  CursorAufgabe a;
  // A record without an exclusion text excludes no curve.
  EXPECT_FALSE(CnCursorVerwalter::AufgabeAusgeschlossen(a, L"Drehzahl"));
  a.ausschluss = L"zahl";
  // The exclusion matches anywhere in the curve name: "zahl" is the end of "Drehzahl".
  EXPECT_TRUE(CnCursorVerwalter::AufgabeAusgeschlossen(a, L"Drehzahl"));
  EXPECT_FALSE(CnCursorVerwalter::AufgabeAusgeschlossen(a, L"Moment"));

  CursorProbe scope;
  CnCursorVerwalter& m = scope.Verwalter();
  CursorAufgabe* erste = m.AufgabeNeu();
  erste->name = L"eins";
  CursorAufgabe* zweite = m.AufgabeNeu();
  zweite->name = L"zwei";
  CursorAufgabe* dritte = m.AufgabeNeu();
  dritte->name = L"drei";
  CursorAufgabe fremd;
  // A record that is not in the manager's list is ignored, so the count stays at 3.
  m.AufgabeEntfernen(&fremd);
  EXPECT_EQ(m.AnzahlAufgaben(), 3u);
  // Removal does not keep the order: eins, zwei, drei becomes drei, zwei. An index held across a
  // removal may therefore name another task.
  m.AufgabeEntfernen(erste);
  ASSERT_EQ(m.AnzahlAufgaben(), 2u);
  EXPECT_EQ(m.Aufgabe(0), dritte);  // the last one moved into the gap
  EXPECT_EQ(m.Aufgabe(1), zweite);
  // The removed record comes back, reset.
  CursorAufgabe* neu = m.AufgabeNeu();
  // The same address is handed out again, so a pointer kept to a removed task would later refer to
  // a different one.
  EXPECT_EQ(neu, erste);
  EXPECT_TRUE(neu->name.IsEmpty());
  EXPECT_EQ(neu->farbe, 0xFF00FFu);
  // More than the first capacity of 16.
  for (int i = 0; i < 20; ++i)
    m.AufgabeNeu()->x1 = static_cast<float>(i);
  // Two tasks were left, one was reused and 20 were added, which makes 23. Index 22 is the last of
  // them and holds 19.
  EXPECT_EQ(m.AnzahlAufgaben(), 23u);
  EXPECT_FLOAT_EQ(m.Aufgabe(22)->x1, 19.0f);
}

TEST(CnCursorVerwalter, ReadingTasksFromASeaLeavesTheListUntouched) {
  CResourceSea sea;
  sea.AddListLine(L"K-CursorAufgaben", L"\tPeak=X[10;20] ff00 Drehzahl");
  sea.AddListLine(L"K-CursorAufgaben", L"\tkaputt=X[1");
  sea.AddListLine(L"K-CursorAufgaben", L"\tPos=P[5;0]");
  sea.SetLine(L"K-StandardCursor", L"1 4.5");
  CString vorher;
  // Takes the entry's text before the read, for the comparison with the text afterwards.
  sea.FindEntry(L"K-CursorAufgaben")->GetLineValuePart(vorher);

  CursorProbe scope;
  CnCursorVerwalter& m = scope.Verwalter();
  m.AufgabeNeu();  // an old task goes
  // The return value is not the number of tasks kept: it is 3 here with two tasks, and 1 further
  // down with none.
  EXPECT_EQ(m.AufgabenLesen(&sea, L"K"), 3);
  ASSERT_EQ(m.AnzahlAufgaben(), 2u);
  EXPECT_EQ(m.Aufgabe(0)->name, CString(L"Peak"));
  // The colour is read as hexadecimal without a prefix; a line without one gets the default
  // 0xFF00FF.
  EXPECT_EQ(m.Aufgabe(0)->farbe, 0xFF00u);
  EXPECT_EQ(m.Aufgabe(0)->ausschluss, CString(L"Drehzahl"));
  EXPECT_EQ(m.Aufgabe(1)->name, CString(L"Pos"));
  EXPECT_EQ(m.Aufgabe(1)->farbe, 0xFF00FFu);
  EXPECT_TRUE(m.Aufgabe(1)->ausschluss.IsEmpty());
  // The line "1 4.5" switches the first cursor on and places it at 4.5. It says nothing about the
  // second, which stays off.
  EXPECT_TRUE(m.CursorAn(0));
  EXPECT_FLOAT_EQ(m.CursorX(0), 4.5f);
  EXPECT_FALSE(m.CursorAn(1));
  EXPECT_EQ(m.CursorFarbe(1), RGB(200, 255, 100));
  EXPECT_EQ(scope.GetCursorData()->aktiveCursor, 1u);

  CString nachher;
  sea.FindEntry(L"K-CursorAufgaben")->GetLineValuePart(nachher);
  EXPECT_EQ(nachher, vorher);
  CString standard;
  sea.FindEntry(L"K-StandardCursor")->GetLineValuePart(standard);
  EXPECT_EQ(standard, CString(L"1 4.5"));

  // Without entries nothing is read and the cursors stay.
  CResourceSea leer;
  EXPECT_EQ(m.AufgabenLesen(&leer, L"K"), 1);
  // The two tasks from the previous read are gone, so the list is cleared even when the sea has no
  // entry for it.
  EXPECT_EQ(m.AnzahlAufgaben(), 0u);
  // Looking for the missing entry must not create it.
  EXPECT_EQ(leer.FindEntry(L"K-CursorAufgaben"), nullptr);
}

TEST(CnCursorVerwalter, ReadingsDifferenceAndExtremesBetweenTheCursors) {
  CursorProbe scope;
  CVisDataVector v = scopetest::Rampe(10);
  CVisDataVector kurz = scopetest::Rampe(3);  // x 0 … 3
  const int id = scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
  const int idKurz = scope.NeueKurveAnmelden(&kurz, false, 1, 0, -1);
  CnCursorVerwalter& m = scope.Verwalter();
  // A reference to the live data, so each later move of a cursor is visible through it without
  // fetching it again.
  const CnScope::CursorData_t& d = *scope.GetCursorData();

  scope.SetCursorPos(0, 4.0f, true, -1);
  scope.SetCursorPos(1, 2.0f, true, -1);
  EXPECT_EQ(d.aktiveCursor, 2u);
  // State 2 means a value is present, 1 that the cursor is on but the curve has no value there,
  // and 0 that nothing was read.
  EXPECT_EQ(d.zustaende[0][0], 2u);
  EXPECT_FLOAT_EQ(d.werte[0][0], 4.0f);
  EXPECT_EQ(d.zustaende[0][id], 2u);
  EXPECT_FLOAT_EQ(d.werte[0][id], 4.0f);
  EXPECT_FLOAT_EQ(d.werte[1][id], 2.0f);
  EXPECT_EQ(d.zustaende[2][id], 2u);
  // The difference is second cursor minus first: 2 - 4 = -2.
  EXPECT_FLOAT_EQ(d.werte[2][id], -2.0f);
  // The extremes do not depend on which cursor is further left: between 4 and 2 the minimum is 2
  // and the maximum 4.
  EXPECT_FLOAT_EQ(d.werte[3][id], 2.0f);
  EXPECT_FLOAT_EQ(d.werte[4][id], 4.0f);
  // Cursor 1 lies outside the short curve: no value, and no difference.
  EXPECT_EQ(d.zustaende[0][idKurz], 1u);
  EXPECT_EQ(d.zustaende[1][idKurz], 2u);
  EXPECT_EQ(d.zustaende[2][idKurz], 1u);

  // Both cursors at one x leave the difference as it was.
  scope.SetCursorPos(1, 4.0f, true, -1);
  EXPECT_FLOAT_EQ(d.werte[1][id], 4.0f);
  EXPECT_FLOAT_EQ(d.werte[2][id], -2.0f);
  EXPECT_EQ(d.zustaende[2][id], 2u);

  // A hidden curve is not read.
  scope.KurveAusblenden(static_cast<std::uint64_t>(idKurz), true);
  m.CursorAuswerten(idKurz);
  EXPECT_EQ(d.zustaende[0][idKurz], 0u);

  // Off: the cursor's entry 0 says so.
  scope.SetCursorPos(1, 4.0f, false, -1);
  EXPECT_EQ(d.zustaende[1][0], 0u);
  EXPECT_EQ(d.aktiveCursor, 1u);
  EXPECT_FALSE(m.CursorAn(1));
}

TEST(CnCursorVerwalter, CurveIdsOfOneHundredTwentyOrMoreAreNeverWritten) {
  CursorProbe scope;
  CVisDataVector v = scopetest::Rampe(10);
  // The last argument asks for a fixed id; elsewhere -1 leaves the choice to the scope.
  const int id = scope.NeueKurveAnmelden(&v, false, 0, 0, 120);
  ASSERT_EQ(id, 120);
  scope.SetCursorPos(0, 3.0f, true, -1);
  scope.SetCursorPos(1, 5.0f, true, -1);
  const CnScope::CursorData_t& d = *scope.GetCursorData();
  scope.Verwalter().CursorAuswerten(120);
  scope.Verwalter().MinMaxZwischenCursorn(120, &v, 3.0f, 5.0f);
  // A negative id must be turned away as well, or it would index in front of the arrays.
  scope.Verwalter().MinMaxZwischenCursorn(-7, &v, 3.0f, 5.0f);
  // Entry 0 is left out because it holds the cursors' own state, which the two moves above have
  // set.
  for (int a = 0; a < 5; ++a)
    for (int i = 1; i < CnCursorVerwalter::kKurvenIds; ++i)
      EXPECT_EQ(d.zustaende[a][i], 0u) << a << " " << i;
}

TEST(CnCursorVerwalter, TheSpecialCursorKeepsItsPaneOnlyWhileOn) {
  CursorProbe scope;
  float y = 0.0f;
  // Index 77 is the special cursor: its position is read back as y, and the last argument is its
  // pane.
  scope.SetCursorPos(77, 2.5f, true, 3);
  EXPECT_TRUE(scope.GetCursorPos(77, y));
  EXPECT_FLOAT_EQ(y, 2.5f);
  EXPECT_EQ(scope.Verwalter().HorizontalPane(), 3);
  scope.SetCursorPos(77, 1.0f, false, 2);
  EXPECT_FALSE(scope.GetCursorPos(77, y));
  scope.SetCursorPos(5, 1.0f, true, 0);
  // Index 5 names no cursor, so setting it must not switch on the first one.
  EXPECT_FALSE(scope.GetCursorPos(0, y));
}
