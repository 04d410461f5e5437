/*
 * Holds equally spaced samples in the buffer inherited from the base and keeps the length, x range
 * and x step that give each sample its position. Filling comes first: the format, prepare and copy
 * methods set the length, and lookups then turn x into an index or an interpolated value. Integer
 * vectors use the same 32-bit slots, so shared methods either test m_dataType or rely on virtual
 * calls to read them correctly. AddOffset and MultFactor refresh the y range themselves. After
 * AddVector, clipping, Log, Square, SquareRoot or SetZero, the caller has to run CalcRange(daY)
 * before relying on it.
 */
#include "undrava/VisDataVector.h"

#include <hovrandi/VectorKernels.h>
#include <hovrandi/VectorStatistics.h>

#include <cmath>
#include <limits>

#include "undrava/VisDataInternal.h"

IMPLEMENT_DYNAMIC(CVisDataVector, CVisDataItem)
IMPLEMENT_DYNAMIC(CVisDataIntVector, CVisDataVector)

namespace visvector {

// The value between neighbouring samples, weighted linearly, with a tolerance
// of 0.0001 steps at both ends. T is the sample type.
template <class T>
float ValueAt(const T* s, std::uint64_t n, const CVisDataItem::Range_t& range, float dx, float x) {
  if (n == 0)
    return 0.0f;
  if (x <= range.first + 0.0001f * dx)
    return static_cast<float>(s[0]);
  // The range ends one step beyond the last sample, so this catches only its very end; the rest of
  // that last step is handled by the index test below.
  if (x >= range.second - 0.0001f * dx)
    return static_cast<float>(s[n - 1]);
  const float inverse = 1.0f / dx;
  const std::int32_t i = VisDataInternal::TruncToInt32((x - range.first) * inverse);
  if (i < 0)  // only for a negative step
    return static_cast<float>(s[0]);
  const std::uint64_t k = static_cast<std::uint64_t>(i);
  // The last sample has no right neighbour, so its value is held through the final step. With four
  // samples over 0..2 (step 0.5), x = 1.7 gives i = 3 and returns s[3]. A single sample ends here
  // too.
  if (k >= n - 1)
    return static_cast<float>(s[n - 1]);
  const float a = static_cast<float>(s[k]);
  const float b = static_cast<float>(s[k + 1]);
  // With the same four samples, x = 0.75 gives i = 1 and the weight (0.75 - 0.5) * 2 = 0.5,
  // halfway between s[1] and s[2].
  return a + (x - (static_cast<float>(i) * dx + range.first)) * inverse * (b - a);
}

// Integer samples: no kernel of the numeric library takes them, so these are
// plain loops over the buffer.
void IntMinMax(const std::int32_t* s, std::uint64_t n, std::int32_t& lo, std::int32_t& hi) {
  // Needs at least one sample, since s[0] is read unconditionally; CalcRange checks the length
  // before calling.
  lo = hi = s[0];
  for (std::uint64_t i = 1; i < n; ++i) {
    lo = s[i] < lo ? s[i] : lo;
    hi = s[i] > hi ? s[i] : hi;
  }
}

// Strict comparisons keep the first position when an extreme occurs more than once.
void IntMinMaxIndex(const std::int32_t* s, std::uint64_t n, std::uint64_t& lo, std::uint64_t& hi) {
  lo = hi = 0;
  for (std::uint64_t i = 1; i < n; ++i) {
    if (s[i] < s[lo])
      lo = i;
    if (s[i] > s[hi])
      hi = i;
  }
}

// Rounded to the nearest integer and held inside the 32-bit range; NaN gives 0.
std::int32_t RoundToInt32(double v) {
  if (!(v == v))
    return 0;
  // The limits are tested before the cast because converting a double outside the integer range is
  // undefined behaviour.
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::round(v));
}

void IntAdd(std::int32_t* s, std::uint64_t n, float value) {
  // Double holds every 32-bit integer exactly. In float, 16777217 would already become 16777216
  // before the offset is added.
  const double v = value;
  for (std::uint64_t i = 0; i < n; ++i)
    s[i] = RoundToInt32(static_cast<double>(s[i]) + v);
}

