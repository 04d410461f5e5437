// The reductions of a curve array to one curve (envelope, sums, means, RMS
// along T), its cross-sections and the area curve of a band through it.
#include "undrava/SigCurveArray.h"

#include <algorithm>

#include "undrava/SigCurveAssistent.h"
#include "undrava/SigPairs.h"

namespace {

// The weight belongs to the curve's place on the T axis, so it is looked up at Date(), not at the
// slot number. weights is dereferenced unchecked; a caller that accepts null has to test first, as
// QuadratSumme does.
float ArrayStatsWeight(const CSigPairs* weights, const CSigCurveExt* curve) { return weights->WertBei(curve->Date()); }

}  // namespace

// Stops at the first empty slot, so curves behind a gap do not count. Without a first curve, min
// and max keep what the caller put in them. Ranges of 2 to 5 and -1 to 4 give -1 and 5.
void CSigCurveArray::GlobalesMinMax(float& min, float& max) const {
  if (m_ALen == 0 || !m_Kurven[0])
    return;
  m_Kurven[0]->GetYRange(min, max);
  for (size_t i = 1; i < m_ALen && m_Kurven[i]; ++i) {
    float lo, hi;
    m_Kurven[i]->GetYRange(lo, hi);
    min = std::min(min, lo);
    max = std::max(max, hi);
  }
}

// out is overwritten with curve 0 before the others are read, so it must not be one of the later
// curves of this array. The sums below share this rule.
void CSigCurveArray::Maximum(CSigCurveExt* out, int mode) const {
  if (m_ALen == 0 || !out)
    return;
  *out = *m_Kurven[0];
  for (size_t i = 1; i < m_ALen; ++i) {
    out->Maximize(m_Kurven[i], mode);
    *out ^= *m_Kurven[i];
  }
}

void CSigCurveArray::Summe(CSigCurveExt* out) const {
  if (m_ALen == 0 || !out)
    return;
  *out = *m_Kurven[0];
  for (size_t i = 1; i < m_ALen; ++i) {
    const CSigCurveExt& curve = *m_Kurven[i];
    // The range has to be passed on before the addition, once per curve, because each curve may
    // have its own VMin and VMax.
    out->Schrumpfen(curve.VMin(), curve.VMax());
    *out += curve;
  }
}

void CSigCurveArray::Mittelwert(CSigCurveExt* out) const {
  if (m_ALen == 0 || !out)
    return;
  Summe(out);
  *out *= 1.0f / static_cast<float>(m_ALen);
}

void CSigCurveArray::Summe(CSigCurveExt* out, const CSigPairs* weights) const {
  if (m_ALen == 0 || !out)
    return;
  *out = *m_Kurven[0];
  *out *= ArrayStatsWeight(weights, m_Kurven[0]);
  for (size_t i = 1; i < m_ALen; ++i) {
    const CSigCurveExt& curve = *m_Kurven[i];
    out->Schrumpfen(curve.VMin(), curve.VMax());
    out->AddWithWeight(curve, ArrayStatsWeight(weights, &curve), 0);
  }
}

// Divides by the sum of the weights, not by the number of curves: values 2 and 6 with weights 1
// and 3 give (2 + 18) / 4 = 5. When the weights cancel to zero, out keeps the undivided weighted
// sum.
void CSigCurveArray::Mittelwert(CSigCurveExt* out, const CSigPairs* weights) const {
  if (m_ALen == 0 || !out)
    return;
  Summe(out, weights);
  float total = 0.0f;
  for (size_t i = 0; i < m_ALen; ++i)
    total += ArrayStatsWeight(weights, m_Kurven[i]);
  if (total != 0.0f)
    *out *= 1.0f / total;
}

void CSigCurveArray::QuadratSumme(CSigCurveExt* out, const CSigPairs* weights) const {
  if (m_ALen == 0 || !out)
    return;
  // Starts from zeros instead of a copy of curve 0, since that curve must be squared as well;
  // hence the loop begins at slot 0. Null weights count as 1 for each curve.
  out->MakeSameSize(*m_Kurven[0]);
  out->Nullsetzen();
  for (size_t i = 0; i < m_ALen; ++i) {
    const CSigCurveExt& curve = *m_Kurven[i];
    out->Schrumpfen(curve.VMin(), curve.VMax());
    out->AddSquared(curve, weights ? ArrayStatsWeight(weights, &curve) : 1.0f, 0);
  }
}

void CSigCurveArray::RMS(CSigCurveExt* out) const {
  if (m_ALen == 0 || !out)
    return;
  QuadratSumme(out, nullptr);
  *out *= 1.0f / static_cast<float>(m_ALen);
  out->SquareRoot();
}

void CSigCurveArray::RMS(CSigCurveExt* out, const CSigPairs* weights) const {
  if (m_ALen == 0 || !out)
    return;
  QuadratSumme(out, weights);
  *out *= 1.0f / static_cast<float>(m_ALen);
  out->SquareRoot();
}

// ---- Cross-sections -------------------------------------------------------------

bool CSigCurveArray::Querschnitt(size_t i, CSigPairs* out) const {
  // The index is checked against the first curve only; the loop below tests the others one by one.
  if (m_ALen == 0 || !m_Kurven[0] || !out || i >= m_Kurven[0]->DLen())
    return false;
  // ALen is the upper limit; empty slots and short curves make the number of pairs smaller.
  out->NeueGroesse(m_ALen);
  for (size_t k = 0; k < m_ALen; ++k) {
    const CSigCurveExt* curve = m_Kurven[k];
    // A shorter curve has no sample i to give.
    if (curve && curve->DLen() > i)
      out->NeuesPaar(curve->Date(), (*curve)[static_cast<std::int64_t>(i)]);
  }
  out->SetXUnit(m_TUnit);
  out->SetYUnit(m_Kurven[0]->YUnit());
  out->SetExtData(const_cast<void*>(m_Kurven[0]->ExtData()));
  out->SetViewValue(m_Kurven[0]->ViewValue());
  return true;
}

