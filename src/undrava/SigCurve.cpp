/*
 * Keeps float samples on an even x grid and provides index lookup, interpolation, cutting,
 * resizing and arithmetic on them. The grid itself is not stored: the step follows from m_XMin,
 * m_XMax and the sample count m_DLen, so changing a limit or the count moves sample positions.
 * Lookups of the nearest index go through RoundedPosition and differ in how they treat positions
 * outside the block. Arithmetic works in place, partly through the DVL vector routines, and
 * Square, SquareRoot and Log adjust the y unit together with the values. Cuts and Resize have to
 * keep samples, length and x limits in step.
 */
#include "undrava/SigCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "hovrandi/VectorKernels.h"
#include "hovrandi/VectorStatistics.h"
#include "undrava/SigCurveMath.h"

IMPLEMENT_DYNCREATE(CSigCurve, CSignal)

CSigCurve::CSigCurve() : CSignal(), m_XMin(0.0f), m_XMax(1.0f), m_ScaleFactor(1.0f), m_FileCompression(1) {
  // The qualified name spells out that this class's own version runs; inside a constructor no
  // override of a derived class could be reached.
  CSigCurve::InitHeader();
}

CSigCurve::CSigCurve(size_t n) : CSigCurve() {
  Malloc(n);
  SetXLen(DLen());
}

CSigCurve::CSigCurve(const CSigCurve& source, bool deep)
    : CSignal(source, deep), m_XMin(source.m_XMin), m_XMax(source.m_XMax), m_ScaleFactor(source.m_ScaleFactor),
      m_FileCompression(source.m_FileCompression) {
  // Set after the base part is copied, so the new object counts as a plain curve whatever id the
  // source carries.
  m_SigId = skCurve;
}

CSigCurve& CSigCurve::operator=(const CSigCurve& source) {
  AssignCurve(source);
  return *this;
}

bool CSigCurve::AssignCurve(const CSigCurve& source) {
  if (this == &source)
    return true;
  // The samples come first because this is the step that can fail; the curve fields are touched
  // only once it has succeeded.
  if (!AssignSignal(source))
    return false;
  m_SigId = skCurve;
  m_XMin = source.m_XMin;
  m_XMax = source.m_XMax;
  m_ScaleFactor = source.m_ScaleFactor;
  m_FileCompression = source.m_FileCompression;
  return true;
}

CSigCurve::~CSigCurve() = default;

void CSigCurve::InitHeader() {
  CSignal::InitHeader();
  m_SigId = skCurve;
  m_XMin = 0.0f;
  m_XMax = 1.0f;
  m_ScaleFactor = 1.0f;
  m_FileCompression = 1;
}

void CSigCurve::InitHeader(const CSigCurve& source, bool deep) {
  CSignal::InitHeader(source, deep);
  m_SigId = skCurve;
  m_XMin = source.m_XMin;
  m_XMax = source.m_XMax;
  m_ScaleFactor = source.m_ScaleFactor;
  m_FileCompression = source.m_FileCompression;
}

void CSigCurve::Reset() {
  // Clears the samples, then the header. InitHeader is virtual, so a derived class resets its own
  // header fields through this call as well.
  Nullsetzen();
  InitHeader();
}

// ---- Index and x conversion ------------------------------------------------

float CSigCurve::XDelta() const {
  // The divisor is the sample count, not the count minus one: 4 samples over 0 to 1 give a step of
  // 0.25, with the last sample at 0.75.
  if (m_DLen == 0)
    return 0.0f;
  return (m_XMax - m_XMin) / static_cast<float>(m_DLen);
}

float CSigCurve::RoundedPosition(float x) const {
  // The added half turns the later truncation into rounding to the nearest sample. With 10 samples
  // over 0 to 1, x = 0.36 gives 3.6 + 0.5 = 4.1, hence index 4. Callers must rule out equal
  // limits, which would divide by zero.
  return ((x - m_XMin) * static_cast<float>(m_DLen)) / (m_XMax - m_XMin) + 0.5f;
}

// Does not clamp: the result may be negative or lie past the last sample, so CutLeft and CutRight
// check it before using it as an index.
std::int64_t CSigCurve::GetIndexA(float x) const {
  if (m_XMax == m_XMin)
    return 0;
  return SigCurveMath::TruncateToInt64(RoundedPosition(x));
}

