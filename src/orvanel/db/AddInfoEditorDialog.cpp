#include "orvanel/db/AddInfoEditorDialog.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <wessamir/maindata/AdditionalInfoTable.h>
#include <wessamir/maindata/MainDataTable.h>
#include <wessamir/maindata/MeasurementReaders.h>
#include <wessamir/tables/IdStringTable.h>
#include <wessamir/tables/TemporaryTable.h>

#include <map>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "resource.h"

namespace {

// The id tables of the additional information's keys and values.
const wchar_t kKeyTable[] = L"AdditionalKeys";
const wchar_t kValueTable[] = L"AdditionalValues";

void ShowDatabaseError(const CDatabaseAccessorException& error) { AfxMessageBox(error.ErrorMessage(), MB_OK); }

}  // namespace

const wchar_t CAddInfoEditorDialog::kKeySetting[] = L"CAddInfoEditorDialog_Key";

IMPLEMENT_DYNAMIC(CAddInfoEditorDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CAddInfoEditorDialog, CDialog3d)
  ON_CBN_SELCHANGE(IDC_AIE_KEY, OnKeyChanged)
  ON_CBN_EDITCHANGE(IDC_AIE_KEY, OnKeyEdited)
  ON_CBN_SELCHANGE(IDC_AIE_VALUE, OnValueChanged)
  ON_EN_CHANGE(IDC_AIE_VALUE_EDIT, OnValueEdited)
  ON_EN_CHANGE(IDC_PW_PASSWORD, OnPasswordChanged)
  ON_BN_CLICKED(IDC_AIE_NEW_KEY, OnNewKey)
  ON_BN_CLICKED(IDC_AIE_NEW_VALUE, OnNewValue)
  ON_BN_CLICKED(IDC_AIE_WRITE, OnWrite)
END_MESSAGE_MAP()

CAddInfoEditorDialog::CAddInfoEditorDialog(CTemporaryTable& table, const CString& expectedPassword, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_ADDINFO_EDITOR, parent), CPasswordSecuredDialog(expectedPassword, &m_password, &m_write),
      m_listAssi(m_list), m_keyAssi(m_keyBox), m_valueAssi(m_valueBox), m_table(table),
      m_mainData(std::make_unique<CMainDataTable>(table.Settings())) {}

CAddInfoEditorDialog::~CAddInfoEditorDialog() = default;

void CAddInfoEditorDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_AIE_VALUE_EDIT, m_valueEdit);
  DDX_Control(pDX, IDC_PW_PASSWORD, m_password);
  DDX_Control(pDX, IDC_AIE_NEW_KEY, m_newKey);
  DDX_Control(pDX, IDC_AIE_NEW_VALUE, m_newValue);
  DDX_Control(pDX, IDC_PW_LIST, m_list);
  DDX_Control(pDX, IDC_AIE_WRITE, m_write);
  DDX_Control(pDX, IDC_AIE_KEY, m_keyBox);
  DDX_Control(pDX, IDC_AIE_VALUE, m_valueBox);
}

BOOL CAddInfoEditorDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_PW_TEXT, CEdges::LEFT_RIGHT());
  D3dLayoutChild(IDC_PW_LIST, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  for (UINT id : {IDC_AIE_KEY_LABEL, IDC_AIE_KEY, IDC_AIE_NEW_KEY, IDC_PW_LABEL, IDC_PW_PASSWORD})
    D3dLayoutChild(id, CEdges::BOTTOM() | CEdges::LEFT_HALF());
  for (UINT id : {IDC_AIE_VALUE_LABEL, IDC_AIE_VALUE, IDC_AIE_NEW_VALUE, IDC_AIE_VALUE_EDIT})
    D3dLayoutChild(id, CEdges::BOTTOM() | CEdges::RIGHT_HALF());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDC_AIE_WRITE, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  try {
    CIdNamePairList keys;
    m_mainData->GetAdditionalKeys(keys, false);
    m_keyAssi.Fill(keys);
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
  }
  m_valueAssi.Clear();
  m_write.EnableWindow(FALSE);
  m_newKey.EnableWindow(FALSE);
  m_newValue.EnableWindow(FALSE);
  try {
    MessungslisteFuellen(m_table, m_listAssi);
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
  }
  m_baseColumns = m_listAssi.Columns();
  OnPasswordChanged();

  CString last;
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    sea->LookupString(lookup::read, kKeySetting, last);
  if (!last.IsEmpty()) {
    const int item = m_keyBox.FindStringExact(-1, last);
    if (item >= 0 && m_keyBox.SetCurSel(item) != CB_ERR)
      OnKeyChanged();
  }
  return TRUE;
}

CIdNamePair CAddInfoEditorDialog::ChosenKey() const {
  if (m_keyBox.GetCurSel() < 0)
    return CIdNamePair(-1, L"", CMember::AdditionalKey());
  return m_keyAssi.GetSelection();
}

