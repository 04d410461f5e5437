// The rasterising of one segment of a pair polyline onto the samples of an
// equidistant curve, shared by rendering pairs into a curve and by limiting a
// curve by pairs. Internal to the library.
#pragma once

#include <algorithm>
#include <cstdint>

#include "undrava/SigCurve.h"

namespace PairSegments {

// Visits the sample indices of the straight line from (x0, y0) to (x1, y1)
// with the value the line has there, clipped to [lo, hi]. A segment that
// starts behind hi, ends before lo or runs backwards is skipped; a segment on
// a single index gives the mean of its two y values. visit(index, value).
template <class Visit>
void Rasterise(const CSigCurve& curve, float x0, float y0, float x1, float y1, std::int64_t lo, std::int64_t hi,
               Visit&& visit) {
  const std::int64_t i0 = curve.GetIndexA(x0);
  const std::int64_t i1 = curve.GetIndexA(x1);
  if (i1 < lo || i1 < i0 || i0 > hi)
    return;
  if (i0 == i1) {
    visit(i1, (y0 + y1) * 0.5f);
    return;
  }
  const float slope = (y1 - y0) / static_cast<float>(i1 - i0);
  std::int64_t start = i0;
  if (i0 < lo) {
    start = lo;
    y0 += static_cast<float>(lo - i0) * slope;
  }
  const std::int64_t end = std::min(i1, hi);
  for (std::int64_t i = start; i <= end; ++i)
    visit(i, y0 + static_cast<float>(i - start) * slope);
}

}  // namespace PairSegments
