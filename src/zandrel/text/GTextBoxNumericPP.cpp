/*
 * Edits a numeric text box through a copy of its settings. RefreshFromBox fills the copy, the data
 * exchange moves it between members and controls, and OnApply checks the format, hands the
 * settings to the box and has it restore its text. Connect must supply the box first: without one,
 * refreshing does nothing and applying only runs the base class. m_filling marks the times when
 * the page itself writes to its controls.
 */
#include "zandrel/text/GTextBoxNumericPP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/text/GTextBoxNumeric.h"
#include "zandrel/text/NumberFormat.h"

IMPLEMENT_DYNAMIC(CGTextBoxNumericPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGTextBoxNumericPP, CPropertyPage)
  ON_EN_CHANGE(IDC_TN_FORMAT, OnChanged)
  ON_CBN_SELCHANGE(IDC_TN_PREFIX, OnChanged)
  ON_BN_CLICKED(IDC_TN_ZERO_FORMAT, OnChanged)
  ON_BN_CLICKED(IDC_TN_ZERO_NULL, OnChanged)
  ON_BN_CLICKED(IDC_TN_ZERO_DASH, OnChanged)
  ON_BN_CLICKED(IDC_TN_ZERO_SPACE, OnChanged)
END_MESSAGE_MAP()

CGTextBoxNumericPP::CGTextBoxNumericPP() {
  // Construct takes the resource module in force at that moment, so the switch has to come first.
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GTEXTBOXNUMERIC_PP);
}

CGTextBoxNumericPP::~CGTextBoxNumericPP() = default;

void CGTextBoxNumericPP::RefreshFromBox() {
  if (!m_box)
    return;
  m_format = m_box->Format();
  m_zeroDisplay = m_box->ZeroDisplay();
  m_exponent = m_box->Exponent();
  if (GetSafeHwnd()) {
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
  }
}

BOOL CGTextBoxNumericPP::OnInitDialog() {
  // The entries must exist before the base class runs, because its OnInitDialog loads the controls
  // and the prefix is then selected by position.
  if (CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_TN_PREFIX))) {
    static const wchar_t* const prefixes[7] = {L"n", L"\x00B5", L"m", L"\x2014", L"k", L"M", L"G"};
    list->ResetContent();
    for (int exponent = -3; exponent <= 3; ++exponent) {
      const int item = list->AddString(prefixes[exponent + 3]);
      list->SetItemData(item, static_cast<DWORD_PTR>(static_cast<INT_PTR>(exponent)));
    }
  }
  m_filling = true;
  const BOOL result = CPropertyPage::OnInitDialog();
  m_filling = false;
  return result;
}

// The list holds the exponents -3 to 3 in order.
void CGTextBoxNumericPP::DoDataExchange(CDataExchange* exchange) {
  const bool filling = m_filling;
  m_filling = filling || !exchange->m_bSaveAndValidate;
  Exchange(exchange);
  m_filling = filling;
}

void CGTextBoxNumericPP::Exchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_TN_FORMAT, m_format);
  DDX_Radio(exchange, IDC_TN_ZERO_FORMAT, m_zeroDisplay);
  CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_TN_PREFIX));
  if (!list)
    return;
  if (exchange->m_bSaveAndValidate) {
    const int item = list->GetCurSel();
    if (item >= 0)
      m_exponent = static_cast<int>(static_cast<INT_PTR>(list->GetItemData(item)));
  } else {
    // Exponent -3 selects entry 0 and exponent 3 selects entry 6. One outside the range, such as
    // 5, shows entry 3, the one for exponent 0.
    list->SetCurSel(m_exponent >= -3 && m_exponent <= 3 ? m_exponent + 3 : 3);
  }
}

void CGTextBoxNumericPP::OnChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

// A format that would make the formatter read arguments that are not there
// is refused like one that is too long.
BOOL CGTextBoxNumericPP::OnApply() {
  if (!m_box)
    return CPropertyPage::OnApply();
  if (GetSafeHwnd())
    UpdateData(TRUE);
  // An empty format holds no conversion and would fail the check below.
  if (m_format.IsEmpty()) {
    m_format = L"%g";
    if (GetSafeHwnd())
      SetDlgItemText(IDC_TN_FORMAT, m_format);
  }
  // The limit includes the end mark, so 49 characters fit and 50 are refused.
  if (m_format.GetLength() >= CGTextBoxNumeric::kFormatSize) {
    AfxMessageBox(LoadZandrelString(IDS_TB_FORMAT_TOO_LONG));
    return FALSE;
  }
  // Done before the check, which accepts only a point in front of the precision: "%5,2f" becomes
  // "%5.2f".
  m_format.Replace(L",", L".");
  if (!NumberFormat::IsValid(m_format)) {
    AfxMessageBox(LoadZandrelString(IDS_TB_FORMAT_NOT_ONE_NUMBER));
    return FALSE;
  }
  if (GetSafeHwnd())
    SetDlgItemText(IDC_TN_FORMAT, m_format);
  m_box->SetFormat(m_format);
  m_box->SetZeroDisplay(m_zeroDisplay);
  m_box->SetExponent(m_exponent);
  m_box->UpdateScaleFactor();
  m_box->RestoreTextContent();
  m_box->Invalidate(1);
  m_box->LookupParams(2);
  return CPropertyPage::OnApply();
}

void CGTextBoxNumericPP::OnCancel() {
  RefreshFromBox();
  CPropertyPage::OnCancel();
}
