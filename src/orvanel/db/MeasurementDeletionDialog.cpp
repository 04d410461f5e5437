#include "orvanel/db/MeasurementDeletionDialog.h"

#include <wessamir/maindata/MainDataTable.h>
#include <wessamir/maindata/MeasurementReaders.h>
#include <wessamir/tables/TemporaryTable.h>

#include <memory>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "resource.h"

// ---------------------------------------------------------------------------
// The password rule.

CPasswordSecuredDialog::CPasswordSecuredDialog(const CString& expected, CEdit* passwordEdit, CWnd* securedButton)
    : m_expected(expected), m_passwordEdit(passwordEdit), m_securedButton(securedButton) {}

CPasswordSecuredDialog::~CPasswordSecuredDialog() = default;

// Whole, case-sensitive and untrimmed.
bool CPasswordSecuredDialog::IsPasswordCorrect() const {
  if (m_expected.IsEmpty() || !m_passwordEdit || !m_passwordEdit->GetSafeHwnd())
    return false;
  CString typed;
  m_passwordEdit->GetWindowText(typed);
  return typed == m_expected;
}

void CPasswordSecuredDialog::UpdateButton() {
  if (m_securedButton && m_securedButton->GetSafeHwnd())
    m_securedButton->EnableWindow(IsPasswordCorrect() ? TRUE : FALSE);
}

// ---------------------------------------------------------------------------
// The list of measurements.

void MessungslisteFuellen(CTemporaryTable& table, CListControlAssistant& list) {
  auto mainData = std::make_unique<CMainDataTable>(table.Settings());
  list.DeleteAll();
  auto [reader, columns] = mainData->GetMeasurementReader(table);
  CString longest[3] = {LoadDllString(IDS_SPALTE_ZEIT), LoadDllString(IDS_SPALTE_PS), LoadDllString(IDS_SPALTE_TYP)};
  for (const CString& header : longest)
    list.AddColumn(header, LVCFMT_LEFT, header);
  for (; !reader->Empty(); reader->MoveNext()) {
    const int item = list.AddItem(static_cast<int>(columns->m_ident.m_value), L"");
    const CString cells[3] = {columns->m_timeText.m_value, columns->m_benchName.m_value, columns->m_typeName.m_value};
    for (int c = 0; c < 3; ++c) {
      list.SetItemText(item, c, cells[c]);
      if (cells[c].GetLength() > longest[c].GetLength())
        longest[c] = cells[c];
    }
  }
  for (int c = 0; c < 3; ++c)
    list.SetColumnWidthForText(c, longest[c]);
}

// ---------------------------------------------------------------------------
// The confirmation of a deletion.

IMPLEMENT_DYNAMIC(CMeasurementDeletionDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CMeasurementDeletionDialog, CDialog3d)
  ON_EN_CHANGE(IDC_PW_PASSWORD, OnPasswordChanged)
END_MESSAGE_MAP()

CMeasurementDeletionDialog::CMeasurementDeletionDialog(CTemporaryTable& table, const CString& expectedPassword,
                                                       CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_MEASUREMENT_DELETION, parent),
      CPasswordSecuredDialog(expectedPassword, &m_password, &m_delete), m_table(table), m_listAssi(m_list) {}

CMeasurementDeletionDialog::~CMeasurementDeletionDialog() = default;

void CMeasurementDeletionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_delete);
  DDX_Control(pDX, IDC_PW_LIST, m_list);
  DDX_Control(pDX, IDC_PW_PASSWORD, m_password);
}

BOOL CMeasurementDeletionDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_PW_TEXT, CEdges::LEFT_RIGHT());
  D3dLayoutChild(IDC_PW_LIST, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDC_PW_LABEL, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDC_PW_PASSWORD, CEdges::BOTTOM_LEFT_RIGHT());
  D3dLayoutChild(IDCANCEL, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  try {
    MessungslisteFuellen(m_table, m_listAssi);
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK);
  }
  UpdateButton();
  return TRUE;
}

void CMeasurementDeletionDialog::OnPasswordChanged() { UpdateButton(); }

// Enter reaches OK even while the button is disabled.
void CMeasurementDeletionDialog::OnOK() {
  if (IsPasswordCorrect())
    CDialog3d::OnOK();
}
