/*
 * Keeps an editable copy of a keys text box's display settings and moves it between the box and
 * the page's controls. RefreshFromBox copies the box's values into the members and, when the
 * window exists, on into the controls; OnApply goes the other way and hands them to the box with
 * SetDisplay. A flag shared by the filling steps keeps the edit notifications they cause from
 * marking the page as modified.
 */
#include "zandrel/text/GKeysTextPP.h"

#include "resource.h"
#include "zandrel/ZandrelModule.h"
#include "zandrel/text/GKeysTextBox.h"

IMPLEMENT_DYNAMIC(CGKeysTextPP, CPropertyPage3d)

BEGIN_MESSAGE_MAP(CGKeysTextPP, CPropertyPage3d)
  ON_BN_CLICKED(IDC_TK_MULTICOLUMN, OnSwitchChanged)
  ON_BN_CLICKED(IDC_TK_SEPARATE, OnSwitchChanged)
  ON_BN_CLICKED(IDC_TK_COLORED_TEXT, OnSwitchChanged)
  ON_BN_CLICKED(IDC_TK_SYMBOL, OnSwitchChanged)
  ON_BN_CLICKED(IDC_TK_BAR, OnSwitchChanged)
  ON_BN_CLICKED(IDC_TK_COLUMN_LINES, OnChanged)
  ON_BN_CLICKED(IDC_TK_HEADLINE, OnChanged)
  ON_EN_CHANGE(IDC_TK_COLUMNS, OnChanged)
  ON_EN_CHANGE(IDC_TK_GAP, OnChanged)
  ON_EN_CHANGE(IDC_TK_SEPARATION, OnChanged)
  ON_EN_CHANGE(IDC_TK_SYMBOL_TEXT, OnChanged)
END_MESSAGE_MAP()

CGKeysTextPP::CGKeysTextPP() : CPropertyPage3d(ZandrelDLL, IDD_GKEYSTEXT_PP) {}

CGKeysTextPP::~CGKeysTextPP() = default;

void CGKeysTextPP::RefreshFromBox() {
  if (!m_box)
    return;
  m_multiColumn = m_box->MultiColumn();
  m_maxColumns = m_box->MaxColumns();
  m_columnLines = m_box->ColumnLines();
  m_gap = m_box->ColumnGap();
  m_headline = m_box->Headline();
  // The box holds one number where the page has a check box and an edit: 3 shows as checked with
  // 3, 0 or less as unchecked with 0.
  m_separate = m_box->Separation() > 0 ? 1 : 0;
  m_separation = static_cast<UINT>(m_box->Separation() > 0 ? m_box->Separation() : 0);
  m_markerMode = m_box->MarkerMode();
  m_symbol = m_box->Symbol();
  if (GetSafeHwnd()) {
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
    EnableControls();
  }
}

BOOL CGKeysTextPP::OnInitDialog() {
  // The base class fills the controls here, and edits send EN_CHANGE for that just as they do for
  // typing.
  m_filling = true;
  const BOOL result = CPropertyPage3d::OnInitDialog();
  m_filling = false;
  if (CWnd* spin = GetDlgItem(IDC_TK_COLUMNS_SPIN))
    spin->SendMessage(UDM_SETRANGE32, 1, 100);
  EnableControls();
  return result;
}

void CGKeysTextPP::DoDataExchange(CDataExchange* exchange) {
  const bool filling = m_filling;
  m_filling = filling || !exchange->m_bSaveAndValidate;
  Exchange(exchange);
  // Put back, not cleared: RefreshFromBox and OnInitDialog hold the flag around their own
  // exchange.
  m_filling = filling;
}

void CGKeysTextPP::Exchange(CDataExchange* exchange) {
  CPropertyPage3d::DoDataExchange(exchange);
  DDX_Check(exchange, IDC_TK_MULTICOLUMN, m_multiColumn);
  DDX_Text(exchange, IDC_TK_COLUMNS, m_maxColumns);
  DDX_Text(exchange, IDC_TK_GAP, m_gap);
  DDX_Check(exchange, IDC_TK_COLUMN_LINES, m_columnLines);
  DDX_Check(exchange, IDC_TK_HEADLINE, m_headline);
  DDX_Check(exchange, IDC_TK_SEPARATE, m_separate);
  DDX_Text(exchange, IDC_TK_SEPARATION, m_separation);
  DDX_Radio(exchange, IDC_TK_COLORED_TEXT, m_markerMode);
  DDX_Text(exchange, IDC_TK_SYMBOL_TEXT, m_symbol);
}

void CGKeysTextPP::EnableControls() {
  // Asks the controls, not the members, which lag behind a click until the next UpdateData(TRUE).
  const bool multi = IsDlgButtonChecked(IDC_TK_MULTICOLUMN) != 0;
  for (int id : {IDC_TK_COLUMNS_SPIN, IDC_TK_COLUMNS, IDC_TK_GAP, IDC_TK_COLUMN_LINES})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(multi);
  if (CWnd* symbol = GetDlgItem(IDC_TK_SYMBOL_TEXT))
    symbol->EnableWindow(IsDlgButtonChecked(IDC_TK_SYMBOL) != 0);
  if (CWnd* separation = GetDlgItem(IDC_TK_SEPARATION))
    separation->EnableWindow(IsDlgButtonChecked(IDC_TK_SEPARATE) != 0);
}

void CGKeysTextPP::OnChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

void CGKeysTextPP::OnSwitchChanged() {
  EnableControls();
  SetModified(TRUE);
}

BOOL CGKeysTextPP::OnApply() {
  if (m_box) {
    if (GetSafeHwnd())
      UpdateData(TRUE);
    if (m_maxColumns < 1)
      m_maxColumns = 1;
    if (m_symbol.IsEmpty())
      m_symbol = L"\x2022";
    // Compared before SetDisplay: once the box has the new values no difference would be left to
    // find.
    const bool changed = m_multiColumn != m_box->MultiColumn() || m_maxColumns != m_box->MaxColumns() ||
                         m_columnLines != m_box->ColumnLines() || m_gap != m_box->ColumnGap() ||
                         m_headline != m_box->Headline() || m_markerMode != m_box->MarkerMode() ||
                         m_symbol != m_box->Symbol();
    if (changed)
      m_box->SetLayoutModified();
    // An unchecked separation is passed as 0, whatever number the disabled edit still shows.
    m_box->SetDisplay(m_multiColumn, m_maxColumns, m_columnLines, m_gap, m_headline,
                      m_separate ? static_cast<std::int64_t>(m_separation) : 0, m_markerMode, m_symbol);
    m_box->Invalidate(1);
    m_box->LookupParams(2);
  }
  return CPropertyPage3d::OnApply();
}

void CGKeysTextPP::OnCancel() {
  // Dropped edits are overwritten with the box's values, so they do not come back when the page is
  // shown again.
  RefreshFromBox();
  CPropertyPage3d::OnCancel();
}
