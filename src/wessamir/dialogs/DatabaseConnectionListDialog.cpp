/*
 * Shows the names of a configuration list and applies each command to that list directly, so there
 * is nothing to write back on closing. Handlers that add, remove or rename entries call BuildList,
 * which refills the list box and drops the selection; EnableButtons then sets the buttons from the
 * selection and the active entry. New, copied and imported entries share one path: they are put
 * into the list first, then EditNewEntry opens the connection dialog on them.
 */
#include "wessamir/dialogs/DatabaseConnectionListDialog.h"

#include <sivrane/Edges.h>

#include "resource.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/dialogs/ConnectionInfoDialogs.h"
#include "wessamir/dialogs/DatabaseConnectionDialog.h"
#include "wessamir/dialogs/NameDialog.h"

BEGIN_MESSAGE_MAP(CDatabaseConnectionListDialog, CDialog3d)
  ON_BN_CLICKED(IDC_WESSAMIR_LIST_NEW, OnAddNew)
  ON_BN_CLICKED(IDC_WESSAMIR_LIST_COPY, OnCopy)
  ON_BN_CLICKED(IDC_WESSAMIR_LIST_DELETE, OnRemove)
  ON_BN_CLICKED(IDC_WESSAMIR_LIST_RENAME, OnRename)
  ON_BN_CLICKED(IDC_WESSAMIR_LIST_EDIT, OnEdit)
  ON_LBN_SELCHANGE(IDC_WESSAMIR_LIST_NAMES, OnSelchangeNames)
  ON_LBN_DBLCLK(IDC_WESSAMIR_LIST_NAMES, OnDblclkNames)
  ON_BN_CLICKED(IDC_WESSAMIR_LIST_ACTIVATE, OnActivate)
  ON_BN_CLICKED(IDC_WESSAMIR_EXPORT, OnExport)
  ON_BN_CLICKED(IDC_WESSAMIR_IMPORT, OnImport)
END_MESSAGE_MAP()

CDatabaseConnectionListDialog::CDatabaseConnectionListDialog(CDatabaseConnectionDataList& list, CWnd* parent)
    : CDialog3d(WessamirDLL, IDD_WESSAMIR_CONNECTION_LIST, parent), m_list(list) {}

// Controls are attached here and no values are moved. The base class's OnInitDialog triggers this,
// so it must run before BuildList uses the members.
void CDatabaseConnectionListDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WESSAMIR_LIST_ACTIVATE, m_activateButton);
  DDX_Control(pDX, IDC_WESSAMIR_LIST_ACTIVE, m_activeEdit);
  DDX_Control(pDX, IDC_WESSAMIR_LIST_EDIT, m_editButton);
  DDX_Control(pDX, IDC_WESSAMIR_LIST_NAMES, m_namesList);
  DDX_Control(pDX, IDOK, m_closeButton);
  DDX_Control(pDX, IDC_WESSAMIR_LIST_RENAME, m_renameButton);
  DDX_Control(pDX, IDC_WESSAMIR_LIST_DELETE, m_deleteButton);
  DDX_Control(pDX, IDC_WESSAMIR_LIST_COPY, m_copyButton);
  DDX_Control(pDX, IDC_WESSAMIR_LIST_NEW, m_newButton);
}

BOOL CDatabaseConnectionListDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  SetupDialogLayout();
  BuildList();
  return TRUE;
}

// Enter reaches OK even while Close is disabled: without an active entry
// the dialog stays.
void CDatabaseConnectionListDialog::OnOK() {
  if (m_list.GetCurrent())
    CDialog3d::OnOK();
}

// Escape and the close box end nothing: the dialog is left by Close only,
// once a configuration is active.
void CDatabaseConnectionListDialog::OnCancel() {}

