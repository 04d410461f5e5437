/*
 * Folds new values into learned averages as w * average + (1 - w) * value, the weight w coming
 * from the item's count and an attack or decay length. Single values go through Advance, which
 * counts, and then Fold, which does the arithmetic or keeps an extreme instead. Curves and
 * matrices share one template, which reads the count but does not raise it.
 */
#include "tobrekk/learn/LearnRules.h"

#include <algorithm>
#include <cstdint>

#include "undrava/ResampleTool.h"

namespace TobrekkLearnRules {

bool Advance(TobrekkLearnItemBaseKernel& item) {
  if (item.Learning() == 0)
    return false;
  ++item.Count();
  // With 2 left to learn, two calls return true and the second also ends learning; the third
  // returns false. An item that is learning with 0 left still takes this one value.
  if (item.ToLearn() > 0)
    --item.ToLearn();
  if (item.ToLearn() == 0)
    item.Learning() = 0;
  return true;
}

void Fold(TobrekkLearnSValue& item, float v, QVLimitBase::limit_type_t type, long attack, long decay, int mode) {
  float& m = item.Mean();
  float& q = item.SquareMean();
  switch (mode) {
  case fold_average: {
    // The side is judged against the mean before this value changes it, and mean and mean square
    // share the one weight, so that q - m * m stays a variance. With f = 0.75, m = 4, q = 16 and v
    // = 8, m becomes 5 and q 28, a variance of 3.
    const long T = MovesOutwards(v, m, type) ? attack : decay;
    const float f = CExpAverFacGenerator::GetFactor(static_cast<long>(item.Count()), T);
    m = f * m + (1.0f - f) * v;
    q = f * q + (1.0f - f) * v * v;
    break;
  }
  case fold_minimum:
    if (v < m)
      m = v;
    q = 0.0f;
    break;
  case fold_maximum:
    if (v > m)
      m = v;
    q = 0.0f;
    break;
  default:
    break;
  }
}

}  // namespace TobrekkLearnRules

namespace learnrules {

// Curves and matrices alike: one weight for every sample when the lengths
// agree (the vector kernels), else a weight per sample chosen against the
// average before that sample's update.
template <class V>
bool LearnAggregate(V& average, V& square, std::uint32_t count, const V& value, QVLimitBase::limit_type_t type,
                    long attack, long decay) {
  // The square average must fit as well: its samples are written below.
  if (!average.FitTogether(value) || !square.FitTogether(value))
    return false;
  const float wa = CExpAverFacGenerator::GetFactor(static_cast<long>(count), attack);
  if (attack == decay) {
    square.AddSquaredData(value, wa);
    average.AddData(value, wa);
    return true;
  }
  const float wd = CExpAverFacGenerator::GetFactor(static_cast<long>(count), decay);
  // The shortest of the three ranges bounds the loop, so no sample is read or written past an end.
  const std::uint64_t n = std::min({static_cast<std::uint64_t>(average.end() - average.begin()),
                                    static_cast<std::uint64_t>(square.end() - square.begin()),
                                    static_cast<std::uint64_t>(value.end() - value.begin())});
  if (n == 0)
    return true;
  const float* v = value.begin();
  float* a = average.data();
  float* q = square.data();
  for (std::uint64_t i = 0; i < n; ++i) {
    const float w = TobrekkLearnRules::MovesOutwards(v[i], a[i], type) ? wa : wd;
    a[i] = w * a[i] + (1.0f - w) * v[i];
    q[i] = w * q[i] + (1.0f - w) * v[i] * v[i];
  }
  return true;
}

}  // namespace learnrules

void TobrekkLearnCurve::Learn(const TobrekkSigCurve& value, QVLimitBase::limit_type_t type, long attack, long decay) {
  // A value that does not fit leaves both averages unwritten and sets the count to 0.
  if (!learnrules::LearnAggregate(Average(), SqAverage(), Count(), value, type, attack, decay))
    Count() = 0;
}

void QLearnMatrix::Learn(const QMatrix& value, QVLimitBase::limit_type_t type, long attack, long decay) {
  if (!learnrules::LearnAggregate(Average(), SqAverage(), Count(), value, type, attack, decay))
    Count() = 0;
}
