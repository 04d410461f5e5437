// The assistant's limits by curves and pair curves, its smoothing and the
// value distributions of a curve.
#include "undrava/SigCurveAssistent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "undrava/PairSegments.h"
#include "undrava/SigCurveAssistentInternal.h"

namespace {

using SigCurveAssistentDetail::Extent;
using SigCurveAssistentDetail::ValidRange;

// Modes 0 upper limit, 2 lower limit, 3 replace; false for the others.
bool LimitsApply(float& y, float v, int mode) {
  // Returns whether the mode is one that changes y, so a caller can stop at the first false. With
  // y = 5 and v = 3, mode 0 gives 3, mode 2 leaves 5 and mode 3 gives 3. A v that is not a number
  // leaves y alone in modes 0 and 2, because the comparison fails, while mode 3 copies it.
  switch (mode) {
    case 0: y = std::min(y, v); return true;
    case 2: y = std::max(y, v); return true;
    case 3: y = v; return true;
    default: return false;
  }
}

// Must name the same modes as the cases in LimitsApply: the Begrenzen overloads ask here before
// they start their loops and ignore LimitsApply's result.
bool LimitsChangeValues(int mode) { return mode == 0 || mode == 2 || mode == 3; }

// The limit's sample nearest to the x of the curve's point i.
float LimitsValueAt(const CSigCurve* curve, const CSigCurve* limit, std::int64_t i) {
  // Goes by x and not by index, so the two curves may differ in start and step.
  return (*limit)[static_cast<std::int64_t>(limit->GetIndex(curve->GetPoint(i)))];
}

// Drops the samples, and for an extended curve the valid range as well, which would otherwise
// still describe samples that are gone.
void LimitsEmpty(CSigCurve* curve) {
  curve->Malloc(0);
  if (curve->IsSigCurveExt())
    static_cast<CSigCurveExt*>(curve)->ResetVMinMax();
}

}  // namespace

// ---- Limits -------------------------------------------------------------------------

void CSigCurveAssistent::Begrenzen(CSigCurve* curve, const CSigCurve* limit, int mode) {
  // Mode 4 leaves the values alone. The shrinking and growing methods below still fit the curve's
  // length to the limit under it.
  if (mode == 4)
    return;
  // An unknown mode counts as an upper limit here, whereas the overload for pairs returns without
  // a change.
  if (!LimitsChangeValues(mode))
    mode = 0;
  // Samples are matched by index, so both curves need the same start and step. The callers in this
  // file ask FitTogether first. Samples beyond the shorter curve stay as they are.
  const size_t n = std::min(curve->DLen(), limit->DLen());
  float* v = curve->FData();
  const float* l = limit->FData();
  for (size_t i = 0; i < n; ++i)
    LimitsApply(v[i], l[i], mode);
}

// Limits by the straight segments between neighbouring pairs. Fewer than two pairs form no
// segment, so the curve then stays as it is.
void CSigCurveAssistent::Begrenzen(CSigCurve* curve, const CSigPairs* limit, int mode) {
  const size_t count = limit->NPaare();
  if (count < 2 || !LimitsChangeValues(mode))
    return;
  float pmin, pmax, start, end;
  // Mode 1 makes XBereich replace both values, which is why pmin and pmax need no start value. The
  // count test above ensures that there are pairs to take them from.
  limit->XBereich(pmin, pmax, 1);
  Extent(curve, start, end);
  std::int64_t lo, hi;
  if (start > pmax || pmin > end || !ValidRange(curve, lo, hi))
    return;
  float* v = curve->FData();
  for (size_t k = 1; k < count; ++k)
    PairSegments::Rasterise(*curve, limit->Punkt(k - 1), limit->Wert(k - 1), limit->Punkt(k), limit->Wert(k), lo, hi,
                            [&](std::int64_t i, float value) { LimitsApply(v[i], value, mode); });
}

