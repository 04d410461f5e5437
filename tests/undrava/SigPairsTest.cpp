// The pair curve: lookups in their three modes on ascending, descending and
// unordered pairs (against a linear reference of the index rule), the order
// flags after each edit, cuts, transforms, statistics, the conversions to and
// from equidistant curves, and the pair record against bytes built by hand.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CurveTestSupport.h"
#include "UndravaTestSupport.h"

namespace undravatest {
namespace sigpairstest {

// Appends in the order given and sorts nothing, so the order flags of the result come purely from
// what NeuesPaar does with each x.
CSigPairs PairsOf(const PairList& pairs) {
  CSigPairs p;
  for (const auto& [x, y] : pairs)
    p.NeuesPaar(x, y);
  return p;
}

// Every y is ten times its x, so after sorting, turning or moving a y still shows which x it was
// entered with.
CSigPairs PairsAt(std::initializer_list<float> xs) {
  CSigPairs p;
  for (float x : xs)
    p.NeuesPaar(x, 10.0f * x);
  return p;
}

// First the ascending flag, then the descending one; (true, true) is possible for curves of fewer
// than two pairs, (false, false) means unordered.
std::pair<bool, bool> Flags(const CSigPairs& p) { return {p.IstSortiert(), p.IstInversSortiert()}; }

// Everything a failed read must leave alone.
struct PairsState {
  std::wstring name;
  PairList pairs;
  std::pair<bool, bool> flags;
  float parameter;
  int nummer;
  size_t samples;
  // Held as an address only and never read through. Comparing it shows whether a failed read
  // swapped the sample block, even if the values in it came out equal.
  const void* data;
  explicit PairsState(const CSigPairs& p)
      : name(p.Name()), pairs(PairsIn(p)), flags(Flags(p)), parameter(p.Parameter()), nummer(p.Nummer()),
        samples(p.DLen()), data(p.Data()) {}
  // Floats are compared exactly, because a refused read must not touch them at all.
  bool operator==(const PairsState& o) const {
    return name == o.name && pairs == o.pairs && flags == o.flags && parameter == o.parameter &&
           nummer == o.nummer && samples == o.samples && data == o.data;
  }
};

// Rewinds before reading, so it works right after an export, and leaves the position at the end of
// the file. Callers that go on to read the same file must seek back themselves.
Bytes FileBytes(CMemFile& file) {
  Bytes bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty())
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// The record of the pairs (0, 1) and (2, 3) named "P", Parameter 0, Nummer 0.
Bytes PairRecordFixture() {
  RecordBytes r;
  // S = 4 float slots come first, the pair count 2 starts at byte 8. The tests that damage the
  // record rely on these offsets.
  r.u32(4).u32(0).u32(2).f32(0.0f).u32(0);
  for (int i = 0; i < 20; ++i)
    r.u8(0);
  r.name40("P");
  // All x come before all y, so the pairs (0, 1) and (2, 3) are stored as 0, 2, 1, 3. With 20
  // bytes of leading fields, 20 zero bytes, 40 for the name and 16 here the record has 96 bytes.
  r.f32(0.0f).f32(2.0f).f32(1.0f).f32(3.0f);
  return r.bytes;
}

// ---- Lookups -------------------------------------------------------------------

struct IndexCase {
  const char* curve;
  float x;
  // On ordered curves 0 takes the neighbour with the smaller x, 1 the one with the larger x and 2
  // the nearest.
  int mode;
  std::int64_t expected;
};

CSigPairs NamedCurve(const std::string& name) {
  if (name == "up")
    return PairsAt({1, 2, 3});
  if (name == "down")
    return PairsAt({3, 2, 1});
  if (name == "mixed")
    return PairsAt({2, 3, 1});
  // Any other name ends up here, "empty" included, so a misspelt name in the case table would test
  // the empty curve without a warning.
  return CSigPairs();
}

TEST(SigPairs, IndexZuFollowsTheModesOnEveryOrder) {
  // Modes go by x, not by index: for 2.4 on 3, 2, 1 mode 0 gives index 1 (x = 2) and mode 1 gives
  // index 0 (x = 3). A tie at 2.5 goes to the later index on both ordered curves. Mode 7 acts like
  // mode 1. The unordered curve 2, 3, 1 ignores the mode and takes the nearest pair: 1.4 with mode
  // 1 still gives index 2 (x = 1), and its tie at 2.5 goes to the first index.
  const IndexCase cases[] = {
      {"empty", 1.0f, 2, 0},
      {"up", 2.4f, 2, 1},   {"up", 2.5f, 2, 2},  {"up", 2.4f, 0, 1},  {"up", 2.4f, 1, 2},
      {"up", 2.4f, 7, 2},   {"up", 2.0f, 0, 1},  {"up", 0.0f, 0, 0},  {"up", 9.0f, 1, 2},
      {"down", 2.4f, 2, 1}, {"down", 2.5f, 2, 1}, {"down", 2.6f, 2, 0}, {"down", 2.4f, 0, 1},
      {"down", 2.4f, 1, 0}, {"down", 2.0f, 1, 1}, {"down", 9.0f, 0, 0}, {"down", 0.0f, 1, 2},
      {"mixed", 2.4f, 0, 0}, {"mixed", 1.4f, 1, 2}, {"mixed", 2.6f, 2, 1}, {"mixed", 2.5f, 0, 0},
  };
  for (const auto& c : cases) {
    const CSigPairs p = NamedCurve(c.curve);
    EXPECT_EQ(p.IndexZu(c.x, c.mode), c.expected) << c.curve << " x " << c.x << " mode " << c.mode;
  }
}

// The first-index rule, walked pair by pair.
std::int64_t ReferenceIndex(const std::vector<float>& x, float v, int mode, bool ascending) {
  // x must not be empty, since both ends are read at once.
  const size_t n = x.size();
  const auto beyondFirst = ascending ? v <= x[0] : v >= x[0];
  const auto beyondLast = ascending ? v >= x[n - 1] : v <= x[n - 1];
  // The first end is tested before the last, so a curve whose x are all equal gives 0. At the last
  // end the last index counts even if that x is repeated: 3 on 1, 3, 3 gives 2, while an inner
  // repeat gives its first index, as 2 on 1, 2, 2, 3 gives 1.
  if (beyondFirst)
    return 0;
  if (beyondLast)
    return static_cast<std::int64_t>(n - 1);
  // Here v lies strictly between the two end values, so pair 0 needs no test and the loop stops at
  // n - 1 at the latest without a bound of its own.
  size_t k = 1;
  while (ascending ? x[k] < v : x[k] > v)
    ++k;
  if (x[k] == v)
    return static_cast<std::int64_t>(k);
  // k is the first pair not before v in index order. On a descending curve that is the neighbour
  // with the smaller x, hence the swap.
  const size_t smaller = ascending ? k - 1 : k, larger = ascending ? k : k - 1;
  if (mode == 0)
    return static_cast<std::int64_t>(smaller);
  if (mode == 1)
    return static_cast<std::int64_t>(larger);
  const float dk = std::fabs(x[k] - v), dp = std::fabs(x[k - 1] - v);
  // Only a strictly nearer k - 1 wins. For 2.5 on 1, 2, 3 both distances are 0.5 and the result is
  // k = 2.
  return static_cast<std::int64_t>(dp < dk ? k - 1 : k);
}

TEST(SigPairs, BisectionGivesTheFirstIndexOfTheRuleWithRepeatedX) {
  std::mt19937 rng(7);
  // 41 possible values for 200 pairs force repeated x. All are multiples of 0.5 and therefore
  // exact as floats.
  std::uniform_int_distribution<int> grid(0, 40);
  for (int round = 0; round < 2; ++round) {
    CSigPairs p;
    for (int i = 0; i < 200; ++i)
      p.NeuesPaar(static_cast<float>(grid(rng)) * 0.5f, static_cast<float>(i));
    p.DatenSortieren(true);  // ascending with many equal x
    if (round == 1)
      p.DatenWenden();  // descending
    // Without the right flag the look-ups would treat the pairs as unordered and the comparison
    // below would not test the ordered search. Sorting sets the ascending flag in spite of equal
    // neighbours, which NeuesPaar would not.
    ASSERT_EQ(Flags(p), std::make_pair(round == 0, round == 1));
    const std::vector<float> xs = XsIn(p);
    // Steps of 0.25 are exact in binary, so v hits grid values exactly, falls on the midpoints
    // between them and runs up to 1 beyond the grid on both sides.
    for (float v = -1.0f; v <= 21.0f; v += 0.25f) {
      for (int mode = 0; mode < 3; ++mode)
        ASSERT_EQ(p.IndexZu(v, mode), ReferenceIndex(xs, v, mode, round == 0)) << v << " mode " << mode;
      // WertBei lies on the line between pairs k - 1 and k of the same rule.
      const std::int64_t k = ReferenceIndex(xs, v, round == 0 ? 1 : 0, round == 0);
      const bool inside = round == 0 ? xs.front() < v && v < xs.back() : xs.front() > v && v > xs.back();
      // Exact hits are left out, because a repeated x has several y and no single line. Strictly
      // inside, k is at least 1 and xs[k - 1] differs from xs[k], so the division below cannot be
      // by zero.
      if (inside && xs[k] != v) {
        const float t = (v - xs[k - 1]) / (xs[k] - xs[k - 1]);
        EXPECT_NEAR(p.WertBei(v), p.Wert(k - 1) + t * (p.Wert(k) - p.Wert(k - 1)), 1e-3f) << v;
      }
    }
  }
}

// The search starts where x would lie on evenly spaced pairs; curves far
// from even spacing (growing steps, a dense cluster, a single step) and the
// shortest curves must still give the rule's index.
TEST(SigPairs, TheSearchFindsTheRulesIndexOnUnevenlySpacedPairs) {
  std::vector<std::vector<float>> curves;
  // With two pairs there is no inner pair at all, with three exactly one.
  curves.push_back({0.0f, 1.0f});
  curves.push_back({0.0f, 1.0f, 100.0f});
  std::vector<float> growing, cluster, step;
  for (int i = 0; i < 300; ++i) {
    // Grows from 1 to about two million, each step 5 percent larger than the one before.
    growing.push_back(std::pow(1.05f, static_cast<float>(i)));
    // 290 of the 300 pairs lie below x = 0.29 and the last ten at 290 to 299. Even spacing would
    // place x = 0.1 near index 0, but it belongs at index 100.
    cluster.push_back(i < 290 ? static_cast<float>(i) * 1e-3f : static_cast<float>(i));
    // Both halves are evenly spaced in themselves, with a gap from 0.149 to 1150 between them.
    step.push_back(i < 150 ? static_cast<float>(i) * 1e-3f : 1000.0f + static_cast<float>(i));
  }
  curves.push_back(growing);
  curves.push_back(cluster);
  curves.push_back(step);
  std::mt19937 rng(11);
  for (size_t c = 0; c < curves.size(); ++c) {
    for (int round = 0; round < 2; ++round) {
      CSigPairs p;
      for (float x : curves[c])
        p.NeuesPaar(x, x * 2.0f);
      if (round == 1)
        p.DatenWenden();
      ASSERT_EQ(Flags(p), std::make_pair(round == 0, round == 1)) << "curve " << c;  // the ordered look-ups
      const std::vector<float> xs = XsIn(p);
      const float low = std::min(xs.front(), xs.back()), high = std::max(xs.front(), xs.back());
      std::uniform_real_distribution<float> anywhere(low - 1.0f, high + 1.0f);
      // The x values themselves come first, so exact hits are certain; random values would hardly
      // ever meet one.
      std::vector<float> probes(xs);
      for (int i = 0; i < 2000; ++i)
        probes.push_back(anywhere(rng));
      for (float v : probes)
        for (int mode = 0; mode < 3; ++mode)
          ASSERT_EQ(p.IndexZu(v, mode), ReferenceIndex(xs, v, mode, round == 0))
              << "curve " << c << " round " << round << " x " << v << " mode " << mode;
    }
  }
}

TEST(SigPairs, WertBeiInterpolatesOrderedPairsOnly) {
  // Halfway between (3, 30) and (4, 0) the line gives 15. Beyond the ends the y of the nearer end
  // pair is returned, with no extrapolation.
  const CSigPairs up = PairsOf({{1, 10}, {3, 30}, {4, 0}});
  EXPECT_FLOAT_EQ(up.WertBei(2.0f), 20.0f);
  EXPECT_FLOAT_EQ(up.WertBei(3.5f), 15.0f);
  EXPECT_FLOAT_EQ(up.WertBei(-5.0f), 10.0f);
  EXPECT_FLOAT_EQ(up.WertBei(9.0f), 0.0f);
  EXPECT_FLOAT_EQ(up.GetValue(2.0f), 20.0f);
  const CSigPairs down = PairsOf({{4, 0}, {3, 30}, {1, 10}});
  EXPECT_FLOAT_EQ(down.WertBei(2.0f), 20.0f);
  // 9 lies before the first pair here, so the first y is the answer, where the ascending curve
  // gave its last.
  EXPECT_FLOAT_EQ(down.WertBei(9.0f), 0.0f);
  EXPECT_FLOAT_EQ(down.WertBei(0.0f), 10.0f);
  const CSigPairs mixed = PairsOf({{2, 20}, {3, 30}, {1, 10}});
  EXPECT_EQ(mixed.WertBei(3.0f), 0.0f);  // even at a pair's x
  EXPECT_EQ(CSigPairs().WertBei(1.0f), 0.0f);

  // 3.05 is 0.05 away from the pair at 3 and within the tolerance 0.1; 3.2 is 0.2 away from it and
  // 0.8 from the pair at 4.
  EXPECT_TRUE(up.HatWertBei(3.05f, 0.1f));
  EXPECT_FALSE(up.HatWertBei(3.2f, 0.1f));
  EXPECT_FALSE(CSigPairs().HatWertBei(0.0f, 1.0f));
}

TEST(SigPairs, IsInRangeOnEveryOrder) {
  const CSigPairs down = PairsAt({3, 2, 1});
  EXPECT_TRUE(down.IsInRange(2.0f));
  EXPECT_TRUE(down.IsInRange(3.0f));
  EXPECT_FALSE(down.IsInRange(3.5f));
  // On ordered pairs both neighbours and the end value itself count as in range, but on unordered
  // pairs the largest x does not.
  const CSigPairs mixed = PairsAt({2, 3, 1});
  EXPECT_TRUE(mixed.IsInRange(2.0f));
  EXPECT_FALSE(mixed.IsInRange(3.0f));  // nothing strictly right of it
  EXPECT_FALSE(CSigPairs().IsInRange(0.0f));
}

TEST(SigPairs, RangesAndDistance) {
  // The lowest and the highest y each occur twice, so the x returned by YRange shows which of the
  // equal pairs was taken.
  const CSigPairs mixed = PairsOf({{2, 5}, {3, -1}, {1, 5}, {0.5f, -1}});
  float lo = 7, hi = 8;
  mixed.GetXRange(lo, hi);
  EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(0.5f, 3.0f));
  // With 0 as the last argument the incoming limits take part: -10 is already below every x and
  // stays, 1 is raised to 3.
  lo = -10, hi = 1;
  mixed.XBereich(lo, hi, 0);  // widens
  EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(-10.0f, 3.0f));
  // With 1 the old limits are dropped. Had they been widened, -10 would have survived as the lower
  // one.
  mixed.YBereich(lo, hi, 1);
  EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(-1.0f, 5.0f));
  lo = hi = 99;
  mixed.GetYRangeX(lo, hi, 5, 6);  // no pair qualifies
  EXPECT_EQ(lo, 99);
  mixed.GetYRangeXI(lo, hi, 2, 100);
  EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(-1.0f, 5.0f));
  const auto r = mixed.YRange();  // the first minimum and maximum
  EXPECT_EQ(r.first, std::make_pair(3.0f, -1.0f));
  EXPECT_EQ(r.second, std::make_pair(2.0f, 5.0f));

  const CSigPairs up = PairsOf({{0, 0}, {4, 4}});
  // Between two pairs the distance is measured vertically: the line is at 2 for x = 2, and 5 - 2 =
  // 3, whereas the perpendicular would be about 2.12. Left of the first pair it is the straight
  // distance, here 5 from the sides 3 and 4.
  EXPECT_FLOAT_EQ(up.PointDistance(2, 5), 3.0f);
  EXPECT_FLOAT_EQ(up.PointDistance(-3, 4), 5.0f);  // from the first pair
  size_t index = 9;
  EXPECT_FLOAT_EQ(up.PointDistance(1, 0, &index), 1.0f);  // from the nearest pair
  EXPECT_EQ(index, 0u);
}

