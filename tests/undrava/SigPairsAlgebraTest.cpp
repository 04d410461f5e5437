// Combining pair curves: the cases of the combination rule one by one, the
// one-pass merge against a literal pair-by-pair reference of the rule over
// many random curves, the operators, the comparisons of pair curves, and the
// distance between an equidistant curve and a pair polyline.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CurveTestSupport.h"

namespace undravatest {
namespace sigpairsalgebratest {

CSigPairs WithTolerance(CSigPairs p, float tolerance) {
  p.PunktgleichheitToleranz(tolerance);
  return p;
}

// The combination rule as it reads: B's pairs one at a time, each matched
// against A as it stands from the search start on or inserted into it, then
// the cut and the operation pair by pair.
CSigPairs ReferenceCombine(CSigPairs a, CSigPairs b, int code) {
  if (a.NPaare() >= 2)
    a.DatenSortieren(false);
  b.DatenSortieren(false);
  if (a.NPaare() == 0 || b.NPaare() == 0) {
    a.Neustart();
    return a;
  }
  float a0 = 0, a1 = 0, b0 = 0, b1 = 0;
  a.GetXRange(a0, a1);
  b.GetXRange(b0, b1);
  if (b0 > a1 || a0 > b1) {
    a.Neustart();
    return a;
  }
  const float t = a.PunktgleichheitToleranz();
  const float base = (a1 - a0) / static_cast<float>(a.NPaare()) * 0.01f;
  const float tol = t >= 0 ? t : t < -100 ? 5.0f * base : -t * base;
  const float low = a0 - tol, high = a1 + tol;
  size_t s = 0;
  for (size_t j = 0; j < b.NPaare(); ++j) {
    const float bx = b.Punkt(j);
    if (low <= bx && bx <= high) {
      bool found = false;
      for (size_t i = s; i < a.NPaare() && !found; ++i)
        found = std::fabs(a.Punkt(i) - bx) <= tol;
      if (!found)
        a.NeuesPaarEinsortieren(bx, code == 12 ? 0.0f : a.WertBei(bx));
      ++s;
    } else if (code == 0 || code == 12) {
      a.NeuesPaarEinsortieren(bx, code == 0 ? b.Wert(j) : 0.0f);
    }
  }
  if (code == 0 || code == 12)
    return a;
  if (code == 4 || code == 9 || code == 5 || code == 8) {
    for (size_t i = 0; i < a.NPaare(); ++i) {
      const float x = a.Punkt(i);
      if (b0 <= x && x <= b1) {
        const float v = b.WertBei(x);
        a.Setzen(i, x, code == 4 || code == 9 ? std::min(a.Wert(i), v) : std::max(a.Wert(i), v));
      }
    }
    return a;
  }
  while (a.NPaare() && a.Punkt(0) < b0 - tol)
    a.PunktEntfernen(0);
  while (a.NPaare() && a.Punkt(a.NPaare() - 1) > b1 + tol)
    a.PunktEntfernen(a.NPaare() - 1);
  for (size_t i = 0; i < a.NPaare(); ++i) {
    const float x = a.Punkt(i), y = a.Wert(i), v = b.WertBei(x);
    float r = y;
    switch (code) {
      case 2: r = y + v; break;
      case 3: r = y - v; break;
      case 6: r = y * v; break;
      case 7: r = v == 0 ? 0.0f : y / v; break;
      case 10: r = y + v * v; break;
      case 11: r = y - v * v; break;
      default: break;
    }
    a.Setzen(i, x, r);
  }
  return a;
}

const CSigPairs kThreeOnes = PairCurveOf({{0, 1}, {1, 1}, {2, 1}});

TEST(SigPairsCombine, EmptyOrDisjointOtherCurveEmptiesA) {
  const CSigPairs empty;
  const CSigPairs apart = PairCurveOf({{5, 1}, {6, 1}});
  for (const CSigPairs* b : {&empty, &apart}) {
    CSigPairs a = kThreeOnes;
    a += *b;
    EXPECT_EQ(a.NPaare(), 0u);
    EXPECT_TRUE(a.IstSortiert());
    EXPECT_TRUE(a.IstInversSortiert());
  }
  CSigPairs a;
  a |= kThreeOnes;  // an empty A has no span to combine with
  EXPECT_EQ(a.NPaare(), 0u);
}

TEST(SigPairsCombine, AdditionResamplesAtBothCurvesAndCutsToTheOther) {
  CSigPairs a = WithTolerance(kThreeOnes, 0);
  a += PairCurveOf({{0.5f, 2}, {1.5f, 2}});
  EXPECT_EQ(PairsIn(a), (PairList{{0.5f, 3}, {1, 3}, {1.5f, 3}}));
  EXPECT_TRUE(a.IstSortiert());
  EXPECT_FALSE(a.IstInversSortiert());
}

TEST(SigPairsCombine, UnionAddsOuterPairsWithTheOtherCurvesValues) {
  CSigPairs a = WithTolerance(PairCurveOf({{0, 1}, {1, 3}, {2, 1}}), 0);
  a |= PairCurveOf({{-2, 7}, {-1, 8}, {0.5f, 9}, {3, 5}, {4, 6}});
  // Inside A's span B's x take A's own line value, outside B's values.
  EXPECT_EQ(PairsIn(a), (PairList{{-2, 7}, {-1, 8}, {0, 1}, {0.5f, 2}, {1, 3}, {2, 1}, {3, 5}, {4, 6}}));

  CSigPairs z = WithTolerance(PairCurveOf({{0, 1}, {1, 3}, {2, 1}}), 0);
  z.Verrechnen(PairCurveOf({{-1, 8}, {0.5f, 9}, {3, 5}}), 12);
  EXPECT_EQ(PairsIn(z), (PairList{{-1, 0}, {0, 1}, {0.5f, 0}, {1, 3}, {2, 1}, {3, 0}}));
}

TEST(SigPairsCombine, EachCodeOnTheSameCurves) {
  // A at 0..4 (y 8), B at 1, 2, 3 with y 2, 0, 4; tolerance 0.
  const CSigPairs a = WithTolerance(PairCurveOf({{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}}), 0);
  const CSigPairs b = PairCurveOf({{1, 2}, {2, 0}, {3, 4}});
  struct Case {
    int code;
    PairList expected;
  };
  const Case cases[] = {
      {1, {{1, 8}, {2, 8}, {3, 8}}},
      {2, {{1, 10}, {2, 8}, {3, 12}}},
      {3, {{1, 6}, {2, 8}, {3, 4}}},
      {4, {{0, 8}, {1, 2}, {2, 0}, {3, 4}, {4, 8}}},  // pairs outside B keep their values
      {9, {{0, 8}, {1, 2}, {2, 0}, {3, 4}, {4, 8}}},
      {5, {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}}},
      {8, {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}}},
      {6, {{1, 16}, {2, 0}, {3, 32}}},
      {7, {{1, 4}, {2, 0}, {3, 2}}},  // 0 where B is 0
      {10, {{1, 12}, {2, 8}, {3, 24}}},
      {11, {{1, 4}, {2, 8}, {3, -8}}},
      {13, {{1, 8}, {2, 8}, {3, 8}}},  // an unknown code only cuts
  };
  for (const Case& c : cases) {
    CSigPairs r = a;
    r.Verrechnen(b, c.code);
    EXPECT_EQ(PairsIn(r), c.expected) << "code " << c.code;
  }
}

