#include "undrava/SigCurveExt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "hovrandi/VectorKernels.h"
#include "hovrandi/VectorStatistics.h"

IMPLEMENT_DYNCREATE(CSigCurveExt, CSigCurve)

namespace {

constexpr float kSigCurveExtLn10By10 = 0.2302585f;  // ln 10 / 10: a level in dB to the exponent of its power

// The run of target indices [first, last] that takes source samples from
// sourceFirst on, cut to the samples both curves hold. False when none is left.
bool SigCurveExtHeldRun(std::int64_t first, std::int64_t last, std::int64_t sourceFirst, size_t targetCount,
             size_t sourceCount, size_t& target, size_t& source, size_t& count) {
  if (first < 0) {
    sourceFirst -= first;
    first = 0;
  }
  if (sourceFirst < 0) {
    first -= sourceFirst;
    sourceFirst = 0;
  }
  last = std::min(last, static_cast<std::int64_t>(targetCount) - 1);
  if (first > last || static_cast<size_t>(sourceFirst) >= sourceCount)
    return false;
  target = static_cast<size_t>(first);
  source = static_cast<size_t>(sourceFirst);
  count = std::min(static_cast<size_t>(last - first + 1), sourceCount - source);
  return true;
}

}  // namespace

CSigCurveExt::CSigCurveExt()
    : CSigCurve(), m_VMin(0.0f), m_VMax(1.0f), m_Date(0.0f), m_CurveId(0), m_IMin(0), m_IMax(-1) {
  m_SigId = skCurveExt;
}

CSigCurveExt::CSigCurveExt(size_t n) : CSigCurve(n), m_VMin(0.0f), m_VMax(1.0f), m_Date(0.0f), m_CurveId(0) {
  m_SigId = skCurveExt;
  m_IMin = 0;
  m_IMax = static_cast<std::int64_t>(m_DLen) - 1;
}

CSigCurveExt::CSigCurveExt(const CSigCurveExt& source, bool deep)
    : CSigCurve(source, deep), m_VMin(source.m_VMin), m_VMax(source.m_VMax), m_Date(source.m_Date),
      m_CurveId(source.m_CurveId), m_IMin(source.m_IMin), m_IMax(source.m_IMax) {
  m_SigId = skCurveExt;
}

CSigCurveExt& CSigCurveExt::operator=(const CSigCurveExt& source) {
  if (this != &source && AssignCurve(source))
    InitHeader(source, true);
  return *this;
}

CSigCurveExt& CSigCurveExt::operator=(const CSigCurve& source) {
  if (this != &source && AssignCurve(source))
    TakeOverPlainCurve();
  return *this;
}

CSigCurveExt::~CSigCurveExt() = default;

void CSigCurveExt::InitHeader() {
  CSigCurve::InitHeader();
  m_SigId = skCurveExt;
  m_VMin = 0.0f;
  m_VMax = 1.0f;
  m_Date = 0.0f;
  m_CurveId = 0;
  m_IMin = 0;
  m_IMax = -1;
}

void CSigCurveExt::InitHeader(const CSigCurveExt& source, bool deep) {
  CSigCurve::InitHeader(source, deep);
  m_SigId = source.m_SigId;
  m_Date = source.m_Date;
  m_IMin = source.m_IMin;
  m_IMax = source.m_IMax;
  m_VMin = source.m_VMin;
  m_VMax = source.m_VMax;
  m_CurveId = source.m_CurveId;
}

void CSigCurveExt::InitHeader(const CSigCurve& source, bool deep) {
  CSigCurve::InitHeader(source, deep);
  TakeOverPlainCurve();
}

// A plain curve is valid as a whole; XLen stays as it was.
void CSigCurveExt::TakeOverPlainCurve() {
  const size_t xlen = XLen();
  TakeWholeRange();
  SetXLen(xlen);
  m_Date = 0.0f;
  m_CurveId = -1;
  m_SigId = skCurveExt;
}

void CSigCurveExt::Reset() {
  const size_t n = m_DLen;
  CSigCurve::Reset();
  InitHeader();
  m_IMax = static_cast<std::int64_t>(n) - 1;
}

bool CSigCurveExt::Resize(size_t n) {
  const bool resized = CSignal::Resize(n);
  TakeWholeRange();
  return resized;
}

// ---- Valid range -----------------------------------------------------------

void CSigCurveExt::SetValidIndices(std::int64_t imin, std::int64_t imax) {
  m_IMin = imin;
  m_IMax = imax;
  // An empty or inverted range holds no samples.
  SetXLen(imax >= imin ? static_cast<size_t>(imax - imin + 1) : 0);
}

