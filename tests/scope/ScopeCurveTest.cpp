// The curve list and its records: ids, drawing order, pools, data binding
// and replacement, and marks.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <undrava/VisDataPolygon.h>
#include <undrava/VisDataVector.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The samples pass through a local vector that dies on return, so CopyCurve must leave the item
// with its own copy of them.
CVisDataVector CurveTestVector(std::initializer_list<float> samples, const wchar_t* name = L"v") {
  const std::vector<float> s(samples);
  CVisDataVector v;
  v.CopyCurve(s.data(), s.size(), 0.0f, 1.0f);
  v.SetName(name);
  return v;
}

// Walks from head to tail: GetNext returns the record at pos and moves pos on, and pos turns null
// after the tail. An empty list gives an empty vector.
std::vector<int> CurveTestIdsInOrder(const CnScopeCurveList& list) {
  std::vector<int> ids;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    ids.push_back(static_cast<const CnScopeCurve*>(list.GetNext(pos))->m_id);
  return ids;
}

}  // namespace

TEST(ScopeCurveList, IdsAreLowestFreeUnlessAFreeIdIsWanted) {
  CnScopeCurveList list;
  // -1 asks for any id, and on an empty list the numbering begins at 1, not 0.
  EXPECT_EQ(list.KurveAnlegen(-1, false)->m_id, 1);
  EXPECT_EQ(list.KurveAnlegen(-1, false)->m_id, 2);
  EXPECT_EQ(list.KurveAnlegen(-1, false)->m_id, 3);
  EXPECT_EQ(list.KurveAnlegen(2, false)->m_id, 4);  // taken: lowest free instead
  // Removing 2 opens a gap, which the next request for any id fills before 5 is used.
  EXPECT_NE(list.KurveEntfernen(2), nullptr);
  EXPECT_EQ(list.KurveAnlegen(-1, false)->m_id, 2);
  // A wanted id that is free is granted even when it leaves a gap, here 5 to 16.
  EXPECT_EQ(list.KurveAnlegen(17, false)->m_id, 17);
  // 0 acts like "any": never a second id 1.
  EXPECT_EQ(list.KurveAnlegen(0, false)->m_id, 5);
  // Seven records were created and one removed, which leaves ids 1 to 5 and 17.
  EXPECT_EQ(list.GetCount(), 6);
  for (int id : {1, 2, 3, 4, 5, 17})
    ASSERT_NE(list.Finde(id), nullptr) << id;
  EXPECT_EQ(list.Finde(6), nullptr);
  // FindeWert gives the record's address as an integer, with 0 for an unknown id where Finde gives
  // null.
  EXPECT_EQ(list.FindeWert(6), 0);
  EXPECT_EQ(list.FindeWert(17), reinterpret_cast<INT_PTR>(list.Finde(17)));
  EXPECT_EQ(list.KurveEntfernen(99), nullptr);
}

TEST(ScopeCurveList, OnlyTwoRegisteredGivesOneForAnyId) {
  CnScopeCurveList list;
  // With 2 taken first, a new id counted as the number of records plus one would be 2 again. The
  // search has to start from 1.
  list.KurveAnlegen(2, false);
  EXPECT_EQ(list.KurveAnlegen(-1, false)->m_id, 1);
}

TEST(ScopeCurveList, DrawingOrderFrontBackAndMoves) {
  CnScopeCurveList list;
  list.KurveAnlegen(-1, false);                     // 1
  list.KurveAnlegen(-1, false);                     // 2
  // The second argument true puts the new record at the head, false appends it at the tail.
  list.KurveAnlegen(-1, true);                      // 3 at the head
  EXPECT_EQ(CurveTestIdsInOrder(list), (std::vector<int>{3, 1, 2}));
  // The second argument 0 moves a record to the tail and -1 to the head: {3,1,2} becomes {1,2,3},
  // then {2,1,3}.
  list.Verschieben(list.Finde(3), 0);
  EXPECT_EQ(CurveTestIdsInOrder(list), (std::vector<int>{1, 2, 3}));
  list.Verschieben(list.Finde(2), -1);
  EXPECT_EQ(CurveTestIdsInOrder(list), (std::vector<int>{2, 1, 3}));
  CnScopeCurve fremd;
  list.Verschieben(&fremd, -1);  // not in the list: nothing
  EXPECT_EQ(CurveTestIdsInOrder(list), (std::vector<int>{2, 1, 3}));
}

