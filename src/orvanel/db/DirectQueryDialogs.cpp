#include "orvanel/db/DirectQueryDialogs.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <wessamir/access/DatabaseReader.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "resource.h"

namespace {

const wchar_t kIdColumn[] = L"PkIdent";
const wchar_t kSerialColumn[] = L"Serial";
const wchar_t kExampleSerial[] = L"1234567";
// Keeps a condition of several lines one line of the sea.
constexpr wchar_t kStoredLineFeed = L'\x20AC';

const wchar_t kTooManySerials[] = L"Too many serial numbers! (Max. text length = 8192.)";
const wchar_t kTooManyCodes[] = L"Too many defect codes! (Max. text length = 8192.)";
const wchar_t kNoCodes[] = L"Text could not be converted into list of errorcodes.";

const wchar_t* const kCombinations[] = {L"Any of these (\x2018or\x2019)", L"All of these (\x2018" L"and\x2019)",
                                        L"None of these (\x2018not\x2019)", L"Only these (no others)"};

}  // namespace

// ---------------------------------------------------------------------------
// The special query.

IMPLEMENT_DYNAMIC(CDirectQueryDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CDirectQueryDialog, CDialog3d)
  ON_BN_CLICKED(IDC_DQ_TEST, OnTest)
END_MESSAGE_MAP()

CDirectQueryDialog::CDirectQueryDialog(CTemporaryTable& base, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_DIRECT_QUERY, parent), m_base(base), m_result(base.Settings(), L"DQD"),
      m_mainData(std::make_unique<CMainDataTable>(base.Settings())) {
  m_head = L"SELECT " + CString(kIdColumn) + L" FROM " + m_mainData->TableName() + L" WHERE (";
  m_tail = L")";
  CDatabaseColumnString serial(kSerialColumn);
  serial = kExampleSerial;
  m_condition = serial.WhereExpression();
}

CDirectQueryDialog::~CDirectQueryDialog() = default;

CString CDirectQueryDialog::StoredCondition(const CString& condition) {
  CString stored = condition;
  stored.Replace(L'\n', kStoredLineFeed);
  return stored;
}

CString CDirectQueryDialog::ShownCondition(const CString& stored) {
  CString shown = stored;
  shown.Replace(kStoredLineFeed, L'\n');
  return shown;
}

CString CDirectQueryDialog::Select() const { return m_head + m_condition + m_tail; }

CString CDirectQueryDialog::InsertStatement() const {
  CString sql = L"INSERT INTO " + m_result.TableName() + L" (Ident) " + Select();
  if (m_mode == 1) {
    CDatabaseColumnLong id(kIdColumn);
    sql += L" AND " + id.FullColumnName(*m_mainData) + L" IN (SELECT Ident FROM " + m_base.TableName() + L")";
  }
  return sql;
}

void CDirectQueryDialog::ExchangeSettings(bool store) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  const lookup::mode mode = store ? lookup::write : lookup::read;
  const CString name = GetGenuineTitle();
  CString stored = StoredCondition(m_condition);
  sea->LookupInt(mode, name + L"_Mode", m_mode);
  sea->LookupString(mode, name + L"_SQL", stored);
  if (!store)
    m_condition = ShownCondition(stored);
}

BOOL CDirectQueryDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_DQ_HEAD, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(IDC_DQ_NEW, CEdges::TOP_RIGHT());
  D3dLayoutChild(IDC_DQ_REFINE, CEdges::TOP_RIGHT());
  D3dLayoutChild(IDC_DQ_CONDITION, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDC_DQ_TAIL, CEdges::BOTTOM_LEFT_RIGHT());
  D3dLayoutChild(IDC_DQ_TEST, CEdges::BOTTOM_RIGHT());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_RIGHT());
  D3dLayoutChild(IDCANCEL, CEdges::BOTTOM_LEFT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  ExchangeSettings(false);
  UpdateData(FALSE);
  return TRUE;
}

void CDirectQueryDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DQ_HEAD, m_head);
  DDX_Text(pDX, IDC_DQ_TAIL, m_tail);
  DDX_Radio(pDX, IDC_DQ_NEW, m_mode);
  // The edit keeps its lines as CR LF, the condition and its setting as LF.
  if (pDX->m_bSaveAndValidate) {
    GetDlgItemText(IDC_DQ_CONDITION, m_condition);
    m_condition.Replace(L"\r\n", L"\n");
  } else {
    CString shown = m_condition;
    shown.Replace(L"\r\n", L"\n");
    shown.Replace(L"\n", L"\r\n");
    SetDlgItemText(IDC_DQ_CONDITION, shown);
  }
}