TEST(SigPairsCombine, CompoundFormsAreTheirCodes) {
  const CSigPairs a = WithTolerance(PairCurveOf({{0, 3}, {2, 5}, {4, 7}}), 0);
  const CSigPairs b = PairCurveOf({{1, 2}, {3, 2}});
  const auto code = [&](int c) {
    CSigPairs r = a;
    return PairsIn(r.Verrechnen(b, c));
  };
  CSigPairs r;
  EXPECT_EQ(PairsIn((r = a) |= b), code(0));
  EXPECT_EQ(PairsIn((r = a) &= b), code(1));
  EXPECT_EQ(PairsIn((r = a) += b), code(2));
  EXPECT_EQ(PairsIn((r = a) -= b), code(3));
  EXPECT_EQ(PairsIn((r = a) *= b), code(6));
  EXPECT_EQ(PairsIn((r = a) /= b), code(7));
  EXPECT_EQ(PairsIn((r = a).AddSquared(b)), code(10));
  EXPECT_EQ(PairsIn((r = a).SubtractSquared(b)), code(11));
}

TEST(SigPairsCombine, BinaryOperatorsLeaveBothCurvesUnchanged) {
  CSigPairs a = WithTolerance(PairCurveOf({{0, 3}, {2, 5}, {4, 7}}), 0);
  a.SetName(L"A");
  a.Parameter(2.5f);
  const CSigPairs b = PairCurveOf({{1, 2}, {3, 2}});
  const PairList before = PairsIn(a), otherBefore = PairsIn(b);
  const std::pair<CSigPairs (CSigPairs::*)(const CSigPairs&) const, int> ops[] = {
      {&CSigPairs::operator|, 0}, {&CSigPairs::operator&, 1}, {&CSigPairs::operator+, 2},
      {&CSigPairs::operator-, 3}, {&CSigPairs::operator*, 6}, {&CSigPairs::operator/, 7}};
  for (const auto& [op, c] : ops) {
    const CSigPairs result = (a.*op)(b);
    CSigPairs expected = a;
    expected.Verrechnen(b, c);
    EXPECT_EQ(PairsIn(result), PairsIn(expected)) << "code " << c;
    EXPECT_STREQ(result.Name(), L"A");
    EXPECT_EQ(result.Parameter(), 2.5f);
    EXPECT_EQ(PairsIn(a), before);
    EXPECT_EQ(PairsIn(b), otherBefore);
  }
}