CIdNamePair CAddInfoEditorDialog::ChosenValue() const {
  if (m_valueBox.GetCurSel() < 0)
    return CIdNamePair(-1, L"", CMember::AdditionalValue());
  return m_valueAssi.GetSelection();
}

void CAddInfoEditorDialog::OnKeyChanged() {
  const CIdNamePair key = ChosenKey();
  try {
    COpenConnection open = m_mainData->GetOpenConnection();
    CIdNamePairList values;
    m_mainData->GetAdditionalValues(values, key.ID(), false);
    m_valueAssi.Fill(values);
  } catch (const CDatabaseAccessorException& error) {
    m_valueAssi.Clear();
    ShowDatabaseError(error);
  }
  OnValueChanged();
  ShowKeyColumn(key);
  m_newKey.EnableWindow(FALSE);
  CString name = key.Name();
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    sea->LookupString(lookup::write, kKeySetting, name);
}

void CAddInfoEditorDialog::OnKeyEdited() { m_newKey.EnableWindow(TRUE); }

// Setting the edit's text raises its change first: the states below are
// the final ones.
void CAddInfoEditorDialog::OnValueChanged() {
  m_valueEdit.SetWindowText(ChosenValue().Name());
  UpdateButton();
  m_newValue.EnableWindow(FALSE);
}

// A typed value has to be created before it can be written.
void CAddInfoEditorDialog::OnValueEdited() {
  m_newValue.EnableWindow(TRUE);
  m_write.EnableWindow(FALSE);
}

void CAddInfoEditorDialog::OnPasswordChanged() { UpdateButton(); }

void CAddInfoEditorDialog::OnNewKey() {
  CreateEntry(CMember::AdditionalKey());
  m_valueBox.SetFocus();
}

void CAddInfoEditorDialog::OnNewValue() {
  CreateEntry(CMember::AdditionalValue());
  m_write.SetFocus();
}

void CAddInfoEditorDialog::CreateEntry(CMember member) {
  const bool key = member == CMember::AdditionalKey();
  CComboBoxAssistant& assistant = key ? m_keyAssi : m_valueAssi;
  CComboBox& box = key ? m_keyBox : m_valueBox;
  CString text;
  if (key)
    m_keyBox.GetWindowText(text);
  else
    m_valueEdit.GetWindowText(text);
  int id = -1;
  try {
    CIdNameTable table(m_table.Settings(), key ? kKeyTable : kValueTable);
    table.GetID(text, id, true);
  } catch (const CDatabaseAccessorOverflowException&) {
    AfxMessageBox(LoadDllString(IDS_AIE_TOO_LONG), MB_OK);
    return;
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
    return;
  }
  if (id < 0)
    return;
  assistant.SelectId(id);
  if (box.GetCurSel() < 0 || assistant.GetSelection().ID() != id) {
    assistant.AddPair(CIdNamePair(id, text, member));
    assistant.SelectId(id);
  }
  if (key)
    OnKeyChanged();
  else
    OnValueChanged();
}

void CAddInfoEditorDialog::ShowKeyColumn(const CIdNamePair& key) {
  if (!m_list.GetSafeHwnd() || m_baseColumns < 0)
    return;
  while (m_listAssi.Columns() > m_baseColumns)
    m_listAssi.DeleteColumn(m_listAssi.Columns() - 1);
  const int column = m_listAssi.Columns();
  m_listAssi.AddColumn(key.Name(), LVCFMT_LEFT, key.Name());
  // Read whole first: a measurement may hold two values of one key.
  std::map<long, CString> values;
  if (key.ID() >= 0) {
    try {
      auto [reader, columns] = m_mainData->GetAdditionalColumn(m_table, key);
      for (; !reader->Empty(); reader->MoveNext())
        values.emplace(columns->m_ident.m_value, columns->m_addVal.m_value);
    } catch (const CDatabaseAccessorException& error) {
      ShowDatabaseError(error);
    }
  }
  CString longest = key.Name();
  const int items = m_listAssi.GetItemCount();
  for (int item = 0; item < items; ++item) {
    const auto found = values.find(m_listAssi.GetItemData(item));
    if (found == values.end())
      continue;
    m_listAssi.SetItemText(item, column, found->second);
    if (found->second.GetLength() > longest.GetLength())
      longest = found->second;
  }
  m_listAssi.SetColumnWidthForText(column, longest);
}

void CAddInfoEditorDialog::OnWrite() {
  const CIdNamePair key = ChosenKey();
  const CIdNamePair value = ChosenValue();
  if (key.ID() < 0 || value.ID() < 0)
    return;
  CString trimmed = value.Name();
  trimmed.Trim();
  if (trimmed.IsEmpty()) {
    CString question = LoadDllString(IDS_AIE_EMPTY_VALUE);
    question.Replace(L"%1", key.Name());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  }
  try {
    CAdditionalInfoTable info(m_table.Settings());
    COpenConnection open = info.GetOpenConnection();
    info.SetAdditionalValues(m_table, key.ID(), value.ID());
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
  }
  ShowKeyColumn(key);
}
