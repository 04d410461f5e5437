/*
 * Edits one server connection on the dialog's own copy, m_connection; the object handed to the
 * constructor is only read. The server check fetches pairs of factory and line and fills the
 * drop-down with them. OK and the connection test both go through ReadLineChoice, which checks the
 * chosen line and writes the controls back into the copy. m_factory supplies the factory for
 * entries that show a line alone, so it has to stay in step with the list. m_changed is set when
 * the controls differ from what the copy held.
 */
#include "ambrosk/dialogs/YmbraConnectionSettingsDlg.h"

#include "ambrosk/AmbroskModule.h"
#include "ambrosk/dialogs/ConnectionTips.h"
#include "resource.h"

#include <utility>
#include <vector>

namespace {

// The line list's entry before any server check found lines.
const wchar_t kNoLine[] = L"\u2013 ? \u2013";

const ConnectionTip kYmbraTips[] = {
    {IDC_AMBROSK_LABEL, L"Internal name for this connection (appears in the list)",
     L"Interner Name f\u00FCr diese Verbindung (erscheint in der Liste)"},
    {IDC_AMBROSK_OSTREL_SERVER, L"Name or IP address of Korvan Ostrel Server",
     L"Name oder IP-Adresse des Korvan Ostrel Servers"},
    {IDC_AMBROSK_USE_HTTPS, L"Use https protocol for server connection? (Requires a certificate)",
     L"F\u00FCr die Verbindung https-Protokoll verwenden? (Erfordert ein Zertifikat)"},
    {IDC_AMBROSK_LINE, L"Selection of \u2018Line\u2019 for data source. Press [Check Server] to fill the list.",
     L"Auswahl der \u201ELinie\u201C f\u00FCr die Datenquelle. Dr\u00FCcken Sie [Server-Check] zum F\u00FCllen der "
     L"Liste."},
    {IDC_AMBROSK_CHECK_SERVER,
     L"Test connection to server and YMBRA service. Populate selection lists for \u2018Line\u2019.",
     L"Test der Verbindung zum Server und zum YMBRA-Service. F\u00FCllen der Auswahlen f\u00FCr die \u201ELinie\u201C."},
    {IDC_AMBROSK_TEST_OSTREL, L"Test connection to YMBRA service using selected \u2018Line\u2019.",
     L"Test der Verbindung zum YMBRA-Service mit der ausgew\u00E4hlten \u201ELinie\u201C."},
};

CString YmbraVersionStatus(const COstrelConnectionInfo& connection) {
  CString text;
  // The middle part is padded to two digits: 3, 7 and 12 give "3.07.12 (OK)".
  text.Format(L"%d.%02d.%d (OK)", connection.BackEndVersion[0], connection.BackEndVersion[1],
              connection.BackEndVersion[2]);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CYmbraConnectionSettingsDlg, CDialog3d)
  ON_BN_CLICKED(IDC_AMBROSK_CHECK_SERVER, OnCheckServer)
  ON_BN_CLICKED(IDC_AMBROSK_TEST_OSTREL, OnTestConnection)
END_MESSAGE_MAP()

CYmbraConnectionSettingsDlg::CYmbraConnectionSettingsDlg(const COstrelConnectionInfo* connection, CWnd* parent)
    : CDialog3d(AmbroskDLL, IDD_AMBROSK_OSTREL_CONNECTION, parent) {
  // A null connection is allowed and leaves the default-constructed copy, as for a new entry.
  if (connection)
    m_connection = *connection;
  m_factory = m_connection.Factory;
}

void CYmbraConnectionSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_AMBROSK_LINE, m_lines);
}

BOOL CYmbraConnectionSettingsDlg::OnInitDialog() {
  // The base call runs the data exchange that attaches m_lines, so it has to come before the first
  // use of the list.
  CDialog3d::OnInitDialog();
  m_changed = false;
  SetDlgItemText(IDC_AMBROSK_LABEL, m_connection.Label);
  SetDlgItemText(IDC_AMBROSK_OSTREL_SERVER, m_connection.ServerName);
  CheckDlgButton(IDC_AMBROSK_USE_HTTPS, m_connection.UseHttps ? BST_CHECKED : BST_UNCHECKED);
  if (m_connection.ConnectionOK())
    SetDlgItemText(IDC_AMBROSK_OSTREL_STATUS, YmbraVersionStatus(m_connection));
  else
    SetDlgItemText(IDC_AMBROSK_OSTREL_STATUS, ConnectionDialogGerman() ? L"(unbekannt)" : L"(unknown)");
  m_lines.ResetContent();
  // The stored line becomes the only entry, so label or server can be edited and confirmed without
  // a server check. AddString returns the entry's position, which keeps the selection right even
  // if the box sorts.
  m_lines.SetCurSel(m_lines.AddString(m_connection.Line.IsEmpty() ? CString(kNoLine) : m_connection.Line));
  SetUpToolTips();
  return TRUE;
}

void CYmbraConnectionSettingsDlg::SetUpToolTips() { AddConnectionTips(m_toolTip, *this, kYmbraTips); }

