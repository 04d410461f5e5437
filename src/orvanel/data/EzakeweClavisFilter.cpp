/*
 * Edits a six-part key pattern in a working copy and writes it to a target key that it does not
 * own. Creating the window loads the target into the working copy; Anwenden turns the fields back
 * into a key and copies it out, while Ruecksetzen changes the working copy alone. OK applies and
 * closes, Cancel just closes.
 */
#include "orvanel/data/EzakeweClavisFilter.h"

#include "orvanel/OrvanelModule.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CEzakeweClavisFilter, CDialog3d)

BEGIN_MESSAGE_MAP(CEzakeweClavisFilter, CDialog3d)
  ON_BN_CLICKED(IDC_EZC_ANWENDEN, OnAnwenden)
  ON_BN_CLICKED(IDC_EZC_RUECKSETZEN, OnRuecksetzen)
  ON_BN_CLICKED(IDC_EZC_PRUEFEN, OnPruefen)
END_MESSAGE_MAP()

CEzakeweClavisFilter::CEzakeweClavisFilter(CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_EZAKEWE_CLAVISFILTER, parent) {}

CEzakeweClavisFilter::~CEzakeweClavisFilter() {
  if (GetSafeHwnd())
    DestroyWindow();
}

void CEzakeweClavisFilter::AufDenSchirm() {
  if (!GetSafeHwnd()) {
    m_aufSchirm = true;
    DisplayDialog();
  } else {
    BringWindowToTop();
  }
}

BOOL CEzakeweClavisFilter::OnInitDialog() {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  CDialog3d::OnInitDialog();
  // The target is read again whenever the window is created, so edits that were not applied are
  // gone at the next opening.
  if (m_pZiel)
    m_arbeitsClavis = *m_pZiel;
  TeileZeigen();
  return TRUE;
}

void CEzakeweClavisFilter::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Text(dx, IDC_EZC_MODE, m_mode);
  DDX_Text(dx, IDC_EZC_INSTRUMENT, m_instrument);
  DDX_Text(dx, IDC_EZC_PARAMETER, m_parameter);
  DDX_Text(dx, IDC_EZC_ORT, m_ort);
  DDX_Text(dx, IDC_EZC_KANAL, m_kanal);
  DDX_Text(dx, IDC_EZC_SENSOR, m_sensor);
}

void CEzakeweClavisFilter::TeileZeigen() {
  m_mode = m_arbeitsClavis.Mode();
  m_instrument = m_arbeitsClavis.Instrument();
  m_parameter = m_arbeitsClavis.Parameter();
  m_ort = m_arbeitsClavis.Location();
  m_kanal = m_arbeitsClavis.Channel();
  m_sensor = m_arbeitsClavis.Sensor();
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

void CEzakeweClavisFilter::Anwenden() {
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return;
  const auto teil = [](const CString& field) { return field.IsEmpty() ? CPalvornMFC::Asterisk() : field; };
  m_arbeitsClavis.Assign(teil(m_mode), teil(m_kanal), teil(m_ort), teil(m_instrument), teil(m_parameter),
                         teil(m_sensor));
  // Shows the stored key again, so that a field left empty now displays the asterisk it was stored
  // as.
  TeileZeigen();
  if (m_pZiel)
    *m_pZiel = m_arbeitsClavis;
}

void CEzakeweClavisFilter::Ruecksetzen() {
  m_arbeitsClavis = CPalvornMFC::TheAsterisks();
  TeileZeigen();
}

// OK and Cancel both end here and not in MFC's own handlers, whose EndDialog would only hide a
// modeless window and leave its handle alive.
void CEzakeweClavisFilter::Schliessen() {
  m_aufSchirm = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

void CEzakeweClavisFilter::OnOK() {
  Anwenden();
  Schliessen();
}

void CEzakeweClavisFilter::OnCancel() { Schliessen(); }
