#include "undrava/VisData3dObject.h"

#include <hovrandi/SampleFormats.h>
#include <hovrandi/VectorKernels.h>

#include "undrava/VisDataInternal.h"
#include "undrava/VisDataVector.h"

IMPLEMENT_DYNAMIC(CVisData3dObject, CVisDataItem)

CVisData3dObject::CVisData3dObject(Datatype type) : CVisDataItem(type), m_xLen(0), m_yLen(0), m_xFirst(true) {}

CVisData3dObject::CVisData3dObject(const CVisData3dObject& other)
    : CVisDataItem(other), m_xLen(other.m_xLen), m_yLen(other.m_yLen), m_xFirst(other.m_xFirst) {
  if (!m_raw)
    m_xLen = m_yLen = 0;
}

CVisData3dObject::~CVisData3dObject() = default;

CVisData3dObject& CVisData3dObject::operator=(const CVisData3dObject& other) {
  if (this == &other)
    return *this;
  CVisDataItem::operator=(other);
  const bool complete = m_rawCapacity >= other.m_rawCapacity;
  m_xLen = complete ? other.m_xLen : 0;
  m_yLen = complete ? other.m_yLen : 0;
  m_xFirst = other.m_xFirst;
  return *this;
}

void CVisData3dObject::Reset() {
  CVisDataItem::Reset();
  m_xLen = m_yLen = 0;
  m_xFirst = true;
}

bool CVisData3dObject::IsValid() const { return m_xLen != 0 && m_yLen != 0; }

bool CVisData3dObject::IsInside(float vx, float vy) const {
  if (m_xLen == 0 || m_yLen == 0)
    return false;
  const Range_t& rx = VXRange();
  const Range_t& ry = VYRange();
  return rx.first <= vx && vx <= rx.second && ry.first <= vy && vy <= ry.second;
}

void CVisData3dObject::GetVector(std::uint64_t, CVisDataVector& vector, bool prepare) const {
  if (prepare)
    vector.Reset();
}

void CVisData3dObject::MaxVector(std::uint64_t, CVisDataVector&) const {}

bool CVisData3dObject::GetYIndex(float v, std::uint64_t& index) const {
  index = 0;
  const Range_t& r = VYRange();
  return VYLen() != 0 && r.first <= v && v <= r.second;
}

bool CVisData3dObject::GetValueAt(float, float, float&) const { return false; }

bool CVisData3dObject::SetValueAt(float, float, float) { return false; }

bool CVisData3dObject::GetValueAtIdx(std::uint64_t, std::uint64_t, float&) const { return false; }

bool CVisData3dObject::SetValueAtIdx(std::uint64_t, std::uint64_t, float) { return false; }

// With x first a line is one stored vector; otherwise it is the cross-section
// at sample i, gathered from every vector.
void CVisData3dObject::CopyLine(const float* samples0, std::uint64_t rowStride, std::uint64_t i, CVisDataVector& vector,
                                bool prepare, const Range_t& lineRange) const {
  if (prepare)
    vector.Reset();
  if (m_xFirst) {
    if (i >= m_yLen || m_xLen == 0)
      return;
    vector.CopyCurveData(samples0 + i * rowStride, m_xLen);
  } else {
    if (i >= m_xLen || m_yLen == 0)
      return;
    if (!vector.Prepare(m_yLen))
      return;
    DVL::Interleave(vector.FDataA(), 1, samples0 + i, rowStride, m_yLen);
  }
  vector.SetXMinMax(lineRange.first, lineRange.second);
  if (prepare) {
    vector.CalcRange(daY);
    vector.SetName(Name());
    vector.XUnit() = m_xUnit;
    vector.YUnit() = m_zUnit;
  }
}

// A line outside the object, or a target shorter than the line, leaves the
// target as it is.
void CVisData3dObject::MaxLine(const float* samples0, std::uint64_t rowStride, std::uint64_t i,
                               CVisDataVector& vector) const {
  if (m_xFirst) {
    if (i >= m_yLen || vector.DLen() < m_xLen)
      return;
    DVL::MaximizeVectors(vector.FDataA(), samples0 + i * rowStride, m_xLen);
  } else {
    if (i >= m_xLen || vector.DLen() < m_yLen)
      return;
    DVL::MaximizeVectors(vector.FDataA(), 1, samples0 + i, rowStride, m_yLen);
  }
}

const float* CVisData3dObject::SampleAtX(std::uint64_t i, float x) const {
  if (m_xLen == 0 || !PosInXRange(x))
    return nullptr;
  return Vector(i) + VisDataInternal::CellIndex(x, m_xRange.first, m_xRange.second, m_xLen);
}

const float* CVisData3dObject::ElementAtIdx(std::uint64_t i, std::uint64_t j) const {
  if (!IsIdxInside(i, j))
    return nullptr;
  return m_xFirst ? Vector(j) + i : Vector(i) + j;
}

bool CVisData3dObject::ReadElement(const float* element, float& value) {
  if (!element)
    return false;
  value = *element;
  return true;
}

// The lookups search a const object; the element itself belongs to the
// caller's non-const one.
bool CVisData3dObject::WriteElement(const float* element, float value) {
  if (!element)
    return false;
  *const_cast<float*>(element) = value;
  return true;
}