// A at 0, 10, 20 has a mean pair spacing of 20 / 3; B's pair at 10.25
// either matches A's pair at 10 or is inserted beside it.
TEST(SigPairsCombine, ToleranceInItsThreeForms) {
  const CSigPairs a = PairCurveOf({{0, 1}, {10, 1}, {20, 1}});
  const CSigPairs b = PairCurveOf({{0, 1}, {10.25f, 1}, {20, 1}});
  struct Case {
    float tolerance;
    size_t pairs;
  };
  const Case cases[] = {
      {0.3f, 3},   // absolute, wider than 0.25
      {0.2f, 4},   // absolute, narrower
      {-5, 3},     // 5 percent of the spacing: 0.33
      {-2, 4},     // 2 percent: 0.13
      {-101, 3},   // automatic: 5 percent
      {-1000, 3},  // any value below -100 is automatic
  };
  for (const Case& c : cases) {
    CSigPairs r = WithTolerance(a, c.tolerance);
    r += b;
    EXPECT_EQ(r.NPaare(), c.pairs) << "tolerance " << c.tolerance;
  }
}

// The search for a matching pair starts at the number of B pairs handled
// before: B's third pair would match A's last pair, but the search starts
// behind it, so the pair is inserted.
TEST(SigPairsCombine, SearchStartDecidesBetweenMatchAndInsertion) {
  CSigPairs a = WithTolerance(PairCurveOf({{0, 1}, {0.75f, 1}}), 0.5f);
  a.Verrechnen(PairCurveOf({{0, 5}, {0.25f, 5}, {0.5f, 5}}), 12);
  EXPECT_EQ(PairsIn(a), (PairList{{0, 1}, {0.5f, 0}, {0.75f, 1}}));
}

