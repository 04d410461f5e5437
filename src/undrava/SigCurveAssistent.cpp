/*
 * Computes sums, integrals, means, RMS values and extremes of sampled curves, and changes curves
 * in place by accumulating, joining, setting, drawing and shifting. Most x ranges pass through
 * Window, which turns them into inclusive sample indices cut to what ValidRange allows; a start
 * above the end selects the whole valid range there. Extended curves bring their own valid range,
 * plain ones count from first to last sample. Shifting needs the work buffer of the object:
 * Verschieben saves the samples in it, and Rollen reads them again right after.
 */
#include "undrava/SigCurveAssistent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "undrava/SigCurveAssistentInternal.h"

// ---- The assistant and its work buffer ---------------------------------------

CSigCurveAssistent::CSigCurveAssistent() : m_Bereich(nullptr), m_BereichGroesse(0) {}

// Delegates first, so that BereichAnpassen finds a null pointer and size 0 instead of garbage to
// free. A failed allocation is not reported here; the buffer simply stays empty and is requested
// again on use.
CSigCurveAssistent::CSigCurveAssistent(int n) : CSigCurveAssistent() {
  if (n > 0)
    BereichAnpassen(static_cast<size_t>(n));
}

// The copy starts with an empty buffer of its own. Copying the pointer would make both destructors
// free the same block.
CSigCurveAssistent::CSigCurveAssistent(const CSigCurveAssistent&) : CSigCurveAssistent() {}

// Each object keeps its buffer, which holds scratch data only, so there is nothing to take over.
CSigCurveAssistent& CSigCurveAssistent::operator=(const CSigCurveAssistent&) { return *this; }

CSigCurveAssistent::~CSigCurveAssistent() { std::free(m_Bereich); }

// Only ever grows, and does not preserve the contents: the old block is freed before the new one
// is requested. Returns 1 when n floats fit, 0 when memory ran out.
int CSigCurveAssistent::BereichAnpassen(size_t n) {
  if (m_BereichGroesse >= n)
    return 1;
  std::free(m_Bereich);
  // The test keeps n * sizeof(float) from wrapping to a small block. On failure the size falls to
  // 0 along with the pointer, so a later call tries again.
  m_Bereich = n <= SIZE_MAX / sizeof(float) ? static_cast<float*>(std::malloc(n * sizeof(float))) : nullptr;
  m_BereichGroesse = m_Bereich ? n : 0;
  return m_Bereich ? 1 : 0;
}

// ---- Shared helpers ------------------------------------------------------------

namespace SigCurveAssistentDetail {

// Gives the usable indices, both ends inclusive. With 100 samples and a valid range of 90 to 120
// the result is 90 to 99. A curve without samples yields 0 to -1 and false; lo and hi are written
// in both cases, so loops from lo to hi then do nothing.
bool ValidRange(const CSigCurve* curve, std::int64_t& lo, std::int64_t& hi) {
  const std::int64_t n = static_cast<std::int64_t>(curve->DLen());
  lo = 0;
  hi = n - 1;
  if (curve->IsSigCurveExt()) {
    const auto* e = static_cast<const CSigCurveExt*>(curve);
    // A valid range beyond the samples held reaches only what is there.
    lo = std::max<std::int64_t>(e->IMin(), 0);
    hi = std::min<std::int64_t>(e->IMax(), n - 1);
  }
  return lo <= hi;
}

// Works in x units and, unlike ValidRange, does not cut the range of an extended curve to the
// samples held.
void Extent(const CSigCurve* curve, float& start, float& end) {
  if (curve->IsSigCurveExt()) {
    const auto* e = static_cast<const CSigCurveExt*>(curve);
    start = e->VMin();
    end = e->VMax();
  } else {
    start = curve->XMin();
    end = curve->XMax();
  }
}

bool Window(const CSigCurve* curve, float x1, float x2, std::int64_t& first, std::int64_t& last) {
  std::int64_t lo, hi;
  const bool any = ValidRange(curve, lo, hi);
  // A reversed range is the sign for "everything valid", not an error; callers that may get
  // swapped bounds must order them first.
  if (x1 > x2) {
    first = lo;
    last = hi;
    return any;
  }
  if (!any)
    return false;
  const std::int64_t i1 = static_cast<std::int64_t>(curve->GetIndex(x1));
  const std::int64_t i2 = static_cast<std::int64_t>(curve->GetIndex(x2));
  // Here first and last stay unset, so callers may use them only after true. Otherwise the range
  // is trimmed: valid indices 10 to 50 and a request for 5 to 20 give 10 to 20.
  if (i2 < lo || i1 > hi)
    return false;
  first = std::max(lo, i1);
  last = std::min(hi, i2);
  return first <= last;
}

}  // namespace SigCurveAssistentDetail

