#include "ambrosk/dialogs/ResultDbConnectionListDialog.h"

#include "ambrosk/AmbroskModule.h"
#include "ambrosk/dialogs/ConnectionTips.h"
#include "ambrosk/dialogs/ResultDbConnectionDialog.h"
#include "ambrosk/dialogs/YmbraConnectionSettingsDlg.h"
#include "resource.h"

#include <shellapi.h>

#include <type_traits>

// What the list dialog does differently for the two kinds of connection:
// the list, the columns, the connection dialog, what the questions name, the
// match of an imported connection and the reset entry.
template <class Kind>
struct ConnectionListSteps;

struct ConnectionListAccess {
  static CXListCtrl& Rows(CResultDbConnectionListDialog& d) { return d.m_list; }
};

template <>
struct ConnectionListSteps<CResultDbConnectionInfo> : ConnectionListAccess {
  using Info = CResultDbConnectionInfo;
  using List = CResultDbConnectionInfoList;
  using Dialog = CResultDbConnectionDialog;
  static List& Of(CResultDbConnectionListDialog& d) { return *d.m_resultDbList; }
  static void Prepare(Dialog& dialog, const CResultDbConnectionListDialog& d) {
    dialog.m_revealUserName = d.m_revealUserName;
  }
  // The second and third columns; the questions name them as "%s on %s".
  static CString Second(const Info& c) { return c.Database; }
  static CString Third(const Info& c) { return c.Server; }
  static CString What(const Info& c) { return c.Database; }
  static CString Where(const Info& c) { return c.Server; }
  static UINT TestOk() { return IDS_AMBROSK_CONNECTION_WORKING; }
  static Info* Match(List& list, const Info& c) { return list.FindConnectionToDb(c); }
  static void Reset(Info& c) {
    c.Set(L"(local)", L"KorvanData_ProdDb", L"none", CResultDbConnectionInfo::DefaultPassword(), 0, false);
    c.SetLabel(L"KorvanData");
  }
};

template <>
struct ConnectionListSteps<COstrelConnectionInfo> : ConnectionListAccess {
  using Info = COstrelConnectionInfo;
  using List = COstrelConnectionInfoList;
  using Dialog = CYmbraConnectionSettingsDlg;
  static List& Of(CResultDbConnectionListDialog& d) { return *d.m_ostrelList; }
  static void Prepare(Dialog&, const CResultDbConnectionListDialog&) {}
  static CString Second(const Info& c) { return c.ServerName; }
  static CString Third(const Info& c) { return c.Line; }
  static CString What(const Info& c) { return c.Line; }
  static CString Where(const Info& c) { return c.ServerName; }
  static UINT TestOk() { return IDS_AMBROSK_YMBRA_TEST_OK; }
  static Info* Match(List& list, const Info& c) { return list.FindConnection(c); }
  static void Reset(Info& c) {
    c.Set(COstrelConnectionInfo::kLoopbackHost, L"Factory", L"KorvanData");
    c.SetLabel(L"Local YMBRA");
  }
};

