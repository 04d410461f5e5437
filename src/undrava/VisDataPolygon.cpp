#include "undrava/VisDataPolygon.h"

#include <hovrandi/SampleFormats.h>
#include <hovrandi/VectorKernels.h>
#include <hovrandi/VectorStatistics.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "undrava/VisDataInternal.h"
#include "undrava/VisDataVector.h"

IMPLEMENT_DYNAMIC(CVisDataPolygon, CVisDataItem)

CVisDataPolygon::CVisDataPolygon() : CVisDataItem(dtPolygon), m_pointCount(0) {}

CVisDataPolygon::CVisDataPolygon(const CVisDataPolygon& other) : CVisDataItem(other), m_pointCount(other.m_pointCount) {
  if (!m_raw)
    m_pointCount = 0;
}

CVisDataPolygon::~CVisDataPolygon() = default;

CVisDataPolygon& CVisDataPolygon::operator=(const CVisDataPolygon& other) {
  if (this == &other)
    return *this;
  CVisDataItem::operator=(other);
  m_pointCount = m_rawCapacity >= 2 * other.m_pointCount ? other.m_pointCount : 0;
  return *this;
}

// x advances by repeated addition of the step (not x0 + i step), as the
// points of a drawn vector lie.
CVisDataPolygon& CVisDataPolygon::operator=(const CVisDataVector& v) {
  CVisDataItem::CopyInfos(v);
  m_pointCount = 0;
  const std::uint64_t n = v.DLen();
  if (n == 0 || !AllocRawData(2 * n))
    return *this;
  if (v.DataType() == dtIntVector)
    DVL::Int32ToFloat(m_raw + 1, 2, reinterpret_cast<const std::int32_t*>(v.FData()), 1, n, 1.0f);
  else
    DVL::Interleave(m_raw + 1, 2, v.FData(), 1, n);
  float x = v.XRange().first;
  const float dx = v.XDelta();
  for (std::uint64_t i = 0; i < n; ++i, x += dx)
    m_raw[2 * i] = x;
  m_pointCount = n;
  SortPoints(1);
  CalcRange(daXY);
  return *this;
}

void CVisDataPolygon::Reset() {
  CVisDataItem::Reset();
  m_pointCount = 0;
}

bool CVisDataPolygon::IsValid() const { return m_pointCount != 0; }

void CVisDataPolygon::CalcRange(std::uint32_t axes) const {
  if (m_pointCount == 0)
    return;
  if (axes & daX)
    DVL::VectorMinMax(m_raw, m_pointCount, 2, m_xRange.first, m_xRange.second);
  if (axes & daY)
    DVL::VectorMinMax(m_raw + 1, m_pointCount, 2, m_yRange.first, m_yRange.second);
}

void CVisDataPolygon::CalcYRangePos(Range_t& out) const {
  if (m_pointCount == 0) {
    out = Range_t(1.0f, 0.0f);
    return;
  }
  if (m_pointCount == 1) {
    out = Range_t(m_raw[0], m_raw[0]);
    return;
  }
  float value;
  std::uint32_t lo, hi;
  DVL::VectorMinIdx(m_raw + 1, m_pointCount, 2, value, lo);
  DVL::VectorMaxIdx(m_raw + 1, m_pointCount, 2, value, hi);
  out = Range_t(m_raw[2 * static_cast<std::uint64_t>(lo)], m_raw[2 * static_cast<std::uint64_t>(hi)]);
}

float CVisDataPolygon::GetValue(float x) const {
  if (m_pointCount == 0)
    return 0.0f;
  if (m_yRange.first == m_yRange.second)
    return m_yRange.first;
  const std::uint64_t i = FirstAtOrAfter(x);
  if (i == 0)
    return m_raw[1];
  if (i >= m_pointCount)
    return m_raw[2 * m_pointCount - 1];
  const float x0 = m_raw[2 * i - 2], y0 = m_raw[2 * i - 1];
  const float x1 = m_raw[2 * i], y1 = m_raw[2 * i + 1];
  const float t = x1 > x0 ? (x - x0) / (x1 - x0) : 0.0f;
  return y0 + t * (y1 - y0);
}

CVisDataItem& CVisDataPolygon::AddOffset(float value, std::uint32_t axes) {
  if (m_pointCount == 0)
    return *this;
  if (axes & daX)
    DVL::AddFloat(m_raw, m_pointCount, 2, value);
  if (axes & daY)
    DVL::AddFloat(m_raw + 1, m_pointCount, 2, value);
  CalcRange(axes);
  return *this;
}

CVisDataItem& CVisDataPolygon::MultFactor(float factor, std::uint32_t axes) {
  if (m_pointCount == 0)
    return *this;
  if (axes & daX)
    DVL::MulFloat(m_raw, m_pointCount, 2, factor);
  if (axes & daY)
    DVL::MulFloat(m_raw + 1, m_pointCount, 2, factor);
  CalcRange(axes);
  return *this;
}