namespace {

using SigCurveAssistentDetail::Extent;
using SigCurveAssistentDetail::LevelSum;
using SigCurveAssistentDetail::ValidRange;
using SigCurveAssistentDetail::Window;

// The windows (b0, b1), (b2, b3), ... of the multi-window statistics.
template <class Visit>
void AssistentEachWindowPoint(const CSigCurve* curve, const float* bounds, int count, Visit&& visit) {
  if (!bounds)
    return;
  const float* v = curve->FData();
  // Bounds are taken in pairs, so a leftover last one is ignored: count 5 gives two windows.
  // Windows are handled independently; a sample in two of them is visited twice, and a reversed
  // pair covers the whole valid range.
  for (int k = 0; k + 1 < count; k += 2) {
    std::int64_t first, last;
    if (Window(curve, bounds[k], bounds[k + 1], first, last))
      for (std::int64_t i = first; i <= last; ++i)
        visit(v[i]);
  }
}

// The 1-based 'count' windows with their sums: N, Σy, Σy² (square in float, summed in double).
struct AssistentWindowSums {
  size_t n = 0;
  float sum = 0.0f;
  double squares = 0.0;
};

AssistentWindowSums AssistentSumWindows(const CSigCurve* curve, const float* bounds, int count) {
  AssistentWindowSums s;
  AssistentEachWindowPoint(curve, bounds, count, [&](float y) {
    ++s.n;
    s.sum += y;
    s.squares += static_cast<double>(y * y);
  });
  return s;
}

// The curve must not be empty, since n - 1 would wrap around. Both callers leave early for DLen 0.
std::int64_t AssistentUpperIndex(const CSigCurve* curve, size_t i) {
  const size_t n = curve->DLen();
  return static_cast<std::int64_t>(i >= n ? n - 1 : i);
}

}  // namespace

// first and last count only when the result is true: for an empty curve hi is -1, which turns into
// the largest size_t.
bool CSigCurveAssistent::VonBisAnpassen(const CSigCurve* curve, float x1, float x2, size_t& first, size_t& last) {
  std::int64_t lo, hi;
  const bool any = ValidRange(curve, lo, hi);
  if (x1 > x2) {
    first = static_cast<size_t>(lo);
    last = static_cast<size_t>(hi);
    return any;
  }
  std::int64_t f, l;
  if (!Window(curve, x1, x2, f, l))
    return false;
  first = static_cast<size_t>(f);
  last = static_cast<size_t>(l);
  return true;
}

// ---- Integrals and sums ----------------------------------------------------------

float CSigCurveAssistent::Integral(const CSigCurve* curve, float x1, float x2, bool dB) {
  const size_t n = curve->DLen();
  const float step = curve->XDelta();
  if (n == 0 || step == 0.0f)
    return 0.0f;
  // The range is cut to the curve and, for extended curves, to VMin and VMax. A reversed range
  // ends up as 0 here, as this function does not use Window.
  float a = std::max(curve->XMin(), x1);
  float b = std::min(curve->XMax(), x2);
  if (curve->IsSigCurveExt()) {
    const auto* e = static_cast<const CSigCurveExt*>(curve);
    a = std::max(a, e->VMin());
    b = std::min(b, e->VMax());
  }
  if (a >= b)
    return 0.0f;
  const std::int64_t i0 = static_cast<std::int64_t>(curve->GetIndex(a));
  // end is exclusive and lies at least one past i0, so a range narrower than a step still counts
  // one sample.
  const std::int64_t end = std::max(i0 + 1, std::min<std::int64_t>(curve->GetIndexA(b), static_cast<std::int64_t>(n)));
  const float* v = curve->FData();
  // A level sum is returned as it is; only the linear sum is multiplied by the step. Samples 1, 2,
  // 3 with step 0.5 give a linear integral of 3.
  if (dB) {
    LevelSum level(v[i0]);
    for (std::int64_t i = i0; i < end; ++i)
      level.Add(v[i]);
    return level.Result();
  }
  double sum = 0.0;
  for (std::int64_t i = i0; i < end; ++i)
    sum += v[i];
  return static_cast<float>(sum * static_cast<double>(step));
}

