#include "orvanel/data/DarstellOptionenSeiten.h"

#include <dovrane/LibMgr.h>

#include "orvanel/archive/DllStrings.h"
#include "resource.h"

namespace {

// Ids of other libraries' dialogs may equal ours, so every page takes its
// template with this library's resources current.
void SeiteAnlegen(CPropertyPage& page, UINT templateId) {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  page.Construct(templateId);
  page.m_psp.dwFlags &= ~PSP_HASHELP;
}

void Freigabe(CWnd& page, int id, bool on) {
  if (CWnd* control = page.GetDlgItem(id))
    control->EnableWindow(on);
}

}  // namespace

// ------------------------------------------------------------------ curves

IMPLEMENT_DYNAMIC(CDarstellOptionenKurvenPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CDarstellOptionenKurvenPP, CPropertyPage)
  ON_BN_CLICKED(IDC_DO_TYP, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_SERIENNUMMER, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_ZEITPUNKT, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_PRUEFSTAND, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_URSPRUNG, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_KURVENNAME_TITEL, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_ZUSATZINFO, OnZusatzInfo)
END_MESSAGE_MAP()

CDarstellOptionenKurvenPP::CDarstellOptionenKurvenPP() { SeiteAnlegen(*this, IDD_DARSTELL_KURVEN); }

CDarstellOptionenKurvenPP::~CDarstellOptionenKurvenPP() = default;

void CDarstellOptionenKurvenPP::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DO_ZUSATZTEXT, m_edit);
  DDX_Check(pDX, IDC_DO_PRUEFSTAND, m_pruefstand);
  DDX_Check(pDX, IDC_DO_SERIENNUMMER, m_seriennummer);
  DDX_Check(pDX, IDC_DO_TYP, m_typ);
  DDX_Check(pDX, IDC_DO_ZEITPUNKT, m_zeitpunkt);
  DDX_Check(pDX, IDC_DO_URSPRUNG, m_ursprung);
  DDX_Check(pDX, IDC_DO_DATENNAME, m_datenName);
  DDX_Check(pDX, IDC_DO_ZUSATZINFO, m_zusatzInfo);
  DDX_Text(pDX, IDC_DO_ZUSATZTEXT, m_zusatzText);
  DDX_Check(pDX, IDC_DO_KURVENNAME_TITEL, m_kurvenNameInTiteln);
  DDX_Check(pDX, IDC_DO_BEZUGSWELLE, m_spektrenAufBezugswelle);
}

BOOL CDarstellOptionenKurvenPP::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  Freigeben();
  return result;
}

void CDarstellOptionenKurvenPP::Freigeben() {
  if (m_edit.GetSafeHwnd())
    m_edit.EnableWindow(m_zusatzInfo != 0);
}

BOOL CDarstellOptionenKurvenPP::OnApply() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  return CPropertyPage::OnApply();
}

void CDarstellOptionenKurvenPP::OnCancel() { CPropertyPage::OnCancel(); }

void CDarstellOptionenKurvenPP::OnGeaendert() { SetModified(); }

void CDarstellOptionenKurvenPP::OnZusatzInfo() {
  UpdateData(TRUE);
  SetModified();
  Freigeben();
}

// ------------------------------------------------------------ spectrograms

IMPLEMENT_DYNAMIC(CDarstellOptionenSpektgPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CDarstellOptionenSpektgPP, CPropertyPage)
  ON_BN_CLICKED(IDC_DO_ALLE_MESSUNGEN, OnGeaendert)
END_MESSAGE_MAP()

CDarstellOptionenSpektgPP::CDarstellOptionenSpektgPP() { SeiteAnlegen(*this, IDD_DARSTELL_SPEKTROGRAMME); }

CDarstellOptionenSpektgPP::~CDarstellOptionenSpektgPP() = default;

void CDarstellOptionenSpektgPP::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DO_ALLE_MESSUNGEN, m_alleMessungenLaden);
  DDX_Check(pDX, IDC_DO_ZEITACHSE, m_zeitachse);
}

BOOL CDarstellOptionenSpektgPP::OnApply() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  return CPropertyPage::OnApply();
}

void CDarstellOptionenSpektgPP::OnGeaendert() { SetModified(); }

// ----------------------------------------------------------- single values

IMPLEMENT_DYNAMIC(CDarstellOptionenProtokollPP, CPropertyPage)

CDarstellOptionenProtokollPP::CDarstellOptionenProtokollPP() { SeiteAnlegen(*this, IDD_DARSTELL_PROTOKOLL); }

CDarstellOptionenProtokollPP::~CDarstellOptionenProtokollPP() = default;

