/*
 * Collects the measurement filter values in a modal dialog and lets OK close it only when the
 * interval starts before it ends. Values travel through DoDataExchange into the public members,
 * except the result choice, which OnInitDialog sets and OnOK reads by hand. Dates and times of day
 * sit in separate pickers and are joined by ZeitraumBilden.
 */
#include "orvanel/archive/ArchivFilterFileDialog.h"

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/OrvanelUhr.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CArchivFilterFileDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CArchivFilterFileDialog, CDialog3d)
  ON_BN_CLICKED(IDC_FILTER_ZEITRAUM, OnZeitraum)
END_MESSAGE_MAP()

namespace {
// Seven days in seconds: 7 * 24 * 3600 = 604800.
constexpr std::int64_t kFilterSiebenTage = 604800;
const int kFilterInfoNamen[CArchivFilterFileDialog::kInfoPaare] = {IDC_FILTER_INFO_NAME1, IDC_FILTER_INFO_NAME2,
                                                             IDC_FILTER_INFO_NAME3};
const int kFilterInfoWerte[CArchivFilterFileDialog::kInfoPaare] = {IDC_FILTER_INFO_WERT1, IDC_FILTER_INFO_WERT2,
                                                             IDC_FILTER_INFO_WERT3};
const int kFilterPicker[] = {IDC_FILTER_DATUM_VON, IDC_FILTER_DATUM_BIS, IDC_FILTER_ZEIT_VON, IDC_FILTER_ZEIT_BIS};
}  // namespace

CArchivFilterFileDialog::CArchivFilterFileDialog(CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_ARCHIV_FILTER, parent) {
  // The template holds pickers: their window class must exist first.
  CDateTimeCtrl::RegisterClass();
  // One clock reading serves both dates, so the preset range spans exactly seven days.
  const std::int64_t now = OrvanelUhr::Jetzt();
  m_datumBis = CTime(now);
  m_datumVon = CTime(now - kFilterSiebenTage);
}

// The local time of those components, as a CTime made of them: the C
// runtime decides daylight saving.
std::int64_t CArchivFilterFileDialog::ZeitpunktBilden(int year, int month, int day, int hour, int minute,
                                                      int second) {
  return CTime(year, month, day, hour, minute, second).GetTime();
}

void CArchivFilterFileDialog::ZeitraumBilden(std::int64_t& from, std::int64_t& to) const {
  // Only the calendar date is taken from m_datumVon and only the clock time from m_zeitVon; the
  // other half of each object is ignored.
  from = ZeitpunktBilden(m_datumVon.GetYear(), m_datumVon.GetMonth(), m_datumVon.GetDay(), m_zeitVon.GetHour(),
                         m_zeitVon.GetMinute(), m_zeitVon.GetSecond());
  to = ZeitpunktBilden(m_datumBis.GetYear(), m_datumBis.GetMonth(), m_datumBis.GetDay(), m_zeitBis.GetHour(),
                       m_zeitBis.GetMinute(), m_zeitBis.GetSecond());
}

void CArchivFilterFileDialog::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_FILTER_ERGEBNIS, m_ergebnisCombo);
  DDX_Control(dx, IDC_FILTER_DATENART, m_datenArtCombo);
  DDX_Control(dx, IDC_FILTER_DATUM_BIS, m_datumBisCtrl);
  DDX_Control(dx, IDC_FILTER_DATUM_VON, m_datumVonCtrl);
  DDX_Control(dx, IDC_FILTER_ZEIT_BIS, m_zeitBisCtrl);
  DDX_Control(dx, IDC_FILTER_ZEIT_VON, m_zeitVonCtrl);
  DDX_DateTimeCtrl(dx, IDC_FILTER_DATUM_BIS, m_datumBis);
  DDX_DateTimeCtrl(dx, IDC_FILTER_DATUM_VON, m_datumVon);
  DDX_DateTimeCtrl(dx, IDC_FILTER_ZEIT_BIS, m_zeitBis);
  DDX_DateTimeCtrl(dx, IDC_FILTER_ZEIT_VON, m_zeitVon);
  DDX_Text(dx, IDC_FILTER_NUR_PRFST, m_nurPrfst);
  DDX_Text(dx, IDC_FILTER_NUR_SERNR, m_nurSerNr);
  DDX_Text(dx, IDC_FILTER_NUR_TYP, m_nurTyp);
  DDX_Check(dx, IDC_FILTER_ZEITRAUM, m_zeitBenutzen);
  for (int i = 0; i < kInfoPaare; ++i) {
    DDX_Text(dx, kFilterInfoNamen[i], m_infoName[i]);
    DDX_Text(dx, kFilterInfoWerte[i], m_infoWert[i]);
  }
  DDX_Text(dx, IDC_FILTER_MODE, m_mode);
  DDX_CBIndex(dx, IDC_FILTER_DATENART, m_datenArt);
}

BOOL CArchivFilterFileDialog::OnInitDialog() {
  // The items before the base's exchange, which selects the data kind.
  for (UINT id = IDS_FILTER_ERGEBNIS0; id <= IDS_FILTER_ERGEBNIS2; ++id)
    SendDlgItemMessage(IDC_FILTER_ERGEBNIS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadDllString(id).GetString()));
  // The item position is the stored value, so the ids must be consecutive and in the order of
  // m_datenArt. The combo members are not attached yet, hence the messages by control id.
  for (UINT id = IDS_FILTER_DATENART0; id <= IDS_FILTER_DATENART3; ++id)
    SendDlgItemMessage(IDC_FILTER_DATENART, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadDllString(id).GetString()));
  CDialog3d::OnInitDialog();
  PickerFreigeben();
  // Has to follow the base call, whose exchange attaches m_ergebnisCombo.
  m_ergebnisCombo.SetCurSel(m_ergebnisIndex);
  return TRUE;
}

void CArchivFilterFileDialog::PickerFreigeben() {
  for (int id : kFilterPicker)
    if (CWnd* picker = GetDlgItem(id))
      picker->EnableWindow(m_zeitBenutzen == 1);
}

void CArchivFilterFileDialog::OnZeitraum() {
  // Brings the new check box state into m_zeitBenutzen, which PickerFreigeben reads.
  UpdateData(TRUE);
  PickerFreigeben();
}

// The interval must end after it starts, whether or not it is used.
void CArchivFilterFileDialog::OnOK() {
  // The members take the edited values before the interval is checked; a refused interval leaves
  // them changed with the dialog still open.
  if (!UpdateData(TRUE))
    return;
  std::int64_t from = 0;
  std::int64_t to = 0;
  try {
    ZeitraumBilden(from, to);
  } catch (COleException* error) {
    error->ReportError(MB_OK | MB_ICONSTOP);
    error->Delete();
    return;
  }
  // Equal ends are refused too: 08:00:00 to 08:00:00 on one day gives the message.
  if (from < to) {
    m_ergebnisIndex = m_ergebnisCombo.GetCurSel();
    // The exchange has already run, so the dialog ends directly without the base's OnOK.
    EndDialog(IDOK);
    return;
  }
  AfxMessageBox(LoadDllString(IDS_ZEITRAUM_VERKEHRT), MB_OK | MB_ICONSTOP);
}