size_t CSigCurve::GetIndex(float x) const {
  if (m_XMax == m_XMin || m_DLen == 0)
    return 0;
  const std::int64_t i = SigCurveMath::TruncateToInt32(RoundedPosition(x));
  if (i <= 0)
    return 0;
  // At x = XMax the position comes out as m_DLen, one past the block, so it is pulled back to the
  // last sample.
  return std::min(static_cast<size_t>(i), m_DLen - 1);
}

bool CSigCurve::GetIndexValidate(float x, std::int64_t& index) const {
  if (m_XMax == m_XMin || m_DLen == 0)
    return false;
  // The index is written even when it turns out to be outside the block and false is returned;
  // only the early exit above leaves it untouched.
  index = SigCurveMath::TruncateToInt64(RoundedPosition(x));
  return index >= 0 && static_cast<std::uint64_t>(index) < m_DLen;
}

float CSigCurve::GetPoint(std::int64_t i) const {
  if (m_DLen == 0)
    return 0.0f;
  // Works for indices outside the block too; i equal to m_DLen gives XMax.
  return ((m_XMax - m_XMin) * static_cast<float>(i)) / static_cast<float>(m_DLen) + m_XMin;
}

// Compares for exact equality and returns the first hit, so a value that went through rounding may
// not be found, and a NaN never is.
std::int64_t CSigCurve::GetIndexFromY(float y) const {
  const float* v = FData();
  for (size_t i = 0; i < m_DLen; ++i)
    if (v[i] == y)
      return static_cast<std::int64_t>(i);
  return -1;
}

bool CSigCurve::FitTogether(const CSigCurve* other) const {
  if (!other || other->m_DLen != m_DLen)
    return false;
  const float dmin = m_XMin - other->m_XMin;
  const float dmax = m_XMax - other->m_XMax;
  // The tolerance is absolute and does not grow with the size of the x range.
  return std::fabs(static_cast<double>(dmin)) < 0.0001 && std::fabs(static_cast<double>(dmax)) < 0.0001;
}

bool CSigCurve::IsInRange(float x) const { return m_XMin <= x && x <= m_XMax; }

void CSigCurve::GetXRange(float& min, float& max) const {
  min = m_XMin;
  max = m_XMax;
}

// Between the last sample and XMax there is no right neighbour: the last
// sample's value holds there, as it does from XMax - eps on.
float CSigCurve::GetValue(float x) const {
  const size_t n = m_DLen;
  if (n == 0)
    return 0.0f;
  const float* v = FData();
  // A thousandth of one step: x this close to either limit takes the edge sample without
  // interpolating.
  const float eps = (m_XMax - m_XMin) / static_cast<float>(n) * 0.001f;
  if (x <= m_XMin + eps)
    return v[0];
  if (x >= m_XMax - eps)
    return v[n - 1];
  return Interpolate(x, n - 1);
}

float CSigCurve::Interpolate(float x, size_t last) const {
  const float* v = FData();
  const float d = XDelta();
  const float inverse = 1.0f / d;
  // Plain truncation without the added half, because the sample to the left of x is wanted here
  // and not the nearest one. With limits 0 and 4 and 4 samples, x = 1.5 gives i = 1 and the result
  // v[1] + 0.5 * (v[2] - v[1]).
  const std::int32_t i = SigCurveMath::TruncateToInt32((x - m_XMin) * inverse);
  if (i < 0)
    return v[0];
  // Keeps v[i + 1] below inside the block.
  if (static_cast<size_t>(i) >= last)
    return v[last];
  const float xi = d * static_cast<float>(i) + m_XMin;
  return v[i] + (x - xi) * inverse * (v[i + 1] - v[i]);
}

// ---- Extremes --------------------------------------------------------------

void CSigCurve::GetYRange(float& min, float& max) const {
  if (m_DLen)
    DVL::VectorMinMax(FData(), m_DLen, 1, min, max);
}

