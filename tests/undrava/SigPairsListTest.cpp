// The list of pair curves: its pool of reusable curves, the key index
// through every change of keys, the lookups, the ranges and the statistics
// on the common x grid.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "CurveTestSupport.h"
#include "support/FrameworkExceptions.h"

namespace undravatest {
namespace sigpairslisttest {

// GetNext returns the curve at the position and moves on, to null behind the last one, which ends
// the loop. The pointers still belong to the list.
std::vector<const CSigPairs*> Listed(const CSigPairsList& list) {
  std::vector<const CSigPairs*> out;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    out.push_back(list.GetNext(pos));
  return out;
}

// The list's curve needs pairs of its own, because source ends with this function while the
// returned curve stays in use. Key 0 leaves it without a key.
CSigPairs* Add(CSigPairsList& list, std::initializer_list<std::pair<float, float>> points, float parameter = 0) {
  const CSigPairs source = PairCurveOf(points);
  CSigPairs* curve = list.NeuesObjekt(&source, 0);
  curve->Parameter(parameter);
  return curve;
}

TEST(SigPairsList, PoolDoublesAndReusesReturnedCurves) {
  CSigPairsList list;
  EXPECT_EQ(list.VorratsPlaetze(), 16u);
  std::set<CSigPairs*> taken;
  for (int i = 0; i < 16; ++i)
    taken.insert(list.NeuesObjekt(0));
  EXPECT_EQ(list.VorratsPlaetze(), 16u);
  // The first 16 curves use up the pool, so the seventeenth doubles it to 32. The argument asks
  // for room for pairs, not for a number of curves.
  CSigPairs* seventeenth = list.NeuesObjekt(4);
  EXPECT_EQ(list.VorratsPlaetze(), 32u);
  EXPECT_EQ(list.Anzahl(), 17u);
  EXPECT_EQ(taken.count(seventeenth), 0u);
  EXPECT_GE(seventeenth->Kapazitaet(), 4u);

  // A returned curve comes back first, with its old name.
  CSigPairs* third = *std::next(taken.begin(), 3);
  third->SetName(L"old");
  third->NeuesPaar(1, 1);
  list.InDenVorrat(list.Find(third));
  EXPECT_EQ(list.Anzahl(), 16u);
  EXPECT_EQ(list.Find(third), nullptr);
  // Fifteen places of the enlarged pool are still unused (32 - 17), yet the returned curve is
  // handed out first. Its name survives, so a caller that needs another one must set it.
  CSigPairs* again = list.NeuesObjekt(0);
  EXPECT_EQ(again, third);
  EXPECT_STREQ(again->Name(), L"old");
  EXPECT_EQ(again->NPaare(), 0u);  // emptied
  EXPECT_TRUE(again->IstSortiert());
  EXPECT_EQ(Listed(list).back(), again);  // appended at the end

  // Every curve back to the pool: they are handed out again, no new ones.
  list.AllesInDenVorrat();
  EXPECT_TRUE(list.IstLeer());
  std::set<CSigPairs*> reused;
  for (int i = 0; i < 17; ++i)
    reused.insert(list.NeuesObjekt(0));
  EXPECT_EQ(reused.size(), 17u);
  EXPECT_EQ(reused.count(third), 1u);
  EXPECT_EQ(reused.count(seventeenth), 1u);

  // The number of places stays at 32 and the list can hand out curves again. The pointers gathered
  // above are not used past this call.
  list.AllesLoeschen();
  EXPECT_TRUE(list.IstLeer());
  EXPECT_EQ(list.VorratsPlaetze(), 32u);
  EXPECT_NE(list.NeuesObjekt(0), nullptr);
}

TEST(SigPairsList, NewCurveFromASource) {
  CSigPairsList list;
  EXPECT_EQ(list.NeuesObjekt(nullptr, 5), nullptr);
  EXPECT_TRUE(list.IstLeer());
  CSigPairs source = PairCurveOf({{0, 1}, {1, 2}});
  source.SetName(L"S");
  CSigPairs* curve = list.NeuesObjekt(&source, 0x1234);
  EXPECT_EQ(PairsIn(*curve), PairsIn(source));
  EXPECT_STREQ(curve->Name(), L"S");
  EXPECT_EQ(curve->ExtData(), reinterpret_cast<void*>(0x1234));
  EXPECT_EQ(list.IndexObjekt(0x1234), curve);
  EXPECT_EQ(source.ExtData(), nullptr);
  // Key 0 stands for no key and gets no index entry, so looking up 0 finds nothing although this
  // curve is listed.
  CSigPairs* unkeyed = list.NeuesObjekt(&source, 0);
  EXPECT_EQ(unkeyed->ExtData(), nullptr);
  EXPECT_EQ(list.IndexObjekt(0), nullptr);
}

TEST(SigPairsList, KeyIndexFollowsEveryChange) {
  CSigPairsList list;
  const CSigPairs source = PairCurveOf({{0, 1}});
  CSigPairs* a = list.NeuesObjekt(&source, 10);
  CSigPairs* b = list.NeuesObjekt(0);

  list.ExtDataSetzen(b, 20);  // a curve without a key
  EXPECT_EQ(list.IndexObjekt(20), b);
  list.ExtDataSetzen(a, 30);  // a new key replaces the old one
  EXPECT_EQ(list.IndexObjekt(10), nullptr);
  EXPECT_EQ(list.IndexObjekt(30), a);
  EXPECT_EQ(a->ExtData(), reinterpret_cast<void*>(30));
  list.ExtDataSetzen(b, 0);  // no key: no entry
  EXPECT_EQ(list.IndexObjekt(20), nullptr);
  EXPECT_EQ(b->ExtData(), nullptr);

  EXPECT_FALSE(list.ObjektEntfernen(99));
  EXPECT_TRUE(list.ObjektEntfernen(30));
  EXPECT_EQ(list.IndexObjekt(30), nullptr);
  EXPECT_EQ(Listed(list), (std::vector<const CSigPairs*>{b}));
  EXPECT_EQ(list.FindeObjektZuExtData(30), nullptr);

  // Two curves with one key: removing the first keeps the other's entry.
  CSigPairs* c = list.NeuesObjekt(&source, 40);
  CSigPairs* d = list.NeuesObjekt(&source, 50);
  // c takes over the index entry of key 50 while d still carries that key. Returning d must then
  // leave the entry alone, because it points to c; dropping it by key without comparing the curve
  // would lose c.
  list.ExtDataSetzen(c, 50);
  EXPECT_EQ(list.IndexObjekt(50), c);
  list.InDenVorrat(list.Find(d));
  EXPECT_EQ(list.IndexObjekt(50), c);

  list.AllesInDenVorrat();
  EXPECT_EQ(list.IndexObjekt(50), nullptr);
}

TEST(SigPairsList, OrderAndTypedAccess) {
  CSigPairsList list;
  CSigPairs* a = Add(list, {{0, 1}});
  CSigPairs* b = Add(list, {{0, 2}});
  CSigPairs* c = Add(list, {{0, 3}});
  list.AnsEndeSetzen(a);
  EXPECT_EQ(Listed(list), (std::vector<const CSigPairs*>{b, c, a}));
  CSigPairs unlisted;
  list.AnsEndeSetzen(&unlisted);  // not in the list: nothing happens
  EXPECT_EQ(list.Anzahl(), 3u);

  // The order is b, c, a. GetAt leaves the position alone, while GetPrev returns the curve there
  // and steps back, so the position passes a and c and ends on b.
  POSITION pos = list.GetTailPosition();
  EXPECT_EQ(list.GetAt(pos), a);
  EXPECT_EQ(list.GetPrev(pos), a);
  EXPECT_EQ(list.GetPrev(pos), c);
  const CSigPairsList& constant = list;
  EXPECT_EQ(constant.GetAt(pos), b);

  POSITION none = nullptr;
  // Invalid positions must throw and leave the list as it is. BEFORE_START_POSITION is not null,
  // so a test for null alone would let it through.
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetAt(nullptr); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetNext(none); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { constant.GetPrev(none); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { constant.GetAt(BEFORE_START_POSITION); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.InDenVorrat(nullptr); }));
  EXPECT_EQ(list.Anzahl(), 3u);