void CSigCurveExt::TakeWholeRange() {
  m_VMin = m_XMin;
  m_VMax = m_XMax;
  SetValidIndices(0, static_cast<std::int64_t>(m_DLen) - 1);
  SetXLen(m_DLen);
}

void CSigCurveExt::SetVMinMax(float vmin, float vmax) {
  m_VMax = std::min(m_XMax, vmax);
  m_VMin = std::max(m_XMin, vmin);
  SetValidIndices(static_cast<std::int64_t>(GetIndex(vmin)), static_cast<std::int64_t>(GetIndex(vmax)));
}

void CSigCurveExt::SetVIMinMax(std::int64_t imin, std::int64_t imax) {
  const std::int64_t last = static_cast<std::int64_t>(m_DLen) - 1;
  SetValidIndices(std::max(std::min(last, imin), std::int64_t{0}), std::max(std::min(last, imax), std::int64_t{0}));
  m_VMin = GetPoint(imin);
  m_VMax = GetPoint(imax);
}

void CSigCurveExt::ResetVMinMax() { TakeWholeRange(); }

void CSigCurveExt::Invalidate() { SetVIMinMax(1, 0); }

void CSigCurveExt::Schrumpfen(float vmin, float vmax) { SetVMinMax(std::max(m_VMin, vmin), std::min(m_VMax, vmax)); }

void CSigCurveExt::Schrumpfen(const CSigCurveExt* other) {
  if (other)
    Schrumpfen(other->m_VMin, other->m_VMax);
}

void CSigCurveExt::Expandieren(float vmin, float vmax) { SetVMinMax(std::min(m_VMin, vmin), std::max(m_VMax, vmax)); }

void CSigCurveExt::Expandieren(const CSigCurveExt* other) {
  if (other)
    Expandieren(other->m_VMin, other->m_VMax);
}

std::int64_t CSigCurveExt::GetIndexV(float x) const { return std::max(std::min(m_IMax, GetIndexA(x)), m_IMin); }

size_t CSigCurveExt::HeldIndex(std::int64_t i) const {
  if (i <= 0)
    return 0;
  return std::min(static_cast<size_t>(i), m_DLen - 1);
}

void CSigCurveExt::GetXRange(float& min, float& max) const {
  min = m_VMin;
  max = m_VMax;
}

bool CSigCurveExt::IsInRange(float x) const { return m_VMin <= x && x <= m_VMax; }

// ---- Values and extremes within the valid range ------------------------------

// The line is never drawn towards a sample beyond IMax.
float CSigCurveExt::GetValue(float x) const {
  const size_t n = m_DLen;
  if (n == 0)
    return 0.0f;
  const float* v = FData();
  const float eps = (m_XMax - m_XMin) / static_cast<float>(n) * 0.001f;
  if (x <= m_VMin + eps)
    return v[HeldIndex(m_IMin)];
  const size_t last = HeldIndex(m_IMax);
  if (x >= m_VMax - eps)
    return v[last];
  return Interpolate(x, last);
}

void CSigCurveExt::GetYRangeXI(float& min, float& max, std::int64_t i1, std::int64_t i2) const {
  if (m_DLen == 0 || i1 > i2)
    return;
  const std::int64_t s = std::max(i1, m_IMin);
  if (s < 0 || static_cast<size_t>(s) >= m_DLen)
    return;
  const std::int64_t e = std::min({i2, m_IMax, static_cast<std::int64_t>(m_DLen) - 1});
  const size_t count = e > s ? static_cast<size_t>(e - s) + 1 : 1;
  DVL::VectorMinMax(FData() + s, count, 1, min, max);
}

void CSigCurveExt::GetYRange(float& min, float& max) const { GetYRangeXI(min, max, m_IMin, m_IMax); }

void CSigCurveExt::GetYRangeX(float& min, float& max, float x1, float x2) const {
  if (m_DLen)
    GetYRangeXI(min, max, static_cast<std::int64_t>(GetIndex(x1)), static_cast<std::int64_t>(GetIndex(x2)));
}