// ---- Order flags and editing -------------------------------------------------

TEST(SigPairs, NeuesPaarKeepsTheFlagsStrict) {
  CSigPairs p;
  // Zero pairs and one pair count as ordered both ways; the second x decides which flag stays. The
  // return value is the new number of pairs, not an index.
  EXPECT_EQ(Flags(p), std::make_pair(true, true));
  EXPECT_EQ(p.NeuesPaar(1, 0), 1);
  EXPECT_EQ(Flags(p), std::make_pair(true, true));
  EXPECT_EQ(p.NeuesPaar(2, 0), 2);
  EXPECT_EQ(Flags(p), std::make_pair(true, false));
  EXPECT_EQ(p.NeuesPaar(2, 0), 3);  // equal x
  EXPECT_EQ(Flags(p), std::make_pair(false, false));
  CSigPairs q = PairsAt({5});
  q.NeuesPaar(5, 1);
  EXPECT_EQ(Flags(q), std::make_pair(false, false));
  EXPECT_EQ(q.XLen(), 2u);
  // x and y share one sample block, so two pairs need at least four samples.
  EXPECT_GE(q.DLen(), 4u);
}

TEST(SigPairs, NeuesPaarEinsortierenKeepsTheOrder) {
  CSigPairs up = PairsAt({1, 3});
  // Returns the index at which the pair landed. The three calls turn 1, 3 into 1, 2, 3, then 0, 1,
  // 2, 3, then 0, 1, 2, 3, 3.
  EXPECT_EQ(up.NeuesPaarEinsortieren(2, 0), 1);
  EXPECT_EQ(up.NeuesPaarEinsortieren(0, 0), 0);  // new smallest to the front
  EXPECT_EQ(up.NeuesPaarEinsortieren(3, 7), 4);  // behind the equal x
  EXPECT_EQ(XsIn(up), (std::vector<float>{0, 1, 2, 3, 3}));
  EXPECT_EQ(up.Wert(4), 7.0f);
  // Inserting an equal x keeps the ascending flag, unlike appending one with NeuesPaar.
  EXPECT_EQ(Flags(up), std::make_pair(true, false));

  CSigPairs down = PairsAt({3, 1});
  EXPECT_EQ(down.NeuesPaarEinsortieren(2, 0), 1);
  EXPECT_EQ(down.NeuesPaarEinsortieren(5, 0), 0);
  EXPECT_EQ(XsIn(down), (std::vector<float>{5, 3, 2, 1}));
  EXPECT_EQ(Flags(down), std::make_pair(false, true));

  CSigPairs one = PairsAt({1});  // a single pair becomes ascending
  EXPECT_EQ(one.NeuesPaarEinsortieren(0.5f, 0), 0);
  EXPECT_EQ(Flags(one), std::make_pair(true, false));

  CSigPairs mixed = PairsAt({2, 3, 1});  // sorted first
  // The index refers to the sorted curve: after 1, 2, 3 the new 2.5 goes to index 2.
  EXPECT_EQ(mixed.NeuesPaarEinsortieren(2.5f, 0), 2);
  EXPECT_EQ(XsIn(mixed), (std::vector<float>{1, 2, 2.5f, 3}));
  EXPECT_EQ(Flags(mixed), std::make_pair(true, false));

  CSigPairs empty;
  EXPECT_EQ(empty.NeuesPaarEinsortieren(4, 0), 0);
}

