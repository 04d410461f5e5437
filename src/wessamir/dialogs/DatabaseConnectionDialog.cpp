/*
 * Edits a settings object through member copies of its fields, which UpdateData moves to and from
 * the controls. OnInitDialog fills the copies from the settings, and OnOK alone writes them back.
 * Test, export and import each work on a scratch settings object, so they act on what the fields
 * show and leave the edited object as it was. WriteSettingsObject serves both OK and the test.
 */
#include "wessamir/dialogs/DatabaseConnectionDialog.h"

#include <framework/WaitCursor.h>
#include <sivrane/Edges.h>

#include "resource.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/access/DatabaseAccessor.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/dialogs/ConnectionInfoDialogs.h"

namespace {

// What a password edit shows for every character.
constexpr wchar_t kBullet = L'\u2022';

}  // namespace

BEGIN_MESSAGE_MAP(CDatabaseConnectionDialog, CDialog3d)
  ON_BN_CLICKED(IDC_WESSAMIR_TEST, OnTest)
  ON_BN_CLICKED(IDC_WESSAMIR_EXPORT, OnExport)
  ON_BN_CLICKED(IDC_WESSAMIR_IMPORT, OnImport)
END_MESSAGE_MAP()

CDatabaseConnectionDialog::CDatabaseConnectionDialog(CDatabaseConnectionData& settings, CWnd* parent)
    : CDialog3d(WessamirDLL, IDD_WESSAMIR_CONNECTION, parent), m_settings(settings) {}

CDatabaseConnectionDialog::~CDatabaseConnectionDialog() = default;

CString CDatabaseConnectionDialog::OneOptionPerLine(const CString& connectionString) {
  CString options = connectionString;
  // "Server=a;Database=b;" becomes "Server=a;", a break, "Database=b;" and a last break. The pair
  // of carriage return and line feed is what a multi-line edit takes as a line end.
  options.Replace(L";", L";\r\n");
  return options;
}

CString CDatabaseConnectionDialog::OptionsAsConnectionString(const CString& options) {
  CString text = options;
  // Only the breaks are taken out and no separator is put in, so each option must already end with
  // its semicolon.
  text.Replace(L"\r\n", L"");
  return text;
}

// The numeric fields can fail to convert; UpdateData(TRUE) then returns false, and each handler
// that calls it gives up.
void CDatabaseConnectionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_WESSAMIR_COMMAND_TIMEOUT, m_commandTimeout);
  DDX_Text(pDX, IDC_WESSAMIR_OPTIONS, m_connectionOptions);
  DDX_Text(pDX, IDC_WESSAMIR_CONNECTION_TIMEOUT, m_connectionTimeout);
  DDX_Text(pDX, IDC_WESSAMIR_TEST_LIMIT, m_testTimeLimit);
  DDX_Text(pDX, IDC_WESSAMIR_PASSWORD, m_password);
  DDX_Text(pDX, IDC_WESSAMIR_USER_NAME, m_userName);
}

BOOL CDatabaseConnectionDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  SetupLayout();
  m_commandTimeout = static_cast<int>(m_settings.CommandTimeout());
  m_connectionTimeout = static_cast<int>(m_settings.ConnectionTimeout());
  m_password = m_settings.Password();
  m_userName = m_settings.UserName();
  m_connectionOptions = OneOptionPerLine(m_settings.ConnectionString());
  // The base class has already filled the controls from the members' defaults, so the values just
  // loaded need a second transfer.
  UpdateData(FALSE);
  MaskLogin();
  return TRUE;
}

// The password never shows; the user name only in the debug mode.
void CDatabaseConnectionDialog::MaskLogin() {
  SendDlgItemMessage(IDC_WESSAMIR_PASSWORD, EM_SETPASSWORDCHAR, kBullet, 0);
  // A password character of 0 turns masking off. The edits do not redraw themselves on this
  // message, hence the Invalidate calls.
  SendDlgItemMessage(IDC_WESSAMIR_USER_NAME, EM_SETPASSWORDCHAR, m_debugFlag ? 0 : kBullet, 0);
  if (CWnd* user = GetDlgItem(IDC_WESSAMIR_USER_NAME))
    user->Invalidate();
  if (CWnd* password = GetDlgItem(IDC_WESSAMIR_PASSWORD))
    password->Invalidate();
}