void CDirectQueryDialog::OnTest() {
  if (!UpdateData(TRUE))
    return;
  try {
    CWaitCursor wait;
    CDatabaseColumnLong id(kIdColumn);
    m_mainData->GetDatabaseReader(Select(), {&id}).reset();
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage());
    return;
  }
  AfxMessageBox(LoadDllString(IDS_DQ_VALID));
}

void CDirectQueryDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  ExchangeSettings(true);
  try {
    CWaitCursor wait;
    m_result.ClearTable(CString());
    m_mainData->ExecuteSqlCommand(InsertStatement());
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage());
    return;
  }
  EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// The serial-number and defect-code lists.

IMPLEMENT_DYNAMIC(CDirectQuerySerErrDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CDirectQuerySerErrDialog, CDialog3d)
END_MESSAGE_MAP()

CDirectQuerySerErrDialog::CDirectQuerySerErrDialog(int mode, CTemporaryTable& base, CWnd* parent)
    : CDialog3d(OrvanelDLL, mode == kDefects ? IDD_DIRECT_QUERY_DEFECTS : IDD_DIRECT_QUERY_SERIALS, parent),
      m_modus(mode == kDefects ? kDefects : kSerials), m_base(base), m_result(base.Settings(), L"DSQD"),
      m_mainData(std::make_unique<CMainDataTable>(base.Settings())) {}

CDirectQuerySerErrDialog::~CDirectQuerySerErrDialog() = default;

DirectQueryLists::CStatement CDirectQuerySerErrDialog::Build() const {
  if (m_modus == kDefects)
    return DirectQueryLists::BuildDefectStatement(m_text, m_combination, m_result.TableName(), m_base.TableName());
  return DirectQueryLists::BuildSerialStatement(m_text, m_moreSeparators != FALSE, m_result.TableName(),
                                                m_base.TableName());
}

BOOL CDirectQuerySerErrDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  auto layout = [this](UINT id, CEdges edges) {
    if (GetDlgItem(id))
      D3dLayoutChild(id, edges);
  };
  layout(IDC_DQ_TEXT1, CEdges::TOP_LEFT_RIGHT());
  layout(IDC_DQ_TEXT2, CEdges::TOP_LEFT_RIGHT());
  layout(IDC_DQ_LIST, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  layout(IDC_DQ_SEPARATORS, CEdges::BOTTOM_RIGHT());
  layout(IDC_DQ_COMBINATION_LABEL, CEdges::BOTTOM_LEFT());
  layout(IDC_DQ_COMBINATION, CEdges::BOTTOM_LEFT());
  layout(IDCANCEL, CEdges::BOTTOM_LEFT());
  layout(IDOK, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  if (auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_DQ_COMBINATION))) {
    for (const wchar_t* choice : kCombinations)
      list->AddString(choice);
    list->SetCurSel(static_cast<int>(m_combination));
  }
  if (m_modus == kDefects)
    for (UINT id : {IDC_DQ_SEPARATORS, IDC_DQ_COMBINATION_LABEL, IDC_DQ_COMBINATION})
      if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(SW_HIDE);
  UpdateData(FALSE);
  return TRUE;
}

void CDirectQuerySerErrDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DQ_LIST, m_text);
  int ticked = m_moreSeparators ? 1 : 0;
  DDX_Check(pDX, IDC_DQ_SEPARATORS, ticked);
  m_moreSeparators = ticked ? TRUE : FALSE;
}

void CDirectQuerySerErrDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  if (m_text.IsEmpty()) {
    EndDialog(IDOK);
    return;
  }
  if (DirectQueryLists::HoldsApostrophe(m_text)) {
    AfxMessageBox(LoadDllString(IDS_DQ_APOSTROPHE), MB_OK | MB_ICONERROR);
    return;
  }
  const DirectQueryLists::CStatement statement = Build();
  switch (statement.outcome) {
    case DirectQueryLists::Outcome::Built:
      break;
    case DirectQueryLists::Outcome::Apostrophe:
      AfxMessageBox(LoadDllString(IDS_DQ_APOSTROPHE), MB_OK | MB_ICONERROR);
      return;
    case DirectQueryLists::Outcome::TooManySerials:
      AfxMessageBox(kTooManySerials, MB_OK | MB_ICONERROR);
      return;
    case DirectQueryLists::Outcome::TooManyCodes:
      AfxMessageBox(kTooManyCodes, MB_OK | MB_ICONERROR);
      return;
    case DirectQueryLists::Outcome::NoCodes:
      AfxMessageBox(kNoCodes, MB_OK | MB_ICONERROR);
      return;
  }
  try {
    CWaitCursor wait;
    m_mainData->ExecuteSqlCommand(statement.sql);
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK | MB_ICONERROR);
  }
  EndDialog(IDOK);
}