void IntMul(std::int32_t* s, std::uint64_t n, float factor) {
  if (factor == 1.0f)
    return;
  const double f = factor;
  for (std::uint64_t i = 0; i < n; ++i)
    s[i] = RoundToInt32(static_cast<double>(s[i]) * f);
}

}  // namespace visvector

// ---- CVisDataVector -----------------------------------------------------------

CVisDataVector::CVisDataVector() : CVisDataVector(dtVector) {}

CVisDataVector::CVisDataVector(Datatype type) : CVisDataItem(type), m_length(0), m_xDelta(1.0f) {}

CVisDataVector::CVisDataVector(const CVisDataVector& other)
    : CVisDataItem(other), m_length(other.m_length), m_xDelta(other.m_xDelta) {}

CVisDataVector::~CVisDataVector() = default;

CVisDataVector& CVisDataVector::operator=(const CVisDataVector& other) {
  if (this == &other)
    return *this;
  CVisDataItem::operator=(other);
  m_length = other.m_length;
  m_xDelta = other.m_xDelta;
  return *this;
}

void CVisDataVector::Reset() {
  CVisDataItem::Reset();
  m_length = 0;
  m_xDelta = 1.0f;
}

bool CVisDataVector::IsValid() const { return m_length != 0 && m_xDelta != 0.0f; }

// The x range is set by SetXMinMax, FormatCurve and CopyCurve; only y is
// derived from the samples.
void CVisDataVector::CalcRange(std::uint32_t axes) const {
  // An empty vector, or a call without daY, leaves the previous y range in place.
  if (m_length != 0 && (axes & daY))
    CalcVecRange(m_raw, m_length, m_yRange);
}

// Returns the x positions of the smallest and largest sample, not their values, so first may
// exceed second. Samples 5, 1, 9 from x0 = 10 with step 2 give (12, 14).
void CVisDataVector::CalcYRangePos(Range_t& out) const {
  if (m_length == 0) {
    out = Range_t(0.0f, 0.0f);
    return;
  }
  const float x0 = m_xRange.first;
  if (m_length == 1) {
    out = Range_t(x0, x0);
    return;
  }
  std::uint64_t lo = 0, hi = 0;
  if (m_dataType == dtIntVector) {
    visvector::IntMinMaxIndex(reinterpret_cast<const std::int32_t*>(m_raw), m_length, lo, hi);
  } else {
    float value;
    std::uint32_t index;
    DVL::VectorMinIdx(m_raw, m_length, 1, value, index);
    lo = index;
    DVL::VectorMaxIdx(m_raw, m_length, 1, value, index);
    hi = index;
  }
  out = Range_t(x0 + static_cast<float>(lo) * m_xDelta, x0 + static_cast<float>(hi) * m_xDelta);
}

float CVisDataVector::GetValue(float x) const { return visvector::ValueAt(m_raw, m_length, m_xRange, m_xDelta, x); }

CVisDataItem& CVisDataVector::AddOffset(float value, std::uint32_t axes) {
  if (axes & daX) {
    m_xRange.first += value;
    m_xRange.second += value;
  }
  if (axes & daY) {
    if (m_dataType == dtIntVector)
      visvector::IntAdd(reinterpret_cast<std::int32_t*>(m_raw), m_length, value);
    else
      DVL::AddFloat(m_raw, m_length, value);
    // This call is virtual, so an integer vector rescans its samples as integers.
    CalcRange(daY);
  }
  return *this;
}

CVisDataItem& CVisDataVector::MultFactor(float factor, std::uint32_t axes) {
  if (axes & daX) {
    m_xRange.first *= factor;
    m_xRange.second *= factor;
    // The step is derived again from the scaled range. Four samples over 0..2 with factor 3 give
    // the range 0..6 and the step 1.5.
    m_xDelta = m_length ? (m_xRange.second - m_xRange.first) / static_cast<float>(m_length) : 1.0f;
  }
  if (axes & daY) {
    if (m_dataType == dtIntVector)
      visvector::IntMul(reinterpret_cast<std::int32_t*>(m_raw), m_length, factor);
    else
      DVL::MulFloat(m_raw, m_length, factor);
    CalcRange(daY);
  }
  return *this;
}

