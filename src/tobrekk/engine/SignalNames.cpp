/*
 * Turns a signal description into channel labels, kept both as a list in channel order and as a
 * map by channel index. Every set() starts from empty containers, so nothing of an earlier
 * description survives.
 */
#include "tobrekk/engine/SignalNames.h"

#include "pellarin/store/ParamInstance.h"
#include "undrava/Description.h"

const wchar_t* const CSignalNames::DashName = L"\x2014";

namespace {

CString SignalText(const CQtParamInstance& params, int id) {
  CString text = params.ApplicationSignalName(id);
  // The dash goes in before the id: an unnamed signal 7 reads "— (7)" when ids are shown.
  if (text.IsEmpty())
    text = CSignalNames::DashName;
  if (CQtParamInstance::ShowIdsInDialogs()) {
    CString suffix;
    suffix.Format(L" (%d)", id);
    text += suffix;
  }
  return text;
}

}  // namespace

CSignalNames::CSignalNames() { m_names.reserve(kReserved); }

CSignalNames::CSignalNames(const CDescriptionInterface& description) : CSignalNames() { set(description); }

void CSignalNames::set(const CDescriptionInterface& description) {
  m_names.clear();
  if (m_names.capacity() < kReserved)
    m_names.reserve(kReserved);
  // The entry for -1 goes into the map only, so names() stays aligned with the channel indices.
  m_map.clear();
  if (m_addInvalid)
    m_map.emplace(-1, DashName);
  const CQtParamInstance params;
  // A description may count more channels than it has slots for.
  for (std::uint32_t i = 0; i < description.YSlots(); ++i) {
    const CYChannelDescriptionInterface& y = description.Y(i);
    CString text;
    if (y.IsCanbusData())
      text = L"CAN";
    else if (y.HasSubChans())
      text = SignalText(params, y.AppSigIdHwChan()) + L" | " + SignalText(params, y.AppSigIdLwChan());
    else
      text = SignalText(params, y.AppSigId());
    m_names.push_back(text);
    m_map.emplace(static_cast<int>(i), text);
  }
}
