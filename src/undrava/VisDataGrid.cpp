// CVisDataGrid: a plain matrix of vectors over equidistant positions, as
// images and the running spectrogram need it.
#include "undrava/VisData3dObject.h"

#include <hovrandi/SampleFormats.h>

#include <cstring>
#include <utility>

#include "undrava/VisDataInternal.h"
#include "undrava/VisDataVector.h"

// Keeps samples in one block of m_yLen rows with m_xLen samples each and maps x and y values to
// elements through the axis ranges. Prepare or SetGridData sets the lengths, SetVector fills rows,
// and GridCompleted then refreshes the z range. Steps are derived from range and length, so ranges
// or deltas are set after the lengths. The flag m_xFirst swaps the roles of the axes for lookups
// without moving samples.
IMPLEMENT_DYNAMIC(CVisDataGrid, CVisData3dObject)

namespace visgrid {

inline float Step(const CVisDataItem::Range_t& r, std::uint64_t n) {
  // The range end lies one step past the last position: 0 to 10 with 5 positions gives step 2 and
  // a last position of 8. An axis without positions gets 1, which avoids dividing by zero.
  return n ? (r.second - r.first) / static_cast<float>(n) : 1.0f;
}

}  // namespace visgrid

CVisDataGrid::CVisDataGrid() : CVisData3dObject(dtGrid), m_yDelta(1.0f), m_xDelta(1.0f) {}

CVisDataGrid::CVisDataGrid(const CVisDataGrid& other)
    : CVisData3dObject(other), m_yDelta(other.m_yDelta), m_xDelta(other.m_xDelta) {}

CVisDataGrid::~CVisDataGrid() = default;

CVisDataGrid& CVisDataGrid::operator=(const CVisDataGrid& other) {
  if (this == &other)
    return *this;
  CVisData3dObject::operator=(other);
  m_yDelta = other.m_yDelta;
  m_xDelta = other.m_xDelta;
  return *this;
}

void CVisDataGrid::Reset() {
  CVisData3dObject::Reset();
  m_yDelta = m_xDelta = 1.0f;
}

bool CVisDataGrid::IsValid() const { return CVisData3dObject::IsValid(); }

// Only z follows from the samples; the x and y ranges are set with the grid.
void CVisDataGrid::CalcRange(std::uint32_t axes) const {
  if ((axes & daZ) && m_xLen != 0 && m_yLen != 0)
    CalcVecRange(m_raw, m_xLen * m_yLen, m_zRange);
}

float CVisDataGrid::Position(std::uint64_t i) const {
  if (m_xFirst)
    return m_yRange.first + static_cast<float>(i) * m_yDelta;
  return m_xRange.first + static_cast<float>(i) * m_xDelta;
}

bool CVisDataGrid::GetYIndex(float v, std::uint64_t& index) const {
  // The base call only decides whether v is accepted; its index is replaced by the one computed
  // below.
  if (!CVisData3dObject::GetYIndex(v, index))
    return false;
  index = VisDataInternal::LineIndex(v, VYRange().first, VYRange().second, VYLen());
  return true;
}

const float* CVisDataGrid::ElementAt(float vx, float vy) const {
  std::uint64_t line;
  if (!GetYIndex(vy, line))
    return nullptr;
  if (m_xFirst)
    return SampleAtX(line, vx);
  // With y first, vx runs along the y range and picks the row, while line is the sample within
  // that row.
  if (m_yLen == 0 || !(m_yRange.first <= vx && vx <= m_yRange.second))
    return nullptr;
  return Vector(VisDataInternal::CellIndex(vx, m_yRange.first, m_yRange.second, m_yLen)) + line;
}

bool CVisDataGrid::GetValueAt(float vx, float vy, float& value) const { return ReadElement(ElementAt(vx, vy), value); }

bool CVisDataGrid::SetValueAt(float vx, float vy, float value) { return WriteElement(ElementAt(vx, vy), value); }

bool CVisDataGrid::GetValueAtIdx(std::uint64_t i, std::uint64_t j, float& value) const {
  return ReadElement(ElementAtIdx(i, j), value);
}

bool CVisDataGrid::SetValueAtIdx(std::uint64_t i, std::uint64_t j, float value) {
  return WriteElement(ElementAtIdx(i, j), value);
}

// A cross-section takes the grid's x range too, as the display expects of a
// grid line.
void CVisDataGrid::GetVector(std::uint64_t i, CVisDataVector& vector, bool prepare) const {
  CopyLine(m_raw, m_xLen, i, vector, prepare, m_xRange);
}

void CVisDataGrid::MaxVector(std::uint64_t i, CVisDataVector& vector) const { MaxLine(m_raw, m_xLen, i, vector); }

// ---- building -------------------------------------------------------------------