// Set the length first, because the step is derived from it here and is not updated when the
// length changes later. x1 lies one step beyond the last sample: four samples over 0..2 get step
// 0.5 and end at 1.5.
void CVisDataVector::SetXMinMax(float x0, float x1) {
  m_xRange = Range_t(x0, x1);
  m_xDelta = m_length ? (x1 - x0) / static_cast<float>(m_length) : 1.0f;
}

bool CVisDataVector::FormatCurve(std::uint64_t n, float x0, float dx) {
  if (!AllocRawData(n)) {
    // Length 0 makes IsValid false; the range and step keep their earlier values.
    m_length = 0;
    return false;
  }
  m_length = n;
  m_xRange = Range_t(x0, x0 + static_cast<float>(n) * dx);
  m_xDelta = dx;
  return true;
}

// Reset runs first, so a failed allocation leaves the length at 0. On success the step is 1 until
// SetXMinMax gives the samples their x positions.
bool CVisDataVector::Prepare(std::uint64_t n) {
  Reset();
  if (!AllocRawData(n))
    return false;
  m_length = n;
  return true;
}

void CVisDataVector::CopyCurve(const float* data, std::uint64_t n, float x0, float dx) {
  if (!CopyRawData(data, n)) {
    m_length = 0;
    return;
  }
  m_length = n;
  m_xRange = Range_t(x0, x0 + static_cast<float>(n) * dx);
  m_xDelta = dx;
  CalcRange(daY);
}

// Replaces only the samples and the length. The x range, step and y range stay as they were, so a
// different n calls for SetXMinMax afterwards.
void CVisDataVector::CopyCurveData(const float* data, std::uint64_t n) { m_length = CopyRawData(data, n) ? n : 0; }

void CVisDataVector::CopyInfos(const CVisDataVector& other) {
  CVisDataItem::CopyInfos(other);
  m_xDelta = other.m_xDelta;
}

std::int64_t CVisDataVector::GetIndexA(float x) const {
  if (m_xRange.first == m_xRange.second)
    return 0;
  // Adding 0.5 before truncation picks the nearest sample. With four samples over 0..2, x = 0.8
  // gives 2.1 and so index 2. The result is not limited to the existing samples.
  return VisDataInternal::TruncToInt32(
      (x - m_xRange.first) * static_cast<float>(m_length) / (m_xRange.second - m_xRange.first) + 0.5f);
}

std::uint64_t CVisDataVector::GetIndex(float x) const {
  const std::int64_t i = GetIndexA(x);
  if (i <= 0 || m_length == 0)
    return 0;
  // Positions in the second half of the last step round up to m_length and are held at the last
  // sample: x = 1.9 in the example of GetIndexA gives 4, returned as 3.
  return static_cast<std::uint64_t>(i) < m_length ? static_cast<std::uint64_t>(i) : m_length - 1;
}

bool CVisDataVector::GetIndexValidate(float x, std::int64_t& index) const {
  index = GetIndexA(x);
  // For a range of zero width GetIndexA answers 0, which would otherwise pass as a valid index.
  // The index is written even when the result is false.
  if (m_xRange.first == m_xRange.second || m_length == 0)
    return false;
  return index >= 0 && static_cast<std::uint64_t>(index) < m_length;
}

// The inverse of GetIndexA. The index is not checked, so i = m_length gives the end of the range.
float CVisDataVector::GetPoint(std::int64_t i) const {
  if (m_length == 0)
    return 0.0f;
  return m_xRange.first + (m_xRange.second - m_xRange.first) * static_cast<float>(i) / static_cast<float>(m_length);
}

