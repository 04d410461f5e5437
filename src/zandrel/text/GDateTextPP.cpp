/*
 * Edits a copy of a date text box's settings on a property page. RefreshFromBox fills the copy
 * and, once the window exists, the controls; OnApply and OnOK read the controls back, hand the
 * values to the box, store them with Informieren(2) and ask for a redraw. Changes in the controls
 * only mark the page as modified until then. Without a connected box nothing is transferred.
 */
#include "zandrel/text/GDateTextPP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/text/GDateTextBox.h"

IMPLEMENT_DYNAMIC(CGDateTextPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGDateTextPP, CPropertyPage)
  ON_BN_CLICKED(IDC_TD_CURRENT, OnCurrentDate)
  ON_BN_CLICKED(IDC_TD_ONLY_DATE, OnChanged)
  ON_BN_CLICKED(IDC_TD_ONLY_TIME, OnChanged)
  ON_BN_CLICKED(IDC_TD_DATE_TIME, OnChanged)
  ON_BN_CLICKED(IDC_TD_LONG_DATE, OnChanged)
  ON_BN_CLICKED(IDC_TD_WITH_LABEL, OnChanged)
  ON_BN_CLICKED(IDC_TD_TWO_LINES, OnChanged)
  ON_NOTIFY(DTN_DATETIMECHANGE, IDC_TD_DATE, OnPickerChanged)
  ON_NOTIFY(DTN_DATETIMECHANGE, IDC_TD_TIME, OnPickerChanged)
END_MESSAGE_MAP()

CGDateTextPP::CGDateTextPP() {
  // A dialog whose template names an unregistered window class cannot be created, so the pickers'
  // class is registered first.
  CDateTimeCtrl::RegisterClass();
  // The template belongs to this library, so the resource default is switched before Construct.
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GDATETEXT_PP);
}

CGDateTextPP::~CGDateTextPP() = default;

void CGDateTextPP::RefreshFromBox() {
  if (!m_box)
    return;
  m_box->Eigenschaften(m_format, m_withLabel, m_twoLines, m_currentDate, 0);
  m_datePicked = m_box->Datum();
  m_timePicked = m_box->Datum();
  // The box also calls this before the page has a window; then the members alone change, and the
  // first exchange shows them.
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    EnablePickers();
  }
}

BOOL CGDateTextPP::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  // Has to follow the base call, whose exchange sets the check box that EnablePickers reads.
  EnablePickers();
  return result;
}

// A date before the pickers' range is shown as their earliest: the
// exchange of such a date fails and would leave the page unfilled.
void CGDateTextPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Check(exchange, IDC_TD_CURRENT, m_currentDate);
  // The value is the zero-based position of the checked button in its group, so the tab order of
  // the buttons has to match the cases of DatePart.
  DDX_Radio(exchange, IDC_TD_ONLY_DATE, m_format);
  DDX_Check(exchange, IDC_TD_WITH_LABEL, m_withLabel);
  DDX_Check(exchange, IDC_TD_TWO_LINES, m_twoLines);
  if (!exchange->m_bSaveAndValidate) {
    if (m_datePicked.GetTime() < 0)
      m_datePicked = CTime(0);
    if (m_timePicked.GetTime() < 0)
      m_timePicked = CTime(0);
  }
  DDX_DateTimeCtrl(exchange, IDC_TD_DATE, m_datePicked);
  DDX_DateTimeCtrl(exchange, IDC_TD_TIME, m_timePicked);
}

void CGDateTextPP::EnablePickers() {
  // Asks the control, not m_currentDate, which still holds the old state until the next
  // UpdateData(TRUE).
  const bool current = IsDlgButtonChecked(IDC_TD_CURRENT) != 0;
  for (int id : {IDC_TD_DATE, IDC_TD_TIME})
    if (CWnd* picker = GetDlgItem(id))
      picker->EnableWindow(!current);
}

void CGDateTextPP::OnCurrentDate() {
  if (IsDlgButtonChecked(IDC_TD_CURRENT)) {
    // Read once, so that both pickers show the same moment even around midnight.
    const CTime now = CGDateTextBox::Now();
    for (int id : {IDC_TD_DATE, IDC_TD_TIME})
      if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(id)))
        picker->SetTime(&now);
  }
  EnablePickers();
  SetModified(TRUE);
}

void CGDateTextPP::OnChanged() { SetModified(TRUE); }

void CGDateTextPP::OnPickerChanged(NMHDR* /*header*/, LRESULT* result) {
  SetModified(TRUE);
  if (result)
    *result = 0;
}

// The fixed date: day from the date picker, time of day from the time
// picker, in local time.
BOOL CGDateTextPP::OnApply() {
  if (m_box) {
    if (GetSafeHwnd())
      UpdateData(TRUE);
    m_box->Eigenschaften(m_format, m_withLabel, m_twoLines, m_currentDate, 1);
    // With the current date chosen the stored date stays as it is. Otherwise 05.03.2024 in one
    // picker and 14:30:00 in the other become one local time.
    if (!m_currentDate) {
      try {
        const CTime date(m_datePicked.GetYear(), m_datePicked.GetMonth(), m_datePicked.GetDay(),
                         m_timePicked.GetHour(), m_timePicked.GetMinute(), m_timePicked.GetSecond());
        m_box->DatumSetzen(date);
      } catch (COleException* error) {
        error->Delete();  // the pickers give no such date; the box keeps its own
      }
    }
    m_box->Informieren(2);
    m_box->Invalidate(1);
  }
  // The base implementation calls OnOK, so the settings are written once more there; the date is
  // not, since only this method sets it.
  return CPropertyPage::OnApply();
}

void CGDateTextPP::OnOK() {
  if (m_box) {
    if (GetSafeHwnd())
      UpdateData(TRUE);
    m_box->Eigenschaften(m_format, m_withLabel, m_twoLines, m_currentDate, 1);
    m_box->Informieren(2);
    m_box->Invalidate(1);
  }
  CPropertyPage::OnOK();
}