bool CVisDataGrid::Prepare(std::uint64_t xLength, std::uint64_t yLength) {
  if (xLength == 0 || yLength == 0)
    return false;
  // The division detects a product that would overflow 64 bits and relies on the zero check above.
  // After a failure both lengths are 0, so the grid counts as empty.
  if (xLength > UINT64_MAX / yLength || !AllocRawData(xLength * yLength)) {
    m_xLen = m_yLen = 0;
    return false;
  }
  m_xLen = xLength;
  m_yLen = yLength;
  m_xDelta = visgrid::Step(m_xRange, m_xLen);
  m_yDelta = visgrid::Step(m_yRange, m_yLen);
  return true;
}

bool CVisDataGrid::Prepare(const CVisDataVector& v, std::uint64_t yLength) {
  if (!Prepare(v.DLen(), yLength))
    return false;
  m_xRange = v.XRange();
  m_xUnit = v.XUnit();
  m_zUnit = v.YUnit();
  SetScaleFactor(v.ScaleFactor());
  // The first Prepare derived this step from the previous x range, so it is computed again once
  // the vector's range is in place.
  m_xDelta = visgrid::Step(m_xRange, m_xLen);
  return true;
}

bool CVisDataGrid::SetGridData(const float* data, std::uint32_t xLength, std::uint32_t yLength) {
  // An empty size counts as success and leaves the present contents untouched.
  if (xLength == 0 || yLength == 0)
    return true;
  // Widening before multiplying matters: 70000 by 70000 samples exceed 32 bits.
  if (!CopyRawData(data, static_cast<std::uint64_t>(xLength) * yLength)) {
    m_xLen = m_yLen = 0;
    return false;
  }
  m_xLen = xLength;
  m_yLen = yLength;
  CalcRange(daZ);
  return true;
}

void CVisDataGrid::SetXRange(float first, float second) {
  m_xRange = Range_t(first, second);
  m_xDelta = visgrid::Step(m_xRange, m_xLen);
}

void CVisDataGrid::SetYRange(float first, float second) {
  m_yRange = Range_t(first, second);
  m_yDelta = visgrid::Step(m_yRange, m_yLen);
}

void CVisDataGrid::SetXDelta(float first, float delta) {
  // The end follows from the current length: first 10, delta 0.5 and 200 samples give 10 to 110.
  m_xRange = Range_t(first, first + static_cast<float>(m_xLen) * delta);
  m_xDelta = delta;
}

void CVisDataGrid::SetYDelta(float first, float delta) {
  m_yRange = Range_t(first, first + static_cast<float>(m_yLen) * delta);
  m_yDelta = delta;
}

bool CVisDataGrid::SetVector(std::uint64_t i, const CVisDataVector& v) { return SetVector(i, v.FData(), v.DLen()); }

bool CVisDataGrid::SetVector(std::uint64_t i, const float* data, std::uint64_t n) {
  // A shorter vector is accepted and leaves the rest of its row as it was; a longer one would run
  // into the next row.
  if (i >= m_yLen || n > m_xLen)
    return false;
  std::memcpy(Vector(i), data, static_cast<std::size_t>(n) * sizeof(float));
  return true;
}

// The running spectrogram's history moves down by k rows; the caller
// overwrites the first k.
void CVisDataGrid::ShiftY(std::uint32_t k) {
  if (k == 0 || k >= m_yLen)
    return;
  // Source and target overlap, hence memmove. With 100 rows and k = 3, rows 0 to 96 land on 3 to
  // 99 and the last three are lost.
  std::memmove(Vector(k), Vector(0), static_cast<std::size_t>((m_yLen - k) * m_xLen) * sizeof(float));
}

void CVisDataGrid::GridCompleted() { CalcRange(daAll); }

// x first stays: the axes themselves change places, not the way they are shown.
void CVisDataGrid::Transpose() {
  const std::uint64_t n = m_xLen * m_yLen;
  if (n == 0)
    return;
  // Transposing goes through a second buffer; if it cannot be allocated, the grid stays unchanged.
  // The element count is the same, so the result fits back into m_raw, and the z range remains
  // valid.
  float* transposed = VisDataInternal::AllocAligned(n);
  if (!transposed)
    return;
  DVL::MatrixTranspose(transposed, m_raw, m_xLen, m_yLen);
  std::memcpy(m_raw, transposed, static_cast<std::size_t>(n) * sizeof(float));
  VisDataInternal::FreeAligned(transposed);
  std::swap(m_xLen, m_yLen);
  std::swap(m_xDelta, m_yDelta);
  std::swap(m_xRange, m_yRange);
  const CMeasuringUnit x(m_xUnit);
  m_xUnit = m_yUnit;
  m_yUnit = x;
}