// Integer samples are refused: adding them as floats would mix bit patterns.
bool CVisDataVector::AddVector(const CVisDataVector& v) {
  if (m_dataType != dtVector || v.m_dataType != dtVector)
    return false;
  // Both vectors must lie on the same grid. The comparison is exact, so steps that differ only by
  // rounding are refused.
  if (m_length == 0 || m_length != v.m_length || m_xDelta != v.m_xDelta || m_xRange.first != v.m_xRange.first)
    return false;
  DVL::VectorAddVector(m_raw, 1, v.m_raw, 1, m_length, 1.0f);
  return true;
}

// This and the following in-place operations up to SquareRoot pass m_raw to float kernels, so they
// need float samples.
CVisDataVector& CVisDataVector::ClipppingMinMax(float lo, float hi) {
  DVL::ClipVector(m_raw, m_length, 1, lo, hi);
  return *this;
}

CVisDataVector& CVisDataVector::ClipppingCenter(float peak, float dead) {
  DVL::ClipVectorPC(m_raw, m_length, 1, peak, dead);
  return *this;
}

// y becomes (20 / p) log10(y ref^-p) with p the power of the y unit, which is
// 20 log10(y / ref^p) scaled by 1 / p. A unit of power 0 counts as power 1:
// dividing by it would turn every level into an infinity.
CVisDataVector& CVisDataVector::Log(float ref) {
  std::int16_t p = m_yUnit.power();
  if (p == 0)
    p = 1;
  const float reference = p == 1 ? ref : std::pow(ref, static_cast<float>(p));
  DVL::CalcLogdB(m_raw, m_length, 1, reference);
  // For p = 2 and ref = 1, a sample of 100 becomes 40 and is halved to 20, the level of its root
  // 10. The unit loses the same power below.
  if (p != 1)
    DVL::MulFloat(m_raw, m_length, 1.0f / static_cast<float>(p));
  m_yUnit.root(p);
  m_yUnit.logref(ref);
  m_yUnit.set_db(true);
  return *this;
}

CVisDataVector& CVisDataVector::Square() {
  DVL::Square(m_raw, m_length, 1);
  m_yUnit.power(2);
  return *this;
}

CVisDataVector& CVisDataVector::SquareRoot() {
  DVL::SquareRoot(m_raw, m_length, 1);
  m_yUnit.root(2);
  return *this;
}

CVisDataVector& CVisDataVector::SetZero() {
  DVL::SetConstant(m_raw, m_length, 1, 0.0f);
  return *this;
}

// ---- CVisDataIntVector --------------------------------------------------------

CVisDataIntVector::CVisDataIntVector() : CVisDataVector(dtIntVector) {}

CVisDataIntVector::CVisDataIntVector(const CVisDataIntVector& other) : CVisDataVector(other) {}

CVisDataIntVector::~CVisDataIntVector() = default;

CVisDataIntVector& CVisDataIntVector::operator=(const CVisDataIntVector& other) {
  CVisDataVector::operator=(other);
  return *this;
}

void CVisDataIntVector::CalcRange(std::uint32_t axes) const {
  if (m_length == 0 || !(axes & daY))
    return;
  std::int32_t lo, hi;
  visvector::IntMinMax(IData(), m_length, lo, hi);
  // Float represents integers exactly only up to 16777216 in magnitude, so the ends of the range
  // may be rounded for larger samples.
  m_yRange = Range_t(static_cast<float>(lo), static_cast<float>(hi));
}

float CVisDataIntVector::GetValue(float x) const {
  return visvector::ValueAt(IData(), m_length, m_xRange, m_xDelta, x);
}

void CVisDataIntVector::CopyCurve(const std::int32_t* data, std::uint32_t n, float x0, float dx) {
  // The cast changes only the pointer type. The base ends with a virtual CalcRange, which finds
  // the extremes as integers.
  CVisDataVector::CopyCurve(reinterpret_cast<const float*>(data), n, x0, dx);
}

void CVisDataIntVector::CopyCurveData(const std::int32_t* data, std::uint32_t n) {
  CVisDataVector::CopyCurveData(reinterpret_cast<const float*>(data), n);
}