float CSigCurveAssistent::Integral(const CSigCurve* curve, bool dB) {
  float a, b;
  Extent(curve, a, b);
  return Integral(curve, a, b, dB);
}

// Weights are looked up at the x of each sample, so the pairs need not share the curve's grid.
float CSigCurveAssistent::SummeGewichtet(const CSigCurve* curve, const CSigPairs* weights) {
  std::int64_t lo, hi;
  if (curve->DLen() == 0 || curve->XDelta() == 0.0f || !ValidRange(curve, lo, hi))
    return 0.0f;
  const float* v = curve->FData();
  float sum = 0.0f;
  for (std::int64_t i = lo; i <= hi; ++i)
    sum += weights->WertBei(curve->GetPoint(i)) * v[i];
  return sum;
}

float CSigCurveAssistent::IntegralGewichtet(const CSigCurve* curve, const CSigPairs* weights) {
  return curve->XDelta() * SummeGewichtet(curve, weights);
}

float CSigCurveAssistent::IntervallSumme(const CSigCurve* curve, const float* bounds, int count, bool dB) {
  if (count < 2 || !bounds)
    return 0.0f;
  if (!dB) {
    float sum = 0.0f;
    // Neighbouring intervals share a bound, unlike the separate pairs of the window statistics:
    // four bounds make three intervals.
    for (int k = 0; k + 1 < count; ++k)
      sum += Integral(curve, bounds[k], bounds[k + 1], false);
    return sum;
  }
  LevelSum level(Integral(curve, bounds[0], bounds[1], true));
  for (int k = 0; k + 1 < count; ++k)
    level.Add(Integral(curve, bounds[k], bounds[k + 1], true));
  return level.Result();
}

float CSigCurveAssistent::PunkteSumme(const CSigCurve* curve, const float* xs, int count, bool dB) {
  if (count < 1 || !xs)
    return 0.0f;
  float min, max;
  curve->GetXRange(min, max);
  LevelSum level(curve->GetValue(min));
  double sum = 0.0;
  bool any = false;
  for (int k = 0; k < count; ++k) {
    const float x = xs[k];
    // Points outside the curve are skipped, not clamped to its ends. Written as a negation, the
    // test drops NaN positions too.
    if (!(min <= x && x <= max))
      continue;
    const float y = curve->GetValue(x);
    any = true;
    if (dB)
      level.Add(y);
    else
      sum += y;
  }
  if (!dB)
    return static_cast<float>(sum);
  // Without a single point inside the curve the level sum has no content, so 0 is returned
  // instead.
  return any ? level.Result() : 0.0f;
}

// ---- Means and RMS values ------------------------------------------------------------

float CSigCurveAssistent::MittelwertBerechnen(const CSigCurve* curve, float x1, float x2) {
  std::int64_t first, last;
  if (!Window(curve, x1, x2, first, last))
    return 0.0f;
  const float* v = curve->FData();
  float sum = 0.0f;
  for (std::int64_t i = first; i <= last; ++i)
    sum += v[i];
  // Both ends are inclusive, hence the + 1: indices 3 to 7 are five samples.
  return sum / static_cast<float>(last - first + 1);
}

float CSigCurveAssistent::MittelwertBerechnen(const CSigCurve* curve, const float* bounds, int count) {
  const AssistentWindowSums s = AssistentSumWindows(curve, bounds, count);
  // With no sample in the windows the divisor becomes 1 and the mean 0, instead of 0 / 0.
  return s.sum / static_cast<float>(std::max<size_t>(s.n, 1));
}

float CSigCurveAssistent::MittelwertGewichtet(const CSigCurve* curve, const CSigPairs* weights) {
  std::int64_t lo, hi;
  if (!ValidRange(curve, lo, hi))
    return 0.0f;
  const float* v = curve->FData();
  float sum = 0.0f, total = 0.0f;
  for (std::int64_t i = lo; i <= hi; ++i) {
    const float w = weights->WertBei(curve->GetPoint(i));
    sum += w * v[i];
    total += w;
  }
  return sum / total;
}