bool CSigCurveArray::Querschnitt(float x, CSigPairs* out) const {
  if (m_ALen == 0 || !m_Kurven[0])
    return false;
  // x becomes an index on the first curve's axis, and the other curves are read at that same
  // index. The result is a cut at one x only if the curves share start and step.
  return Querschnitt(m_Kurven[0]->GetIndex(x), out);
}

bool CSigCurveArray::Querschnitt(size_t i, CSigCurveExt* out) const {
  if (m_ALen == 0 || !m_Kurven[0] || !out || i >= m_Kurven[0]->DLen())
    return false;
  // Zeros where a single pair renders nothing.
  out->Malloc(m_ALen);
  out->Nullsetzen();
  CSigPairs pairs;
  if (!Querschnitt(i, &pairs))
    return false;
  pairs.KurveBilden(*out, true);
  // T has become the axis of the section, so its Date takes the x at which the array was cut.
  out->Date(m_Kurven[0]->GetPoint(static_cast<std::int64_t>(i)));
  out->ResetVMinMax();
  out->SetExtData(const_cast<void*>(m_Kurven[0]->ExtData()));
  out->SetViewValue(m_Kurven[0]->ViewValue());
  return true;
}

bool CSigCurveArray::Querschnitt(float x, CSigCurveExt* out) const {
  if (m_ALen == 0 || !m_Kurven[0])
    return false;
  return Querschnitt(m_Kurven[0]->GetIndex(x), out);
}

// ---- Area curve ------------------------------------------------------------------------

size_t CSigCurveArray::FlaechenKurveBilden(CSigPairs* out, const CSigPairs& centre, const CSigPairs& halfWidth,
                                           bool dB, int mode, float& total) const {
  out->Neustart();
  const size_t pairs = std::min(centre.NPaare(), halfWidth.NPaare());
  // With centre points wholly outside TMin to TMax there is nothing to do; total then keeps the
  // caller's value.
  if (m_ALen == 0 || pairs == 0 || centre.Punkt(0) > m_TMax || centre.Punkt(centre.NPaare() - 1) < m_TMin)
    return 0;
  out->NeueGroesse(m_ALen);
  out->SetXUnit(m_TUnit);
  out->SetYUnit(m_Kurven[0]->YUnit());
  float running = 0.0f;
  const size_t lastSlot = m_ALen - 1;
  // The first slot from 'from' on whose successor lies beyond t.
  auto slotBefore = [&](size_t from, float t) {
    // Relies on curves sorted by Date. With dates 0, 1, 2, 3 and t = 1.5 the result is slot 1.
    for (size_t s = from; s < lastSlot; ++s)
      if (m_Kurven[s + 1]->Date() > t)
        return s;
    return lastSlot;
  };
  auto treat = [&](const CSigCurveExt* curve, float lo, float hi) {
    const float t = curve->Date();
    float v = 0.0f;
    if (mode == 0) {
      v = curve->AbschnittSumme(lo, hi, dB);
      running += v;
    } else {
      float peak = 0.0f;
      const float p = CSigCurveAssistent::FindePosition(curve, peak, 0, lo, hi);
      if (mode == 1) {
        v = peak;
      } else {
        const float s = curve->XDelta();
        v = curve->AbschnittSumme(p - s, p + s, dB);
      }
    }
    out->NeuesPaar(t, v);
  };
  size_t j = slotBefore(0, centre.Punkt(0));
  for (size_t k = 1; k < pairs; ++k) {
    if (j == lastSlot)
      break;
    const float t0 = centre.Punkt(k - 1), t1 = centre.Punkt(k);
    size_t e = slotBefore(j, t1);
    // Two equal centre positions would make band divide by zero. Once the last slot is treated, j
    // lies one past lastSlot and e falls below it.
    if (e <= j || t1 - t0 == 0.0f)
      continue;
    const float d0 = centre.Wert(k - 1) - halfWidth.Wert(k - 1), d1 = centre.Wert(k) - halfWidth.Wert(k);
    const float s0 = centre.Wert(k - 1) + halfWidth.Wert(k - 1), s1 = centre.Wert(k) + halfWidth.Wert(k);
    auto band = [&](const CSigCurveExt* curve) {
      const float t = curve->Date();
      // Both band edges are interpolated linearly over T: with t0 = 0, t1 = 10, d0 = 100 and d1 =
      // 200, a curve at t = 2.5 gets lo = 125.
      const float lo = ((t1 - t) * d0 + (t - t0) * d1) / (t1 - t0);
      const float hi = ((t1 - t) * s0 + (t - t0) * s1) / (t1 - t0);
      treat(curve, lo, hi);
    };
    for (size_t s = j; s < e; ++s)
      band(m_Kurven[s]);
    // Slot e may lie exactly on or before t1 and then still belongs to this piece; stepping e past
    // it keeps the next piece from treating it twice.
    if (t1 >= m_Kurven[e]->Date()) {
      band(m_Kurven[e]);
      ++e;
    }
    j = e;
  }
  total = mode == 0 ? running : 0.0f;
  return out->NPaare();
}