// Limits a curve whose grid may differ from the limit's, without changing its length. Matching
// grids go to Begrenzen by index; otherwise two indexes walk the overlap side by side, and the
// collected difference of the step widths corrects the limit's index.
void CSigCurveAssistent::BesserBegrenzen(CSigCurve* curve, const CSigCurve* limit, int mode) {
  // Either curve missing: nothing to limit or nothing to limit by.
  if (!curve || !limit)
    return;
  if (curve->FitTogether(limit)) {
    Begrenzen(curve, limit, mode);
    return;
  }
  float cStart, cEnd, lStart, lEnd;
  Extent(curve, cStart, cEnd);
  Extent(limit, lStart, lEnd);
  std::int64_t cLo, hiC, lLo, hiL;
  if (cStart > lEnd || lStart > cEnd || !ValidRange(curve, cLo, hiC) || !ValidRange(limit, lLo, hiL))
    return;
  // Each curve is walked from its first valid index.
  std::int64_t i, j;
  if (cStart > lStart) {
    i = cLo;
    j = limit->GetIndexA(cStart);
  } else {
    j = lLo;
    i = static_cast<std::int64_t>(curve->GetIndex(lStart));
  }
  const float half = 0.5f * limit->XDelta();
  // The amount by which the limit's x runs ahead of the curve's when both indexes go up by one.
  // With a limit step of 1.0 and a curve step of 0.4 it is 0.6. After the first step e is 0.6,
  // above half a limit step, so j is held at 0 and e becomes -0.4. After the second step e is 0.2
  // and j moves to 1, the sample nearest to x = 0.8.
  const float drift = limit->XDelta() - curve->XDelta();
  float e = 0.0f;
  float* v = curve->FData();
  const float* l = limit->FData();
  for (; i < hiC && j < hiL; ++i, ++j) {
    // A j below 0 has no limit sample: the curve's value stays and both indexes move on. A mode
    // that changes nothing ends the walk at its first sample.
    if (j >= 0 && !LimitsApply(v[i], l[j], mode))
      return;
    e += drift;
    if (drift > 0.0f && e > half) {
      e -= 2.0f * half;
      --j;
    } else if (drift < 0.0f && e < -half) {
      e += 2.0f * half;
      ++j;
    }
  }
}

// Limits the curve and cuts it to the x range of the limit. A curve wholly outside that range ends
// up empty. Front and tail are cut separately, with the limiting in between.
void CSigCurveAssistent::BegrenzenUndSchrumpfen(CSigCurve* curve, const CSigCurve* limit, int mode) {
  if (curve->FitTogether(limit)) {
    Begrenzen(curve, limit, mode);
    return;
  }
  float start, end, ls, le;
  Extent(curve, start, end);
  Extent(limit, ls, le);
  if (ls > start) {
    if (ls > end) {
      LimitsEmpty(curve);
      return;
    }
    float from = ls, to = end;
    curve->Resize(from, to);
    // The cut moved the curve's start, and the tests and the tail cut below need the new extent.
    // The length and the data pointer are likewise fetched after the resize.
    Extent(curve, start, end);
  }
  const std::int64_t n = static_cast<std::int64_t>(curve->DLen());
  // One past the last sample to limit: the index at the limit's end, or the curve's length when
  // the curve ends earlier.
  const std::int64_t last = end >= le ? static_cast<std::int64_t>(curve->GetIndex(le)) : n;
  if (mode != 4 && limit->DLen() != 0) {
    float* v = curve->FData();
    for (std::int64_t i = static_cast<std::int64_t>(curve->GetIndex(ls)); i < last && i < n; ++i)
      LimitsApply(v[i], LimitsValueAt(curve, limit, i), mode);
  }
  if (end > le) {
    if (start > le) {
      LimitsEmpty(curve);
      return;
    }
    float from = start, to = le;
    curve->Resize(from, to);
  }
}

