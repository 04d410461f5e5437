#include "wessamir/inspector/ParamDbInspectorDlg.h"

#include <dovrane/LibMgr.h>
#include <elsket/FileOperations.h>
#include <elsket/FilePaths.h>
#include <fannulo/SeaBase.h>
#include <framework/MessageBox.h>
#include <framework/Resources.h>

#include <windows.h>

#include <commctrl.h>

#include <cwchar>

#include "resource.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/inspector/InspectorCells.h"

namespace {

constexpr std::size_t kInitialCategories = 100;

// A text of the string table with %1 filled in.
CString Message1(UINT id, const CString& value) {
  CString text;
  const LPCWSTR values[] = {value.GetString()};
  AfxFormatStrings(text, WessamirString(id).GetString(), values, 1);
  return text;
}

// The bytes of a column's value in the accessor's buffer (texts bound by
// reference: the text they point to).
struct CValueBytes {
  const void* data = nullptr;
  std::size_t size = 0;
  int type = 0;
};

CValueBytes ValueOf(const db::CDynamicAccessor& row, DBORDINAL ordinal) {
  CValueBytes bytes;
  DBTYPE bound = 0;
  if (!row.GetColumnType(ordinal, &bound))
    return bytes;
  const DBTYPE base = bound & ~DBTYPE_BYREF;
  bytes.type = base;
  DBSTATUS status = DBSTATUS_S_OK;
  row.GetStatus(ordinal, &status);
  void* value = row.GetValue(ordinal);
  if (!value || status != DBSTATUS_S_OK)
    return bytes;
  const DBBINDING& binding = row.Bindings()[ordinal - 1];
  if (bound & DBTYPE_BYREF) {
    const void* target = *static_cast<void* const*>(value);
    if (!target)
      return bytes;
    bytes.data = target;
    bytes.size = base == DBTYPE_WSTR ? (wcslen(static_cast<const wchar_t*>(target)) + 1) * sizeof(wchar_t)
                                     : strlen(static_cast<const char*>(target)) + 1;
    return bytes;
  }
  bytes.data = value;
  bytes.size = binding.cbMaxLen;
  return bytes;
}

}  // namespace

BEGIN_MESSAGE_MAP(CParamDbInspectorDlg, CDialog3d)
  ON_BN_CLICKED(IDC_WESSAMIR_INSPECTOR_CONNECT, OnConnectClicked)
  ON_BN_CLICKED(IDC_WESSAMIR_INSPECTOR_OVERVIEW, OnConnectClicked)
  ON_NOTIFY(NM_DBLCLK, IDC_WESSAMIR_INSPECTOR_LIST, OnListDoubleClicked)
  ON_WM_SIZE()
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_CHECKBOX_CLICKED, OnCheckboxClicked)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_COMBO_SELECTION, OnComboSelection)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_EDIT_END, OnEditEnd)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_LINK_CLICKED, OnLinkClicked)
END_MESSAGE_MAP()

CParamDbInspectorDlg::CParamDbInspectorDlg(CWnd* parent)
    : CDialog3d(WessamirDLL, IDD_WESSAMIR_PARAMDB_INSPECTOR, parent), m_columnCategory(kInitialCategories, -1) {}

CParamDbInspectorDlg::~CParamDbInspectorDlg() {
  if (GetSafeHwnd())
    DestroyWindow();
  m_connection.CloseConnection();
}

void CParamDbInspectorDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WESSAMIR_INSPECTOR_FILE, m_fileEdit);
  DDX_Text(pDX, IDC_WESSAMIR_INSPECTOR_FILE, m_databasePath);
  DDX_Control(pDX, IDC_WESSAMIR_INSPECTOR_LIST, m_list);
  DDX_Control(pDX, IDC_WESSAMIR_INSPECTOR_CAPTION, m_caption);
  DDX_Control(pDX, IDC_WESSAMIR_INSPECTOR_OVERVIEW, m_overviewButton);
}

