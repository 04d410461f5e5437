#include "undrava/MeasuringResult.h"

#include <cstring>
#include <typeinfo>

template class CPODHolder<SSetPointPOD>;
template class CPODOwner<SSetPointPOD>;
template class CPODOwner<SMeasuringResultBasePOD>;
template class CPODOwner<SMeasuringResultScalarPOD>;

namespace MeasuringResultIds {

// The process-wide result-id counter. Results are created on one thread at a
// time, so it has no lock; ids wrap after 2^32.
std::uint32_t g_next = 1;

}  // namespace MeasuringResultIds

// ---------------------------------------------------------------------------
// CSetPointInterface

CSetPointInterface::~CSetPointInterface() = default;

void CSetPointInterface::_construct(bool keep) {
  if (keep)
    return;
  std::memset(m_podptr, 0, sizeof(SSetPointPOD));
  clear();
}

CSetPointInterface& CSetPointInterface::operator=(const CSetPointInterface& other) {
  CPODHolder::operator=(other);
  return *this;
}

CSetPointInterface& CSetPointInterface::operator=(const SSetPointPOD& pod) {
  CPODHolder::operator=(pod);
  return *this;
}

int CSetPointInterface::id2idx(std::int32_t id) const {
  if (id == -1)
    return -1;
  for (int i = 0; i < kSetPointSlots; ++i)
    if (m_podptr->Ids[i] == id)
      return i;
  return -1;
}

int CSetPointInterface::first_free() const {
  for (int i = 0; i < kSetPointSlots; ++i)
    if (m_podptr->Ids[i] < 0)
      return i;
  return -1;
}

int CSetPointInterface::size() const {
  int n = 0;
  for (std::int32_t id : m_podptr->Ids)
    n += id >= 0 ? 1 : 0;
  return n;
}

void CSetPointInterface::clear() {
  for (std::int32_t& id : m_podptr->Ids)
    id = -1;
}

void CSetPointInterface::fill(float value) {
  for (float& v : m_podptr->Values)
    v = value;
}

CSetPoint::CSetPoint() : CPODOwner(), CSetPointInterface(CPODOwner::m_pod) { _construct(false); }

CSetPoint::CSetPoint(const SSetPointPOD& pod) : CPODOwner(pod), CSetPointInterface(CPODOwner::m_pod) {
  _construct(true);
}

CSetPoint::CSetPoint(const CSetPoint& other)
    : CPODOwner(static_cast<const CPODOwner&>(other)), CSetPointInterface(CPODOwner::m_pod) {
  _construct(true);
}

CSetPoint::CSetPoint(const CSetPointInterface& view)
    : CPODOwner(static_cast<const CPODHolder<SSetPointPOD>&>(view)), CSetPointInterface(CPODOwner::m_pod) {
  _construct(true);
}

CSetPoint::~CSetPoint() = default;

CSetPoint& CSetPoint::operator=(const CSetPoint& other) {
  CPODOwner::operator=(static_cast<const CPODOwner&>(other));
  return *this;
}

// ---------------------------------------------------------------------------
// CMeasuringResultBaseInterface

CMeasuringResultBaseInterface::CMeasuringResultBaseInterface(SMeasuringResultBasePOD& pod)
    : m_resultptr(&pod), m_setPoint(pod.SetPoint), m_clavis(pod.Clavis) {}

CMeasuringResultBaseInterface::CMeasuringResultBaseInterface(CMeasuringResultBaseInterface&& other) noexcept
    : m_resultptr(other.m_resultptr), m_setPoint(std::move(other.m_setPoint)), m_clavis(std::move(other.m_clavis)) {
  other.m_resultptr = nullptr;
}

CMeasuringResultBaseInterface::~CMeasuringResultBaseInterface() = default;

void CMeasuringResultBaseInterface::_construct(bool keep) {
  m_setPoint._construct(keep);
  m_clavis._construct(keep);
  if (keep)
    return;
  m_resultptr->BlockCounter = 0;
  m_resultptr->Context = 22;
  m_resultptr->Expire = 1;
  m_resultptr->Trigger = -1;
  m_resultptr->Cell = 0;
  new_id();
}

bool CMeasuringResultBaseInterface::_description_eq(const CMeasuringResultBaseInterface& other) const {
  return typeid(*this) == typeid(other);
}

CMeasuringResultBaseInterface& CMeasuringResultBaseInterface::operator=(const CMeasuringResultBaseInterface& other) {
  return *this = *other.m_resultptr;
}