// ---- building and editing -------------------------------------------------------

void CVisDataPolygon::StartPolygon(std::uint64_t n) {
  m_pointCount = 0;
  if (n <= UINT64_MAX / 2)
    AllocRawData(2 * n);
}

void CVisDataPolygon::AddPoint(float x, float y) {
  const std::uint64_t needed = 2 * (m_pointCount + 1);
  if (needed > m_rawCapacity && !ExpandRawData(needed))
    return;
  m_raw[2 * m_pointCount] = x;
  m_raw[2 * m_pointCount + 1] = y;
  ++m_pointCount;
}

void CVisDataPolygon::PolygonCompleted(std::int32_t order) {
  if (m_pointCount == 0)
    return;
  SortPoints(order);
  CalcRange(daXY);
}

void CVisDataPolygon::SetValue(std::uint64_t i, float y) {
  if (i < m_pointCount)
    m_raw[2 * i + 1] = y;
}

void CVisDataPolygon::MovePoint(std::uint64_t i, float x, float y) {
  if (i >= m_pointCount)
    return;
  m_raw[2 * i] = x;
  m_raw[2 * i + 1] = y;
}

void CVisDataPolygon::DeletePoint(std::uint64_t i) {
  if (i < m_pointCount)
    RemovePoint(i);
}

void CVisDataPolygon::RemovePoint(std::uint64_t i) {
  std::memmove(m_raw + 2 * i, m_raw + 2 * i + 2, static_cast<std::size_t>(m_pointCount - i - 1) * 2 * sizeof(float));
  --m_pointCount;
}

// Equal x keep their order, so a sort of an already sorted polygon changes
// nothing.
void CVisDataPolygon::SortPoints(std::int32_t order) {
  if (order != 1 && order != 2)
    return;
  VisDataInternal::Point* p = VisDataInternal::PointsOf(m_raw);
  if (order == 1)
    std::stable_sort(p, p + m_pointCount, [](const auto& a, const auto& b) { return a.x < b.x; });
  else
    std::stable_sort(p, p + m_pointCount, [](const auto& a, const auto& b) { return a.x > b.x; });
}

// ---- lookups by x ----------------------------------------------------------------

std::uint64_t CVisDataPolygon::FirstAtOrAfter(float x) const {
  std::uint64_t lo = 0, hi = m_pointCount;
  while (lo < hi) {
    const std::uint64_t mid = lo + (hi - lo) / 2;
    if (m_raw[2 * mid] < x)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// A tie between two neighbours goes to the lower index. The last segment is
// decided by distance like every other: x just behind the last point but one
// finds that point, not the last.
std::uint64_t CVisDataPolygon::GetIndex(float x) const {
  if (m_pointCount < 2 || x <= m_xRange.first)
    return 0;
  if (x >= m_xRange.second)
    return m_pointCount - 1;
  const std::uint64_t i = FirstAtOrAfter(x);
  if (i >= m_pointCount)  // only with a stale x range
    return m_pointCount - 1;
  if (i == 0)
    return 0;
  return std::fabs(m_raw[2 * i] - x) >= std::fabs(m_raw[2 * i - 2] - x) ? i - 1 : i;
}

std::uint64_t CVisDataPolygon::GetIndexInterval(float x1, float x2, std::uint64_t& first, std::uint64_t& last) const {
  if (m_pointCount == 0 || m_xRange.first > x2 || x1 > m_xRange.second)
    return 0;
  const std::uint64_t a = FirstAtOrAfter(x1);
  if (a >= m_pointCount || m_raw[2 * a] >= x2)
    return 0;
  const std::uint64_t b = FirstAtOrAfter(x2) - 1;
  first = a;
  last = b;
  return b - a + 1;
}

// ---- whole-polygon operations ------------------------------------------------------

void CVisDataPolygon::CopyPolygonPoints(const CVisDataPolygon& other) {
  if (this == &other)
    return;
  m_pointCount = CopyRawData(other) && m_rawCapacity >= 2 * other.m_pointCount ? other.m_pointCount : 0;
}

CVisDataPolygon& CVisDataPolygon::AbsValue() {
  if (m_pointCount == 0)
    return *this;
  DVL::VectorAbsVal(m_raw + 1, m_pointCount, 2);
  return *this;
}

CVisDataPolygon& CVisDataPolygon::ClipppingMinMax(float lo, float hi) {
  if (m_pointCount == 0)
    return *this;
  DVL::ClipVector(m_raw + 1, m_pointCount, 2, lo, hi);
  return *this;
}

CVisDataPolygon& CVisDataPolygon::ClipppingCenter(float peak, float dead) {
  if (m_pointCount == 0)
    return *this;
  DVL::ClipVectorPC(m_raw + 1, m_pointCount, 2, peak, dead);
  return *this;
}