// Limits the curve and extends it to the limit's range where the limit reaches further. Added
// points take the limit's values, the curve's own points are limited by mode, and under mode 4
// just the length changes.
void CSigCurveAssistent::BegrenzenUndWachsen(CSigCurve* curve, const CSigCurve* limit, int mode) {
  if (curve->FitTogether(limit)) {
    Begrenzen(curve, limit, mode);
    return;
  }
  if (limit->DLen() == 0)
    return;
  float start, end, ls, le;
  Extent(curve, start, end);
  Extent(limit, ls, le);
  std::int64_t k;
  if (ls < start) {
    const size_t before = curve->DLen();
    float from = ls, to = end;
    curve->Resize(from, to);
    const size_t after = curve->DLen();
    // The number of points added in front, which is also the index of the curve's first own point.
    // It is 0 when the resize did not lengthen the curve.
    k = after > before ? static_cast<std::int64_t>(after - before) : 0;
    // The points added in front had no value of their own: they take the
    // limit's (the mode speaks of the curve's own points only).
    if (mode != 4) {
      float* v = curve->FData();
      for (std::int64_t i = 0; i < k; ++i)
        v[i] = LimitsValueAt(curve, limit, i);
    }
    Extent(curve, start, end);
  } else {
    // Nothing was added in front, so limiting starts where the limit starts. An index below 0 is
    // raised to the first sample.
    k = std::max<std::int64_t>(curve->GetIndexA(ls), 0);
  }
  const std::int64_t n = static_cast<std::int64_t>(curve->DLen());
  const std::int64_t last = end >= le ? static_cast<std::int64_t>(curve->GetIndex(le)) : n;
  if (mode != 4) {
    float* v = curve->FData();
    for (std::int64_t i = k; i < last && i < n; ++i)
      LimitsApply(v[i], LimitsValueAt(curve, limit, i), mode);
  }
  // In this branch the curve ended before the limit, so last holds the point count from before the
  // resize and the loop below begins at the first added point.
  if (le > end) {
    float from = start, to = le;
    curve->Resize(from, to);
    if (mode != 4) {
      float* v = curve->FData();
      const std::int64_t grown = static_cast<std::int64_t>(curve->DLen());
      for (std::int64_t i = last; i < grown; ++i)
        v[i] = LimitsValueAt(curve, limit, i);
    }
  }
}

// ---- Smoothing -------------------------------------------------------------------------

void CSigCurveAssistent::Glaetten(CSigCurve* curve, int w, int mode) {
  // Replaces a sample by the maximum (mode 0), the minimum (mode 2) or otherwise the mean of up to
  // w neighbours on either side and itself. Without a buffer for the copy the curve stays
  // unchanged.
  const size_t n = curve->DLen();
  if (w < 1 || n == 0 || !BereichAnpassen(n))
    return;
  float* v = curve->FData();
  const float* copy = m_Bereich;
  // The windows must see the old values, while v is overwritten from the front. The buffer is a
  // member that both smoothing methods use, so they must not run at the same time on one
  // assistant.
  std::memcpy(m_Bereich, v, n * sizeof(float));
  const size_t half = static_cast<size_t>(w);
  for (size_t i = 0; i < n; ++i) {
    // The comparison keeps the unsigned index from wrapping below 0. Windows shrink at the ends
    // and the mean's divisor with them: with w = 2 the first sample averages samples 0 to 2 and
    // divides by 3.
    const size_t first = i > half ? i - half : 0;
    const size_t last = std::min(n - 1, i + half);
    if (mode == 0) {
      v[i] = *std::max_element(copy + first, copy + last + 1);
    } else if (mode == 2) {
      v[i] = *std::min_element(copy + first, copy + last + 1);
    } else {
      float sum = 0.0f;
      for (size_t k = first; k <= last; ++k)
        sum += copy[k];
      v[i] = sum / static_cast<float>(last - first + 1);
    }
  }
}