TEST(SigPairs, AendernMovesAPairThatLeavesItsPlace) {
  CSigPairs up = PairsAt({1, 2, 3, 4});
  EXPECT_EQ(up.Aendern(1, 2.5f, 9), 1);  // still between its neighbours
  // The pair is now at 2.5 from the call before. At 3.5 it has to pass 3, so it moves and the
  // caller must go on with the returned index 2.
  EXPECT_EQ(up.Aendern(1, 3.5f, 8), 2);  // moved behind 3
  EXPECT_EQ(XsIn(up), (std::vector<float>{1, 3, 3.5f, 4}));
  EXPECT_EQ(up.Wert(2), 8.0f);
  EXPECT_EQ(Flags(up), std::make_pair(true, false));
  // An index past the end also returns 0, so the result alone does not tell this from a pair that
  // moved to the front.
  EXPECT_EQ(up.Aendern(9, 0, 0), 0);

  CSigPairs down = PairsAt({4, 3, 2});
  EXPECT_EQ(down.Aendern(2, 5, 0), 0);
  EXPECT_EQ(XsIn(down), (std::vector<float>{5, 4, 3}));
  EXPECT_EQ(Flags(down), std::make_pair(false, true));

  CSigPairs mixed = PairsAt({2, 3, 1});
  EXPECT_EQ(mixed.Aendern(0, 9, 0), 0);  // in place
  EXPECT_EQ(XsIn(mixed), (std::vector<float>{9, 3, 1}));
}

