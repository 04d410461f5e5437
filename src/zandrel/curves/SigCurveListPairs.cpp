// Pair curves (values over time, over speed ...) become equidistant curves of
// one common x axis, so that the data boxes can show and combine them as
// curves.
#include "zandrel/curves/SigCurveList.h"

namespace {

constexpr int kPairsDefaultMaxPoints = 2050;
constexpr int kPairsDefaultMinPoints = 24;
constexpr int kPairsPointsWithoutStep = 2520;

// A step above 1 is rounded to 1, 2 ... 10 times a power of 5, and the ends
// move outwards onto its grid.
void PairsRoundStep(float& step, float& lower, float& upper) {
  int k = 1;
  while (step > 10.0f) {
    step = step / 5.0f;
    k = 5 * k;
  }
  step = static_cast<float>(static_cast<int>(step + 0.5f) * k);
  lower = lower < 0.0f ? static_cast<float>(static_cast<int>(lower / step) - 1) * step
                       : static_cast<float>(static_cast<int>(lower / step)) * step;
  upper = upper >= 0.0f ? static_cast<float>(static_cast<int>(upper / step) + 1) * step
                        : static_cast<float>(static_cast<int>(upper / step)) * step;
}

}  // namespace

void CSigCurveList::CopyToCurveList(const CSigPairsList* pairs, int maxPoints, int minPoints, float step) {
  AllesInDenVorrat();
  if (!pairs || pairs->IsEmpty())
    return;
  if (maxPoints == 0)
    maxPoints = kPairsDefaultMaxPoints;
  if (minPoints == 0)
    minPoints = kPairsDefaultMinPoints;

  const CSignal::range extent = pairs->XMinMaxBereich();
  float lower = extent.second.first;
  float upper = extent.second.second;
  // Pair curves without pairs give no range: there is nothing to render.
  if (!(lower <= upper))
    return;

  if (step == 0.0f) {
    for (POSITION pos = pairs->GetHeadPosition(); pos;) {
      const CSigPairs* curve = pairs->GetNext(pos);
      if (curve->NPaare() < 2)
        continue;
      const float s = curve->MinStepSize();
      if (step == 0.0f || s < step)
        step = s;
    }
  }

  const float span = upper - lower;
  int n = step > 0.0f ? static_cast<int>(span / step) : kPairsPointsWithoutStep;
  const int counted = n;
  bool bounded = false;
  if (counted < minPoints) {
    step = span / static_cast<float>(minPoints);
    bounded = true;
  }
  if (counted > maxPoints) {
    step = span / static_cast<float>(maxPoints);
    bounded = true;
  }
  if (bounded && step > 0.0f)
    n = static_cast<int>(span / step);

  if (step > 1.0f) {
    PairsRoundStep(step, lower, upper);
    n = static_cast<int>((upper - lower) / step);
  }
  if (n < 1)
    return;

  for (POSITION pos = pairs->GetHeadPosition(); pos;) {
    const CSigPairs* source = pairs->GetNext(pos);
    CSigCurveExt* curve = NeueKurve(n);
    curve->SetXMinMax(lower, upper);
    curve->ResetVMinMax();
    curve->Nullsetzen();
    source->KurveBilden(*curve, false);
    ExtDataSetzen(curve, const_cast<void*>(source->ExtData()));
    curve->SetExtName(source->ExtName());
  }
}