BOOL CParamDbInspectorDlg::OnInitDialog() {
  CSwitchResourceDefault resources(WessamirDLL.hResource);
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_WESSAMIR_INSPECTOR_FILE_LABEL, CEdges::TOP_LEFT());
  D3dLayoutChild(IDC_WESSAMIR_INSPECTOR_FILE, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(IDC_WESSAMIR_INSPECTOR_CONNECT, CEdges::TOP_RIGHT());
  D3dLayoutChild(IDC_WESSAMIR_INSPECTOR_CAPTION, CEdges::TOP_LEFT());
  D3dLayoutChild(IDC_WESSAMIR_INSPECTOR_OVERVIEW, CEdges::TOP_RIGHT());
  D3dLayoutChild(IDC_WESSAMIR_INSPECTOR_LIST, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_RIGHT());
  D3dLayoutChild(IDCANCEL, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  m_fileEdit.EnableFileBrowseButton(L"mdb", L"Access database files (*.mdb)|*.mdb||",
                                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  m_state = NothingListed;
  m_overviewButton.ShowWindow(SW_HIDE);
  m_list.SetFullRowSelect();
  return TRUE;
}

void CParamDbInspectorDlg::ShowInspector() {
  if (!m_isOpen) {
    m_isOpen = true;
    DisplayDialog();
  } else {
    if (GetSafeHwnd())
      UpdateData(FALSE);
    BringWindowToTop();
  }
}

void CParamDbInspectorDlg::OnOK() {
  m_isOpen = false;
  m_connection.CloseConnection();
  DestroyWindow();
}

void CParamDbInspectorDlg::OnCancel() { OnOK(); }

void CParamDbInspectorDlg::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  if (m_state == ContentShown && m_list.GetSafeHwnd())
    m_list.AutosizeColumnWidth(-1);
}

void CParamDbInspectorDlg::OnConnect() {
  m_fileEdit.GetWindowText(m_databasePath);
  m_list.SetDisplayStyle(LVS_REPORT);
  m_list.DeleteAllColumns();
  m_overviewButton.ShowWindow(SW_HIDE);

  CString path = m_databasePath;
  FileIO::makePathAbsolute(path, CSeaBase::DefaultPath());
  if (path.IsEmpty() || !FileIO::FileExists(path)) {
    AfxMessageBox(L"Datenbank-Datei nicht gefunden!", MB_OK | MB_ICONERROR);
    return;
  }
  if (!m_connection.OpenAccessDb(path) || !m_connection.StartSession()) {
    AfxMessageBox(L"Fehler beim Öffnen der Datenbank!", MB_OK | MB_ICONERROR);
    m_connection.CloseConnection();
    return;
  }
  db::CTables tables;
  if (FAILED(tables.Open(m_connection.TheSession(), nullptr, nullptr, nullptr, L"TABLE"))) {
    AfxMessageBox(L"Fehler beim Laden der Tabellen!", MB_OK | MB_ICONERROR);
    m_connection.CloseConnection();
    return;
  }
  m_idNames.ReadData(&m_connection);
  m_list.AddColumn(L"Tabelle", LVCFMT_LEFT, 100);
  m_list.SetBatchInsertMode(true);
  for (HRESULT hr = tables.MoveFirst(); hr == S_OK; hr = tables.MoveNext())
    m_list.InsertItem(-1, tables.m_szName);
  tables.Close();
  m_list.SetBatchInsertMode(false);
  m_list.SetDisplayStyle(LVS_LIST);
  m_connection.EndSession();
  m_state = TablesListed;
  m_caption.SetWindowText(WessamirString(IDS_WESSAMIR_INSPECTOR_TABLES));
}

void CParamDbInspectorDlg::OnListDoubleClicked(NMHDR*, LRESULT* result) {
  OnListDoubleClick();
  if (result)
    *result = 0;
}

void CParamDbInspectorDlg::OnListDoubleClick() {
  if (m_state != TablesListed)
    return;
  const int row = m_list.GetCurSel(-1);
  if (row < 0)
    return;
  m_tableName = m_list.GetItemText(row, 0);
  if (!m_tableName.IsEmpty())
    ShowTable();
}

void CParamDbInspectorDlg::EnsureCategory(std::size_t ordinal) {
  std::size_t size = m_columnCategory.size();
  while (size <= ordinal)
    size *= 2;
  m_columnCategory.resize(size, -1);
}

int CParamDbInspectorDlg::Category(std::size_t ordinal) const {
  return ordinal < m_columnCategory.size() ? m_columnCategory[ordinal] : -1;
}

// The layer reports no bookmark column: ordinals 1 .. count are the data
// columns, and list column c shows ordinal c + 1.
void CParamDbInspectorDlg::ShowTable() {
  m_list.DeleteAllColumns();
  m_list.SetDisplayStyle(LVS_REPORT);
  CWunekDbTable table;
  const int count = m_connection.OpenTable(table, m_tableName, false);
  if (count < 1) {
    m_connection.EndSession();
    AfxMessageBox(Message1(IDS_WESSAMIR_INSPECTOR_OPEN_FAILED, m_tableName), MB_OK | MB_ICONERROR);
    return;
  }
  const DBORDINAL columns = static_cast<DBORDINAL>(count);
  EnsureCategory(columns);
  for (DBORDINAL ordinal = 1; ordinal <= columns; ++ordinal) {
    const LPOLESTR name = table.GetColumnName(ordinal);
    DBTYPE type = 0;
    table.GetColumnType(ordinal, &type);
    type &= ~DBTYPE_BYREF;
    m_columnCategory[ordinal] = m_idNames.GetNameMatch(CString(name ? name : L""));
    m_list.AddColumn(InspectorCells::ColumnTitle(name, type), LVCFMT_LEFT, 100);
  }
  m_list.SetBatchInsertMode(true);
  const bool any = table.GetRowCount() > 0;
  int row = -1;
  for (HRESULT hr = any ? S_OK : DB_S_ENDOFROWSET; hr == S_OK; hr = table.MoveNext()) {
    for (DBORDINAL ordinal = 1; ordinal <= columns; ++ordinal) {
      const int column = static_cast<int>(ordinal - 1);
      const CValueBytes value = ValueOf(table, ordinal);
      const int category = Category(ordinal);
      const CString text = InspectorCells::CellText(value.type, value.data, value.size, &m_idNames, category);
      if (column == 0)
        row = m_list.InsertItem(-1, text);
      else
        m_list.SetItemText(row, column, text);
      if (value.type == InspectorCells::kBool) {
        m_list.SetCheckbox(row, column, InspectorCells::IntValue(value.type, value.data, value.size) != 0 ? 1 : 0);
      } else if (value.type == InspectorCells::kInt32 && category >= 0 &&
                 static_cast<unsigned>(category) < CWunekDbIdNameService::kTableCount) {
        m_list.SetComboBox(row, column, &m_idNames.GetIdNameMap(static_cast<unsigned>(category)), -1, -1);
        // The entries are plain names: the current id selects its entry,
        // and the cell keeps showing the name with the id.
        m_list.SetComboSelection(row, column, InspectorCells::IntValue(value.type, value.data, value.size));
        m_list.SetItemText(row, column, text);
      } else {
        m_list.SetEdit(row, column, true);
      }
    }
  }
  m_list.SetBatchInsertMode(false);
  table.Close();
  m_connection.EndSession();
  m_list.AutosizeColumnWidth(-1);
  m_state = ContentShown;
  m_overviewButton.ShowWindow(SW_SHOW);
  m_caption.SetWindowText(Message1(IDS_WESSAMIR_INSPECTOR_CONTENT, m_tableName));
}

bool CParamDbInspectorDlg::OpenForChange(CWunekDbTable& table, int row, int column) {
  const int count = m_connection.OpenTable(table, m_tableName, true);
  if (count <= column) {
    m_connection.EndSession();
    AfxMessageBox(Message1(IDS_WESSAMIR_INSPECTOR_OPEN_FAILED, m_tableName), MB_OK | MB_ICONERROR);
    return false;
  }
  if (row > 0)
    table.MoveNext(static_cast<LONG_PTR>(row) - 1, true);
  return true;
}

void CParamDbInspectorDlg::CloseChange(CWunekDbTable& table) {
  table.Close();
  m_connection.EndSession();
}

void CParamDbInspectorDlg::ChangeFailed(int row, const CString& columnName, const wchar_t* step) {
  CString text;
  text.Format(WessamirString(IDS_WESSAMIR_INSPECTOR_SET_FAILED).GetString(), m_tableName.GetString(),
              columnName.GetString(), row, step);
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

void CParamDbInspectorDlg::WriteValue(CWunekDbTable& table, int row, int column, const void* value, DBTYPE type) {
  const DBORDINAL ordinal = static_cast<DBORDINAL>(column) + 1;
  const LPOLESTR name = table.GetColumnName(ordinal);
  const CString columnName(name ? name : L"");
  bool set = false;
  switch (type) {
    case DBTYPE_I4: set = table.SetValue(ordinal, *static_cast<const int*>(value)); break;
    case DBTYPE_R4: set = table.SetValue(ordinal, *static_cast<const float*>(value)); break;
    case DBTYPE_BOOL: {
      // A boolean is written as -1 or 0 into the column's own type.
      const int flag = *static_cast<const VARIANT_BOOL*>(value) ? -1 : 0;
      set = table.SetValue(ordinal, flag);
      break;
    }
    default: break;
  }
  HRESULT hr = set ? table.SetData() : E_FAIL;
  if (hr == S_OK || hr == DB_S_ERRORSOCCURRED) {
    hr = table.Update();
    if (FAILED(hr))
      ChangeFailed(row, columnName, L"Update()");
  } else {
    ChangeFailed(row, columnName, L"SetData()");
  }
}

LRESULT CParamDbInspectorDlg::OnCheckboxClicked(WPARAM rowParam, LPARAM columnParam) {
  const int row = static_cast<int>(rowParam);
  const int column = static_cast<int>(columnParam);
  CWunekDbTable table;
  if (!OpenForChange(table, row, column))
    return 0;
  DBTYPE type = 0;
  table.GetColumnType(static_cast<DBORDINAL>(column) + 1, &type);
  if ((type & ~DBTYPE_BYREF) == DBTYPE_BOOL) {
    const VARIANT_BOOL flag = m_list.GetCheckbox(row, column) == 1 ? VARIANT_TRUE : VARIANT_FALSE;
    WriteValue(table, row, column, &flag, DBTYPE_BOOL);
  }
  CloseChange(table);
  return 0;
}

LRESULT CParamDbInspectorDlg::OnComboSelection(WPARAM rowParam, LPARAM columnParam) {
  const int row = static_cast<int>(rowParam);
  const int column = static_cast<int>(columnParam);
  CWunekDbTable table;
  if (!OpenForChange(table, row, column))
    return 0;
  const DBORDINAL ordinal = static_cast<DBORDINAL>(column) + 1;
  DBTYPE type = 0;
  table.GetColumnType(ordinal, &type);
  const int category = Category(ordinal);
  if ((type & ~DBTYPE_BYREF) == DBTYPE_I4 && category >= 0) {
    const int chosen = m_list.GetComboCurSel(row, column);
    int stored = 0;
    table.GetValue(ordinal, &stored);
    if (chosen != -1 && chosen != stored)
      WriteValue(table, row, column, &chosen, DBTYPE_I4);
  }
  CloseChange(table);
  return 0;
}

LRESULT CParamDbInspectorDlg::OnEditEnd(WPARAM rowParam, LPARAM columnParam) {
  const int row = static_cast<int>(rowParam);
  const int column = static_cast<int>(columnParam);
  CWunekDbTable table;
  if (!OpenForChange(table, row, column))
    return 0;
  const DBORDINAL ordinal = static_cast<DBORDINAL>(column) + 1;
  DBTYPE type = 0;
  table.GetColumnType(ordinal, &type);
  type &= ~DBTYPE_BYREF;
  const CString text = m_list.GetItemText(row, column);
  switch (type) {
    case DBTYPE_I4: {
      int number = 0;
      if (swscanf(text, L"%d", &number) == 1)
        WriteValue(table, row, column, &number, DBTYPE_I4);
      break;
    }
    case DBTYPE_R4: {
      float number = 0;
      if (swscanf(text, L"%f", &number) == 1)
        WriteValue(table, row, column, &number, DBTYPE_R4);
      break;
    }
    case DBTYPE_WSTR: {
      const LPOLESTR name = table.GetColumnName(ordinal);
      const CString columnName(name ? name : L"");
      table.Close();
      if (!m_connection.SetStringValue(m_tableName, static_cast<unsigned>(ordinal), static_cast<unsigned>(row), text))
        ChangeFailed(row, columnName, L"SetString()");
      m_connection.EndSession();
      return 0;
    }
    default: {
      CString message;
      message.Format(L"Unsupported data type %d; could not set value.", static_cast<int>(type));
      AfxMessageBox(message, MB_OK | MB_ICONERROR);
      break;
    }
  }
  CloseChange(table);
  return 0;
}

LRESULT CParamDbInspectorDlg::OnLinkClicked(WPARAM, LPARAM) { return 1; }
