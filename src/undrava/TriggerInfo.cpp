#include "undrava/TriggerInfo.h"

template class CPODOwner<STriggerInfoPOD>;

CTriggerInfo::CTriggerInfo() { m_pod.trigger = -1; }

CTriggerInfo::CTriggerInfo(const STriggerInfoPOD& pod) : CPODOwner(pod) {}

CTriggerInfo::CTriggerInfo(const CTriggerInfo& other) : CPODOwner(other) {}

CTriggerInfo& CTriggerInfo::operator=(const CTriggerInfo& other) {
  CPODOwner::operator=(other);
  return *this;
}

CTriggerInfo::~CTriggerInfo() = default;

const wchar_t* CTriggerInfo::StateName(STriggerInfoPOD::state state) {
  static const wchar_t* const names[] = {L"undef", L"start", L"enter", L"leave", L"inval", L"stop"};
  const auto index = static_cast<std::int32_t>(state);
  return index >= 0 && index < 6 ? names[index] : L"?";
}
