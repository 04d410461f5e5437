#include "tobrekk/values/LimitResults.h"

#include <cstring>

CMeasuringResultLimitScalar::CMeasuringResultLimitScalar() = default;

CMeasuringResultLimitScalar::CMeasuringResultLimitScalar(float value) { Value() = value; }

CMeasuringResultLimitScalar::CMeasuringResultLimitScalar(const CMeasuringResultLimitScalar& other)
    : CMeasuringResultScalar(other),
      m_limit(other.m_limit),
      m_limitType(other.m_limitType),
      m_average(other.m_average),
      m_position(other.m_position) {}

CMeasuringResultLimitScalar::~CMeasuringResultLimitScalar() = default;

CMeasuringResultLimitScalar& CMeasuringResultLimitScalar::operator=(const CMeasuringResultLimitScalar& other) {
  CMeasuringResultScalar::operator=(other);
  m_limit = other.m_limit;
  m_limitType = other.m_limitType;
  m_average = other.m_average;
  m_position = other.m_position;
  return *this;
}

void CMeasuringResultLimitScalar::ClearPosition() {
  m_position.fill(MetricData::position_dim());
  for (int slot = 0; slot < kSetPointSlots; ++slot)
    set_point()[slot] = 0.0f;
}

// As the scalar result's record holder: the record's bytes, nothing more
// (defined here: the signal DLL does not export the holder's inline members).
unsigned __int64 CMeasuringResultLimitScalar::length() const { return sizeof(SMeasuringResultScalarPOD); }

unsigned __int64 CMeasuringResultLimitScalar::read(const void* source) {
  std::memcpy(CMeasuringResultScalarInterface::pod_ptr(), source, sizeof(SMeasuringResultScalarPOD));
  return sizeof(SMeasuringResultScalarPOD);
}

unsigned __int64 CMeasuringResultLimitScalar::write(void* destination) const {
  std::memcpy(destination, CMeasuringResultScalarInterface::pod_ptr(), sizeof(SMeasuringResultScalarPOD));
  return sizeof(SMeasuringResultScalarPOD);
}

CMeasuringResultLimitCurve::CMeasuringResultLimitCurve() = default;

// The whole signal is copied: every channel.
CMeasuringResultLimitCurve::CMeasuringResultLimitCurve(const CMeasuringResultLimitCurve& other)
    : CSignalieee32(other, 0xFFFFFFFFu), m_limit(other.m_limit), m_position(other.m_position) {}

CMeasuringResultLimitCurve::~CMeasuringResultLimitCurve() = default;

CMeasuringResultLimitCurve& CMeasuringResultLimitCurve::operator=(const CMeasuringResultLimitCurve& other) {
  CTypedSignal<float>::operator=(other);
  if (this != &other)
    m_limit = other.m_limit;
  m_position = other.m_position;
  return *this;
}

bool CMeasuringResultLimitCurve::_description_eq(const CMeasuringResultBaseInterface& other) const {
  return CSignalieee32::_description_eq(other) && other.elements() == elements();
}

std::uint32_t CMeasuringResultLimitCurve::element_size() const { return sizeof(float); }

const void* CMeasuringResultLimitCurve::data() const { return m_block.data(); }