TEST(SigPairsCombine, UnsortedCurvesAreSortedFirst) {
  CSigPairs a = WithTolerance(PairCurveOf({{2, 1}, {0, 1}, {1, 1}}), 0);
  CSigPairs b = PairCurveOf({{1.5f, 2}, {0.5f, 2}});
  const PairList bBefore = PairsIn(b);
  a += b;
  EXPECT_EQ(PairsIn(a), (PairList{{0.5f, 3}, {1, 3}, {1.5f, 3}}));
  EXPECT_EQ(PairsIn(b), bBefore);  // B was sorted as a copy

  // A single pair marked descending is as sorted as any.
  CSigPairs single = PairCurveOf({{3, 1}, {1, 4}});
  single.PunktEntfernen(0);  // (1, 4) stays, still marked descending
  ASSERT_FALSE(single.IstSortiert());
  CSigPairs c = WithTolerance(PairCurveOf({{0, 1}, {2, 1}}), 0);
  c += single;
  EXPECT_EQ(PairsIn(c), (PairList{{1, 5}}));
}

TEST(SigPairsCombine, WithItself) {
  CSigPairs a = PairCurveOf({{0, 1}, {1, 2}, {2, 3}});
  a += a;
  EXPECT_EQ(PairsIn(a), (PairList{{0, 2}, {1, 4}, {2, 6}}));
}

// The one pass over both curves gives what the pair-by-pair rule gives, bit
// for bit: on a coarse x grid (equal x and distances at the tolerance), for
// every code, every form of the tolerance, with A's block full or roomy.
TEST(SigPairsCombine, OnePassMatchesThePairByPairRule) {
  std::mt19937 rng(43);
  std::uniform_int_distribution<int> size(0, 9), grid(-8, 16), value(-6, 6);
  const float tolerances[] = {0.0f, 0.25f, 0.5f, 2.0f, -20.0f, -101.0f};
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    CSigPairs a, b;
    if (round % 2)
      a.NeueGroesse(40);  // room for the merge in A's own block
    const int n = size(rng), m = size(rng);
    for (int i = 0; i < n; ++i)
      a.NeuesPaar(0.25f * static_cast<float>(grid(rng)), static_cast<float>(value(rng)));
    for (int i = 0; i < m; ++i)
      b.NeuesPaar(0.25f * static_cast<float>(grid(rng)), static_cast<float>(value(rng)));
    a.PunktgleichheitToleranz(tolerances[round % 6]);
    const int code = round % 14;
    const CSigPairs expected = ReferenceCombine(a, b, code);
    CSigPairs actual = a;
    actual.Verrechnen(b, code);
    ASSERT_EQ(PairsIn(actual), PairsIn(expected)) << "round " << round << " code " << code;
    if (actual.NPaare()) {
      EXPECT_EQ(actual.IstSortiert(), expected.IstSortiert()) << "round " << round;
      EXPECT_EQ(actual.IstInversSortiert(), expected.IstInversSortiert()) << "round " << round;
    }
    compared += actual.NPaare() > 0;
  }
  EXPECT_GT(compared, 1000);  // the random curves mostly overlap
}

// ---- Comparison of pair curves ----------------------------------------------------

TEST(SigPairsCompare, BelowAndAboveOnTheCommonSpan) {
  const CSigPairs low = PairCurveOf({{0, 1}, {10, 1}});
  const CSigPairs high = PairCurveOf({{-5, 2}, {5, 2}, {15, 3}});
  const CSigPairs crossing = PairCurveOf({{0, 0}, {10, 4}});
  EXPECT_TRUE(low < high);
  EXPECT_FALSE(low > high);
  EXPECT_TRUE(high > low);
  EXPECT_FALSE(high < low);
  EXPECT_FALSE(crossing < high);
  EXPECT_FALSE(crossing > low);
  EXPECT_TRUE(low < low);  // equality is allowed
  EXPECT_TRUE(low > low);
  EXPECT_EQ(PairsIn(low), (PairList{{0, 1}, {10, 1}}));  // the compared curve stays
}