TEST(ScopeCurveList, PaneVisitsSkipHiddenAndOtherPanes) {
  CnScopeCurveList list;
  // Ids 1 to 4 land in panes 1, 0, 1, 1. Hiding 3 below leaves 1 and 4 to visit in pane 1.
  for (unsigned pane : {1u, 0u, 1u, 1u})
    list.KurveAnlegen(-1, false)->m_pane = pane;
  list.Finde(3)->m_sichtbar = false;
  std::vector<int> besucht;
  POSITION pos;
  // ErsteInPane sets pos and NaechsteInPane goes on from it, so both calls must share the same
  // variable. Null ends the walk.
  for (CnScopeCurve* k = list.ErsteInPane(1, pos); k; k = list.NaechsteInPane(1, pos))
    besucht.push_back(k->m_id);
  EXPECT_EQ(besucht, (std::vector<int>{1, 4}));
  EXPECT_EQ(list.ErsteInPane(5, pos), nullptr);
}

TEST(ScopeCurveList, IdOfDataFindsTheFirstRecordShowingExactlyThatItem) {
  CnScopeCurveList list;
  // Both items hold equal samples, so a search by content instead of by address would mix them up.
  CVisDataVector a = CurveTestVector({1, 2}), b = CurveTestVector({1, 2});
  // The data are bound by reference, since a private copy would have an address of its own and
  // IdZuDaten(&a) could not match it.
  list.KurveAnlegen(-1, false)->DatenSetzen(&a, false);
  list.KurveAnlegen(-1, false)->DatenSetzen(&b, false);
  list.KurveAnlegen(-1, true)->DatenSetzen(&b, false);
  EXPECT_EQ(list.IdZuDaten(&a), 1);
  EXPECT_EQ(list.IdZuDaten(&b), 3);  // head first
  CVisDataVector c;
  EXPECT_EQ(list.IdZuDaten(&c), -1);
}

TEST(ScopeCurveList, WarmPoolsConstructNothingAndShowNoOldState) {
  CnScopeCurveList list;
  CVisDataVector v = CurveTestVector({1, 2, 3});
  for (int i = 0; i < 20; ++i) {
    CnScopeCurve* k = list.KurveAnlegen(-1, false);
    // Sets the fields that the second round checks, so that a value surviving in a reused record
    // would show up there.
    k->DatenSetzen(&v, true);
    k->m_zusatzName = L"extra";
    k->m_ersatzText = L"fallback";
    k->m_pane = 3;
    k->m_sichtbar = false;
    k->PositionsMarkeSetzen(1.0f, L"m", 0);
  }
  const std::size_t kurven = list.KurvenPool().Konstruiert();
  const std::size_t marken = list.MarkenPool().Konstruiert();
  EXPECT_EQ(kurven, 20u);
  EXPECT_EQ(list.KurvenPool().Kapazitaet(), 32u);  // doubled once from 16
  // Takes the records out of the list but keeps them constructed in the pool, which is why the
  // next 20 curves leave both counters unchanged.
  list.AlleEntfernen();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.Finde(1), nullptr);
  for (int i = 0; i < 20; ++i) {
    CnScopeCurve* k = list.KurveAnlegen(-1, false);
    EXPECT_EQ(k->m_id, i + 1);
    EXPECT_EQ(k->m_pDaten, nullptr);
    EXPECT_TRUE(k->m_zusatzName.IsEmpty());
    EXPECT_TRUE(k->m_ersatzText.IsEmpty());
    EXPECT_EQ(k->m_pane, 0u);
    EXPECT_TRUE(k->m_sichtbar);
    EXPECT_EQ(k->AnzahlMarken(), 0u);
  }
  EXPECT_EQ(list.KurvenPool().Konstruiert(), kurven);
  EXPECT_EQ(list.MarkenPool().Konstruiert(), marken);
  EXPECT_EQ(list.MarkenPool().Benutzt(), 0u);
  // Unlike AlleEntfernen, this also gives up the constructed records: the capacity stays 32, yet
  // the next curve raises the count from 20 to 21.
  list.AllesLoeschen();
  EXPECT_EQ(list.KurvenPool().Kapazitaet(), 32u);
  list.KurveAnlegen(-1, false);
  EXPECT_EQ(list.KurvenPool().Konstruiert(), kurven + 1);
}

