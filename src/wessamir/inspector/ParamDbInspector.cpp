#include "wessamir/inspector/ParamDbInspector.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include "wessamir/inspector/ParamDbInspectorDlg.h"

IMPLEMENT_DYNCREATE(CParamDbInspector, CSpecialModeClient)

CParamDbInspector::CParamDbInspector() : CSpecialModeClient(L"", 12) {}

CParamDbInspector::~CParamDbInspector() = default;

// "DataBase" is the path every instance starts from; the instance's own
// key, read later in the Create phase, overrides it.
void CParamDbInspector::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  m_dialog = std::make_unique<CParamDbInspectorDlg>(nullptr);
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    m_dialog->m_databasePath = sea->LookupGetString(L"DataBase", 0, CString());
}

void CParamDbInspector::Lookup(lookup::mode mode) {
  if (!m_dialog)
    return;
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    sea->LookupString(mode, Name() + L"-Database", m_dialog->m_databasePath);
}

void CParamDbInspector::OnPopupDialog() {
  if (m_dialog)
    m_dialog->ShowInspector();
}
