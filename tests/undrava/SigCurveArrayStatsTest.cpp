// The reductions of a curve array (envelope, plain and weighted sums, means
// and RMS values, global extremes), its cross-sections and the area curve of
// a band through the curves.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <vector>

#include "CurveTestSupport.h"

namespace undravatest {
namespace sigcurvearraystatstest {

// Extended curves of equal step at T positions 0, 1, 2, ...
CSigCurveArray ArrayOf(const std::vector<CSigCurveExt>& curves) {
  CSigCurveArray a(static_cast<int>(curves.size()));
  for (size_t i = 0; i < curves.size(); ++i) {
    CSigCurveExt c = curves[i];
    c.Date(static_cast<float>(i));
    if (i == 0)
      a.ErsteKurve(&c);
    else
      a.WeitereKurve(&c, false);
  }
  a.KurvenKomplett(0);
  return a;
}

CSigCurveExt Constant(float v, size_t n = 10, float xmin = 0.0f, float xmax = 10.0f) {
  CSigCurveExt c(n);
  for (size_t i = 0; i < n; ++i)
    c.SetAt(i, v);
  c.SetXMinMax(xmin, xmax);
  c.ResetVMinMax();
  return c;
}

TEST(SigCurveArrayStats, MeanOverTheCommonValidRange) {
  CSigCurveExt a = Ramp<CSigCurveExt>(10, 0.0f, 10.0f), b = Constant(4.0f);
  a.SetVMinMax(0.0f, 8.0f);
  b.SetVMinMax(2.0f, 10.0f);
  const CSigCurveArray array = ArrayOf({a, b});
  ASSERT_EQ(array.ALen(), 2u);
  CSigCurveExt mean;
  array.Mittelwert(&mean);
  EXPECT_FLOAT_EQ(mean.VMin(), 2.0f);
  EXPECT_FLOAT_EQ(mean.VMax(), 8.0f);
  for (std::int64_t i = mean.IMin(); i <= mean.IMax(); ++i)
    EXPECT_FLOAT_EQ(mean[i], (static_cast<float>(i) + 4.0f) / 2.0f) << i;
  CSigCurveExt sum;
  array.Summe(&sum);
  EXPECT_FLOAT_EQ(sum[5], 9.0f);
}

TEST(SigCurveArrayStats, RmsEnvelopeAndExtremes) {
  const CSigCurveArray array = ArrayOf({Constant(3.0f), Constant(4.0f)});
  CSigCurveExt rms;
  array.RMS(&rms);
  for (float v : Samples(rms))
    EXPECT_NEAR(v, 3.5355339f, 1e-6f);
  // Weight 1 for both: the same.
  const CSigPairs ones = PairCurveOf({{0, 1}, {1, 1}});
  CSigCurveExt weighted;
  array.RMS(&weighted, &ones);
  EXPECT_NEAR(weighted[3], 3.5355339f, 1e-6f);

  CSigCurveExt a = Ramp<CSigCurveExt>(4, 0.0f, 4.0f);
  CSigCurveExt b = CurveOf<CSigCurveExt>({3, 3, 0, 0}, 0.0f, 4.0f);
  const CSigCurveArray pair = ArrayOf({a, b});
  CSigCurveExt lower, upper;
  pair.Maximum(&lower, 0);
  pair.Maximum(&upper, 1);
  EXPECT_EQ(Samples(lower), (std::vector<float>{0, 1, 0, 0}));
  EXPECT_EQ(Samples(upper), (std::vector<float>{3, 3, 2, 3}));
  float min = 0.0f, max = 0.0f;
  pair.GlobalesMinMax(min, max);
  EXPECT_EQ(min, 0.0f);
  EXPECT_EQ(max, 3.0f);
}

TEST(SigCurveArrayStats, WeightedSumAndMean) {
  const CSigCurveArray array = ArrayOf({Constant(2.0f), Constant(6.0f)});
  // Weights 1 at T 0 and 3 at T 1.
  const CSigPairs w = PairCurveOf({{0, 1}, {1, 3}});
  CSigCurveExt sum, mean;
  array.Summe(&sum, &w);
  EXPECT_FLOAT_EQ(sum[0], 2.0f + 18.0f);
  array.Mittelwert(&mean, &w);
  EXPECT_FLOAT_EQ(mean[0], 20.0f / 4.0f);
  // Weights that are all 0: curve 0 times 0, nothing added, the mean as that sum.
  const CSigPairs zero = PairCurveOf({{0, 0}, {1, 0}});
  array.Summe(&sum, &zero);
  EXPECT_EQ(Samples(sum), std::vector<float>(10, 0.0f));
  array.Mittelwert(&mean, &zero);
  EXPECT_EQ(Samples(mean), std::vector<float>(10, 0.0f));
  CSigCurveExt squares;
  array.QuadratSumme(&squares, &w);
  EXPECT_FLOAT_EQ(squares[9], 4.0f + 3.0f * 36.0f);
}

TEST(SigCurveArrayStats, CrossSections) {
  const CSigCurveArray array = ArrayOf({Ramp<CSigCurveExt>(4), Constant(7.0f, 4), Constant(9.0f, 4)});
  CSigPairs pairs;
  ASSERT_TRUE(array.Querschnitt(size_t{2}, &pairs));
  ASSERT_EQ(pairs.NPaare(), 3u);
  EXPECT_EQ(pairs.Point(0), std::make_pair(0.0f, 2.0f));
  EXPECT_EQ(pairs.Point(1), std::make_pair(1.0f, 7.0f));
  EXPECT_EQ(pairs.Point(2), std::make_pair(2.0f, 9.0f));
  EXPECT_FALSE(array.Querschnitt(size_t{4}, &pairs));  // i = N
  EXPECT_FALSE(array.Querschnitt(size_t{1}, static_cast<CSigPairs*>(nullptr)));

  CSigCurveExt curve;
  ASSERT_TRUE(array.Querschnitt(size_t{2}, &curve));
  EXPECT_EQ(curve.DLen(), 3u);
  EXPECT_FLOAT_EQ(curve.Date(), array.Kurve(0)->GetPoint(2));
  EXPECT_EQ(curve[0], 2.0f);
  EXPECT_TRUE(curve.IsValid());
  EXPECT_FALSE(array.Querschnitt(size_t{4}, &curve));

  const CSigCurveArray empty(2);
  EXPECT_FALSE(empty.Querschnitt(0.0f, &pairs));
}

TEST(SigCurveArrayStats, AreaCurveOfABand) {
  // Curves over x 0 ... 200 (step 1) with sample i = i at T 0, 1, 2.
  const CSigCurveExt ramp = Ramp<CSigCurveExt>(200, 0.0f, 200.0f);
  CSigCurveExt doubled = ramp;
  doubled *= 2.0f;
  CSigCurveArray array = ArrayOf({ramp, doubled, ramp});
  ASSERT_FLOAT_EQ(array.TMin(), 0.0f);
  const CSigPairs centre = PairCurveOf({{array.TMin(), 100}, {array.TMax(), 100}});
  const CSigPairs half = PairCurveOf({{array.TMin(), 5}, {array.TMax(), 5}});
  CSigPairs out;
  float total = -1.0f;
  ASSERT_EQ(array.FlaechenKurveBilden(&out, centre, half, false, 0, total), 3u);
  const float band = 95 + 96 + 97 + 98 + 99 + 100 + 101 + 102 + 103 + 104 + 105;
  EXPECT_FLOAT_EQ(out.Wert(0), band);
  EXPECT_FLOAT_EQ(out.Wert(1), 2 * band);
  EXPECT_FLOAT_EQ(out.Wert(2), band);
  EXPECT_FLOAT_EQ(total, 4 * band);
  EXPECT_EQ(out.Punkt(1), 1.0f);

  // Mode 1: the peak in the band; mode 2: the peak with its neighbours.
  array.FlaechenKurveBilden(&out, centre, half, false, 1, total);
  EXPECT_FLOAT_EQ(out.Wert(1), 210.0f);
  EXPECT_EQ(total, 0.0f);
  array.FlaechenKurveBilden(&out, centre, half, false, 2, total);
  EXPECT_FLOAT_EQ(out.Wert(0), 104.0f + 105.0f + 106.0f);

  // A band after TMax: no pairs, the total untouched.
  const CSigPairs late = PairCurveOf({{array.TMax() + 1, 100}, {array.TMax() + 2, 100}});
  total = -1.0f;
  EXPECT_EQ(array.FlaechenKurveBilden(&out, late, half, false, 0, total), 0u);
  EXPECT_EQ(out.NPaare(), 0u);
  EXPECT_EQ(total, -1.0f);
}

}  // namespace sigcurvearraystatstest
}  // namespace undravatest