// Fills dips: a sample with higher values on both sides within W - 1 samples is raised onto the
// straight line between the two peaks found. Peaks, and slopes with higher values on one side
// alone, stay as they are.
void CSigCurveAssistent::GlaettenIP(CSigCurve* curve, float width) {
  std::int64_t lo, hi;
  if (!ValidRange(curve, lo, hi))
    return;
  const std::int64_t W = curve->GetIndexA(width);
  const size_t n = curve->DLen();
  if (W < 2 || !BereichAnpassen(n))
    return;
  float* v = curve->FData();
  const float* copy = m_Bereich;
  std::memcpy(m_Bereich, v, n * sizeof(float));
  for (std::int64_t i = lo; i <= hi; ++i) {
    const float y = copy[i];
    // Left: the highest value above y, the farthest among equals.
    std::int64_t dL = 0;
    float peak = y;
    for (std::int64_t m = std::max(lo, i - W + 1); m < i; ++m)
      if (copy[m] > peak) {
        peak = copy[m];
        dL = i - m;
      }
    // Right: the highest value above y, the nearest among equals.
    std::int64_t dR = 0;
    peak = y;
    for (std::int64_t m = i + 1; m <= std::min(hi, i + W - 1); ++m)
      if (copy[m] > peak) {
        peak = copy[m];
        dR = m - i;
      }
    // The weights are crossed, so the nearer peak counts more. For 6, 1, 1, 3 with W = 3 the
    // second sample has dL = 1 and dR = 2 and becomes (2 * 6 + 1 * 3) / 3 = 5.
    if (dL != 0 && dR != 0)
      v[i] = (static_cast<float>(dR) * copy[i - dL] + static_cast<float>(dL) * copy[i + dR]) /
             static_cast<float>(dL + dR);
  }
}

// ---- Distributions ------------------------------------------------------------------------

namespace {

// The y unit of histograms, created once per process.
const CMeasuringUnit& DistributionPercentUnit() {
  // The unit is not deleted, so the returned reference holds until the process ends. call_once
  // lets threads that arrive together share one object.
  static const CMeasuringUnit* unit = nullptr;
  static std::once_flag once;
  std::call_once(once, [] { unit = new CMeasuringUnit(cuPercent, 0, 1, 1.0f); });
  return *unit;
}

}  // namespace

