#include "undrava/SignalBase.h"

#include <cstring>

template class CPODOwner<SSignalBasePOD>;

// ---------------------------------------------------------------------------
// CSignalBaseInterface

CSignalBaseInterface::CSignalBaseInterface(SSignalBasePOD& pod)
    : CMeasuringResultAggregateInterface(pod.Base), m_signalptr(&pod), m_description(pod.Description) {}

CSignalBaseInterface::CSignalBaseInterface(CSignalBaseInterface&& other) noexcept
    : CMeasuringResultAggregateInterface(std::move(other)), m_signalptr(other.m_signalptr),
      m_description(std::move(other.m_description)) {
  other.m_signalptr = nullptr;
}

CSignalBaseInterface::~CSignalBaseInterface() = default;

std::uint64_t CSignalBaseInterface::elements() const { return m_description.elements(); }

void CSignalBaseInterface::_construct(bool keep) {
  CMeasuringResultAggregateInterface::_construct(keep);
  m_description._construct(keep);
}

// The description's views are bound to the slots of this header, which now
// hold the copy.
CSignalBaseInterface& CSignalBaseInterface::operator=(const SSignalBasePOD& pod) {
  if (m_signalptr != &pod)
    std::memmove(m_signalptr, &pod, sizeof pod);
  return *this;
}

CSignalBaseInterface& CSignalBaseInterface::operator=(const CSignalBaseInterface& other) {
  return *this = *other.m_signalptr;
}

bool CSignalBaseInterface::parametric() const {
  for (std::uint32_t j = 0, n = m_description.YSlots(); j < n; ++j)
    if (m_description.Y(j).Coordinate())
      return true;
  return false;
}

// ---------------------------------------------------------------------------
// CSignalBase

CSignalBase::CSignalBase() : CPODOwner(), CSignalBaseInterface(CPODOwner::m_pod) {
  CSignalBaseInterface::_construct(false);
}

CSignalBase::CSignalBase(const SSignalBasePOD& pod) : CPODOwner(pod), CSignalBaseInterface(CPODOwner::m_pod) {
  CSignalBaseInterface::_construct(true);
}

CSignalBase::CSignalBase(const CDescriptionInterface& description) : CSignalBase() {
  m_description = description;
  m_description._construct(true);
}

CSignalBase::CSignalBase(const CSignalBase& other, std::uint32_t mask)
    : CPODOwner(static_cast<const CPODOwner&>(other)), CSignalBaseInterface(CPODOwner::m_pod) {
  CSignalBaseInterface::_construct(true);
  reshape_description(other.m_description, mask);
}

CSignalBase::~CSignalBase() = default;

CSignalBase& CSignalBase::operator=(const CSignalBase& other) {
  CSignalBaseInterface::operator=(other);
  return *this;
}

// Counts and slots are taken as far as slots exist: a description received
// from elsewhere may claim more than 32 axes or channels.
void CSignalBase::reshape_description(const CDescriptionInterface& source, std::uint32_t mask) {
  if (mask == AllChannels) {
    m_description = source;
    return;
  }
  // The source may be this description: work from a copy.
  SDescriptionPOD from;
  std::memcpy(&from, source.pod_ptr(), sizeof from);
  SDescriptionPOD& to = *m_description.pod_ptr();
  const std::uint32_t axes = source.XSlots();
  const std::uint32_t channels = source.YSlots();
  to.XDims = from.XDims;
  std::memcpy(to.X, from.X, axes * sizeof(SXChannelDescriptionPOD));
  std::uint32_t slot = 0;
  for (std::uint32_t j = 0; j < channels; ++j)
    if (mask & (1u << j))
      std::memcpy(&to.Y[slot++], &from.Y[j], sizeof(SYChannelDescriptionPOD));
  to.YDims = slot;
}