void CSigCurve::GetYRangeXI(float& min, float& max, size_t i1, size_t i2) const {
  if (m_DLen == 0 || i1 > i2 || i1 >= m_DLen)
    return;
  // i2 is inclusive and is cut to the last sample, hence the + 1 in the count below. A reversed
  // range or a start past the end leaves the outputs untouched.
  const size_t end = i2 < m_DLen ? i2 : m_DLen - 1;
  DVL::VectorMinMax(FData() + i1, end - i1 + 1, 1, min, max);
}

void CSigCurve::GetYRangeX(float& min, float& max, float x1, float x2) const {
  // GetIndex clamps, so limits outside the curve mean its first or last sample.
  if (m_DLen)
    GetYRangeXI(min, max, GetIndex(x1), GetIndex(x2));
}

// The first occurrence of each extreme wins.
CSignal::range CSigCurve::YRange() const {
  const size_t n = m_DLen;
  if (n == 0)
    return {{0.0f, 0.0f}, {0.0f, 0.0f}};
  const float* v = FData();
  float lo = v[0], hi = v[0];
  size_t ilo = 0, ihi = 0;
  for (size_t i = 1; i < n; ++i) {
    if (v[i] < lo) {
      lo = v[i];
      ilo = i;
    }
    if (v[i] > hi) {
      hi = v[i];
      ihi = i;
    }
  }
  const float span = m_XMax - m_XMin;
  const float fn = static_cast<float>(n);
  return {{static_cast<float>(ilo) * span / fn + m_XMin, lo}, {static_cast<float>(ihi) * span / fn + m_XMin, hi}};
}