// Divides by n, not n - 1, for the deviation: samples 1 and 3 have mean 2, mean square 5 and so sd
// = sqrt(5 - 4) = 1. Without valid samples sd is not written.
float CSigCurveAssistent::MittelwertStdabwBerechnen(const CSigCurve* curve, float& sd) {
  std::int64_t lo, hi;
  if (!ValidRange(curve, lo, hi))
    return 0.0f;
  const float* v = curve->FData();
  float sum = 0.0f, squares = 0.0f;
  for (std::int64_t i = lo; i <= hi; ++i) {
    sum += v[i];
    squares += v[i] * v[i];
  }
  const float n = static_cast<float>(hi - lo + 1);
  const float mean = sum / n;
  const float variance = squares / n - mean * mean;
  // On a nearly constant curve rounding can push the difference just below zero, and its root
  // would be NaN.
  sd = variance > 0.0f ? std::sqrt(variance) : 0.0f;
  return mean;
}

float CSigCurveAssistent::RmswertBerechnen(const CSigCurve* curve, float x1, float x2) {
  std::int64_t first, last;
  if (!Window(curve, x1, x2, first, last))
    return 0.0f;
  const float* v = curve->FData();
  // Summing in double keeps small squares from getting lost in a long total. Samples 1 and 7 give
  // sqrt(50 / 2) = 5.
  double squares = 0.0;
  for (std::int64_t i = first; i <= last; ++i)
    squares += static_cast<double>(v[i] * v[i]);
  return static_cast<float>(std::sqrt(squares / static_cast<double>(last - first + 1)));
}

float CSigCurveAssistent::RmswertBerechnen(const CSigCurve* curve, const float* bounds, int count) {
  const AssistentWindowSums s = AssistentSumWindows(curve, bounds, count);
  const double meanSquare = s.squares / static_cast<double>(std::max<size_t>(s.n, 1));
  return static_cast<float>(meanSquare > 0.0 ? std::sqrt(meanSquare) : meanSquare);
}

float CSigCurveAssistent::RmswertGewichtet(const CSigCurve* curve, const CSigPairs* weights) {
  std::int64_t lo, hi;
  if (!ValidRange(curve, lo, hi))
    return 0.0f;
  const float* v = curve->FData();
  double squares = 0.0;
  float total = 0.0f;
  for (std::int64_t i = lo; i <= hi; ++i) {
    const float w = weights->WertBei(curve->GetPoint(i));
    squares += static_cast<double>(v[i] * v[i] * w);
    total += w;
  }
  const double q = squares / static_cast<double>(total);
  // Negative weights can make the quotient negative; it is then returned without taking the root.
  return static_cast<float>(q > 0.0 ? std::sqrt(q) : q);
}

float CSigCurveAssistent::MaximumBestimmen(const CSigCurve* curve, const float* bounds, int count) {
  bool any = false;
  float max = 0.0f;
  AssistentEachWindowPoint(curve, bounds, count, [&](float y) {
    // The flag lets the first sample replace the initial 0; otherwise -5 and -3 would give 0
    // instead of -3. Without samples the result stays 0.
    if (!any || y > max)
      max = y;
    any = true;
  });
  return max;
}

