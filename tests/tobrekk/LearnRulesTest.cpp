// The rules by which a learned curve or matrix takes one new value: the
// first value of a run, the plain mean of long time constants, the attack
// and decay weights per sample by the limit's direction, and values of
// another shape, which only reset the count.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "TobrekkTestSupport.h"
#include "tobrekk/tobrekk.h"

namespace learnrulestest {

// The step is a parameter because two curves of equal length but different step count as different
// shapes.
TobrekkSigCurve Curve(std::vector<float> samples, float delta = 0.5f) {
  TobrekkSigCurve curve;
  curve.ImportData(samples.data(), static_cast<std::uint32_t>(samples.size()), delta, CMeasuringUnit(cuNone),
                   CMeasuringUnit(cuNone));
  return curve;
}

QMatrix Matrix(std::uint32_t length0, float delta0, std::uint32_t length1, float delta1, std::vector<float> samples) {
  QMatrix m;
  m.ImportData(samples.data(), length0, delta0, CMeasuringUnit(cuNone), length1, delta1, CMeasuringUnit(cuNone),
               CMeasuringUnit(cuNone));
  return m;
}

std::vector<float> Samples(const TobrekkSigCurve& curve) { return tobrekktest::Values(curve.begin(), curve.size()); }
std::vector<float> Samples(const QMatrix& matrix) { return tobrekktest::Values(matrix.begin(), matrix.size()); }

// A learned curve at the given count whose averages are the given samples.
TobrekkLearnCurve Learned(std::uint32_t count, std::vector<float> average, std::vector<float> square) {
  TobrekkLearnCurve item;
  // The count includes the value about to be learned: 1 means the first of a run, 2 that the
  // averages stand for one earlier value.
  item.Count() = count;
  item.Average() = Curve(average);
  item.SqAverage() = Curve(square);
  return item;
}

// The sizes are compared first, and a mismatch ends this helper before the loop could read past
// the shorter vector. The calling test goes on.
void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-5) << what << ", sample " << i;
}


TEST(LearnRules, TheFirstValueOfARunReplacesBothAverages) {
  // One decay differs from the attack of 5 and one equals it; the first value must replace the
  // averages either way.
  for (const long decay : {50L, 5L}) {
    TobrekkLearnCurve item = Learned(1, {9, 9}, {81, 81});
    item.Learn(Curve({2, -3}), QVLimitBase::upper_limit, 5, decay);
    ExpectSamples(Samples(item.Average()), {2, -3}, "average");
    // The squares of the samples, with nothing left of the stored 81, which any weighting would
    // have mixed in.
    ExpectSamples(Samples(item.SqAverage()), {4, 9}, "square average");
    EXPECT_EQ(item.Count(), 1u);
  }
}

TEST(LearnRules, LongTimeConstantsGiveThePlainMean) {
  // At count 2 old and new weigh one half each: (1 + 3) / 2 = 2 and (4 + 0) / 2 = 2, for the
  // squares (1 + 9) / 2 = 5 and (16 + 0) / 2 = 8.
  TobrekkLearnCurve item = Learned(2, {1, 4}, {1, 16});
  item.Learn(Curve({3, 0}), QVLimitBase::upper_limit, 10000, 10000);
  ExpectSamples(Samples(item.Average()), {2, 2}, "average");
  ExpectSamples(Samples(item.SqAverage()), {5, 8}, "square average");
}

// Stored average and square average 1 at count 2, attack 5 and decay 50:
// w(2, 5) = 0.450166, w(2, 50) = 0.495000. Samples 2, 0.5 and 1 (equal to
// the average, which takes the decay weight) in one curve.
TEST(LearnRules, EachSampleTakesTheAttackWeightTowardsItsLimitSide) {
  // The weight w belongs to the old average and 1 - w to the new sample. For an upper limit 2 lies
  // above 1 and takes the attack: 0.450166 + 0.549834 * 2 = 1.549834. 0.5 lies below and takes the
  // decay: 0.495 + 0.505 * 0.5 = 0.7475. A lower limit swaps the two, and no direction counts as
  // upper.
  const struct {
    QVLimitBase::limit_type_t type;
    std::vector<float> average;
    std::vector<float> square;
  } cases[] = {
      {QVLimitBase::upper_limit, {1.549834f, 0.747500f, 1.0f}, {2.649502f, 0.621250f, 1.0f}},
      {QVLimitBase::no_direction, {1.549834f, 0.747500f, 1.0f}, {2.649502f, 0.621250f, 1.0f}},
      {QVLimitBase::lower_limit, {1.505000f, 0.725083f, 1.0f}, {2.515000f, 0.587625f, 1.0f}},
  };
  for (const auto& c : cases) {
    TobrekkLearnCurve item = Learned(2, {1, 1, 1}, {1, 1, 1});
    item.Learn(Curve({2.0f, 0.5f, 1.0f}), c.type, 5, 50);
    ExpectSamples(Samples(item.Average()), c.average, "average");
    ExpectSamples(Samples(item.SqAverage()), c.square, "square average");
    EXPECT_EQ(item.Count(), 2u) << "the caller keeps the count";
  }
}