TEST(ScopeCurveList, RemovalKeepsUsedPoolEntriesInFront) {
  CnScopeCurveList list;
  for (int i = 0; i < 3; ++i)
    list.KurveAnlegen(-1, false);
  // The returned pointer still refers to the pool's entry, now reset, so it can be compared with
  // the next record handed out.
  CnScopeCurve* zwei = list.KurveEntfernen(2);
  ASSERT_NE(zwei, nullptr);
  EXPECT_EQ(zwei->m_id, 0);  // reset on return
  EXPECT_EQ(list.KurvenPool().Benutzt(), 2u);
  // The freed record is the one handed out next.
  EXPECT_EQ(list.KurveAnlegen(-1, false), zwei);
}

TEST(ScopeCurve, BindingCopiesOrReferencesAndThrowsForMissingItems) {
  CVisDataVector v = CurveTestVector({1, 2, 3}, L"speed");
  CnScopeCurve k;
  EXPECT_THROW(k.DatenSetzen(nullptr, false), int);
  try {
    k.DatenSetzen(nullptr, true);
  } catch (int code) {
    EXPECT_EQ(code, 1);
  }
  // With false the curve just points at v, so v has to outlive the binding. With true, further
  // down, it owns a clone that carries the name along.
  k.DatenSetzen(&v, false);
  EXPECT_EQ(k.m_pDaten, &v);
  EXPECT_FALSE(k.m_eigeneDaten);
  k.DatenSetzen(&v, true);
  EXPECT_NE(k.m_pDaten, &v);
  EXPECT_TRUE(k.m_eigeneDaten);
  EXPECT_STREQ(k.m_pDaten->Name(), L"speed");
  // Renames the item the curve shows. As that is the curve's own copy here, v keeps its name.
  k.NamenSetzen(L"torque");
  EXPECT_STREQ(k.m_pDaten->Name(), L"torque");
  EXPECT_STREQ(v.Name(), L"speed");
  k.Zuruecksetzen();
  EXPECT_EQ(k.m_pDaten, nullptr);
  EXPECT_FALSE(k.m_eigeneDaten);
  EXPECT_THROW(k.NamenSetzen(L"x"), int);
}

TEST(ScopeCurve, ReplacingReportsNameUnitAndTypeChanges) {
  CVisDataVector alt = CurveTestVector({1, 2, 3}, L"a");
  CVisDataVector gleich = CurveTestVector({4, 5, 6, 7}, L"a");
  CVisDataVector anders = CurveTestVector({4, 5}, L"b");
  anders.YUnit().set(L"Nm");
  CVisDataPolygon poly;
  poly.StartPolygon(2);
  poly.AddPoint(0, 1);
  poly.AddPoint(1, 2);
  poly.PolygonCompleted(0);
  poly.SetName(L"a");

  // The result of DatenErsetzen is a bit mask: name and unit together make 3, a change of type is
  // 4.
  CnScopeCurve k;
  EXPECT_THROW(k.DatenErsetzen(&alt, true), int);  // no current item
  k.DatenSetzen(&alt, true);
  const CVisDataItem* kopie = k.m_pDaten;
  EXPECT_EQ(k.DatenErsetzen(&gleich, true), 0u);
  EXPECT_EQ(k.m_pDaten, kopie);  // same type: copied into the owned copy
  EXPECT_EQ(static_cast<const CVisDataVector*>(k.m_pDaten)->DLen(), 4u);
  // The name goes from a to b and the unit becomes Nm, so both bits are set. Replacing with the
  // same item once more finds no difference and gives 0.
  EXPECT_EQ(k.DatenErsetzen(&anders, true), 3u);
  EXPECT_EQ(k.DatenErsetzen(&anders, false), 0u);
  // Owned vector replaced by a polygon: a clone of the polygon, bit 4.
  EXPECT_EQ(k.DatenErsetzen(&poly, false), 4u);
  // A curve that owns its data goes on owning them, even though false was passed. The name also
  // changed from b to a, but a change of type is reported alone.
  EXPECT_NE(k.m_pDaten, &poly);
  EXPECT_TRUE(k.m_eigeneDaten);
  EXPECT_TRUE(k.m_pDaten->DtIsPolygon());
  EXPECT_THROW(k.DatenErsetzen(nullptr, false), int);

  // A curve that refers to its data stays a reference as well: the pointer moves to the polygon
  // and no clone is made.
  CnScopeCurve ref;
  ref.DatenSetzen(&alt, false);
  EXPECT_EQ(ref.DatenErsetzen(&poly, false), 4u);
  EXPECT_EQ(ref.m_pDaten, &poly);
  EXPECT_EQ(ref.DatenErsetzen(&poly, false), 0u);
}