// Finds the largest signed difference a - b over the common x range, not the largest magnitude:
// differences -4 and 1 give 1, and the result is negative where a lies below b throughout. If
// given, out must hold three floats; it stays untouched when 0 is returned for lack of overlap.
float CSigCurveAssistent::MaxAbweichung(const CSigCurve* a, const CSigCurve* b, float* out) {
  float aStart, aEnd, bStart, bEnd;
  Extent(a, aStart, aEnd);
  Extent(b, bStart, bEnd);
  const float lower = std::max(aStart, bStart);
  const float upper = std::min(aEnd, bEnd);
  if (lower > upper || a->DLen() == 0 || b->DLen() == 0)
    return 0.0f;
  const size_t j0 = b->GetIndex(lower);
  const size_t j1 = b->GetIndex(upper);
  const float* va = a->FData();
  const float* vb = b->FData();
  float best;
  size_t bestJ = j0;
  if (a->XDelta() == b->XDelta()) {
    // Point by point, as far as A holds samples.
    const size_t iA = a->GetIndex(lower);
    // Stops at the last sample of a: with 10 samples and iA = 4, at most five more points follow
    // j0.
    const size_t last = std::min(j1, j0 + (a->DLen() - 1 - iA));
    const float* pa = va + iA;
    const float* pb = vb + j0;
    const size_t count = last - j0 + 1;
    size_t bestK = 0;
    best = pa[0] - pb[0];
    for (size_t k = 1; k < count; ++k) {
      const float d = pa[k] - pb[k];
      if (d > best) {
        best = d;
        bestK = k;
      }
    }
    bestJ = j0 + bestK;
  } else {
    // With different steps the grid of b leads, and a is evaluated at each of its x positions.
    best = a->GetValue(b->GetPoint(static_cast<std::int64_t>(j0))) - vb[j0];
    for (size_t j = j0 + 1; j <= j1; ++j) {
      const float d = a->GetValue(b->GetPoint(static_cast<std::int64_t>(j))) - vb[j];
      if (d > best) {
        best = d;
        bestJ = j;
      }
    }
  }
  if (out) {
    // Filled with the x of the largest difference, then the value of a and that of b there.
    out[0] = b->GetPoint(static_cast<std::int64_t>(bestJ));
    out[1] = a->GetValue(out[0]);
    out[2] = vb[bestJ];
  }
  return best;
}

float CSigCurveAssistent::FindePosition(const CSigCurve* curve, float& value, int mode, float x1, float x2) {
  value = 0.0f;
  std::int64_t first, last;
  if (!Window(curve, x1, x2, first, last))
    return 0.0f;
  const float* v = curve->FData();
  std::int64_t found = first;
  // Mode 0 looks for the maximum, 2 for the minimum; any other mode returns the first sample of
  // the window. The comparison is strict, so the earliest of equal values wins. An empty window
  // gives position and value 0, which alone cannot be told from a real hit at x = 0.
  if (mode == 0 || mode == 2)
    for (std::int64_t i = first + 1; i <= last; ++i)
      if (mode == 0 ? v[i] > v[found] : v[i] < v[found])
        found = i;
  value = v[found];
  return curve->GetPoint(found);
}

// ---- Accumulating ----------------------------------------------------------------------

void CSigCurveAssistent::Addieren(CSigCurveExt* acc, const CSigCurve* src, float weight) {
  float start, end;
  Extent(src, start, end);
  // Each edge moves inwards only, so the sum stays valid just where all sources so far had data: 0
  // to 10 plus a source from 2 to 12 leaves 2 to 10.
  if (start > acc->VMin())
    acc->SetVMinMax(start, acc->VMax());
  if (acc->VMax() > end)
    acc->SetVMinMax(acc->VMin(), end);
  if (acc->XDelta() == src->XDelta()) {
    if (weight == 0.0f)
      *acc += *src;
    else
      acc->AddWithWeight(*src, weight, 0);
    return;
  }
  // Weight 0 adds plainly here too, as on the equal-step path.
  const float w = weight == 0.0f ? 1.0f : weight;
  const float step = acc->XDelta();
  std::int64_t lo, hi;
  if (!ValidRange(acc, lo, hi))
    return;
  float* v = acc->FData();
  float x = acc->VMin();
  // Starts at IMin even if that lies below the first sample, because x begins at VMin and must
  // advance together with i. The index test protects the buffer.
  for (std::int64_t i = acc->IMin(); i <= acc->IMax(); ++i, x += step)
    if (i >= lo && i <= hi)
      v[i] += src->GetValue(x) * w;
}