float CSigCurveExt::PointDistance(float x, float y, size_t* index) const {
  if (m_DLen == 0 || !IsValid())
    return 0.0f;
  const float* v = FData();
  double px, py;
  if (x < m_VMin) {
    px = m_VMin;
    py = v[HeldIndex(m_IMin)];
    if (index)
      *index = HeldIndex(m_IMin);
  } else if (x > m_VMax) {
    px = m_VMax;
    py = v[HeldIndex(m_IMax)];
    if (index)
      *index = HeldIndex(m_IMax);
  } else if (index) {
    const size_t i = HeldIndex(GetIndexV(x));
    px = GetPoint(static_cast<std::int64_t>(i));
    py = v[i];
    *index = i;
  } else {
    px = x;
    py = GetValue(x);
  }
  const double dy = static_cast<double>(y) - py;
  const double dx = px - static_cast<double>(x);
  return static_cast<float>(std::sqrt(dy * dy + dx * dx));
}

float CSigCurveExt::AbschnittSumme(float x1, float x2, bool dB) const {
  if (m_DLen == 0 || x1 > m_VMax || m_VMin > x2)
    return 0.0f;
  const std::int64_t i1 = GetIndexV(x1);
  const std::int64_t i2 = GetIndexV(x2);
  if (i1 > i2 || i1 < 0 || static_cast<size_t>(i2) >= m_DLen)
    return 0.0f;
  const float* v = FData();
  if (!dB) {
    float sum = 0.0f;
    for (std::int64_t i = i1; i <= i2; ++i)
      sum += v[i];
    return sum;
  }
  // Relative to the first level, so that the powers stay in range.
  const float k = kSigCurveExtLn10By10;
  const float r = 1.0f / std::exp(k * v[i1]);
  double s = 0.0;
  for (std::int64_t i = i1; i <= i2; ++i)
    s += static_cast<double>(std::exp(k * v[i]) * r);
  if (!(s > 0.0))
    return 0.0f;
  return static_cast<float>(std::log(s / static_cast<double>(r)) / static_cast<double>(k));
}

// ---- Cuts, mirroring, appending ----------------------------------------------

void CSigCurveExt::CutLeft(float x) {
  CSigCurve::CutLeft(x);
  SetVMinMax(x, m_VMax);
}

void CSigCurveExt::CutRight(float x) {
  CSigCurve::CutRight(x);
  SetVMinMax(m_VMin, x);
}

void CSigCurveExt::CutLR(float left, float right) {
  CSigCurve::CutLeft(left);
  CSigCurve::CutRight(right);
  SetVMinMax(left, right);
}

CSigCurveExt& CSigCurveExt::MirrorX() {
  if (m_DLen == 0)
    return *this;
  CSigCurve::MirrorX();
  SetVMinMax(-m_VMax, -m_VMin);
  return *this;
}

void CSigCurveExt::Append(const CSigCurveExt& other) {
  const float otherVMin = other.m_VMin, otherVMax = other.m_VMax;
  CSigCurve::Append(other);
  SetVMinMax(m_VMin, (otherVMax + m_VMax) - otherVMin);
}

void CSigCurveExt::Append(const CSignal& source) {
  if (const auto* curve = dynamic_cast<const CSigCurveExt*>(&source))
    Append(*curve);
  else
    CSigCurve::Append(source);
}

CSigCurveExt& CSigCurveExt::MakeSameSize(const CSigCurveExt& other) {
  CSigCurve::MakeSameSize(other);
  if (m_DLen != other.m_DLen)
    return *this;  // the samples could not be allocated
  m_SigId = other.m_SigId;
  m_VMin = other.m_VMin;
  m_VMax = other.m_VMax;
  m_CurveId = other.m_CurveId;
  SetValidIndices(other.m_IMin, other.m_IMax);
  return *this;
}

// ---- Valid-part arithmetic ---------------------------------------------------

CSigCurveExt& CSigCurveExt::operator=(float value) {
  size_t first, unused, count;
  if (SigCurveExtHeldRun(m_IMin, m_IMax, 0, m_DLen, m_DLen, first, unused, count))
    DVL::SetConstant(FData() + first, count, 1, value);
  return *this;
}

CSigCurveExt& CSigCurveExt::operator+=(float value) {
  size_t first, unused, count;
  if (SigCurveExtHeldRun(m_IMin, m_IMax, 0, m_DLen, m_DLen, first, unused, count))
    DVL::AddFloat(FData() + first, count, value);
  return *this;
}

CSigCurveExt& CSigCurveExt::operator+=(const CSigCurve& other) {
  size_t target, source, count;
  if (SigCurveExtHeldRun(m_IMin, m_IMax, m_IMin, m_DLen, other.DLen(), target, source, count))
    DVL::VectorAddVector(FData() + target, 1, other.FData() + source, 1, count, 1.0f);
  return *this;
}

