#include "orvanel/db/TirrelSettingsDialog.h"

#include "orvanel/OrvanelModule.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CTirrelSettingsDialog, CDialog3d)
  ON_BN_CLICKED(IDC_SETTINGS_AUTO_QUERY, OnAutoQueryClicked)
END_MESSAGE_MAP()

CTirrelSettingsDialog::CTirrelSettingsDialog(CTirrelQuerySettings& settings, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_QUERY_SETTINGS, parent), m_settings(settings) {}

void CTirrelSettingsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_SETTINGS_AUTO_QUERY, m_autoQuery);
  DDX_Text(pDX, IDC_SETTINGS_TIMEOUT, m_autoQueryTimeout);
  DDX_Text(pDX, IDC_SETTINGS_DISPLAY_MAX, m_autoDisplayMax);
  DDX_Radio(pDX, IDC_SETTINGS_EXACT, m_queryKind);
  DDX_Text(pDX, IDC_SETTINGS_LOAD_MAX, m_protokollwerteLadenMax);
  DDX_Check(pDX, IDC_SETTINGS_BASE_TYPES, m_queryForBaseTypes);
  DDX_Check(pDX, IDC_SETTINGS_AUTO_CLOSE, m_autoClose);
}

BOOL CTirrelSettingsDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  m_autoQuery = m_settings.AutoQuery.Value() ? 1 : 0;
  m_autoQueryTimeout = m_settings.AutoQueryTimeout.Value();
  m_autoDisplayMax = m_settings.AutoDisplayMax.Value();
  m_queryKind = m_settings.QuickAndDirtyQueries.Value() ? 1 : 0;
  m_protokollwerteLadenMax = m_settings.ProtokollwerteLadenMax.Value();
  m_queryForBaseTypes = m_settings.QueryForBaseTypes.Value() ? 1 : 0;
  m_autoClose = m_settings.AutoCloseQueryDialog.Value() ? 1 : 0;
  UpdateData(FALSE);
  EnableTimeout();
  return TRUE;
}

void CTirrelSettingsDialog::EnableTimeout() {
  const BOOL on = IsDlgButtonChecked(IDC_SETTINGS_AUTO_QUERY) == BST_CHECKED;
  for (int id : {IDC_SETTINGS_TIMEOUT, IDC_SETTINGS_TIMEOUT_LABEL, IDC_SETTINGS_TIMEOUT_UNIT})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(on);
}

// The box's state decides even when another field does not read as a
// number (its message is shown then).
void CTirrelSettingsDialog::OnAutoQueryClicked() {
  UpdateData(TRUE);
  EnableTimeout();
}

void CTirrelSettingsDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  m_settings.AutoDisplayMax = m_autoDisplayMax;
  m_settings.AutoQuery = m_autoQuery != 0;
  m_settings.AutoQueryTimeout = m_autoQueryTimeout;
  m_settings.QuickAndDirtyQueries = m_queryKind == 1;
  m_settings.QueryForBaseTypes = m_queryForBaseTypes != 0;
  m_settings.ProtokollwerteLadenMax = m_protokollwerteLadenMax;
  m_settings.AutoCloseQueryDialog = m_autoClose != 0;
  m_settings.Save();
  EndDialog(IDOK);
}