namespace {

template <class Info>
using ListSteps = ConnectionListSteps<Info>;

// The connection in its dialog; true after OK, with the copy and its changed flag.
template <class Info>
bool EditConnection(CResultDbConnectionListDialog& d, const Info& entry, Info& copy, bool& changed) {
  typename ListSteps<Info>::Dialog dialog(&entry, &d);
  ListSteps<Info>::Prepare(dialog, d);
  if (dialog.DoModal() != IDOK)
    return false;
  copy = dialog.m_connection;
  changed = dialog.m_changed;
  return true;
}

template <class Info>
CString DeleteQuestion(const Info& c) {
  CString text;
  text.Format(L"Really delete infos for %s (%s on %s)?", c.Label.GetString(), ListSteps<Info>::What(c).GetString(),
              ListSteps<Info>::Where(c).GetString());
  return text;
}

template <class Info>
CString MatchQuestion(const Info& c) {
  CString text;
  text.Format(L"There is already a connection to %s on %s in the list. Do you want to apply the imported settings "
              L"to this connection?",
              ListSteps<Info>::What(c).GetString(), ListSteps<Info>::Where(c).GetString());
  return text;
}

template <class Info>
void FillRows(CResultDbConnectionListDialog& d, Info*) {
  CXListCtrl& list = ListSteps<Info>::Rows(d);
  auto& entries = ListSteps<Info>::Of(d);
  list.DeleteAllItems();
  int row = 0;
  for (POSITION pos = entries.GetHeadPosition(); pos; ++row) {
    Info* entry = entries.GetNext(pos);
    list.InsertItem(row, entry->Label, entry);
    list.SetRadioButton(row, 0, entry == entries.ActiveConnection() ? 3 : 4);
    list.SetItemText(row, 1, ListSteps<Info>::Second(*entry));
    list.SetItemText(row, 2, ListSteps<Info>::Third(*entry));
  }
  for (int column = 0; column < 3; ++column)
    list.AutosizeColumnWidth(column);
}

template <class Info>
Info* EntryOfRow(CResultDbConnectionListDialog& d, CXListCtrl& list, int row) {
  if (row < 0)
    return nullptr;
  auto* entry = static_cast<Info*>(const_cast<void*>(list.GetItemDataPtr(row)));
  auto& entries = ListSteps<Info>::Of(d);
  return entry && entries.Find(entry) ? entry : nullptr;
}

template <class Info>
Info* SelectedOf(CResultDbConnectionListDialog& d) {
  CXListCtrl& rows = ListSteps<Info>::Rows(d);
  return EntryOfRow<Info>(d, rows, rows.GetSelectedItem());
}

}  // namespace

template <class Step>
void CResultDbConnectionListDialog::ForKind(Step step) {
  if (m_resultDbList)
    step(static_cast<CResultDbConnectionInfo*>(nullptr));
  else if (m_ostrelList)
    step(static_cast<COstrelConnectionInfo*>(nullptr));
}

BEGIN_MESSAGE_MAP(CResultDbConnectionListDialog, CDialog3d)
  ON_BN_CLICKED(IDC_AMBROSK_LIST_ACTIVATE, OnActivate)
  ON_BN_CLICKED(IDC_AMBROSK_LIST_SETTINGS, OnSettings)
  ON_BN_CLICKED(IDC_AMBROSK_LIST_TEST, OnTest)
  ON_BN_CLICKED(IDC_AMBROSK_LIST_NEW, OnNew)
  ON_BN_CLICKED(IDC_AMBROSK_LIST_DELETE, OnDelete)
  ON_BN_CLICKED(IDC_AMBROSK_LIST_EXPORT, OnExport)
  ON_BN_CLICKED(IDC_AMBROSK_LIST_IMPORT, OnImport)
  ON_BN_CLICKED(IDC_AMBROSK_LIST_RESET, OnReset)
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

CResultDbConnectionListDialog::CResultDbConnectionListDialog(CResultDbConnectionInfoList* resultDbList,
                                                             COstrelConnectionInfoList* ostrelList, CWnd* parent)
    : CDialog3d(AmbroskDLL, IDD_AMBROSK_CONNECTION_LIST, parent),
      m_resultDbList(resultDbList),
      m_ostrelList(resultDbList ? nullptr : ostrelList) {}

void CResultDbConnectionListDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_AMBROSK_CONNECTION_LIST, m_list);
}

BOOL CResultDbConnectionListDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  m_changed = false;
  m_list.InsertColumn(0, L"Connection", LVCFMT_LEFT, 100);
  if (m_resultDbList) {
    m_list.InsertColumn(1, L"Database", LVCFMT_LEFT, 100);
    m_list.InsertColumn(2, L"Server", LVCFMT_LEFT, 100);
  } else {
    m_list.InsertColumn(1, L"Server", LVCFMT_LEFT, 100);
    m_list.InsertColumn(2, L"Line", LVCFMT_LEFT, 100);
    SetWindowText(AmbroskString(IDS_AMBROSK_OSTREL_CONNECTIONS));
  }
  // A radio button switched on makes its row's entry the active one.
  m_list.m_fnOnItemStateChange = [this](int row, int column) {
    if (column != 0 || !m_list.GetItemRadioOn(row, 0))
      return;
    ForKind([&](auto* kind) {
      using Info = std::remove_pointer_t<decltype(kind)>;
      if (Info* entry = EntryOfRow<Info>(*this, m_list, row))
        ListSteps<Info>::Of(*this).SetActiveConnection(entry);
    });
    m_changed = true;
  };
  m_list.m_fnOnDblClick = [this](int row, int) {
    if (row >= 0)
      OnSettings();
  };
  FillList();
  if (!m_importFile.IsEmpty()) {
    const CString file = m_importFile;
    m_importFile.Empty();
    ImportConnectionFile(file);
  }
  return TRUE;
}