BOOL CYmbraConnectionSettingsDlg::PreTranslateMessage(MSG* pMsg) {
  // The tips need to see the mouse messages before the base class, which may consume a message.
  RelayToConnectionTips(m_toolTip, pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

// The server name without "/" and "\" at either end.
CString CYmbraConnectionSettingsDlg::ReadServerName() const {
  CString server;
  GetDlgItemText(IDC_AMBROSK_OSTREL_SERVER, server);
  // Trim removes any run of the two characters at the ends and leaves inner ones: "\\host/"
  // becomes "host", while "host/path" stays as it is.
  server.Trim(L"/\\");
  return server;
}

void CYmbraConnectionSettingsDlg::OnCheckServer() {
  const CString server = ReadServerName();
  const bool https = IsDlgButtonChecked(IDC_AMBROSK_USE_HTTPS) == BST_CHECKED;
  SetDlgItemText(IDC_AMBROSK_OSTREL_STATUS, L"testing...");
  // The comparison has to precede SetHttps and CheckServer, which work on the same copy and could
  // hide the difference.
  if (server != m_connection.ServerName || https != m_connection.UseHttps)
    m_changed = true;
  m_connection.SetHttps(https);
  std::vector<std::pair<CString, CString>> pairs;
  int factories = 0;
  bool reached = false;
  {
    // The inner block ends the wait cursor before a message box opens.
    CWaitCursor wait;
    reached = m_connection.CheckServer(server, pairs, factories);
  }
  // This exit and the next one come before ResetContent, so a failed check keeps the earlier
  // entries and the selection.
  if (!reached) {
    SetDlgItemText(IDC_AMBROSK_OSTREL_STATUS, L"Connection failed");
    AfxMessageBox(AmbroskString(IDS_AMBROSK_SERVER_CONNECTION_FAILED), MB_OK | MB_ICONERROR);
    return;
  }
  if (factories == 0 || pairs.empty()) {
    SetDlgItemText(IDC_AMBROSK_OSTREL_STATUS, L"topology model missing");
    AfxMessageBox(AmbroskString(IDS_AMBROSK_NO_TOPOLOGY), MB_OK | MB_ICONERROR);
    return;
  }
  m_lines.ResetContent();
  for (const auto& [factory, line] : pairs) {
    // With one factory the entry is just the line; with several, the factory follows a bullet so
    // that ReadLineChoice can split the two again.
    CString entry;
    if (factories == 1)
      entry = line;
    else
      entry.Format(L"%s \u2022 %s", line.GetString(), factory.GetString());
    m_lines.AddString(entry);
  }
  // With a single factory the entries don't name it, so it is remembered here for ReadLineChoice.
  m_factory = pairs.back().first;
  int selected = -1;
  for (int i = 0; i < m_lines.GetCount() && selected < 0; ++i) {
    CString entry;
    m_lines.GetLBText(i, entry);
    if (entry.CompareNoCase(m_connection.Line) == 0)
      selected = i;
  }
  // Without a match, a sole pair is chosen by itself. Otherwise -1 clears the selection, and
  // ReadLineChoice refuses until the user picks a line.
  if (selected < 0 && pairs.size() == 1)
    selected = 0;
  m_lines.SetCurSel(selected);
  SetDlgItemText(IDC_AMBROSK_OSTREL_STATUS, YmbraVersionStatus(m_connection));
  AfxMessageBox(AmbroskString(IDS_AMBROSK_SERVER_CHECK_OK), MB_OK | MB_ICONINFORMATION);
}

// Returns false with a message, and with m_connection untouched, when nothing or the placeholder
// kNoLine is selected.
bool CYmbraConnectionSettingsDlg::ReadLineChoice() {
  CString label;
  GetDlgItemText(IDC_AMBROSK_LABEL, label);
  const CString server = ReadServerName();
  const bool https = IsDlgButtonChecked(IDC_AMBROSK_USE_HTTPS) == BST_CHECKED;
  const int selected = m_lines.GetCurSel();
  CString entry;
  if (selected >= 0)
    m_lines.GetLBText(selected, entry);
  if (selected < 0 || entry == kNoLine) {
    AfxMessageBox(L"Please select valid \u2018Line\u2019. Press [Check Server] to populate the list.",
                  MB_OK | MB_ICONERROR);
    return false;
  }
  CString line = entry;
  CString factory = m_factory;
  const int bullet = entry.Find(L'\u2022');
  if (bullet > 0) {
    line = entry.Left(bullet).Trim();
    factory = entry.Mid(bullet + 1).Trim();
  }
  // c refers to m_connection itself, so the comparison must be finished before the setters below
  // overwrite the old values.
  const COstrelConnectionInfo& c = m_connection;
  if (label != c.Label || server != c.ServerName || https != c.UseHttps || factory != c.Factory || line != c.Line)
    m_changed = true;
  // HTTPS first, so that the URL Set rebuilds carries the chosen scheme.
  m_connection.SetHttps(https);
  m_connection.Set(server, factory, line);
  m_connection.SetLabel(label);
  return true;
}

void CYmbraConnectionSettingsDlg::OnTestConnection() {
  // The controls are stored first, so the test uses what is on screen. Those values stay in the
  // copy even if the user goes on editing.
  if (!ReadLineChoice())
    return;
  {
    CWaitCursor wait;
    m_connection.TestConnection(true);
  }
  if (m_connection.ConnectionOK())
    AfxMessageBox(AmbroskString(IDS_AMBROSK_YMBRA_TEST_OK), MB_OK | MB_ICONINFORMATION);
}

void CYmbraConnectionSettingsDlg::OnOK() {
  // The status is taken before ReadLineChoice runs the setters and is put back afterwards, so the
  // result of the last check or test is kept whatever the setters do to it.
  const COstrelConnectionInfo::CnStatus_e status = m_connection.ConnectionStatus();
  if (!ReadLineChoice())
    return;
  m_connection.m_status = status;
  CDialog3d::OnOK();
}