TEST(SigPairs, AppendJoinsTheFlags) {
  CSigPairs a = PairsAt({1, 2});
  // Equal x at the seam keep the ascending flag. The return value is the new number of pairs.
  EXPECT_EQ(a.Append(PairsAt({2, 5})), 4u);
  EXPECT_EQ(Flags(a), std::make_pair(true, false));
  EXPECT_EQ(a.Append(PairsAt({4})), 5u);  // starts below the last x
  EXPECT_EQ(Flags(a), std::make_pair(false, false));
  EXPECT_EQ(XsIn(a), (std::vector<float>{1, 2, 2, 5, 4}));

  // An empty curve has both flags set, so it takes on the order of whatever is appended first.
  CSigPairs d;
  d.Append(PairsAt({3, 2}));
  d.Append(PairsAt({1, 0}));
  EXPECT_EQ(Flags(d), std::make_pair(false, true));
  // The source is the very block that grows, so its pairs and their number must hold while the
  // target is extended. The step from 0 back up to 3 at the seam ends the descending order.
  d.Append(d);  // itself
  EXPECT_EQ(XsIn(d), (std::vector<float>{3, 2, 1, 0, 3, 2, 1, 0}));
  EXPECT_EQ(Flags(d), std::make_pair(false, false));

  // Through the signal interface.
  CSigPairs b = PairsAt({1});
  // The casts make sure the call is made with base class references; the pair must arrive just as
  // with the pair type.
  static_cast<CSignal&>(b).Append(static_cast<const CSignal&>(PairsAt({2})));
  EXPECT_EQ(b.NPaare(), 2u);
}