CSigCurveExt& CSigCurveExt::operator|=(const CSigCurveExt& other) {
  if (XDelta() != other.XDelta())
    return *this;
  size_t target, source, count;
  if (&other != this &&
      SigCurveExtHeldRun(other.m_IMin, other.m_IMax, other.m_IMin, m_DLen, other.m_DLen, target, source, count))
    std::memcpy(FData() + target, other.FData() + source, count * sizeof(float));
  return *this;
}

CSigCurveExt& CSigCurveExt::operator^=(const CSigCurveExt& other) {
  if (&other == this || XDelta() != other.XDelta() || other.m_VMin > m_VMax || m_VMin > other.m_VMax)
    return *this;
  size_t target, source, count;
  if (m_VMin > other.m_VMin && m_IMin >= 1) {
    const std::int64_t i = static_cast<std::int64_t>(GetIndex(other.m_VMin));
    const std::int64_t m = m_IMin;
    m_IMin = i;
    m_VMin = GetPoint(i);
    const auto from = static_cast<std::int64_t>(other.GetIndex(m_VMin));
    if (SigCurveExtHeldRun(i, m - 1, from, m_DLen, other.m_DLen, target, source, count))
      std::memcpy(FData() + target, other.FData() + source, count * sizeof(float));
  }
  if (other.m_VMax > m_VMax && m_IMax < static_cast<std::int64_t>(m_DLen) - 1) {
    const std::int64_t s = m_IMax + 1;
    const std::int64_t j = static_cast<std::int64_t>(GetIndex(other.m_VMax));
    m_IMax = j;
    m_VMax = GetPoint(j);
    const auto from = static_cast<std::int64_t>(other.GetIndex(GetPoint(s)));
    if (SigCurveExtHeldRun(s, j, from, m_DLen, other.m_DLen, target, source, count))
      std::memcpy(FData() + target, other.FData() + source, count * sizeof(float));
  }
  SetValidIndices(m_IMin, m_IMax);
  return *this;
}

CSigCurveExt& CSigCurveExt::Maximize(const CSigCurveExt* other, int mode) {
  if (!other || other == this || XDelta() != other->XDelta())
    return *this;
  std::int64_t first, from;
  if (m_VMin > other->m_VMin) {
    first = m_IMin;
    from = static_cast<std::int64_t>(other->GetIndex(m_VMin));
  } else {
    first = static_cast<std::int64_t>(GetIndex(other->m_VMin));
    from = other->m_IMin;
  }
  const std::int64_t last = other->m_VMax > m_VMax ? m_IMax : static_cast<std::int64_t>(GetIndex(other->m_VMax));
  size_t target, source, count;
  if (!SigCurveExtHeldRun(first, last, from, m_DLen, other->m_DLen, target, source, count))
    return *this;
  if (mode == 0)
    DVL::MinimizeVectors(FData() + target, other->FData() + source, count);
  else
    DVL::MaximizeVectors(FData() + target, other->FData() + source, count);
  return *this;
}

// The source of a weighted addition is the valid part of an extended curve
// and all of a plain one; the walk ends with the source or at IMax.
bool CSigCurveExt::WeightedRun(const CSigCurve& other, int offset, size_t& target, size_t& source,
                               size_t& count) const {
  std::int64_t first = 0, last = static_cast<std::int64_t>(other.DLen()) - 1;
  if (const auto* ext = dynamic_cast<const CSigCurveExt*>(&other)) {
    first = ext->m_IMin;
    last = std::min(last, ext->m_IMax);
  }
  const size_t sourceEnd = last < 0 ? 0 : static_cast<size_t>(last) + 1;
  return SigCurveExtHeldRun(m_IMin + offset, m_IMax, first, m_DLen, sourceEnd, target, source, count);
}

CSigCurveExt& CSigCurveExt::AddSquared(const CSigCurve& other, float weight, int offset) {
  if (weight == 0.0f)
    return *this;
  size_t target, source, count;
  if (!WeightedRun(other, offset, target, source, count))
    return *this;
  float* v = FData() + target;
  const float* o = other.FData() + source;
  for (size_t k = 0; k < count; ++k)
    v[k] = v[k] + o[k] * weight * o[k];
  return *this;
}

CSigCurveExt& CSigCurveExt::AddWithWeight(const CSigCurve& other, float weight, int offset) {
  if (weight == 0.0f)
    return *this;
  size_t target, source, count;
  if (!WeightedRun(other, offset, target, source, count))
    return *this;
  DVL::VectorAddVector(FData() + target, 1, other.FData() + source, 1, count, weight);
  return *this;
}
