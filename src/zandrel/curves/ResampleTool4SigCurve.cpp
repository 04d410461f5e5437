#include "zandrel/curves/ResampleTool4SigCurve.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The samples first .. first + count - 1 of a curve, cut to what it holds.
size_t ResampleHeld(const CSigCurve& curve, size_t first, size_t count) {
  const size_t n = curve.DLen();
  return first >= n ? 0 : std::min(count, n - first);
}

}  // namespace

CResampleTool4SigCurve::CResampleTool4SigCurve()
    : m_XVon(0.0f), m_XBis(1.0f), m_TVon(0.0f), m_TBis(1.0f), m_AusschnittAn(false) {}

CResampleTool4SigCurve::CResampleTool4SigCurve(const CResampleTool4SigCurve& other)
    : CResampleTool(other), m_XVon(other.m_XVon), m_XBis(other.m_XBis), m_TVon(other.m_TVon),
      m_TBis(other.m_TBis), m_AusschnittAn(other.m_AusschnittAn) {}

CResampleTool4SigCurve& CResampleTool4SigCurve::operator=(const CResampleTool4SigCurve& other) {
  if (this != &other) {
    CResampleTool::operator=(other);
    m_XVon = other.m_XVon;
    m_XBis = other.m_XBis;
    m_TVon = other.m_TVon;
    m_TBis = other.m_TBis;
    m_AusschnittAn = other.m_AusschnittAn;
  }
  return *this;
}

CResampleTool4SigCurve::~CResampleTool4SigCurve() = default;

void CResampleTool4SigCurve::Resample1d(const CSigCurve* source, CSigCurve* target,
                                        CResampleTool::InterpOpts option) {
  if (!source || !target || source->DLen() == 0 || target->DLen() == 0)
    return;
  std::int64_t first = 0, last = static_cast<std::int64_t>(source->DLen()) - 1;
  if (const auto* ext = dynamic_cast<const CSigCurveExt*>(source)) {
    // The valid range may name indices beyond the samples held.
    first = std::max<std::int64_t>(ext->IMin(), 0);
    last = std::min<std::int64_t>(ext->IMax(), last);
  }
  const std::int64_t count = last - first + 1;
  if (count < 1 || count > INT_MAX || target->DLen() > static_cast<size_t>(INT_MAX))
    return;
  CResampleTool::Resample1d(source->FData() + first, static_cast<int>(count), target->FData(),
                            static_cast<int>(target->DLen()), option);
}

void CResampleTool4SigCurve::Setze2dAusschnitt(bool on, float xFrom, float xTo, float tFrom, float tTo) {
  m_AusschnittAn = on;
  m_XVon = xFrom;
  m_XBis = xTo;
  m_TVon = tFrom;
  m_TBis = tTo;
}

// Rows stand for equal spans of T; each row is the sample-wise maximum of
// the curves whose position falls into its span, reduced (by maxima) or
// stretched (linearly) to the columns. Rows without a curve between two
// filled rows are filled linearly between them.
bool CResampleTool4SigCurve::Resample2d(const CSigCurveArray* array, size_t columns, size_t rows) {
  if (!array || array->ALen() < 2 || columns == 0 || rows == 0)
    return false;
  const CSigCurveExt* first = array->Kurve(0);
  if (!first || first->DLen() == 0 || !(array->TMin() < array->TMax()))
    return false;
  if (columns > static_cast<size_t>(INT_MAX) || rows > static_cast<size_t>(INT_MAX) / columns)
    return false;

  size_t s0 = 0, s1 = first->DLen() - 1;
  float tFrom = array->TMin(), tTo = array->TMax();
  if (m_AusschnittAn) {
    tFrom = m_TVon;
    tTo = m_TBis;
    s0 = first->GetIndex(m_XVon);
    s1 = first->GetIndex(m_XBis);
  }
  // An excerpt that runs backwards or is empty in T shows nothing.
  if (s1 < s0 || !(tFrom < tTo))
    return false;
  const size_t window = s1 - s0 + 1;
  if (window > static_cast<size_t>(INT_MAX))
    return false;

  Adjust2dPuffer(columns, rows);
  Adjust1dPuffer(first->DLen());
  float* buffer = Puffer1d();

  const size_t count = array->ALen();
  const float dt = (tTo - tFrom) / static_cast<float>(rows);
  const std::int64_t start = array->FindeKurveHinter(tFrom, 0);
  size_t k = start < 0 ? count : static_cast<size_t>(start);
  float t = tFrom;
  std::int64_t lastFilled = -1;
  for (size_t r = 0; r < rows && k < count; ++r) {
    t += dt;
    bool any = false;
    for (; k < count; ++k) {
      const CSigCurveExt* curve = array->Kurve(k);
      if (!curve)
        continue;
      if (!(curve->Date() < t))
        break;
      const float* samples = curve->FData() + s0;
      const size_t held = ResampleHeld(*curve, s0, window);
      if (!any) {
        std::memcpy(buffer, samples, held * sizeof(float));
        // A shorter curve repeats its last sample (or shows 0) where it ends.
        const float tail = held ? buffer[held - 1] : 0.0f;
        std::fill(buffer + held, buffer + window, tail);
        any = true;
      } else {
        for (size_t i = 0; i < held; ++i)
          buffer[i] = buffer[i] > samples[i] ? buffer[i] : samples[i];
      }
      if (k + 1 == count - 1)
        t += dt;  // the last curve lies at the end of the range: give it the next row
    }
    if (!any)
      continue;
    Resample1dDmUi(buffer, static_cast<int>(window), PZeile(r), static_cast<int>(columns));
    const std::int64_t row = static_cast<std::int64_t>(r);
    if (lastFilled < 0) {
      // Rows before the first curve show the first curve.
      for (size_t y = 0; y < r; ++y)
        std::memcpy(PZeile(y), PZeile(r), columns * sizeof(float));
    } else if (row - lastFilled >= 2) {
      Interpol2dy(static_cast<size_t>(lastFilled), r);
    }
    lastFilled = row;
  }

  if (lastFilled < 0) {
    // No curve lies in the T window.
    std::fill(PZeile(0), PZeile(0) + columns * rows, 0.0f);
    return true;
  }
  for (size_t y = static_cast<size_t>(lastFilled) + 1; y < rows; ++y)
    std::memcpy(PZeile(y), PZeile(static_cast<size_t>(lastFilled)), columns * sizeof(float));
  return true;
}
