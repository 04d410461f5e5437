#include "ambrosk/dialogs/ResultDbConnectionDialog.h"

#include "ambrosk/AmbroskModule.h"
#include "ambrosk/dialogs/ConnectionTips.h"
#include "resource.h"

namespace {

const ConnectionTip kResultDbTips[] = {
    {IDC_AMBROSK_LABEL, L"Internal name for this connection (appears in the list)",
     L"Interner Name f\u00FCr diese Verbindung (erscheint in der Liste)"},
    {IDC_AMBROSK_SERVER, L"SQL Server name or IP address, or \u201C(local)\u201D",
     L"SQL Server Name oder IP Adresse, oder \u201E(local)\u201C"},
    {IDC_AMBROSK_DATABASE, L"Name of result database", L"Name der Ergebnisdatenbank"},
    {IDC_AMBROSK_USERNAME, L"User name for SQL server login, not needed with Windows authentication",
     L"Benutzername f\u00FCr SQL Server login, nicht ben\u00F6tigt f\u00FCr Windows Authentifizierung"},
    {IDC_AMBROSK_PASSWORD, L"Password for SQL server login, not needed with Windows authentication",
     L"Passwort f\u00FCr SQL Server login, nicht ben\u00F6tigt f\u00FCr Windows Authentifizierung"},
    {IDC_AMBROSK_WINDOWS_AUTH, L"Login as Windows domain user instead of SQL database user account",
     L"Anmeldung als Windows-Dom\u00E4nenbenutzer anstatt \u00FCber SQL-Benutzerkonto"},
    {IDC_AMBROSK_PROVIDER_MENU, L"Select which database connection protocols Lumetra can try",
     L"Auswahl der Datenbank-Verbindungsprotokolle, die versucht werden k\u00F6nnen"},
    {IDC_AMBROSK_CONNECT_TIMEOUT, L"Timout in seconds for establishing a connection",
     L"Timout in Sekunden f\u00FCr den Verbindungsaufbau"},
    {IDC_AMBROSK_COMMAND_TIMEOUT, L"Timeout in seconds for executing SQL commands",
     L"Timeout in Sekunden f\u00FCr die Ausf\u00FChrung von SQL-Befehlen"},
};

// The provider menu's items: position, text and the mask bit it toggles.
struct ProviderItem {
  const wchar_t* text;
  unsigned bit;
};
const ProviderItem kProviderItems[] = {{L"MS OleDb TLS1.2", 4}, {L"SQL NCLI 11", 2}, {L"SQL OleDb", 1}};

}  // namespace

BEGIN_MESSAGE_MAP(CResultDbConnectionDialog, CDialog3d)
  ON_BN_CLICKED(IDC_AMBROSK_TEST_DB, OnTestConnection)
  ON_BN_CLICKED(IDC_AMBROSK_PROVIDER_MENU, OnProviderMenu)
END_MESSAGE_MAP()

CResultDbConnectionDialog::CResultDbConnectionDialog(const CResultDbConnectionInfo* connection, CWnd* parent)
    : CDialog3d(AmbroskDLL, IDD_AMBROSK_RESULTDB_CONNECTION, parent) {
  if (connection)
    m_connection = *connection;
}

void CResultDbConnectionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_AMBROSK_PROVIDER_MENU, m_menuButton);
}

BOOL CResultDbConnectionDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  m_changed = false;
  m_mask = m_connection.AllowedProviders;
  SetDlgItemText(IDC_AMBROSK_LABEL, m_connection.Label);
  SetDlgItemText(IDC_AMBROSK_SERVER, m_connection.Server);
  SetDlgItemText(IDC_AMBROSK_DATABASE, m_connection.Database);
  SetDlgItemText(IDC_AMBROSK_USERNAME, m_connection.UserName);
  SetDlgItemText(IDC_AMBROSK_PASSWORD, m_connection.Password);
  CheckDlgButton(IDC_AMBROSK_WINDOWS_AUTH, m_connection.Authentication == 1 ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(IDC_AMBROSK_CONNECT_TIMEOUT, static_cast<UINT>(m_connection.ConnectionTimeout));
  SetDlgItemInt(IDC_AMBROSK_COMMAND_TIMEOUT, static_cast<UINT>(m_connection.CommandTimeout));
  if (m_revealUserName)
    ::SendDlgItemMessageW(m_hWnd, IDC_AMBROSK_USERNAME, EM_SETPASSWORDCHAR, 0, 0);
  SetUpProviderMenu();
  SetUpToolTips();
  return TRUE;
}