TEST(LearnRules, ANotANumberTakesTheDecayWeight) {
  // Comparisons with NaN are false, so the sample does not count as above its average and gets the
  // decay weight. The square follows that choice although 4 is above its own average of 1, so one
  // weight serves both averages. The neighbouring sample still takes the attack.
  TobrekkLearnCurve item = Learned(2, {std::numeric_limits<float>::quiet_NaN(), 1}, {1, 1});
  item.Learn(Curve({2.0f, 2.0f}), QVLimitBase::upper_limit, 5, 50);
  EXPECT_NEAR(item.Average().begin()[1], 1.549834f, 1e-5);
  EXPECT_NEAR(item.SqAverage().begin()[0], 0.495f + 0.505f * 4.0f, 1e-5) << "w(2, 50) for the NaN's square";
}

TEST(LearnRules, AValueOfAnotherShapeOnlyResetsTheCount) {
  // The second value has the right number of samples, so only a check of the step can refuse it.
  const struct {
    TobrekkSigCurve value;
    const char* what;
  } cases[] = {
      {Curve({1, 2, 3}), "one sample more"},
      {Curve({1, 2}, 0.25f), "another step"},
  };
  for (const auto& c : cases) {
    for (const long decay : {50L, 5L}) {
      TobrekkLearnCurve item = Learned(3, {1, 1}, {2, 2});
      item.Learn(c.value, QVLimitBase::upper_limit, 5, decay);
      // With the count at 0, the next value counted by the caller is the first of a run and
      // replaces the averages kept here.
      EXPECT_EQ(item.Count(), 0u) << c.what;
      ExpectSamples(Samples(item.Average()), {1, 1}, c.what);
      ExpectSamples(Samples(item.SqAverage()), {2, 2}, c.what);
    }
  }
}

TEST(LearnRules, ASquareAverageOfAnotherShapeIsNotWrittenPast) {
  // Average and value agree in shape, but the square average has one sample for three. It needs a
  // check of its own, otherwise samples two and three would be written behind its end.
  TobrekkLearnCurve item = Learned(2, {1, 1, 1}, {1});
  item.Learn(Curve({2, 2, 2}), QVLimitBase::upper_limit, 5, 50);
  EXPECT_EQ(item.Count(), 0u);
  ExpectSamples(Samples(item.SqAverage()), {1}, "square average");
}

TEST(LearnRules, MatricesLearnElementByElement) {
  QLearnMatrix item;
  item.Count() = 2;
  item.Average() = Matrix(2, 1.0f, 2, 0.5f, {1, 1, 1, 1});
  item.SqAverage() = Matrix(2, 1.0f, 2, 0.5f, {1, 1, 1, 1});
  // The same numbers as in the lower limit case for curves: 2 takes the decay weight and gives
  // 1.505, 0.5 takes the attack weight and gives 0.725083.
  item.Learn(Matrix(2, 1.0f, 2, 0.5f, {2.0f, 0.5f, 1.0f, 2.0f}), QVLimitBase::lower_limit, 5, 50);
  ExpectSamples(Samples(item.Average()), {1.505000f, 0.725083f, 1.0f, 1.505000f}, "average");
  ExpectSamples(Samples(item.SqAverage()), {2.515000f, 0.587625f, 1.0f, 2.515000f}, "square average");
  EXPECT_EQ(item.Count(), 2u);

  // Still four elements, so the size alone would let this value pass.
  item.Learn(Matrix(2, 1.0f, 2, 0.25f, {2, 2, 2, 2}), QVLimitBase::lower_limit, 5, 50);
  EXPECT_EQ(item.Count(), 0u) << "another step of the second axis";
  // Unchanged from the step before; learning the 2 at count 2 would have given 0.495 * 1.505 +
  // 0.505 * 2 = 1.755.
  EXPECT_NEAR(item.Average().begin()[0], 1.505f, 1e-5);
}

}  // namespace learnrulestest