TEST(SigPairs, TurningAndMirroringRecomputeOrSwapTheFlags) {
  CSigPairs p = PairsAt({1, 2, 3});
  // Each y moves along with its x, so 30 is now at index 0.
  p.DatenWenden();
  EXPECT_EQ(XsIn(p), (std::vector<float>{3, 2, 1}));
  EXPECT_EQ(p.Wert(0), 30.0f);
  EXPECT_EQ(Flags(p), std::make_pair(false, true));
  // Negates x in place without reversing the pairs: 3, 2, 1 becomes -3, -2, -1, which now ascends,
  // so the two flags trade places.
  p.PunkteSpiegeln();
  EXPECT_EQ(XsIn(p), (std::vector<float>{-3, -2, -1}));
  EXPECT_EQ(Flags(p), std::make_pair(true, false));
  p.DatenSpiegeln();
  EXPECT_EQ(p.Wert(0), -30.0f);

  CSigPairs mixed = PairsAt({2, 3, 1});
  // The argument is not the direction: true in the bisection test and false here both give
  // ascending pairs.
  mixed.DatenSortieren(false);
  EXPECT_EQ(XsIn(mixed), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(mixed.Wert(0), 10.0f);
  EXPECT_EQ(Flags(mixed), std::make_pair(true, false));
}

TEST(SigPairs, RemovingAndCopyingSections) {
  CSigPairs p = PairsAt({1, 2, 3, 4, 5});
  // The range reaches past the end and is cut to the pairs that exist. PunktEntfernen below
  // ignores an index outside the curve.
  p.PunkteEntfernen(3, 10);
  EXPECT_EQ(XsIn(p), (std::vector<float>{1, 2, 3}));
  p.PunktEntfernen(0);
  p.PunktEntfernen(5);
  EXPECT_EQ(XsIn(p), (std::vector<float>{2, 3}));

  const CSigPairs source = PairsAt({1, 2, 3, 4, 5});
  CSigPairs part = PairsAt({9});
  // The copy replaces the old content, here the pair at 9, and returns the number of pairs copied.
  EXPECT_EQ(part.AbschnittKopieren(source, 2.5f, 3.5f), 3u);  // pairs at or below 2.5 to at or above 3.5
  EXPECT_EQ(XsIn(part), (std::vector<float>{2, 3, 4}));
  // Limits that are swapped and outside the curve are put in order and clamped, so the whole
  // source is copied.
  EXPECT_EQ(part.AbschnittKopierenIdx(source, 10, -3), 5u);
  // An unordered source gives no section, and the target ends up empty instead of keeping its
  // former pairs.
  EXPECT_EQ(part.AbschnittKopieren(PairsAt({2, 3, 1}), 0, 9), 0u);
  EXPECT_EQ(part.NPaare(), 0u);
}

TEST(SigPairs, NummerHalves) {
  CSigPairs p;
  p.Nummer(0x12345678);
  EXPECT_EQ(p.NummerOH(), 0x1234);
  // Replaces the upper 16 bits only. The result is compared unsigned because 0xABCD5678 does not
  // fit a positive int.
  p.SetzeNummerOH(0xABCD);
  EXPECT_EQ(static_cast<std::uint32_t>(p.Nummer()), 0xABCD5678u);
  p.NummerOH_Neu();
  EXPECT_EQ(p.Nummer(), 0x5678);
}

// ---- Cuts --------------------------------------------------------------------

TEST(SigPairs, CutsKeepOnePairLeftOfTheLeftCut) {
  // A left cut keeps a pair strictly left of x even when it hits a pair, so 2.0 keeps 1 as well. A
  // right cut keeps a pair exactly at x but none beyond it. A left cut at the last x or a right
  // cut at the first x leaves an empty curve.
  struct {
    bool left;
    float x;
    std::vector<float> kept;
  } cases[] = {
      {true, 2.5f, {2, 3, 4}}, {true, 2.0f, {1, 2, 3, 4}}, {true, 3.5f, {3, 4}}, {true, 4.0f, {}},
      {true, 0.5f, {1, 2, 3, 4}}, {false, 2.5f, {1, 2}}, {false, 3.0f, {1, 2, 3}}, {false, 1.0f, {}},
      {false, 4.0f, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    CSigPairs p = PairsAt({1, 2, 3, 4});
    if (c.left)
      p.CutLeft(c.x);
    else
      p.CutRight(c.x);
    EXPECT_EQ(XsIn(p), c.kept) << (c.left ? "left " : "right ") << c.x;
  }
  CSigPairs mixed = PairsAt({4, 1, 3, 2});  // sorted first
  // After sorting, the right cut at 3.5 drops 4, and the left cut at 1.5 keeps 1 as the one pair
  // left of it.
  mixed.CutLR(1.5f, 3.5f);
  EXPECT_EQ(XsIn(mixed), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(Flags(mixed), std::make_pair(true, false));
}

// ---- Transforms and statistics -----------------------------------------------

TEST(SigPairs, TransformsOnYAndX) {
  CSigPairs p = PairsOf({{1, 2}, {2, -4}});
  // Division by zero sets every y to 0 instead of producing infinities.
  p /= 0.0f;
  EXPECT_EQ(PairsIn(p), (PairList{{1, 0}, {2, 0}}));
  p = PairsOf({{1, 2}, {2, -4}});
  // y goes from 2, -4 to 1, -2 and then 2, -1. Abs gives 2, 1, and Clip with true caps from above
  // at 1.5.
  p /= 2.0f;
  p += 1.0f;
  EXPECT_EQ(PairsIn(p), (PairList{{1, 2}, {2, -1}}));
  p.Abs();
  p.Clip(1.5f, true);
  EXPECT_EQ(PairsIn(p), (PairList{{1, 1.5f}, {2, 1}}));
  // Shifts x to the left and leaves y alone.
  p << 1.0f;
  EXPECT_EQ(XsIn(p), (std::vector<float>{0, 1}));
  // Assigning a number sets every y and keeps the pairs and their x.
  p = 4.0f;
  p.WurzelZiehen();
  EXPECT_EQ(PairsIn(p), (PairList{{0, 2}, {1, 2}}));
}

TEST(SigPairs, LinearisierenRemovesPairsOnALine) {
  CSigPairs line;
  for (int i = 0; i < 6; ++i)
    line.NeuesPaar(static_cast<float>(i), 2.0f * i + 1.0f);
  line.Linearisieren(100.0f);
  EXPECT_EQ(PairsIn(line), (PairList{{0, 1}, {5, 11}}));

  CSigPairs flat = PairsOf({{0, 3}, {1, 3}, {2, 3}, {3, 3}});
  flat.Linearisieren(100.0f);  // threshold 0: nothing goes
  EXPECT_EQ(flat.NPaare(), 4u);

  // The slope changes from 1 to -2 at (2, 2), so this corner stays while the pairs in the middle
  // of each straight part go.
  CSigPairs bend = PairsOf({{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, -2}});
  bend.Linearisieren(100.0f);
  EXPECT_EQ(PairsIn(bend), (PairList{{0, 0}, {2, 2}, {4, -2}}));
}

TEST(SigPairs, SmoothingAndSubsampling) {
  CSigPairs p = PairsOf({{0, 0}, {1, 3}, {2, 6}, {10, 9}});
  // Each y becomes the mean of the pairs at most 1.5 away in x: (0 + 3) / 2, (0 + 3 + 6) / 3 and
  // (3 + 6) / 2, while the pair at 10 stands alone. The means use the original y; with the first
  // one already smoothed the second would be 3.5.
  p.Glaetten(1.5f);
  EXPECT_EQ(PairsIn(p), (PairList{{0, 1.5f}, {1, 3}, {2, 4.5f}, {10, 9}}));

  CSigPairs q = PairsOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
  // Every third pair stays, and with true its y is the mean of the three pairs ending there: (1 +
  // 2 + 3) / 3 = 2 and (4 + 5 + 6) / 3 = 5. The first pair has none before it and keeps its y.
  q.Unterabtasten(3, true);
  EXPECT_EQ(PairsIn(q), (PairList{{0, 0}, {3, 2}, {6, 5}}));
  CSigPairs r = PairsOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
  // With false the kept pairs have their own y. The last pair stays although its index 4 is not a
  // multiple of 3, so the curve keeps its full span.
  r.Unterabtasten(3, false);
  EXPECT_EQ(PairsIn(r), (PairList{{0, 0}, {3, 3}, {4, 4}}));
}

TEST(SigPairs, Statistics) {
  EXPECT_EQ(PairsOf({{1, -2}}).RmsWert(), -2.0f);  // the sign of a single pair stays
  EXPECT_FLOAT_EQ(PairsOf({{1, 3}, {2, -4}}).RmsWert(), std::sqrt(12.5f));
  float sd = -1;
  EXPECT_FLOAT_EQ(PairsOf({{1, 2}, {2, 4}}).Mittelwert(&sd), 3.0f);
  // The squares are divided by n; dividing by n - 1 would give about 1.41.
  EXPECT_FLOAT_EQ(sd, 1.0f);
  sd = -1;
  EXPECT_EQ(PairsOf({{1, 2}}).Mittelwert(&sd), 2.0f);
  // A single pair has no deviation, and the caller's variable is left as it was.
  EXPECT_EQ(sd, -1.0f);
  // Two levels of 60 dB sum to 63.01 dB; divided by the count.
  EXPECT_NEAR(PairsOf({{1, 60}, {2, 60}}).MittelwertDb(), (60.0 + 10.0 * std::log10(2.0)) / 2.0, 1e-3);
  float x = 9;
  size_t index = 9;
  const CSigPairs p = PairsOf({{1, 5}, {2, 7}, {3, 7}, {4, -1}});
  // The highest y occurs at index 1 and 2, and the first one is reported.
  EXPECT_EQ(p.FindeYMax(x, &index), 7.0f);
  EXPECT_EQ(std::make_pair(x, index), std::make_pair(2.0f, size_t{1}));
  EXPECT_EQ(p.FindeYMin(x), -1.0f);
  EXPECT_EQ(x, 4.0f);
  // On an empty curve x is set to 0 too, not left at the 4 from the call before.
  EXPECT_EQ(CSigPairs().FindeYMax(x), 0.0f);
  EXPECT_EQ(x, 0.0f);
  // The steps are 3, -0.5 and 2.5. The size counts, not the sign, so unordered pairs are allowed.
  EXPECT_EQ(PairsAt({1, 4, 3.5f, 6}).MinStepSize(), 0.5f);
}

// ---- Conversions -------------------------------------------------------------

TEST(SigPairs, FromTheValidPartOfAnExtendedCurve) {
  // Eight samples over 0 to 8 lie 1 apart, so each y equals its x and the result shows which
  // samples were taken. Both limits of the valid part are included.
  CSigCurveExt curve = CurveOf<CSigCurveExt>({0, 1, 2, 3, 4, 5, 6, 7}, 0.0f, 8.0f);
  curve.SetName(L"spectrum");
  curve.SetVIMinMax(2, 5);
  const CSigPairs p(curve);
  EXPECT_EQ(PairsIn(p), (PairList{{2, 2}, {3, 3}, {4, 4}, {5, 5}}));
  EXPECT_STREQ(p.Name(), L"spectrum");
  EXPECT_EQ(Flags(p), std::make_pair(true, false));
  CSigPairs q;
  q = CurveOf({7, 8}, 1.0f, 2.0f);
  // Two samples over 1 to 2 sit at 1 and 1.5; the upper end of the range carries no sample.
  EXPECT_EQ(PairsIn(q), (PairList{{1, 7}, {1.5f, 8}}));
}

TEST(SigPairs, KurveBildenFromDescendingPairs) {
  const CSigPairs down = PairsOf({{3, 30}, {1, 10}});
  CSigCurve curve = CurveOf({-1, -1, -1, -1, -1}, 0.0f, 5.0f);
  down.KurveBilden(curve, false);
  // The samples lie at 0, 1, 2, 3 and 4, and only 1 to 3 fall within the pairs.
  EXPECT_EQ(Samples(curve), (std::vector<float>{-1, 10, 20, 30, -1}));  // outside the pairs' span unchanged
  EXPECT_EQ(curve.ScaleFactor(), -1.0f);

  down.KurveBilden(curve, true);  // over 1 ... 3: the line from index 0 to 5, cut at 4
  EXPECT_EQ(std::make_pair(curve.XMin(), curve.XMax()), std::make_pair(1.0f, 3.0f));
  // Five samples over 1 to 3 are 0.4 apart, the last one at 2.6, so the 30 at x = 3 is not
  // reached.
  EXPECT_EQ(Samples(curve), (std::vector<float>{10, 14, 18, 22, 26}));

  CSigCurveExt ext = CurveOf<CSigCurveExt>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.0f, 10.0f);
  PairsOf({{2, 0}, {4, 4}, {6, 0}}).KurveBilden(ext, false);
  // On the extended curve the valid part is set to the span of the pairs.
  EXPECT_EQ(std::make_pair(ext.VMin(), ext.VMax()), std::make_pair(2.0f, 6.0f));
  EXPECT_EQ(Samples(ext), (std::vector<float>{0, 0, 0, 2, 4, 2, 0, 0, 0, 0}));
  EXPECT_EQ(ext.ScaleFactor(), 1.0f);

  CSigCurve untouched = CurveOf({5, 5});
  PairsAt({1}).KurveBilden(untouched, true);  // one pair: nothing
  EXPECT_EQ(Samples(untouched), (std::vector<float>{5, 5}));
}

TEST(SigPairs, CopiesAndDynamicCreation) {
  CSigPairs p = PairsOf({{3, 1}, {2, 2}});
  p.Parameter(1.5f);
  p.PunktgleichheitToleranzP(10);
  const CSigPairs copy(p);
  EXPECT_EQ(PairsIn(copy), PairsIn(p));
  EXPECT_EQ(Flags(copy), std::make_pair(false, true));
  EXPECT_EQ(copy.Parameter(), 1.5f);
  // The 10 set through the P variant is read back negative, and the copy must keep that sign.
  EXPECT_EQ(copy.PunktgleichheitToleranz(), -10.0f);
  CSigPairs assigned;
  assigned = p;
  EXPECT_EQ(PairsIn(assigned), PairsIn(p));
  EXPECT_EQ(assigned.SigId(), skPairs);

  std::unique_ptr<CObject> created(CRuntimeClass::CreateObject("CSigPairs"));
  // Stops the test if the class could not be created by its name, since the next line uses the
  // pointer without a check of its own.
  ASSERT_NE(dynamic_cast<CSigPairs*>(created.get()), nullptr);
  EXPECT_TRUE(static_cast<CSigPairs*>(created.get())->IsSigPairs());
}

// ---- File record -------------------------------------------------------------

TEST(SigPairs, RecordMatchesTheLayoutByteByByte) {
  CSigPairs p = PairsOf({{0, 1}, {2, 3}});
  p.SetName(L"P");
  CMemFile file;
  p.DateiExport(file);
  const Bytes bytes = FileBytes(file);
  EXPECT_EQ(bytes.size(), 96u);
  EXPECT_EQ(bytes, PairRecordFixture());
}

TEST(SigPairs, RecordReadsBackAndRecomputesTheFlags) {
  MemoryFile fixture(PairRecordFixture());
  CSigPairs p;
  ASSERT_EQ(p.DateiImport(fixture.file()), 1);
  EXPECT_EQ(PairsIn(p), (PairList{{0, 1}, {2, 3}}));
  EXPECT_STREQ(p.Name(), L"P");
  EXPECT_EQ(p.XLen(), 2u);

  // Descending pairs with fields, through the signal record.
  CSigPairs down = PairsOf({{5, -1}, {4, 2}, {1, 7}});
  down.SetName(L"Grenze");
  down.Parameter(2.5f);
  down.Nummer(-7);
  CMemFile file;
  ASSERT_TRUE(down.WriteToFile(file, 2));
  file.SeekToBegin();
  CSigPairs back = PairsAt({9, 9});  // flags (false, false) before
  ASSERT_TRUE(back.ReadFromFile(file, 2));
  // The read must use up exactly the bytes written, otherwise anything stored behind the curve
  // would be read from the wrong place.
  EXPECT_EQ(file.GetPosition(), file.GetLength());
  EXPECT_EQ(PairsIn(back), PairsIn(down));
  EXPECT_EQ(Flags(back), std::make_pair(false, true));
  EXPECT_EQ(back.Parameter(), 2.5f);
  EXPECT_EQ(back.Nummer(), -7);
  EXPECT_STREQ(back.Name(), L"Grenze");
}

TEST(SigPairs, BadOrShortRecordsLeaveTheCurveAsItWas) {
  CSigPairs p = PairsOf({{7, 8}});
  p.SetName(L"keep");
  const PairsState before(p);

  Bytes tooMany = PairRecordFixture();
  // The count is stored low byte first. Five pairs need ten slots, so the record contradicts
  // itself and must be refused.
  tooMany[8] = 5;  // P = 5 with S = 4
  MemoryFile bad(tooMany);
  EXPECT_EQ(p.DateiImport(bad.file()), 0);
  EXPECT_TRUE(PairsState(p) == before);

  Bytes huge = PairRecordFixture();
  // This is the highest byte of S, which becomes 0x7F000004, about two thousand million slots with
  // four floats behind it.
  huge[3] = 0x7F;  // S far beyond the bytes that follow
  MemoryFile big(huge);
  EXPECT_EQ(p.DateiImport(big.file()), 0);
  EXPECT_TRUE(PairsState(p) == before);

  const Bytes whole = PairRecordFixture();
  // Every length from 0 to one byte short of the whole is tried; the whole record would load and
  // change p. The ASSERT stops at the first failure, because later rounds would compare against a
  // curve already altered.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    MemoryFile shortFile(Bytes(whole.begin(), whole.begin() + cut));
    ASSERT_EQ(p.DateiImport(shortFile.file()), 0) << cut;
    ASSERT_TRUE(PairsState(p) == before) << cut;
  }

  CSigPairs named = PairsOf({{0, 1}, {2, 3}});
  named.SetName(L"P");
  CMemFile file;
  ASSERT_TRUE(named.WriteToFile(file, 2));
  const Bytes record = FileBytes(file);
  // The same sweep for the signal record, whose own fields around the pairs must also be complete
  // before anything is taken over.
  for (size_t cut = 0; cut < record.size(); ++cut) {
    MemoryFile shortFile(Bytes(record.begin(), record.begin() + cut));
    ASSERT_FALSE(p.ReadFromFile(shortFile.file(), 2)) << cut;
    ASSERT_TRUE(PairsState(p) == before) << cut;
  }
}

TEST(SigPairs, EmptyAndOddBlocksReadBack) {
  CSigPairs empty;
  CMemFile file;
  empty.DateiExport(file);
  file.SeekToBegin();
  // Starts with two pairs, so that reading an empty record is seen to clear them and not merely to
  // succeed.
  CSigPairs p = PairsAt({1, 2});
  ASSERT_EQ(p.DateiImport(file), 1);
  EXPECT_EQ(p.NPaare(), 0u);

  // S = 5: x in slots 0 and 1, y in slots 2 ... 4.
  RecordBytes r;
  r.u32(5).u32(0).u32(2).f32(0).u32(0);
  for (int i = 0; i < 20; ++i)
    r.u8(0);
  r.name40("");
  // The 99 fills the spare slot and must not turn up as a y.
  r.f32(1).f32(2).f32(10).f32(20).f32(99);
  MemoryFile odd(r.bytes);
  ASSERT_EQ(p.DateiImport(odd.file()), 1);
  EXPECT_EQ(PairsIn(p), (PairList{{1, 10}, {2, 20}}));
}

}  // namespace sigpairstest
}  // namespace undravatest
