#include "wessamir/collector/PriorityModule.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <fannulo/SeaLookup.h>

#include <windows.h>

#include "wessamir/collector/PriorityDialog.h"

IMPLEMENT_DYNCREATE(CPriorityModule, CSpecialModeClient)

void PriorityCallback::Call(int value) {
  if (m_object && m_method)
    (m_object->*m_method)(value);
}

CPriorityModule::CPriorityModule() : CSpecialModeClient(L"", 12) {}

CPriorityModule::~CPriorityModule() = default;

void CPriorityModule::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  m_callback = PriorityCallback(this, &CPriorityModule::SetPriority);
}

void CPriorityModule::LookupParams(int mode) {
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    sea->LookupInt(static_cast<lookup::mode>(mode), Name() + L"_Priority", m_priority);
}

// Without a stored value the key is created with the thread's present
// priority, so applying it changes nothing on the first start.
long CPriorityModule::OnSpecialCreate() {
  m_priority = GetThreadPriority(GetCurrentThread());
  LookupParams(lookup::read);
  SetThreadPriority(GetCurrentThread(), m_priority);
  return 0;
}

void CPriorityModule::SetPriority(int value) {
  m_priority = value;
  SetThreadPriority(GetCurrentThread(), value);
  LookupParams(lookup::write);
}

void CPriorityModule::OnPopupDialog() {
  auto* dialog = new CPriorityDialog(m_priority, &m_callback, nullptr);
  if (!dialog->CreateAndShow())
    delete dialog;
}
