#include "undrava/EventRecords.h"

template class CPODOwner<SResampInfoPOD>;
template class CPODOwner<SWavPlaybackEventPOD>;

// ---------------------------------------------------------------------------
// CResampInfo

CResampInfo::CResampInfo() { _construct(false); }

CResampInfo::CResampInfo(SResampInfoPOD& pod) : CPODOwner(pod) {}

CResampInfo::CResampInfo(const SResampInfoPOD& pod) : CPODOwner(pod) {}

CResampInfo::CResampInfo(const CResampInfo& other) : CPODOwner(other) {}

// The record is a value: moving copies it.
CResampInfo::CResampInfo(CResampInfo&& other) noexcept : CPODOwner(other) {}

CResampInfo::~CResampInfo() = default;

CResampInfo& CResampInfo::operator=(const CResampInfo& other) {
  CPODOwner::operator=(other);
  return *this;
}

CResampInfo& CResampInfo::operator=(CResampInfo&& other) noexcept {
  CPODOwner::operator=(other);
  return *this;
}

// Padding and the reserved word stay as the owner left them (zero).
void CResampInfo::_construct(bool keep) {
  if (keep)
    return;
  m_pod.ResampType = SResampInfoPOD::fixed_rate;
  m_pod.Ratio = 0.0;
  m_pod.RevPerBlock = 0.0f;
  m_pod.AdvanceSamples = 0.0f;
  m_pod.RefRotLocId = -1;
  m_pod.RefRotRatio = 0.0;
  m_pod.RefSpeedId = -1;
  m_pod.Channel = -1;
  m_pod.Location = -1;
}

// ---------------------------------------------------------------------------
// CWavPlaybackEventInfo

CWavPlaybackEventInfo::CWavPlaybackEventInfo() { _construct(false); }

CWavPlaybackEventInfo::CWavPlaybackEventInfo(const SWavPlaybackEventPOD& pod) : CPODOwner(pod) {}

CWavPlaybackEventInfo::CWavPlaybackEventInfo(const CWavPlaybackEventInfo& other) : CPODOwner(other) {}

CWavPlaybackEventInfo::CWavPlaybackEventInfo(CWavPlaybackEventInfo&& other) noexcept : CPODOwner(other) {}

CWavPlaybackEventInfo::~CWavPlaybackEventInfo() = default;

CWavPlaybackEventInfo& CWavPlaybackEventInfo::operator=(const CWavPlaybackEventInfo& other) {
  CPODOwner::operator=(other);
  return *this;
}

CWavPlaybackEventInfo& CWavPlaybackEventInfo::operator=(CWavPlaybackEventInfo&& other) noexcept {
  CPODOwner::operator=(other);
  return *this;
}

void CWavPlaybackEventInfo::_construct(bool keep) {
  if (keep)
    return;
  m_pod.EventType = SWavPlaybackEventPOD::event_type{};
  m_pod.SpeedFactor = 0.0f;
}