CMeasuringResultBaseInterface& CMeasuringResultBaseInterface::operator=(const SMeasuringResultBasePOD& pod) {
  if (m_resultptr != &pod)
    std::memmove(m_resultptr, &pod, sizeof pod);
  return *this;
}

void CMeasuringResultBaseInterface::new_id() {
  m_resultptr->Id = MeasuringResultIds::g_next++;
  m_resultptr->BlockCounter = 0;
}

CMeasuringResultBase::CMeasuringResultBase() : CPODOwner(), CMeasuringResultBaseInterface(CPODOwner::m_pod) {
  CMeasuringResultBaseInterface::_construct(false);
}

CMeasuringResultBase::CMeasuringResultBase(const SMeasuringResultBasePOD& pod)
    : CPODOwner(pod), CMeasuringResultBaseInterface(CPODOwner::m_pod) {}

CMeasuringResultBase::CMeasuringResultBase(const CMeasuringResultBase& other)
    : CPODOwner(static_cast<const CPODOwner&>(other)), CMeasuringResultBaseInterface(CPODOwner::m_pod) {}

CMeasuringResultBase::~CMeasuringResultBase() = default;

CMeasuringResultBase& CMeasuringResultBase::operator=(const CMeasuringResultBase& other) {
  CPODOwner::operator=(static_cast<const CPODOwner&>(other));
  return *this;
}

// ---------------------------------------------------------------------------
// CMeasuringResultAggregateInterface

CMeasuringResultAggregateInterface::~CMeasuringResultAggregateInterface() = default;

bool CMeasuringResultAggregateInterface::_description_eq(const CMeasuringResultBaseInterface& other) const {
  return CMeasuringResultBaseInterface::_description_eq(other) && elements() == other.elements();
}

// ---------------------------------------------------------------------------
// CMeasuringResultScalarInterface

CMeasuringResultScalarInterface::CMeasuringResultScalarInterface(SMeasuringResultScalarPOD& pod)
    : CMeasuringResultBaseInterface(pod.Base), m_scalarptr(&pod), m_unit(pod.Unit) {}

CMeasuringResultScalarInterface::CMeasuringResultScalarInterface(CMeasuringResultScalarInterface&& other) noexcept
    : CMeasuringResultBaseInterface(std::move(other)), m_scalarptr(other.m_scalarptr), m_unit(std::move(other.m_unit)) {
  other.m_scalarptr = nullptr;
}

CMeasuringResultScalarInterface::~CMeasuringResultScalarInterface() = default;

void CMeasuringResultScalarInterface::_construct(bool keep) {
  CMeasuringResultBaseInterface::_construct(keep);
  m_unit._construct(keep);
}

bool CMeasuringResultScalarInterface::_description_eq(const CMeasuringResultBaseInterface& other) const {
  if (!CMeasuringResultBaseInterface::_description_eq(other))
    return false;
  return m_unit == static_cast<const CMeasuringResultScalarInterface&>(other).m_unit;
}

CMeasuringResultScalarInterface& CMeasuringResultScalarInterface::operator=(
    const CMeasuringResultScalarInterface& other) {
  return *this = *other.m_scalarptr;
}

CMeasuringResultScalarInterface& CMeasuringResultScalarInterface::operator=(const SMeasuringResultScalarPOD& pod) {
  if (m_scalarptr != &pod)
    std::memmove(m_scalarptr, &pod, sizeof pod);
  return *this;
}

CMeasuringResultScalar::CMeasuringResultScalar() : CPODOwner(), CMeasuringResultScalarInterface(CPODOwner::m_pod) {
  CMeasuringResultScalarInterface::_construct(false);
}

CMeasuringResultScalar::CMeasuringResultScalar(const SMeasuringResultScalarPOD& pod)
    : CPODOwner(pod), CMeasuringResultScalarInterface(CPODOwner::m_pod) {
  CMeasuringResultScalarInterface::_construct(true);
}

CMeasuringResultScalar::CMeasuringResultScalar(const CMeasuringResultScalar& other)
    : CPODOwner(static_cast<const CPODOwner&>(other)), CMeasuringResultScalarInterface(CPODOwner::m_pod) {
  CMeasuringResultScalarInterface::_construct(true);
}

CMeasuringResultScalar::~CMeasuringResultScalar() = default;

CMeasuringResultScalar& CMeasuringResultScalar::operator=(const CMeasuringResultScalar& other) {
  CPODOwner::operator=(static_cast<const CPODOwner&>(other));
  return *this;
}