  list.SetName(L"family");
  EXPECT_EQ(list.Name(), CString(L"family"));
}

TEST(SigPairsList, Lookups) {
  CSigPairsList list;
  CSigPairs* one = Add(list, {{0, 1}}, 1);
  CSigPairs* two = Add(list, {{0, 1}}, 2);
  CSigPairs* three = Add(list, {{0, 1}}, 3);
  CSigPairs* twoAgain = Add(list, {{0, 1}}, 2);
  list.ExtDataSetzen(one, 7);
  list.ExtDataSetzen(three, 7);
  list.ExtDataSetzen(twoAgain, 8);
  three->SetExtName(CString(L"ext"));
  two->SetName(L"Zwei");

  EXPECT_EQ(list.FindeObjektZuExtData(7), one);
  // The second argument is the curve to search behind: after one comes three, and after three only
  // a curve with key 8. A start outside the list finds nothing.
  EXPECT_EQ(list.FindeObjektZuExtData(7, one), three);
  EXPECT_EQ(list.FindeObjektZuExtData(7, three), nullptr);
  CSigPairs unlisted;
  EXPECT_EQ(list.FindeObjektZuExtData(7, &unlisted), nullptr);
  EXPECT_EQ(list.FindeObjektZuExtData(7, CString(L"ext")), three);
  EXPECT_EQ(list.FindeObjektZuExtData(7, CString(L"EXT")), nullptr);  // case counts
  EXPECT_EQ(list.FindeObjekt(L"Zwei"), two);
  EXPECT_EQ(list.FindeObjekt(L"zwei"), nullptr);
  // The match is exact and the first in list order wins: twoAgain has parameter 2 as well, and 2.5
  // finds nothing.
  EXPECT_EQ(list.FindeObjektZu(2), two);
  EXPECT_EQ(list.FindeObjektZu(2.5f), nullptr);

  struct Case {
    float parameter;
    const CSigPairs* expected;
  };
  // 2.4 is 0.4 from 2 and 0.6 from 3. Values outside 1 to 3 give the nearer end, and 2 gives the
  // first of the two equal curves.
  const Case nearest[] = {{2.4f, two}, {2.6f, three}, {3, three}, {-10, one}, {2, two}, {100, three}};
  for (const Case& c : nearest)
    EXPECT_EQ(list.FindeObjektUngefaehr(c.parameter), c.expected) << c.parameter;
  EXPECT_EQ(CSigPairsList().FindeObjektUngefaehr(1), nullptr);
}

TEST(SigPairsList, RangesAndOrder) {
  CSigPairsList list;
  const float m = std::numeric_limits<float>::max();
  // The first range is the span common to the curves, the second the span covering them all. The
  // values for an empty list are neutral: the larger of -m and a real start, or the smaller of m
  // and a real end, is the real bound.
  EXPECT_EQ(list.XMinMaxBereich(), (CSignal::range{{-m, m}, {m, -m}}));
  EXPECT_TRUE(list.AlleSortiert());
  EXPECT_EQ(list.MaxNPaare(), 0u);
  EXPECT_EQ(list.VerbundAllerPunkte().NPaare(), 0u);

  Add(list, {{0, 1}, {5, 1}, {10, 1}});
  Add(list, {{20, 2}, {5, 2}});  // descending
  // The spans are 0 to 10 and 5 to 20: in common from the larger start 5 to the smaller end 10,
  // together 0 to 20. The descending order of the second curve does not matter.
  EXPECT_EQ(list.XMinMaxBereich(), (CSignal::range{{5, 10}, {0, 20}}));
  EXPECT_EQ(list.MaxNPaare(), 3u);
  EXPECT_FALSE(list.AlleSortiert());
  const CSigPairs all = list.VerbundAllerPunkte();
  EXPECT_EQ(XsIn(all), (std::vector<float>{0, 5, 10, 20, 5}));
  EXPECT_FALSE(all.IstSortiert());

  // The first curve decides which order counts.
  CSigPairsList unordered;
  Add(unordered, {{0, 1}, {5, 1}, {2, 1}});
  Add(unordered, {{0, 1}, {1, 1}});
  EXPECT_FALSE(unordered.AlleSortiert());
  CSigPairsList descending;
  Add(descending, {{3, 1}, {1, 1}});
  Add(descending, {{9, 1}, {2, 1}});
  EXPECT_TRUE(descending.AlleSortiert());
}

TEST(SigPairsList, GridAndStatistics) {
  CSigPairsList list;
  Add(list, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
  Add(list, {{0, 3}, {2, 3}, {4, 3}});
  const CSigPairs grid = list.Intervalle();
  // For two curves the grid carries x only and its y are 0. 0.5 and 1.5 are x of neither curve, so
  // the aggregates need values between the pairs.
  EXPECT_EQ(PairsIn(grid), (PairList{{0, 0}, {0.5f, 0}, {1.5f, 0}, {3, 0}}));
  struct Case {
    CSigPairs (CSigPairsList::*aggregate)();
    float expected;
  };
  // The curves are constant at 1 and 3, so one value holds at every grid x: the mean is (1 + 3) /
  // 2, the sum of squares 1 + 9.
  const Case cases[] = {{&CSigPairsList::Mittelwert, 2}, {&CSigPairsList::Maximum, 3},
                        {&CSigPairsList::Minimum, 1}, {&CSigPairsList::QuadratSumme, 10}};
  for (const Case& c : cases) {
    const CSigPairs result = (list.*c.aggregate)();
    EXPECT_EQ(XsIn(result), XsIn(grid));
    for (auto it = result.Werte(); it != result.WerteEnd(); ++it)
      EXPECT_FLOAT_EQ(*it, c.expected);
  }
}

TEST(SigPairsList, GridEdgeCases) {
  CSigPairsList list;
  EXPECT_EQ(list.Intervalle().NPaare(), 0u);
  EXPECT_EQ(list.Maximum().NPaare(), 0u);

  // A single curve is its own grid, and its mean is itself.
  CSigPairs* only = Add(list, {{0, 2}, {1, 4}});
  only->SetYUnit(CString(L"mm"));
  // With one curve the grid keeps that curve's y instead of zeros.
  EXPECT_EQ(PairsIn(list.Intervalle()), (PairList{{0, 2}, {1, 4}}));
  EXPECT_EQ(PairsIn(list.Mittelwert()), (PairList{{0, 2}, {1, 4}}));
  EXPECT_EQ(PairsIn(list.QuadratSumme()), (PairList{{0, 4}, {1, 16}}));

  // The grid takes the first curve's units.
  Add(list, {{0, 0}, {1, 0}});
  EXPECT_TRUE(list.Intervalle().YUnit() == only->YUnit());
  EXPECT_TRUE(list.Intervalle().YUnit() == CString(L"mm"));

  // Spans that run backwards: the curves are reversed and sorted first.
  CSigPairsList backwards;
  CSigPairs* first = Add(backwards, {{3, 1}, {2, 1}, {1, 1}, {0, 1}});
  Add(backwards, {{4, 3}, {2, 3}, {0, 3}});
  // Intervalle changes the listed curves themselves: the pairs read through first are turned
  // round, so code that holds such a pointer must expect a new order after the call.
  const CSigPairs grid = backwards.Intervalle();
  EXPECT_EQ(XsIn(*first), (std::vector<float>{0, 1, 2, 3}));
  EXPECT_TRUE(first->IstSortiert());
  EXPECT_EQ(XsIn(grid).front(), 0.0f);
  EXPECT_EQ(XsIn(grid).back(), 4.0f);
}

}  // namespace sigpairslisttest
}  // namespace undravatest