// With an index pointer the distance runs to the nearest grid sample, whose index is returned.
// Without one it runs to the interpolated curve at the same x and is purely vertical. Beyond the
// limits the edge sample's value is taken at XMin or XMax, so a point 3 left of XMin and 4 above
// v[0] is 5 away.
float CSigCurve::PointDistance(float x, float y, size_t* index) const {
  const size_t n = m_DLen;
  if (n == 0)
    return 0.0f;
  const float* v = FData();
  float px, py;
  if (x < m_XMin) {
    px = m_XMin;
    py = v[0];
    if (index)
      *index = 0;
  } else if (x > m_XMax) {
    px = m_XMax;
    py = v[n - 1];
    if (index)
      *index = n - 1;
  } else if (index) {
    const size_t i = GetIndex(x);
    px = GetPoint(static_cast<std::int64_t>(i));
    py = v[i];
    *index = i;
  } else {
    px = x;
    py = GetValue(x);
  }
  const float dy = y - py;
  const float dx = x - px;
  const float sum = dy * dy + dx * dx;
  return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

// ---- Cuts ------------------------------------------------------------------

void CSigCurve::CutLeft(float x) {
  if (m_XMax == m_XMin || m_DLen == 0)
    return;
  const std::int64_t i = GetIndexA(x);
  if (i < 0 || static_cast<std::uint64_t>(i) >= m_DLen)
    return;
  const size_t kept = m_DLen - static_cast<size_t>(i);
  // Source and target overlap, which memcpy would not allow. An unsigned long has 4 bytes on
  // Windows, the size of one float sample.
  if (i > 0)
    std::memmove(m_Data, m_Data + i, kept * sizeof(unsigned long));
  SetDLen(kept);
  SetXLen(kept);
  // With 10 samples over 0 to 10, a cut at 3 drops three samples, keeps 7 and leaves the range 3
  // to 10, so the step is still 1.
  m_XMin = x;
}

void CSigCurve::CutRight(float x) {
  if (m_XMax == m_XMin || m_DLen == 0)
    return;
  const std::int64_t i = GetIndexA(x);
  if (i < 0 || static_cast<std::uint64_t>(i) >= m_DLen)
    return;
  // The index must be found before this, since RoundedPosition reads m_XMax. Sample i itself is
  // kept.
  m_XMax = x;
  SetDLen(static_cast<size_t>(i) + 1);
  SetXLen(static_cast<size_t>(i) + 1);
}

void CSigCurve::CutLR(float left, float right) {
  // The right cut is computed on the curve the left cut has already shortened, with its new XMin.
  CutLeft(left);
  CutRight(right);
}

CSigCurve& CSigCurve::CutNegative() {
  // Drops the samples left of x = 0; when 0 lies outside the curve, CutLeft changes nothing.
  CutLeft(0.0f);
  return *this;
}

CSigCurve& CSigCurve::CutPositive() {
  CutRight(0.0f);
  return *this;
}

// ---- Sample arithmetic -----------------------------------------------------

void CSigCurve::Abs() { DVL::VectorAbsVal(FData(), m_DLen, 1); }

// With upper set, limit is the ceiling, otherwise the floor. A NaN sample fails either comparison
// and becomes limit.
void CSigCurve::Clip(float limit, bool upper) {
  float* v = FData();
  const size_t n = m_DLen;
  if (upper) {
    for (size_t i = 0; i < n; ++i)
      v[i] = v[i] < limit ? v[i] : limit;
  } else {
    for (size_t i = 0; i < n; ++i)
      v[i] = v[i] > limit ? v[i] : limit;
  }
}

void CSigCurve::Add(float value) { *this += value; }

void CSigCurve::Scale(float factor) { *this *= factor; }

CSigCurve& CSigCurve::operator=(float value) {
  DVL::SetConstant(FData(), m_DLen, 1, value);
  return *this;
}

CSigCurve& CSigCurve::operator+=(float value) {
  DVL::AddFloat(FData(), m_DLen, value);
  return *this;
}

CSigCurve& CSigCurve::operator-=(float value) { return *this += -value; }

CSigCurve& CSigCurve::operator*=(float factor) {
  DVL::MulFloat(FData(), m_DLen, factor);
  return *this;
}

CSigCurve& CSigCurve::operator/=(float divisor) {
  // A zero divisor leaves the curve as it is.
  if (divisor == 0.0f)
    return *this;
  return *this *= 1.0f / divisor;
}

CSigCurve& CSigCurve::operator+=(const CSigCurve& other) {
  DVL::VectorAddVector(FData(), 1, other.FData(), 1, std::min(m_DLen, other.m_DLen), 1.0f);
  return *this;
}

CSigCurve& CSigCurve::operator-=(const CSigCurve& other) {
  DVL::VectorAddVector(FData(), 1, other.FData(), 1, std::min(m_DLen, other.m_DLen), -1.0f);
  return *this;
}

CSigCurve& CSigCurve::SubtractSquared(const CSigCurve& other) {
  float* v = FData();
  const float* o = other.FData();
  const size_t n = std::min(m_DLen, other.m_DLen);
  for (size_t i = 0; i < n; ++i)
    v[i] = v[i] - o[i] * o[i];
  return *this;
}

CSigCurve& CSigCurve::AddSquared(const CSigCurve& other, float weight) {
  float* v = FData();
  const float* o = other.FData();
  const size_t n = std::min(m_DLen, other.m_DLen);
  for (size_t i = 0; i < n; ++i)
    v[i] = v[i] + o[i] * o[i] * weight;
  return *this;
}

CSigCurve& CSigCurve::AddWithWeight(const CSigCurve& other, float weight) {
  DVL::VectorAddVector(FData(), 1, other.FData(), 1, std::min(m_DLen, other.m_DLen), weight);
  return *this;
}

CSigCurve& CSigCurve::Min(const CSigCurve& other) {
  DVL::MinimizeVectors(FData(), other.FData(), m_DLen);
  return *this;
}

CSigCurve& CSigCurve::Max(const CSigCurve& other) {
  DVL::MaximizeVectors(FData(), other.FData(), m_DLen);
  return *this;
}

// Reverses the samples and negates and swaps the limits: a range of -2 to 5 becomes -5 to 2.
CSigCurve& CSigCurve::MirrorX() {
  float* v = FData();
  std::reverse(v, v + m_DLen);
  const float xmin = m_XMin;
  m_XMin = -m_XMax;
  m_XMax = -xmin;
  return *this;
}

CSigCurve& CSigCurve::MirrorY() { return *this *= -1.0f; }

CSigCurve& CSigCurve::Square() {
  DVL::Square(FData(), m_DLen, 1);
  CMeasuringUnit unit(YUnit());
  unit.power(2);
  SetYUnit(unit);
  return *this;
}

CSigCurve& CSigCurve::SquareRoot() {
  float* v = FData();
  // Negative samples become 0 instead of NaN; a NaN sample becomes 0 as well.
  for (size_t i = 0; i < m_DLen; ++i)
    v[i] = v[i] > 0.0f ? std::sqrt(v[i]) : 0.0f;
  CMeasuringUnit unit(YUnit());
  unit.root(2);
  SetYUnit(unit);
  return *this;
}

// 20 log10 of the ratio to base, divided by the power of the y unit.
CSigCurve& CSigCurve::Log(float base) {
  // Read before the unit is changed below. With power 2 and base 10 the factors are f = 0.01 and k
  // = 10, so a sample of 1000 gives log10(10) * 10 = 10. Samples that are not positive become 0.
  const std::int16_t p = YUnit().power();
  const float f = std::pow(base, static_cast<float>(-p));
  const float k = 20.0f * (1.0f / static_cast<float>(p));
  float* v = FData();
  for (size_t i = 0; i < m_DLen; ++i)
    v[i] = v[i] > 0.0f ? std::log10(v[i] * f) * k : 0.0f;
  CMeasuringUnit unit(YUnit());
  unit.root(p);
  unit.logref(base);
  unit.set_db(true);
  SetYUnit(unit);
  return *this;
}

CSigCurve& CSigCurve::CopyData(const CSigCurve& other) {
  if (other.m_DLen && &other != this)
    std::memcpy(m_Data, other.m_Data, other.m_DLen * sizeof(unsigned long));
  return *this;
}

CSigCurve& CSigCurve::MakeSameSize(const CSigCurve& other) {
  const size_t n = other.m_DLen;
  // A false result counts as failure only when samples were asked for; the header then stays as it
  // was.
  if (!Malloc(n) && n)
    return *this;
  InitHeader(other, false);
  SetXLen(DLen());
  return *this;
}

// ---- Appending and resizing ------------------------------------------------

void CSigCurve::Append(const CSigCurve& other) {
  if (!AppendSamples(other))
    return;
  // Adds the width of the other range: 0 to 10 followed by 5 to 8 ends at 13. The grid stays even
  // only if both curves have the same step.
  m_XMax = (other.m_XMax + m_XMax) - other.m_XMin;
}

// Picks the overload by the source's run-time type. A signal that is not a curve has no x limits
// to add, so m_XMax stays.
void CSigCurve::Append(const CSignal& source) {
  if (const auto* curve = dynamic_cast<const CSigCurve*>(&source))
    Append(*curve);
  else
    AppendSamples(source);
}

int CSigCurve::Resize(float& from, float& to) {
  // An empty curve or one of zero width first gets 100 samples or a width of 100, so that there is
  // a grid to snap to.
  if (m_DLen == 0)
    Malloc(100);
  if (m_XMax == m_XMin)
    m_XMax = m_XMin + 100.0f;
  const size_t n = m_DLen;
  const float fn = static_cast<float>(n);
  const float span = m_XMax - m_XMin;
  const std::int32_t i1 = SigCurveMath::TruncateToInt32(RoundedPosition(from));
  const std::int32_t i2 = SigCurveMath::TruncateToInt32(RoundedPosition(to));
  // The caller gets the snapped limits back even if 0 is returned later. A sample count of 0 means
  // the allocation above failed.
  from = n ? static_cast<float>(i1) * span / fn + m_XMin : 0.0f;
  to = n ? static_cast<float>(i2) * span / fn + m_XMin : 0.0f;
  const std::int64_t count = static_cast<std::int64_t>(i2) - i1;
  if (count == 0)
    return 0;
  // A block that grows grows first, so that moving the samples to higher
  // indices loses none of them.
  const bool grows = count > 0 && static_cast<size_t>(count) > n;
  if (grows && !Resize(static_cast<size_t>(count)))
    return 0;
  // Moving by the whole block or more empties it; the clamp only keeps -i1 an int.
  ShiftData(i1 == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -i1);
  // A block that does not grow is resized only after the shift. Going from 0..10 with 10 samples
  // to 2..6, resizing to 4 first would lose samples 4 and 5, which belong to the result.
  if (count < 0 || (!grows && !Resize(static_cast<size_t>(count))))
    return 0;
  m_XMin = from;
  m_XMax = to;
  SetXLen(DLen());
  return 1;
}