void CDatabaseConnectionDialog::SetupLayout() {
  for (UINT id : {IDC_WESSAMIR_HEADING, IDC_WESSAMIR_USER_NAME_LABEL, IDC_WESSAMIR_PASSWORD_LABEL,
                  IDC_WESSAMIR_OPTIONS_LABEL})
    D3dLayoutChild(id, CEdges::TOP_LEFT());
  for (UINT id : {IDC_WESSAMIR_USER_NAME, IDC_WESSAMIR_PASSWORD, IDC_WESSAMIR_OPTIONS})
    D3dLayoutChild(id, CEdges::TOP_LEFT_RIGHT());
  for (UINT id : {IDC_WESSAMIR_TEST, IDC_WESSAMIR_TEST_LIMIT, IDC_WESSAMIR_SECONDS_LABEL,
                  IDC_WESSAMIR_CONNECTION_TIMEOUT_LABEL, IDC_WESSAMIR_COMMAND_TIMEOUT_LABEL,
                  IDC_WESSAMIR_CONNECTION_TIMEOUT, IDC_WESSAMIR_COMMAND_TIMEOUT})
    D3dLayoutChild(id, CEdges::BOTTOM_LEFT());
  for (UINT id : {IDC_WESSAMIR_EXPORT, IDC_WESSAMIR_IMPORT, IDOK, IDCANCEL})
    D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
}

bool CDatabaseConnectionDialog::WriteSettingsObject(CDatabaseConnectionData& target) {
  // Checked before the first setter, so a field that does not read leaves the target unchanged.
  if (!UpdateData(TRUE))
    return false;
  const CString options = OptionsAsConnectionString(m_connectionOptions);
  target.CommandTimeout(m_commandTimeout);
  target.ConnectionString(options);
  target.ConnectionTimeout(m_connectionTimeout);
  target.Password(m_password);
  target.UserName(m_userName);
  // Options typed on one line, such as "A=1;B=2", are shown split afterwards. Repeating this adds
  // no further breaks, because they were taken out before being put in again.
  m_connectionOptions = OneOptionPerLine(options);
  UpdateData(FALSE);
  return true;
}

void CDatabaseConnectionDialog::OnOK() {
  if (!WriteSettingsObject(m_settings))
    return;
  CDialog3d::OnOK();
}

void CDatabaseConnectionDialog::OpenTestConnection(const CDatabaseConnectionData& scratch) {
  CDatabaseAccessor accessor(scratch);
  // The connection is held only until the end of this function and is released before the
  // accessor, in reverse order of construction.
  COpenConnection use = accessor.GetOpenConnection();
}

void CDatabaseConnectionDialog::OnTest() {
  CDatabaseConnectionData scratch;
  if (!WriteSettingsObject(scratch))
    return;
  // Must follow WriteSettingsObject, which has just set the field's time-out: with 30 in the field
  // and a limit of 3, the test uses 3.
  scratch.ConnectionTimeout(m_testTimeLimit);
  try {
    {
      // The inner block ends the wait cursor before the success box opens; an exception ends it
      // likewise before the failure box.
      CWaitCursor wait;
      OpenTestConnection(scratch);
    }
    AfxMessageBox(WessamirString(IDS_WESSAMIR_CONNECTION_SUCCEEDED), MB_OK | MB_ICONINFORMATION);
  } catch (const CDatabaseAccessorException& error) {
    CString text = WessamirString(IDS_WESSAMIR_CONNECTION_FAILED);
    text.Replace(L"%1", error.ErrorMessage());
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
  }
}

void CDatabaseConnectionDialog::OnExport() {
  if (!UpdateData(TRUE))
    return;
  CDatabaseConnectionData scratch;
  scratch.SetProperties(m_connectionOptions, m_userName, m_password, CString());
  ConnectionInfoFile::WriteRequest request;
  request.label = scratch.Name();
  request.withTimeouts = true;
  request.connectionTimeout = m_connectionTimeout;
  request.commandTimeout = m_commandTimeout;
  ConnectionInfoDialogs::ExportAsked(this, scratch, request);
}

void CDatabaseConnectionDialog::OnImport() {
  // Fetches the fields the file does not set, such as the test limit, since the UpdateData(FALSE)
  // at the end writes every field back.
  if (!UpdateData(TRUE))
    return;
  CString path;
  if (!ConnectionInfoDialogs::AskForFile(this, true, CString(), path))
    return;
  CDatabaseConnectionData scratch;
  ConnectionInfoFile::ReadOutcome outcome;
  if (!ConnectionInfoDialogs::Accepted(ConnectionInfoFile::Import(path, true, scratch, outcome)))
    return;
  // All these fields are replaced: where the file lacks a time-out or a readable login, the fresh
  // scratch object's value appears, not the one shown before. The settings change only on OK.
  m_password = scratch.Password();
  m_userName = scratch.UserName();
  m_connectionTimeout = static_cast<int>(scratch.ConnectionTimeout());
  m_commandTimeout = static_cast<int>(scratch.CommandTimeout());
  m_connectionOptions = OneOptionPerLine(scratch.ConnectionString());
  UpdateData(FALSE);
}
