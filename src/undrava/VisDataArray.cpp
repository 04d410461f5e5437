// CVisDataArray: vectors at individual positions, each row holding its
// position and then its samples.
#include "undrava/VisData3dObject.h"

#include <hovrandi/VectorStatistics.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "undrava/VisDataInternal.h"
#include "undrava/VisDataVector.h"

IMPLEMENT_DYNAMIC(CVisDataArray, CVisData3dObject)

CVisDataArray::CVisDataArray() : CVisData3dObject(dtArray), m_xDelta(1.0f) {}

CVisDataArray::CVisDataArray(const CVisDataArray& other) : CVisData3dObject(other), m_xDelta(other.m_xDelta) {}

CVisDataArray::~CVisDataArray() = default;

CVisDataArray& CVisDataArray::operator=(const CVisDataArray& other) {
  if (this == &other)
    return *this;
  CVisData3dObject::operator=(other);
  m_xDelta = other.m_xDelta;
  return *this;
}

void CVisDataArray::Reset() {
  CVisData3dObject::Reset();
  m_xDelta = 1.0f;
}

bool CVisDataArray::IsValid() const { return CVisData3dObject::IsValid(); }

// The y range spans the stored positions of the first and the last row,
// whichever axis the rows are shown along.
void CVisDataArray::CalcRange(std::uint32_t axes) const {
  if (m_xLen == 0 || m_yLen == 0)
    return;
  if (axes & daZ) {
    float lo, hi;
    DVL::VectorMinMax(Vector(0), m_xLen, 1, lo, hi);
    for (std::uint64_t r = 1; r < m_yLen; ++r) {
      float rowLo, rowHi;
      DVL::VectorMinMax(Vector(r), m_xLen, 1, rowLo, rowHi);
      lo = rowLo < lo ? rowLo : lo;
      hi = rowHi > hi ? rowHi : hi;
    }
    m_zRange = Range_t(lo, hi);
  }
  if (axes & daY)
    m_yRange = Range_t(StoredPosition(0), StoredPosition(m_yLen - 1));
}

float CVisDataArray::Position(std::uint64_t i) const {
  if (m_xFirst)
    return StoredPosition(i);
  return m_xRange.first + static_cast<float>(i) * m_xDelta;
}

std::uint64_t CVisDataArray::LastRowNotAbove(float v) const {
  for (std::uint64_t r = m_yLen; r > 0; --r)
    if (StoredPosition(r - 1) <= v)
      return r - 1;
  return 0;
}

bool CVisDataArray::GetYIndex(float v, std::uint64_t& index) const {
  if (!CVisData3dObject::GetYIndex(v, index))
    return false;
  if (m_xFirst) {
    index = LastRowNotAbove(v);
    return true;
  }
  index = VisDataInternal::LineIndex(v, m_xRange.first, m_xRange.second, m_xLen);
  return true;
}

const float* CVisDataArray::ElementAt(float vx, float vy) const {
  std::uint64_t line;
  if (!GetYIndex(vy, line))
    return nullptr;
  if (m_xFirst)
    return SampleAtX(line, vx);
  if (m_yLen == 0 || !(m_yRange.first <= vx && vx <= m_yRange.second))
    return nullptr;
  return Vector(LastRowNotAbove(vx)) + line;
}

bool CVisDataArray::GetValueAt(float vx, float vy, float& value) const { return ReadElement(ElementAt(vx, vy), value); }

bool CVisDataArray::SetValueAt(float vx, float vy, float value) { return WriteElement(ElementAt(vx, vy), value); }

bool CVisDataArray::GetValueAtIdx(std::uint64_t i, std::uint64_t j, float& value) const {
  return ReadElement(ElementAtIdx(i, j), value);
}

bool CVisDataArray::SetValueAtIdx(std::uint64_t i, std::uint64_t j, float value) {
  return WriteElement(ElementAtIdx(i, j), value);
}

void CVisDataArray::GetVector(std::uint64_t i, CVisDataVector& vector, bool prepare) const {
  CopyLine(m_raw + 1, m_xLen + 1, i, vector, prepare, m_xFirst ? m_xRange : m_yRange);
}

void CVisDataArray::MaxVector(std::uint64_t i, CVisDataVector& vector) const {
  MaxLine(m_raw + 1, m_xLen + 1, i, vector);
}

// ---- building -------------------------------------------------------------------

bool CVisDataArray::Prepare(std::uint64_t xLength, std::uint64_t yLength) {
  if (xLength == 0 || yLength == 0)
    return false;
  m_xDelta = 1.0f / static_cast<float>(xLength);
  if (xLength == UINT64_MAX || xLength + 1 > UINT64_MAX / yLength || !AllocRawData((xLength + 1) * yLength)) {
    m_xLen = m_yLen = 0;
    return false;
  }
  m_xLen = xLength;
  m_yLen = yLength;
  return true;
}