TEST(ScopeCurve, MarksComparePositionsExactlyAndTruncateTexts) {
  CnScopeMarkenPool pool;
  CnScopeCurve k;
  // Marks come from the pool, so it is set before the first mark is made. It is declared before
  // the curve and therefore destroyed after it.
  k.MarkenPoolSetzen(&pool);
  k.m_farbe = RGB(0x10, 0x20, 0x30);
  const std::wstring vierzig(40, L'x');
  CnScopeMarke* m = k.PositionsMarkeSetzen(1.5f, vierzig.c_str(), 7);
  ASSERT_NE(m, nullptr);
  // 40 characters are cut to 31.
  EXPECT_EQ(std::wstring(m->text), std::wstring(31, L'x'));
  EXPECT_EQ(m->art, 1);
  EXPECT_EQ(m->x1, 1.5f);
  EXPECT_EQ(m->x2, 1.5f);
  EXPECT_EQ(m->farbe, RGB(0x10, 0x20, 0x30));
  // The ARGB value has alpha C8 on top and red above blue, while a COLORREF keeps red in its
  // lowest byte. The same colour is 0x00302010 there.
  EXPECT_EQ(m->farbeArgb, 0xC8102030u);
  EXPECT_EQ(m->stil, 7);
  CnScopeMarke* b = k.BereichsMarkeSetzen(2.0f, 3.0f, L"range", 0);
  EXPECT_EQ(b->art, 2);
  EXPECT_EQ(b->x2, 3.0f);
  EXPECT_EQ(k.MarkeNr(1), b);
  EXPECT_EQ(k.MarkeNr(2), nullptr);

  EXPECT_EQ(k.FindeMarke(1.5f), m);
  // nextafter gives the neighbouring float, so even the smallest possible difference must count as
  // another position.
  EXPECT_EQ(k.FindeMarke(std::nextafter(1.5f, 2.0f)), nullptr);
  EXPECT_EQ(k.FindeMarke(1.4999999f), nullptr);
  EXPECT_FALSE(k.MarkeLoeschen(std::nextafter(1.5f, 0.0f)));
  EXPECT_EQ(pool.Benutzt(), 2u);
  // Deleting hands the mark back to the pool, and the later marks move up: b goes from number 1 to
  // number 0.
  EXPECT_TRUE(k.MarkeLoeschen(1.5f));
  EXPECT_EQ(pool.Benutzt(), 1u);
  EXPECT_EQ(k.MarkeNr(0), b);
  k.MarkenLoeschen();
  EXPECT_EQ(pool.Benutzt(), 0u);
  EXPECT_EQ(k.AnzahlMarken(), 0u);
}

TEST(ScopeCurve, NewPoolMarkStartsGreen) {
  CnScopeCurveList list;
  CnScopeMarke* m = list.NeueMarke();
  EXPECT_EQ(m->art, 1);
  EXPECT_EQ(m->x1, 0.0f);
  EXPECT_EQ(m->stil, 0);
  EXPECT_EQ(m->text[0], L'\0');
  // Green is the middle byte in both layouts, so the two values differ just by the alpha C0.
  EXPECT_EQ(m->farbe, 0x00FF00u);
  EXPECT_EQ(m->farbeArgb, 0xC000FF00u);
}