void CSigCurveAssistent::AddierenMitQuadrat(CSigCurveExt* sum, CSigCurveExt* squares, const CSigCurve* src,
                                            float weight) {
  float start, end;
  Extent(src, start, end);
  sum->Schrumpfen(start, end);
  // Both accumulators get the same index range, so that sum and squares can later be combined
  // sample by sample.
  squares->SetVIMinMax(sum->IMin(), sum->IMax());
  if (sum->XDelta() == src->XDelta()) {
    sum->AddWithWeight(*src, weight, 0);
    squares->AddSquared(*src, weight, 0);
    return;
  }
  // Weight 0 adds nothing here, whereas Addieren treats it as 1. The ranges have already been
  // narrowed by then.
  if (weight == 0.0f)
    return;
  const float step = sum->XDelta();
  std::int64_t lo, hi, qlo, qhi;
  if (!ValidRange(sum, lo, hi) || !ValidRange(squares, qlo, qhi))
    return;
  float* s = sum->FData();
  float* q = squares->FData();
  float x = sum->VMin();
  for (std::int64_t i = sum->IMin(); i <= sum->IMax(); ++i, x += step) {
    const float v = src->GetValue(x);
    if (i >= lo && i <= hi)
      s[i] += v * weight;
    // The weight enters once and is not squared: v = 3 with weight 2 adds 6 to the sum and 18 to
    // the squares.
    if (i >= qlo && i <= qhi)
      q[i] += v * v * weight;
  }
}

// ---- Joining ----------------------------------------------------------------------------

void CSigCurveAssistent::Verbinden(CSigRaw* a, const CSigRaw* b) {
  const size_t na = a->DLen(), nb = b->DLen();
  if (nb == 0)
    return;
  // b may be a itself: its samples are read before the block moves.
  if (a == b) {
    if (!a->Resize(2 * na))
      return;
    std::memcpy(a->Data() + na, a->Data(), na * 4);
    return;
  }
  if (!a->Resize(na + nb))
    return;
  // Data() is fetched anew after Resize, since the block may have moved; a pointer taken earlier
  // could dangle.
  std::memcpy(a->Data() + na, b->Data(), nb * 4);
}

void CSigCurveAssistent::Verbinden(CSigCurve* a, const CSigRaw* b) {
  const float d = a->XDelta();
  const size_t n = a->DLen() + b->DLen();
  // The range grows by whole steps, computed from the lengths before joining: start 0, step 0.5
  // and 4 + 6 samples end at 5.
  a->SetXMinMax(a->XMin(), a->XMin() + static_cast<float>(n) * d);
  // The cast selects the raw overload; without it the function would call itself forever.
  Verbinden(static_cast<CSigRaw*>(a), b);
}

void CSigCurveAssistent::Verbinden(CSigCurveExt* a, const CSigRaw* b) {
  // Taken before resizing, which makes the whole curve valid.
  const float vmin = a->VMin();
  Verbinden(static_cast<CSigCurve*>(a), b);
  // Keeps the old valid start and extends the valid end over the appended samples.
  a->SetVMinMax(vmin, a->XMax());
}

// ---- Pushing, setting, line pieces ---------------------------------------------------------

void CSigCurveAssistent::SchiebenAuf(CSigCurve* curve, size_t i1, size_t i2, float value, int mode) {
  if (curve->DLen() == 0)
    return;
  // The indices may come in either order, and the upper one is clamped: 12 and 4 on ten samples
  // treat 4 to 9. If both lie beyond the end, the loop does not run.
  const std::int64_t lo = static_cast<std::int64_t>(std::min(i1, i2));
  const std::int64_t hi = AssistentUpperIndex(curve, std::max(i1, i2));
  float* v = curve->FData();
  for (std::int64_t i = lo; i <= hi; ++i) {
    // Mode 0 lifts samples to at least value, mode 2 lowers them to at most value, and any other
    // mode moves them halfway towards it.
    if (mode == 0)
      v[i] = std::max(v[i], value);
    else if (mode == 2)
      v[i] = std::min(v[i], value);
    else
      v[i] = (v[i] + value) * 0.5f;
  }
}

void CSigCurveAssistent::SchiebenAuf(CSigCurve* curve, float x1, float x2, float value, int mode) {
  SchiebenAuf(curve, curve->GetIndex(x1), curve->GetIndex(x2), value, mode);
}

void CSigCurveAssistent::SetzenAuf(CSigCurve* curve, float x1, float x2, float value) {
  std::int64_t first, last;
  if (!Window(curve, x1, x2, first, last))
    return;
  // last is inclusive while std::fill wants the end past it. Through Window, this version respects
  // the valid range, and x1 > x2 fills all of it.
  std::fill(curve->FData() + first, curve->FData() + last + 1, value);
}