void CDarstellOptionenProtokollPP::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_DO_WERT_EINER, m_tabellenWert);
  DDX_Check(pDX, IDC_DO_GRENZEN, m_grenzen);
  DDX_Check(pDX, IDC_DO_TABELLENKOPF, m_tabellenkopf);
  DDX_Check(pDX, IDC_DO_MW_STDABW, m_mwStdAbw);
  DDX_Check(pDX, IDC_DO_MESSUNG_ID, m_messungId);
  DDX_Check(pDX, IDC_DO_POSITIONEN, m_positionen);
  DDX_Check(pDX, IDC_DO_WERTE, m_werte);
  DDX_Text(pDX, IDC_DO_NACHKOMMA, m_nachkommastellen);
  DDX_Check(pDX, IDC_DO_INSTRUMENT, m_beschriftungInstrument);
  DDX_Check(pDX, IDC_DO_KANAL, m_beschriftungKanal);
  DDX_Check(pDX, IDC_DO_PRUEFZUSTAND, m_beschriftungMode);
  DDX_Check(pDX, IDC_DO_SENSOR, m_beschriftungSensor);
}

BOOL CDarstellOptionenProtokollPP::OnApply() {
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  return CPropertyPage::OnApply();
}

// ------------------------------------------------------------ general data

IMPLEMENT_DYNAMIC(CDarstellOptionenAllgdatenPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CDarstellOptionenAllgdatenPP, CPropertyPage)
  ON_BN_CLICKED(IDC_DO_VORANSTELLEN, OnVoranstellen)
  ON_BN_CLICKED(IDC_DO_UEBEREINANDER, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_SPALTEN_LISTE, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_SPALTEN_ALLE, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_SPALTEN_ZUSAMMENFASSUNG, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_LISTE_ZEIGEN, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_DURCHSCHNITT, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_KONDENSIERT, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_NUR_MARKIERTE, OnGeaendert)
  ON_BN_CLICKED(IDC_DO_LAUFENDE_NUMMER, OnGeaendert)
END_MESSAGE_MAP()

CDarstellOptionenAllgdatenPP::CDarstellOptionenAllgdatenPP() { SeiteAnlegen(*this, IDD_DARSTELL_ALLGDATEN); }

CDarstellOptionenAllgdatenPP::~CDarstellOptionenAllgdatenPP() = default;

void CDarstellOptionenAllgdatenPP::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DO_UEBEREINANDER, m_uebereinanderKnopf);
  DDX_Check(pDX, IDC_DO_VORANSTELLEN, m_bezeichnungVoran);
  DDX_Check(pDX, IDC_DO_UEBEREINANDER, m_uebereinander);
  DDX_Radio(pDX, IDC_DO_SPALTEN_LISTE, m_tabellenSpalten);
  DDX_Radio(pDX, IDC_DO_LISTE_ZEIGEN, m_zusammenfassung);
  DDX_Check(pDX, IDC_DO_LAUFENDE_NUMMER, m_laufendeNummer);
}

BOOL CDarstellOptionenAllgdatenPP::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  Freigeben();
  return result;
}

void CDarstellOptionenAllgdatenPP::Freigeben() {
  if (m_uebereinanderKnopf.GetSafeHwnd())
    m_uebereinanderKnopf.EnableWindow(m_bezeichnungVoran != 0);
}

BOOL CDarstellOptionenAllgdatenPP::OnApply() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  return CPropertyPage::OnApply();
}

void CDarstellOptionenAllgdatenPP::OnGeaendert() { SetModified(); }

void CDarstellOptionenAllgdatenPP::OnVoranstellen() {
  UpdateData(TRUE);
  SetModified();
  Freigeben();
}

// ------------------------------------------------------------ report texts

IMPLEMENT_DYNAMIC(CDarstellOptionenBerichtePP, CPropertyPage)

BEGIN_MESSAGE_MAP(CDarstellOptionenBerichtePP, CPropertyPage)
  ON_BN_CLICKED(IDC_DO_PROJEKTFORMAT, OnProjektFormat)
  ON_EN_CHANGE(IDC_DO_FORMAT, OnGeaendert)
END_MESSAGE_MAP()

CDarstellOptionenBerichtePP::CDarstellOptionenBerichtePP() { SeiteAnlegen(*this, IDD_DARSTELL_BERICHTE); }

CDarstellOptionenBerichtePP::~CDarstellOptionenBerichtePP() = default;

void CDarstellOptionenBerichtePP::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DO_PROJEKTFORMAT, m_projektFormat);
  DDX_Text(pDX, IDC_DO_FORMAT, m_format);
}

BOOL CDarstellOptionenBerichtePP::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  Freigeben();
  return result;
}

void CDarstellOptionenBerichtePP::Freigeben() {
  if (GetSafeHwnd())
    Freigabe(*this, IDC_DO_FORMAT, m_projektFormat != 0);
}

// Only upper-case letters count; "L" is explained in the help text but the
// report boxes cannot format by it alone.
bool CDarstellOptionenBerichtePP::FormatPruefen() {
  if (m_format.FindOneOf(kFormatBuchstaben) >= 0)
    return true;
  AfxMessageBox(L"Please use at least one valid format letter.", MB_OK | MB_ICONINFORMATION);
  m_format = L"CMTV";
  return false;
}

BOOL CDarstellOptionenBerichtePP::OnApply() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  if (!FormatPruefen() && GetSafeHwnd())
    UpdateData(FALSE);
  return CPropertyPage::OnApply();
}

void CDarstellOptionenBerichtePP::OnGeaendert() { SetModified(); }

void CDarstellOptionenBerichtePP::OnProjektFormat() {
  UpdateData(TRUE);
  SetModified();
  Freigeben();
}