// Chooses range and class width, then leaves the histogram allocated and zeroed for
// VerteilungBilden. The values chosen go back through min, max and width. An empty source changes
// nothing.
void CSigCurveAssistent::VerteilungVorbereiten(const CSigCurve* source, CSigCurve* histogram, float& min, float& max,
                                               float& width, bool keepRange, bool ignoreZero) {
  const size_t n = source->DLen();
  if (n == 0)
    return;
  if (!keepRange) {
    float low, high;
    if (!ignoreZero) {
      float ymin, ymax, sd = 0.0f;
      source->GetYRange(ymin, ymax);
      const float mean = MittelwertStdabwBerechnen(source, sd);
      // Outliers are kept from stretching the range: for values from 0 to 100 with mean 50 and
      // deviation 5 it becomes 35 to 65. The branch for ignored zeros takes the full range of the
      // other values.
      low = std::max(ymin, mean - 3.0f * sd);
      high = std::min(ymax, mean + 3.0f * sd);
    } else {
      const float* v = source->FData();
      bool any = false;
      low = high = 0.0f;
      for (size_t i = 0; i < n; ++i) {
        if (v[i] == 0.0f)
          continue;
        if (!any || v[i] < low)
          low = v[i];
        if (!any || v[i] > high)
          high = v[i];
        any = true;
      }
      if (!any)
        return;
    }
    // A valid range passed in is widened and not replaced, so several curves can be gathered into
    // one common range. Pass max <= min to start afresh.
    if (max > min) {
      low = std::min(low, min);
      high = std::max(high, max);
    }
    // Bounds are rounded outward, to whole numbers for spans above 10 and to tenths above 1: 1.23
    // to 4.56 becomes 1.2 to 4.6.
    const float span = high - low;
    if (span > 10.0f) {
      min = std::floor(low);
      max = std::ceil(high);
    } else if (span > 1.0f) {
      min = std::floor(10.0f * low) * 0.1f;
      max = std::ceil(10.0f * high) * 0.1f;
    } else {
      min = low;
      max = high;
    }
  }
  // A width of 0 asks for a choice. The range is split into 20 classes for short curves, else into
  // a fifth of the sample count, and raw is brought between 1 and 10 to round it to a handy step.
  // For 0 to 46 and 20 classes raw is 2.3, the step 2.5 and the new range 0 to 50.
  if (width == 0.0f) {
    const size_t k = n < 100 ? 20 : n / 5;
    if (min >= max || !std::isfinite(min) || !std::isfinite(max)) {
      width = 1.0f;
    } else {
      float raw = (max - min) / static_cast<float>(k);
      float scale = 1.0f;
      while (raw > 10.0f) {
        raw /= 10.0f;
        scale *= 10.0f;
      }
      while (raw <= 1.0f) {
        raw *= 10.0f;
        scale /= 10.0f;
      }
      const float step = raw < 4.0f ? std::ceil(2.0f * raw) * 0.5f : std::ceil(raw);
      float lo = std::floor((min / scale) / step) * step;
      float hi = lo + static_cast<float>(k) * step;
      min = lo * scale;
      max = hi * scale;
      width = step * scale;
    }
  }
  const float classes = std::ceil((max - min) / width);
  // Beyond any block the curve could hold: as a class count that is not finite.
  if (!std::isfinite(classes) || classes < 0.0f || classes > 1.0e9f) {
    histogram->Reset();
    return;
  }
  histogram->Malloc(static_cast<size_t>(classes));
  histogram->Nullsetzen();
  histogram->SetXMinMax(min, max);
  if (histogram->IsSigCurveExt())
    static_cast<CSigCurveExt*>(histogram)->ResetVMinMax();
}

// Adds to what the histogram holds, so VerteilungVorbereiten has to zero it first. In strict mode
// values outside the histogram's range get no class; those below it are kept for the cumulative
// curve.
void CSigCurveAssistent::VerteilungBilden(const CSigCurve* source, CSigCurve* histogram, CSigCurve* cumulative,
                                          bool strict, bool ignoreZero) {
  std::int64_t lo, hi;
  if (source->DLen() == 0 || !ValidRange(source, lo, hi) || histogram->DLen() == 0)
    return;
  const float* v = source->FData();
  float* h = histogram->FData();
  float below = 0.0f;
  for (std::int64_t i = lo; i <= hi; ++i) {
    const float y = v[i];
    if (ignoreZero && y == 0.0f)
      continue;
    if (!strict) {
      h[histogram->GetIndex(y)] += 1.0f;
      continue;
    }
    std::int64_t c;
    if (histogram->GetIndexValidate(y, c))
      h[c] += 1.0f;
    else if (y < histogram->XMin())
      below += 1.0f;
  }
  // Percent of the whole valid range, skipped samples included, so the classes may add up to less
  // than 100. With 200 valid samples, 30 hits show as 15.
  const float factor = 100.0f / static_cast<float>(hi - lo + 1);
  const size_t classes = histogram->DLen();
  for (size_t k = 0; k < classes; ++k)
    h[k] *= factor;
  below *= factor;
  histogram->SetXUnit(source->YUnit());
  histogram->SetYUnit(DistributionPercentUnit());
  if (!cumulative)
    return;
  cumulative->MakeSameSize(*histogram);
  if (cumulative->DLen() != classes)
    return;
  float* c = cumulative->FData();
  // Starts with the share below the first class: with 5 percent below and classes of 10 and 20 the
  // curve reads 15, 35.
  c[0] = below + h[0];
  for (size_t k = 1; k < classes; ++k)
    c[k] = c[k - 1] + h[k];
  cumulative->SetXUnit(histogram->XUnit());
  cumulative->SetYUnit(histogram->YUnit());
}