void CDatabaseConnectionListDialog::SetupDialogLayout() {
  D3dLayoutChild(IDC_WESSAMIR_HEADING, CEdges::TOP_LEFT());
  D3dLayoutChild(IDC_WESSAMIR_LIST_NAMES, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  for (UINT id : {IDC_WESSAMIR_LIST_NEW, IDC_WESSAMIR_LIST_DELETE, IDC_WESSAMIR_LIST_COPY, IDC_WESSAMIR_LIST_RENAME,
                  IDC_WESSAMIR_LIST_EDIT, IDC_WESSAMIR_LIST_ACTIVATE})
    D3dLayoutChild(id, CEdges::TOP_RIGHT());
  D3dLayoutChild(IDC_WESSAMIR_LIST_ACTIVE, CEdges::BOTTOM_LEFT_RIGHT());
  for (UINT id : {IDC_WESSAMIR_LIST_ACTIVE_LABEL, IDC_WESSAMIR_IMPORT, IDC_WESSAMIR_EXPORT})
    D3dLayoutChild(id, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
}

void CDatabaseConnectionListDialog::BuildList() {
  // Emptying the box also clears the selection, so the buttons that need a selected entry are
  // disabled until the user picks one again.
  m_namesList.ResetContent();
  for (const CDatabaseConnectionDataList::Entry& entry : m_list)
    m_namesList.AddString(entry.name);
  m_activeEdit.SetWindowText(m_list.GetCurrent() ? m_list.GetCurrentName().GetString() : L"");
  EnableButtons();
  m_namesList.SetFocus();
}

// Without a selection the name is left as it was, so callers must test the return value before
// using it.
bool CDatabaseConnectionListDialog::SelectedName(CString& name) const {
  const int selected = m_namesList.GetCurSel();
  if (selected == LB_ERR)
    return false;
  m_namesList.GetText(selected, name);
  return true;
}

void CDatabaseConnectionListDialog::EnableButtons() {
  CString name;
  const bool selected = SelectedName(name);
  for (CWnd* button : {static_cast<CWnd*>(&m_renameButton), static_cast<CWnd*>(&m_deleteButton),
                       static_cast<CWnd*>(&m_copyButton), static_cast<CWnd*>(&m_editButton),
                       GetDlgItem(IDC_WESSAMIR_IMPORT), GetDlgItem(IDC_WESSAMIR_EXPORT)})
    if (button)
      button->EnableWindow(selected);
  const bool current = m_list.GetCurrent() != nullptr;
  m_closeButton.EnableWindow(current);
  // With "A" active, selecting "A" disables Activate and selecting "B" enables it; with nothing
  // active any selection will do. The current name is asked for only once there is a current
  // entry.
  m_activateButton.EnableWindow(selected && (!current || name != m_list.GetCurrentName()));
}

bool CDatabaseConnectionListDialog::AskName(const CString& proposal, CString& name) {
  CNameDialog dialog(proposal, this);
  if (dialog.DoModal() != IDOK)
    return false;
  name = dialog.m_name;
  return true;
}

void CDatabaseConnectionListDialog::EditNewEntry(const CString& name) {
  CDatabaseConnectionData* settings = m_list.GetEntry(name);
  if (!settings)
    return;
  // The dialog works on the entry inside the list, so OK needs no further step here.
  CDatabaseConnectionDialog dialog(*settings, this);
  dialog.m_debugFlag = m_debugFlag;
  if (dialog.DoModal() != IDOK)
    m_list.RemoveEntry(name);
}

void CDatabaseConnectionListDialog::OnAddNew() {
  CString name;
  // The name is asked for first, and the dialog opens only if the list took the entry. BuildList
  // runs in either case.
  if (AskName(CString(), name) && m_list.AddNewEntry(name))
    EditNewEntry(name);
  BuildList();
}

void CDatabaseConnectionListDialog::OnCopy() {
  CString selected, name;
  // An unchanged name ends the copy quietly. The copy is a separate entry, so Cancel in its dialog
  // removes it and leaves the original.
  if (SelectedName(selected) && AskName(selected, name) && name != selected && m_list.CopyEntry(selected, name))
    EditNewEntry(name);
  BuildList();
}

void CDatabaseConnectionListDialog::OnRemove() {
  CString selected;
  if (SelectedName(selected))
    m_list.RemoveEntry(selected);
  BuildList();
}

void CDatabaseConnectionListDialog::OnRename() {
  CString selected, name;
  // Leaving before BuildList keeps the selection when nothing is renamed.
  if (!SelectedName(selected) || !AskName(selected, name) || name == selected)
    return;
  m_list.RenameEntry(selected, name);
  BuildList();
}

void CDatabaseConnectionListDialog::OnEdit() {
  CString selected;
  if (!SelectedName(selected))
    return;
  // Unlike a new entry, an existing one stays on Cancel. Its name cannot change here, so the box
  // is not refilled and the selection survives.
  if (CDatabaseConnectionData* settings = m_list.GetEntry(selected)) {
    CDatabaseConnectionDialog dialog(*settings, this);
    dialog.m_debugFlag = m_debugFlag;
    dialog.DoModal();
  }
  m_namesList.SetFocus();
}

void CDatabaseConnectionListDialog::OnSelchangeNames() { EnableButtons(); }

void CDatabaseConnectionListDialog::OnDblclkNames() { OnEdit(); }

// The box is not rebuilt, so the selection stays; EnableButtons then disables Activate for the
// entry now active and lets the dialog be closed.
void CDatabaseConnectionListDialog::OnActivate() {
  CString selected;
  if (!SelectedName(selected))
    return;
  m_list.SetCurrent(selected);
  m_activeEdit.SetWindowText(selected);
  EnableButtons();
}

void CDatabaseConnectionListDialog::OnExport() {
  CString selected;
  const CDatabaseConnectionData* settings = SelectedName(selected) ? m_list.GetEntry(selected) : nullptr;
  if (!settings)
    return;
  ConnectionInfoFile::WriteRequest request;
  // The request's time-outs stay off, so a file exported from the list holds none, unlike one from
  // the connection dialog.
  request.label = settings->Name();
  ConnectionInfoDialogs::ExportAsked(this, *settings, request);
}

void CDatabaseConnectionListDialog::OnImport() {
  CString path;
  if (ConnectionInfoDialogs::AskForFile(this, true, CString(), path))
    ImportConnectionSettingsFile(path);
}

// The entry is added only after the file was accepted, so a refused file leaves the list
// unchanged.
bool CDatabaseConnectionListDialog::ImportConnectionSettingsFile(const CString& path) {
  CDatabaseConnectionData scratch;
  ConnectionInfoFile::ReadOutcome outcome;
  const ConnectionInfoFile::Result result = ConnectionInfoFile::Import(path, false, scratch, outcome);
  // A file that cannot be opened gives false without a box, which lets a caller pass over it
  // silently.
  if (result == ConnectionInfoFile::Result::CannotOpen || !ConnectionInfoDialogs::Accepted(result))
    return false;
  CDatabaseConnectionData* settings = m_list.AddNewEntry(outcome.name);
  if (!settings)
    return false;
  // Only what the file can supply is copied; the time-outs stay as AddNewEntry set them, because
  // the import ran without them.
  settings->Authentification(scratch.Authentification());
  settings->UserName(scratch.UserName());
  settings->Password(scratch.Password());
  settings->SetServerAndDbName(scratch.ServerName(), scratch.DatabaseName());
  // Cancel in this dialog removes the entry, so the settings pointer must not be used after this
  // call. The result is true even then: it tells that the file was imported, not that the entry
  // was kept.
  EditNewEntry(outcome.name);
  // This method is public and may run before the dialog has a window; BuildList needs the
  // controls.
  if (GetSafeHwnd())
    BuildList();
  return true;
}