void CResultDbConnectionDialog::SetUpProviderMenu() {
  if (!m_menu.LoadMenu(IDR_AMBROSK_PROVIDER_MENU))
    m_menu.CreatePopupMenu();
  HMENU popup = ::GetSubMenu(m_menu.m_hMenu, 0);
  if (!popup)
    popup = m_menu.m_hMenu;
  for (int position = 0; position < 3; ++position) {
    const ProviderItem& item = kProviderItems[position];
    const UINT checked = (m_mask & item.bit) ? MF_CHECKED : MF_UNCHECKED;
    if (position < ::GetMenuItemCount(popup))
      ::ModifyMenuW(popup, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING | checked, item.bit, item.text);
    else
      ::AppendMenuW(popup, MF_STRING | checked, item.bit, item.text);
  }
  m_menuButton.m_hMenu = popup;
}

void CResultDbConnectionDialog::SetUpToolTips() {
  AddConnectionTips(m_toolTip, *this, kResultDbTips);
  if (m_connection.ConnectionOK())
    SetProtocolTip(ConnectionDialogGerman());
}

void CResultDbConnectionDialog::SetProtocolTip(bool german) {
  _snwprintf(m_tipText, 100, german ? L"Aktuelles Protokoll: %s" : L"Current connection protocol: %s",
             m_connection.Provider);
  m_tipText[99] = 0;
  if (CWnd* control = GetDlgItem(IDC_AMBROSK_PROVIDER_MENU))
    m_toolTip.UpdateTipText(m_tipText, control);
}

BOOL CResultDbConnectionDialog::PreTranslateMessage(MSG* pMsg) {
  RelayToConnectionTips(m_toolTip, pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

void CResultDbConnectionDialog::OnProviderMenu() {
  const int command = m_menuButton.m_nMenuResult;
  for (const ProviderItem& item : kProviderItems) {
    if (static_cast<unsigned>(command) != item.bit)
      continue;
    m_mask ^= item.bit;
    if (HMENU popup = m_menuButton.m_hMenu)
      ::CheckMenuItem(popup, item.bit, MF_BYCOMMAND | ((m_mask & item.bit) ? MF_CHECKED : MF_UNCHECKED));
  }
}

void CResultDbConnectionDialog::TakeOverFields() {
  CString label, server, database, userName, password;
  GetDlgItemText(IDC_AMBROSK_LABEL, label);
  GetDlgItemText(IDC_AMBROSK_SERVER, server);
  GetDlgItemText(IDC_AMBROSK_DATABASE, database);
  GetDlgItemText(IDC_AMBROSK_USERNAME, userName);
  GetDlgItemText(IDC_AMBROSK_PASSWORD, password);
  const int authentication = IsDlgButtonChecked(IDC_AMBROSK_WINDOWS_AUTH) == BST_CHECKED ? 1 : 0;
  const int connectTimeout = static_cast<int>(GetDlgItemInt(IDC_AMBROSK_CONNECT_TIMEOUT));
  const int commandTimeout = static_cast<int>(GetDlgItemInt(IDC_AMBROSK_COMMAND_TIMEOUT));
  const CResultDbConnectionInfo& c = m_connection;
  if (label != c.Label || server != c.Server || database != c.Database || userName != c.UserName ||
      password != c.Password || m_mask != c.AllowedProviders || connectTimeout != c.ConnectionTimeout ||
      commandTimeout != c.CommandTimeout || authentication != c.Authentication)
    m_changed = true;
  m_connection.Set(server, database, userName, password, authentication, false);
  m_connection.SetLabel(label);
  m_connection.SetTimeouts(connectTimeout, commandTimeout);
  m_connection.SetAllowedProviders(m_mask);
}

void CResultDbConnectionDialog::OnTestConnection() {
  TakeOverFields();
  m_connection.TestConnection(true);
  // This tip is English also under a German interface.
  SetProtocolTip(false);
  if (m_connection.ConnectionOK())
    AfxMessageBox(AmbroskString(IDS_AMBROSK_CONNECTION_WORKING), MB_OK | MB_ICONINFORMATION);
}

void CResultDbConnectionDialog::OnOK() {
  const CResultDbConnectionInfo::CnStatus_e status = m_connection.ConnectionStatus();
  TakeOverFields();
  m_connection.m_status = status;
  CDialog3d::OnOK();
}