void CResultDbConnectionListDialog::FillList() {
  // The row of the entry selected before stays selected.
  const void* selected = SelectedEntry();
  ForKind([this](auto* kind) { FillRows(*this, kind); });
  if (selected)
    m_list.SetCurSel(m_list.FindDataItemPtr(selected), true);
}

void* CResultDbConnectionListDialog::SelectedEntry() {
  void* entry = nullptr;
  ForKind([&](auto* kind) { entry = SelectedOf<std::remove_pointer_t<decltype(kind)>>(*this); });
  return entry;
}

namespace {

template <class Info>
void ActivateStep(CResultDbConnectionListDialog& d, Info*, bool& changed) {
  Info* entry = SelectedOf<Info>(d);
  if (!entry)
    return;
  auto& entries = ListSteps<Info>::Of(d);
  if (entries.ActiveConnection() != entry)
    entries.SetActiveConnection(entry);
  changed = true;
}

template <class Info>
void SettingsStep(CResultDbConnectionListDialog& d, Info*, bool& changed) {
  Info* entry = SelectedOf<Info>(d);
  if (!entry)
    return;
  Info copy;
  bool edited = false;
  if (EditConnection(d, *entry, copy, edited) && edited) {
    *entry = copy;
    changed = true;
  }
}

template <class Info>
void TestStep(CResultDbConnectionListDialog& d, Info*) {
  Info* entry = SelectedOf<Info>(d);
  if (!entry)
    entry = ListSteps<Info>::Of(d).ActiveConnection();
  if (entry && entry->TestConnection(true))
    AfxMessageBox(AmbroskString(ListSteps<Info>::TestOk()), MB_OK | MB_ICONINFORMATION);
}

template <class Info>
bool NewStep(CResultDbConnectionListDialog& d, Info*) {
  const Info fresh;
  Info copy;
  bool edited = false;
  if (!EditConnection(d, fresh, copy, edited))
    return false;
  auto& entries = ListSteps<Info>::Of(d);
  auto* added = new Info(copy);
  entries.AddTail(added);
  entries.SetActiveConnection(added);
  return true;
}

template <class Info>
void DeleteStep(CResultDbConnectionListDialog& d, Info*, bool& changed) {
  Info* entry = SelectedOf<Info>(d);
  auto& entries = ListSteps<Info>::Of(d);
  if (entries.GetCount() <= 1) {
    AfxMessageBox(L"The last connection in the list cannot be deleted.", MB_OK);
    return;
  }
  if (!entry)
    return;
  if (AfxMessageBox(DeleteQuestion(*entry), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const bool wasActive = entries.ActiveConnection() == entry;
  if (POSITION pos = entries.Find(entry))
    entries.RemoveAt(pos);
  delete entry;
  if (wasActive) {
    entries.SetActiveConnection(entries.GetHead());
    changed = true;
  }
}

template <class Info>
void ExportStep(CResultDbConnectionListDialog& d, Info*) {
  Info* entry = SelectedOf<Info>(d);
  if (!entry)
    return;
  const CString filter = AmbroskString(IDS_AMBROSK_CONNECTION_INFO_FILTER);
  const CString title = AmbroskString(IDS_AMBROSK_EXPORT_CONNECTION_TITLE);
  const CString proposal = entry->ProposedFileName();
  CFileDialog dialog(FALSE, L"rdci", proposal, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, &d);
  dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() == IDOK)
    entry->JsonExport(dialog.GetPathName());
}

template <class Info>
void ImportStep(CResultDbConnectionListDialog& d, Info*, const wchar_t* path, bool& changed) {
  Info imported;
  if (!imported.JsonImport(path))
    return;
  Info copy;
  bool edited = false;
  if (!EditConnection(d, imported, copy, edited))
    return;
  auto& entries = ListSteps<Info>::Of(d);
  Info* match = ListSteps<Info>::Match(entries, copy);
  if (match && AfxMessageBox(MatchQuestion(copy), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    *match = copy;
    entries.SetActiveConnection(match);
  } else {
    auto* added = new Info(copy);
    entries.AddTail(added);
    entries.SetActiveConnection(added);
  }
  changed = true;
}

template <class Info>
void ResetStep(CResultDbConnectionListDialog& d, Info*) {
  auto& entries = ListSteps<Info>::Of(d);
  while (entries.GetCount() > 1)
    delete entries.RemoveTail();
  if (entries.IsEmpty())
    entries.AddTail(new Info);
  Info* remaining = entries.GetHead();
  ListSteps<Info>::Reset(*remaining);
  entries.SetActiveConnection(remaining);
}

}  // namespace

void CResultDbConnectionListDialog::OnActivate() {
  ForKind([this](auto* kind) { ActivateStep(*this, kind, m_changed); });
  FillList();
}

void CResultDbConnectionListDialog::OnSettings() {
  ForKind([this](auto* kind) { SettingsStep(*this, kind, m_changed); });
  FillList();
}

void CResultDbConnectionListDialog::OnTest() {
  ForKind([this](auto* kind) { TestStep(*this, kind); });
}

void CResultDbConnectionListDialog::OnNew() {
  bool added = false;
  ForKind([&](auto* kind) { added = NewStep(*this, kind); });
  if (!added)
    return;
  m_changed = true;
  FillList();
}

void CResultDbConnectionListDialog::OnDelete() {
  ForKind([this](auto* kind) { DeleteStep(*this, kind, m_changed); });
  FillList();
}

void CResultDbConnectionListDialog::OnExport() {
  ForKind([this](auto* kind) { ExportStep(*this, kind); });
}

void CResultDbConnectionListDialog::OnImport() {
  const CString filter = AmbroskString(IDS_AMBROSK_CONNECTION_INFO_FILTER);
  const CString title = AmbroskString(IDS_AMBROSK_IMPORT_CONNECTION_TITLE);
  CFileDialog dialog(TRUE, L"rdci", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this);
  dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() == IDOK)
    ImportConnectionFile(dialog.GetPathName());
}

void CResultDbConnectionListDialog::ImportConnectionFile(const wchar_t* path) {
  if (!path || !*path)
    return;
  bool changed = false;
  ForKind([&](auto* kind) { ImportStep(*this, kind, path, changed); });
  if (!changed)
    return;
  m_changed = true;
  FillList();
}

void CResultDbConnectionListDialog::OnReset() {
  if (AfxMessageBox(ConnectionDialogGerman()
                        ? L"Sollen wirklich alle Verbindungen gel\u00F6scht werden?"
                        : L"Do you really want to delete all connections?",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  ForKind([this](auto* kind) { ResetStep(*this, kind); });
  m_changed = true;
  FillList();
}

void CResultDbConnectionListDialog::OnDropFiles(HDROP drop) {
  SetActiveWindow();
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  CString chosen;
  for (UINT i = 0; i < count && chosen.IsEmpty(); ++i) {
    const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
    CString path;
    ::DragQueryFileW(drop, i, path.GetBuffer(static_cast<int>(length) + 1), length + 1);
    path.ReleaseBuffer();
    if (path.Find(L".rdci") >= 0 || path.Find(L".json") >= 0)
      chosen = path;
    else
      AfxMessageBox(path + L":\nfile type not supported by Database Connection manager.", MB_OK | MB_ICONERROR);
  }
  ::DragFinish(drop);
  if (!chosen.IsEmpty())
    ImportConnectionFile(chosen);
  if (CWnd* main = AfxGetMainWnd())
    main->BringWindowToTop();
}

void CResultDbConnectionListDialog::OnOK() { CDialog3d::OnOK(); }
