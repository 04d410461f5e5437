#include "wessamir/module/DatabaseSettingsModule.h"

#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/Menu.h>

#include <vector>

#include "wessamir/WessamirAssert.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/dialogs/DatabaseConnectionDialog.h"

IMPLEMENT_DYNCREATE(CDatabaseSettingsModule, CModule)

namespace {

// Every settings object a settings module made stays alive until the
// library is unloaded: accessors built on it may outlive the module.
std::vector<std::shared_ptr<CDatabaseConnectionData>>& KeptSettings() {
  static std::vector<std::shared_ptr<CDatabaseConnectionData>> kept;
  return kept;
}

// What GetSettings hands out after the broken precondition, so that a
// caller does not run into a null reference.
CDatabaseConnectionData& NoSettings() {
  static CDatabaseConnectionData none;
  return none;
}

}  // namespace

CDatabaseSettingsModule::CDatabaseSettingsModule() : CModule(L"", 12) {}

CDatabaseSettingsModule::~CDatabaseSettingsModule() {
  delete m_accessor;
  m_settings.reset();
}

void CDatabaseSettingsModule::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  m_settings = std::make_shared<CDatabaseConnectionData>(instanceName + L"_DBSettings");
  KeptSettings().push_back(m_settings);
  CDatabaseAccessor* accessor = new CDatabaseAccessor(*m_settings);
  delete m_accessor;
  m_accessor = accessor;
}

CDatabaseSettingsModule& CDatabaseSettingsModule::GetDatabaseSettingsModule(CModule* module) {
  for (CModule* candidate = module; candidate; candidate = candidate->ContainerModule())
    if (candidate->GetRuntimeClass()->IsDerivedFrom(RUNTIME_CLASS(CDatabaseSettingsModule)))
      return *static_cast<CDatabaseSettingsModule*>(candidate);
  const CString name = module ? module->Name() : CString();
  PrWin::Output(PrWin::General, PrWin::Error,
                L"%s: Ein Vorfahr dieses Moduls muss ein CDatabaseSettingsModule sein. Die Konfiguration wird "
                L"entsprechend erweitert.",
                name);
  UpdateConfigFile(module);
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    sea->UpdateIfPossible();
  if (CResourceSea* sea = CSeaBase::PreferenceSea())
    sea->UpdateIfPossible();
  PrWin::Output(PrWin::General, PrWin::Error,
                L"%s: Die Konfiguration wurde erweitert, das Programm wird jetzt kontrolliert abst\u00FCrzen. Bitte "
                L"starten Sie die Applikation anschlie\u00DFend neu.",
                name);
  AfxExitProcess(0);
  // Only a test's exit handler returns here: it gets a settings module that
  // belongs to no tree and opens nothing.
  static CDatabaseSettingsModule orphan;
  return orphan;
}

void CDatabaseSettingsModule::UpdateConfigFile(CModule* module) {
  PrWin::Output(PrWin::General, PrWin::Error,
                L"%s: automatisches Update der Konfiguration fehlgeschlagen. Bitte die Konfiguration von Hand "
                L"\u00E4ndern",
                module ? module->Name() : CString());
}

CDatabaseConnectionData& CDatabaseSettingsModule::GetSettings() const {
  WESSAMIR_ASSERT(m_settings.get() != NULL);
  return m_settings ? *m_settings : NoSettings();
}

COpenConnection CDatabaseSettingsModule::ReturnConnAndLogSuccess() {
  COpenConnection connection = m_accessor->GetOpenConnection();
  m_lastAttemptSucceeded = true;
  return connection;
}

bool CDatabaseSettingsModule::AskForSettings(bool debugFlag) {
  CDatabaseConnectionDialog dialog(*m_settings, nullptr);
  dialog.m_debugFlag = debugFlag;
  return dialog.DoModal() == IDOK;
}

COpenConnection CDatabaseSettingsModule::GetOpenConnection(bool& succeeded) {
  WESSAMIR_ASSERT(m_settings.get() != NULL);
  if (!m_settings || !m_accessor)
    throw CDatabaseAccessorException(L"m_settings.get() != NULL");
  try {
    return ReturnConnAndLogSuccess();
  } catch (const CDatabaseAccessorException& error) {
    succeeded = false;
    // The user has seen this failure and the settings have not changed
    // since: the caller gets it at once.
    if (!m_lastAttemptSucceeded && m_settings->Version() <= m_failedVersion) {
      m_failedVersion = m_settings->Version();
      throw;
    }
    PrWin::Output(PrWin::General, PrWin::Error, L"%s: Keine Verbindung zur Datenbank: %s\n", Name(),
                  error.ErrorMessage());
  }
  if (!m_accessor->AttemptOpenSqlConnection()) {
    while (AskForSettings(false))
      if (m_accessor->AttemptOpenSqlConnection())
        break;
  }
  m_lastAttemptSucceeded = false;
  m_failedVersion = m_settings->Version();
  return ReturnConnAndLogSuccess();
}

void CDatabaseSettingsModule::OnPopupDialog() {
  WESSAMIR_ASSERT(m_settings.get() != NULL);
  if (m_settings)
    AskForSettings(m_debugMode);
}

void CDatabaseSettingsModule::OnUserIfCommand(int id) {
  if (id <= 1)
    OnPopupDialog();
}

void CDatabaseSettingsModule::OnUpdateUserIfCommand(int /*id*/, CCmdUI* /*commandUi*/) {}

int CDatabaseSettingsModule::BuildContextMenu(CMenu* menu) {
  if (!menu)
    return 0;
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING | (m_debugMode ? MF_CHECKED : MF_UNCHECKED), base + 1,
                   L"Debug Mode");
  menu->AppendMenu(MF_STRING | (CDatabaseAccessor::g_sqlCommandDebug ? MF_CHECKED : MF_UNCHECKED), base + 2,
                   L"SQL Command Verbose");
  return 1;
}

void CDatabaseSettingsModule::ProcessContextMenu(int id) {
  if (id == 1)
    m_debugMode = !m_debugMode;
  else if (id == 2)
    CDatabaseAccessor::g_sqlCommandDebug = !CDatabaseAccessor::g_sqlCommandDebug;
}