void CSigCurveAssistent::SetzenAuf(CSigCurve* curve, size_t i1, size_t i2, float value) {
  if (curve->DLen() == 0)
    return;
  // Unlike the version with x positions, this one swaps reversed indices and reaches all samples
  // held, valid or not.
  const std::int64_t lo = static_cast<std::int64_t>(std::min(i1, i2));
  const std::int64_t hi = AssistentUpperIndex(curve, std::max(i1, i2));
  for (std::int64_t i = lo; i <= hi; ++i)
    curve->SetAt(static_cast<size_t>(i), value);
}

void CSigCurveAssistent::Linienstueck(CSigCurve* curve, size_t i1, size_t i2, float y1, float y2, float weight) {
  if (curve->DLen() == 0)
    return;
  std::int64_t lo = static_cast<std::int64_t>(i1), hi = static_cast<std::int64_t>(i2);
  float start = y1, end = y2;
  // The y values are swapped along with the indices, so each end of the line keeps its own height.
  if (i2 < i1) {
    std::swap(lo, hi);
    std::swap(start, end);
  }
  // The divisor is the number of points: the last point gets end - slope.
  const float slope = (end - start) / static_cast<float>(hi - lo + 1);
  std::int64_t first, last;
  // The result needs no test: with an empty valid range the clipped lo exceeds hi and the loop
  // does not run.
  ValidRange(curve, first, last);
  lo = std::max(lo, first);
  hi = std::min(hi, last);
  float* v = curve->FData();
  float y = start;
  for (std::int64_t i = lo; i <= hi; ++i, y += slope) {
    // Other weights blend line and old sample: weight 0.25 with old value 8 and y = 4 gives 7.
    if (weight == 1.0f)
      v[i] = y;
    else
      v[i] = (1.0f - weight) * v[i] + weight * y;
  }
}

void CSigCurveAssistent::Linienstueck(CSigCurve* curve, float x1, float x2, float y1, float y2, float weight) {
  Linienstueck(curve, curve->GetIndex(x1), curve->GetIndex(x2), y1, y2, weight);
}

// ---- Shifting and rolling ---------------------------------------------------------------------

bool CSigCurveAssistent::Verschieben(CSigCurve* curve, int k, int direction) {
  if (k < 1)
    return false;
  const size_t n = curve->DLen();
  const size_t shift = static_cast<size_t>(k);
  // All samples would leave the curve, so it is zeroed and an extended one gets the empty index
  // range 1 to 0. The false result also tells Rollen that the buffer holds no copy.
  if (shift >= n) {
    curve->Nullsetzen();
    if (curve->IsSigCurveExt())
      static_cast<CSigCurveExt*>(curve)->SetVIMinMax(1, 0);
    return false;
  }
  // When memory runs out, the curve is left unchanged.
  if (!BereichAnpassen(n))
    return false;
  float* v = curve->FData();
  // The copy must be made before zeroing; clearing first leaves zeros in the samples the shift
  // vacates. For 1, 2, 3, 4 and k = 1, a nonzero direction gives 0, 1, 2, 3 and direction 0 gives
  // 2, 3, 4, 0.
  std::memcpy(m_Bereich, v, n * sizeof(float));
  curve->Nullsetzen();
  if (direction != 0)
    std::memcpy(v + shift, m_Bereich, (n - shift) * sizeof(float));
  else
    std::memcpy(v, m_Bereich + shift, (n - shift) * sizeof(float));
  return true;
}

void CSigCurveAssistent::Rollen(CSigCurve* curve, int k, int direction) {
  // After a true result m_Bereich still holds the samples from before the shift, and only the gap
  // is left to fill. Nothing may use the buffer in between.
  if (!Verschieben(curve, k, direction))
    return;
  const size_t n = curve->DLen();
  const size_t shift = static_cast<size_t>(k);
  float* v = curve->FData();
  // Puts the samples pushed out at one end into the gap at the other: 0, 1, 2, 3 becomes 4, 1, 2,
  // 3, and in direction 0 the result is 2, 3, 4, 1.
  if (direction != 0)
    std::memcpy(v, m_Bereich + (n - shift), shift * sizeof(float));
  else
    std::memcpy(v + (n - shift), m_Bereich, shift * sizeof(float));
}