bool CVisDataArray::Prepare(const CVisDataVector& v, std::uint64_t yLength) {
  if (!Prepare(v.DLen(), yLength))
    return false;
  m_xRange = v.XRange();
  m_xDelta = v.XDelta();
  m_xUnit = v.XUnit();
  m_zUnit = v.YUnit();
  SetScaleFactor(v.ScaleFactor());
  return true;
}

void CVisDataArray::SetXRange(float x0, float x1) {
  m_xRange = Range_t(x0, x1);
  m_xDelta = m_xLen ? (x1 - x0) / static_cast<float>(m_xLen) : 1.0f;
}

void CVisDataArray::SetXDelta(float x0, float dx) {
  m_xRange = Range_t(x0, x0 + static_cast<float>(m_xLen) * dx);
  m_xDelta = dx;
}

bool CVisDataArray::SetVector(std::uint64_t i, const CVisDataVector& v, float position) {
  return SetVector(i, v.FData(), v.DLen(), position);
}

bool CVisDataArray::SetVector(std::uint64_t i, const float* data, std::uint64_t n, float position) {
  if (i >= m_yLen || n != m_xLen)
    return false;
  float* row = Row(i);
  row[0] = position;
  std::memcpy(row + 1, data, static_cast<std::size_t>(n) * sizeof(float));
  return true;
}

bool CVisDataArray::FillFirstRow(const CVisDataVector& v, float position) {
  return Prepare(v, 1) && SetVector(0, v, position);
}

bool CVisDataArray::AddVector(const CVisDataVector& v, float position) {
  if (!IsValid())
    return FillFirstRow(v, position);
  if (v.DLen() != m_xLen || m_yLen + 1 > UINT64_MAX / (m_xLen + 1))
    return false;
  if (!ExpandRawData((m_xLen + 1) * (m_yLen + 1)))
    return false;
  ++m_yLen;
  return SetVector(m_yLen - 1, v, position);
}

// The new row goes behind every row whose position is not above its own, so
// rows in ascending order stay so.
bool CVisDataArray::InsertVector(const CVisDataVector& v, float position) {
  if (!IsValid()) {
    if (!FillFirstRow(v, position))
      return false;
    CalcRange(daAll);
    return true;
  }
  if (v.DLen() != m_xLen || m_yLen + 1 > UINT64_MAX / (m_xLen + 1))
    return false;
  std::uint64_t k = m_yLen;
  while (k > 0 && StoredPosition(k - 1) > position)
    --k;
  if (!ExpandRawData((m_xLen + 1) * (m_yLen + 1)))
    return false;
  const std::uint64_t rowFloats = m_xLen + 1;
  std::memmove(Row(k + 1), Row(k), static_cast<std::size_t>((m_yLen - k) * rowFloats) * sizeof(float));
  ++m_yLen;
  SetVector(k, v, position);
  m_yRange = Range_t(StoredPosition(0), StoredPosition(m_yLen - 1));
  Range_t added;
  CalcVecRange(v.FData(), v.DLen(), added);
  if (added.first < m_zRange.first)
    m_zRange.first = added.first;
  if (added.second > m_zRange.second)
    m_zRange.second = added.second;
  return true;
}

void CVisDataArray::ArrayCompleted() {
  if (m_yLen == 0)
    return;
  SortRows();
  CalcRange(daAll);
}

// Rows move whole; equal positions keep their order.
void CVisDataArray::SortRows() {
  bool sorted = true;
  for (std::uint64_t r = 1; r < m_yLen && sorted; ++r)
    sorted = !(StoredPosition(r) < StoredPosition(r - 1));
  if (sorted)
    return;
  const std::uint64_t rowFloats = m_xLen + 1;
  std::uint64_t* order = new (std::nothrow) std::uint64_t[m_yLen];
  float* sortedRows = VisDataInternal::AllocAligned(rowFloats * m_yLen);
  if (order && sortedRows) {
    for (std::uint64_t r = 0; r < m_yLen; ++r)
      order[r] = r;
    std::stable_sort(order, order + m_yLen,
                     [this](std::uint64_t a, std::uint64_t b) { return StoredPosition(a) < StoredPosition(b); });
    for (std::uint64_t r = 0; r < m_yLen; ++r)
      std::memcpy(sortedRows + r * rowFloats, Row(order[r]), static_cast<std::size_t>(rowFloats) * sizeof(float));
    std::memcpy(m_raw, sortedRows, static_cast<std::size_t>(rowFloats * m_yLen) * sizeof(float));
  } else {
    // Without room for a sorted copy: insertion by swapping rows in place.
    for (std::uint64_t r = 1; r < m_yLen; ++r)
      for (std::uint64_t k = r; k > 0 && StoredPosition(k) < StoredPosition(k - 1); --k)
        std::swap_ranges(Row(k), Row(k) + rowFloats, Row(k - 1));
  }
  delete[] order;
  VisDataInternal::FreeAligned(sortedRows);
}