TEST(SigPairsCompare, WithoutCommonSpanTheValueRangesDecide) {
  const CSigPairs left = PairCurveOf({{0, 1}, {1, 2}});
  const CSigPairs right = PairCurveOf({{5, 3}, {6, 4}});
  const CSigPairs rightLow = PairCurveOf({{5, 1.5f}, {6, 4}});
  EXPECT_TRUE(left < right);
  EXPECT_FALSE(left > right);
  EXPECT_TRUE(right > left);
  EXPECT_FALSE(left < rightLow);  // the ranges overlap
  EXPECT_FALSE(rightLow > left);
  const CSigPairs empty;
  EXPECT_FALSE(left < empty);
  EXPECT_FALSE(left > empty);
  EXPECT_FALSE(empty < left);
}

TEST(SigPairsCompare, UnsortedOtherCurveIsComparedByItsSortedValues) {
  const CSigPairs a = PairCurveOf({{0, 1}, {10, 1}});
  const CSigPairs b = PairCurveOf({{10, 2}, {0, 2}, {5, 2}});  // unordered: WertBei would give 0
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(a > b);
}

// ---- Distance to an equidistant curve ------------------------------------------------

// Ten samples of 5 at x 0 ... 9 against the line from (0, 0) to (9, 9):
// distances 5 - i.
TEST(SigPairsCurveDistance, ConstantCurveAgainstAPairLine) {
  CSigCurve curve(10);
  for (size_t i = 0; i < 10; ++i)
    curve.SetAt(i, 5.0f);
  curve.SetXMinMax(0, 10);
  const CSigPairs line = PairCurveOf({{0, 0}, {4, 4}, {9, 9}});
  float x = -1;
  EXPECT_FLOAT_EQ(line.MaxKurvenAbstand(curve, &x, true), 5.0f);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FLOAT_EQ(line.MaxKurvenAbstand(curve, &x, false), -4.0f);
  EXPECT_FLOAT_EQ(x, 9.0f);

  // Only the valid part of an extended curve counts.
  CSigCurveExt ext = CurveOf<CSigCurveExt>({5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 0, 10);
  ext.SetVIMinMax(2, 6);
  EXPECT_FLOAT_EQ(line.MaxKurvenAbstand(ext, &x, true), 3.0f);
  EXPECT_FLOAT_EQ(x, 2.0f);
  EXPECT_FLOAT_EQ(line.MaxKurvenAbstand(ext, &x, false), -1.0f);
  EXPECT_FLOAT_EQ(x, 6.0f);

  // A single pair has no segment.
  EXPECT_EQ(PairCurveOf({{1, 1}}).MaxKurvenAbstand(curve, &x, true), 0.0f);
  EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST(SigPairsCurveDistance, ComparisonsWithACurve) {
  CSigCurve curve(10);
  for (size_t i = 0; i < 10; ++i)
    curve.SetAt(i, 5.0f);
  curve.SetXMinMax(0, 10);
  struct Case {
    float y0, y1;
    bool below, above;
  };
  const Case cases[] = {
      {1, 4, true, false},   // the curve lies above the line everywhere
      {6, 9, false, true},   // below it everywhere
      {0, 9, false, false},  // the line crosses the curve
      {5, 5, false, false},  // touching is neither
  };
  for (const Case& c : cases) {
    const CSigPairs line = PairCurveOf({{0, c.y0}, {9, c.y1}});
    EXPECT_EQ(line < curve, c.below) << c.y0 << " " << c.y1;
    EXPECT_EQ(line > curve, c.above) << c.y0 << " " << c.y1;
  }
  // Nothing rasterised: distance 0, so neither holds.
  const CSigPairs outside = PairCurveOf({{20, 0}, {30, 0}});
  EXPECT_FALSE(outside < curve);
  EXPECT_FALSE(outside > curve);
}

}  // namespace sigpairsalgebratest
}  // namespace undravatest
