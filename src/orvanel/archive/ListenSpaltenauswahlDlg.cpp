/*
 * Carries a set of list columns from a bit mask into check boxes and back. The caller sets the
 * public fields, hands the mask to SpaltenSetzen, runs the dialog and reads the result with
 * SpaltenLesen. In between, the int members hold the state: DoDataExchange moves it to and from
 * the controls, and the click handlers read it back and enable the edits that depend on it. The
 * hidden-infos option goes its own way, read from the application's CResourceSea in SpaltenSetzen
 * and written there on OK.
 */
#include "orvanel/archive/ListenSpaltenauswahlDlg.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include "orvanel/OrvanelModule.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CListenSpaltenauswahlDlg, CDialog3d)

BEGIN_MESSAGE_MAP(CListenSpaltenauswahlDlg, CDialog3d)
  ON_BN_CLICKED(IDC_SPALTEN_ZUSATZ1, OnSchalterGeklickt)
  ON_BN_CLICKED(IDC_SPALTEN_ZUSATZ2, OnSchalterGeklickt)
  ON_BN_CLICKED(IDC_SPALTEN_TEILSERIE, OnSchalterGeklickt)
  ON_BN_CLICKED(IDC_SPALTEN_ZEITPUNKT, OnSpalteGeklickt)
  ON_BN_CLICKED(IDC_SPALTEN_SERIENNUMMER, OnSpalteGeklickt)
  ON_BN_CLICKED(IDC_SPALTEN_TYP, OnSpalteGeklickt)
  ON_BN_CLICKED(IDC_SPALTEN_BEWERTUNG, OnSpalteGeklickt)
  ON_BN_CLICKED(IDC_SPALTEN_PRUEFSTAND, OnSpalteGeklickt)
  ON_BN_CLICKED(IDC_SPALTEN_URSPRUNG, OnSpalteGeklickt)
  ON_BN_CLICKED(IDC_SPALTEN_GRUPPE, OnSpalteGeklickt)
  ON_BN_CLICKED(IDC_SPALTEN_ART, OnSpalteGeklickt)
END_MESSAGE_MAP()

namespace {

// The info columns that have a check box, by their bit.
constexpr unsigned kSpaltenZeitpunkt = 1u << 0;
// The positions agree with the bits of kListeSpalten in ListenExport.cpp; renumbering one side
// alone would tie a check box to another column.
constexpr unsigned kSpaltenSeriennummer = 1u << 1;
constexpr unsigned kSpaltenTyp = 1u << 2;
constexpr unsigned kSpaltenBasistyp = 1u << 3;
constexpr unsigned kSpaltenPruefstand = 1u << 4;
constexpr unsigned kSpaltenBewertung = 1u << 6;
constexpr unsigned kSpaltenArt = 1u << 7;
constexpr unsigned kSpaltenGruppe = 1u << 9;
constexpr unsigned kSpaltenUrsprung = 1u << 11;
constexpr unsigned kSpaltenFehlercode = 1u << 14;
constexpr unsigned kSpaltenZusatz1 = 1u << 15;
constexpr unsigned kSpaltenZusatz2 = 1u << 16;
constexpr unsigned kSpaltenZusatz3 = 1u << 17;

constexpr const wchar_t* kAlleInfosImBaum = L"ZeigeAlleInfosImBaum";

}  // namespace

CListenSpaltenauswahlDlg::CListenSpaltenauswahlDlg(CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_SPALTENAUSWAHL, parent) {}

CListenSpaltenauswahlDlg::~CListenSpaltenauswahlDlg() = default;

// Works with and without a window. Without one it fills the members, and the first data exchange
// shows them. With one it pushes them out at once, which also overwrites anything typed but not
// yet read.
void CListenSpaltenauswahlDlg::SpaltenSetzen(unsigned columns) {
  // Reduces a set bit to the 1 that DDX_Check expects: 0x8000 tested against bit 15 gives 1, not
  // 32768.
  auto bit = [columns](unsigned mask) { return (columns & mask) ? 1 : 0; };
  m_zeitpunkt = bit(kSpaltenZeitpunkt);
  m_seriennummer = bit(kSpaltenSeriennummer);
  m_typ = bit(kSpaltenTyp);
  m_basistyp = bit(kSpaltenBasistyp);
  m_pruefstand = bit(kSpaltenPruefstand);
  m_bewertung = bit(kSpaltenBewertung);
  m_messungsArt = bit(kSpaltenArt);
  m_gruppe = bit(kSpaltenGruppe);
  m_ursprung = bit(kSpaltenUrsprung);
  m_topFehlercode = bit(kSpaltenFehlercode);
  m_zusatzInfo1 = bit(kSpaltenZusatz1);
  m_zusatzInfo2 = bit(kSpaltenZusatz2);
  m_zusatzInfo3 = bit(kSpaltenZusatz3);
  CResourceSea* sea = CSeaBase::ApplicationSea();
  // Replaces whatever the caller put into m_VerborgeneInfos before this call; without a sea it
  // becomes 0.
  m_VerborgeneInfos = sea ? sea->LookupGetInt(kAlleInfosImBaum, 0, 0) : 0;
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    EditsFreigeben();
  }
}

// Line, test properties, flag characters, ordinal and this-last have no
// check box and are never part of the result.
unsigned CListenSpaltenauswahlDlg::SpaltenLesen() const {
  // Built up from 0, so a bit without a member is lost on the way through: 0x62 comes back as
  // 0x42, because nothing holds bit 5.
  unsigned columns = 0;
  auto set = [&columns](int on, unsigned mask) {
    if (on)
      columns |= mask;
  };
  set(m_zeitpunkt, kSpaltenZeitpunkt);
  set(m_seriennummer, kSpaltenSeriennummer);
  set(m_typ, kSpaltenTyp);
  set(m_basistyp, kSpaltenBasistyp);
  set(m_pruefstand, kSpaltenPruefstand);
  set(m_bewertung, kSpaltenBewertung);
  set(m_messungsArt, kSpaltenArt);
  set(m_gruppe, kSpaltenGruppe);
  set(m_ursprung, kSpaltenUrsprung);
  set(m_topFehlercode, kSpaltenFehlercode);
  set(m_zusatzInfo1, kSpaltenZusatz1);
  set(m_zusatzInfo2, kSpaltenZusatz2);
  set(m_zusatzInfo3, kSpaltenZusatz3);
  return columns;
}

BOOL CListenSpaltenauswahlDlg::OnInitDialog() {
  // Has to come first: its data exchange attaches the two name edits, and EditsFreigeben skips an
  // edit that has no window yet.
  CDialog3d::OnInitDialog();
  // The time column keeps the state it was given.
  if (CWnd* time = GetDlgItem(IDC_SPALTEN_ZEITPUNKT)) {
    time->ShowWindow(SW_HIDE);
    // Hiding alone is not enough, since a hidden control can still be reached by its access key.
    time->EnableWindow(FALSE);
  }
  EditsFreigeben();
  return TRUE;
}

void CListenSpaltenauswahlDlg::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_SPALTEN_ZUSATZ2_NAME, m_zusatzName2Edit);
  DDX_Control(dx, IDC_SPALTEN_ZUSATZ1_NAME, m_zusatzName1Edit);
  DDX_Check(dx, IDC_SPALTEN_BEWERTUNG, m_bewertung);
  DDX_Check(dx, IDC_SPALTEN_FEHLERCODE, m_topFehlercode);
  DDX_Check(dx, IDC_SPALTEN_PRUEFSTAND, m_pruefstand);
  DDX_Check(dx, IDC_SPALTEN_SERIENNUMMER, m_seriennummer);
  DDX_Check(dx, IDC_SPALTEN_TYP, m_typ);
  DDX_Check(dx, IDC_SPALTEN_BASISTYP, m_basistyp);
  DDX_Check(dx, IDC_SPALTEN_ZEITPUNKT, m_zeitpunkt);
  DDX_Check(dx, IDC_SPALTEN_URSPRUNG, m_ursprung);
  DDX_Check(dx, IDC_SPALTEN_GRUPPE, m_gruppe);
  DDX_Check(dx, IDC_SPALTEN_ART, m_messungsArt);
  DDX_Check(dx, IDC_SPALTEN_ZUSATZ1, m_zusatzInfo1);
  DDX_Check(dx, IDC_SPALTEN_ZUSATZ2, m_zusatzInfo2);
  DDX_Text(dx, IDC_SPALTEN_ZUSATZ1_NAME, m_ZusatzInfoName1);
  DDX_Text(dx, IDC_SPALTEN_ZUSATZ2_NAME, m_ZusatzInfoName2);
  DDX_Check(dx, IDC_SPALTEN_VERBORGENE, m_VerborgeneInfos);
  DDX_Check(dx, IDC_SPALTEN_TEILSERIE, m_TeilSerieSortieren);
  // The numbers come last. Text that is no number stops the exchange here, when the check boxes
  // have already been read; OnSchalterGeklickt goes on without looking at the result and depends
  // on that.
  DDX_Text(dx, IDC_SPALTEN_TEILSERIE_ANZAHL, m_TeilSerieAnzahl);
  DDX_Text(dx, IDC_SPALTEN_TEILSERIE_START, m_TeilSerieStart);
}

// Goes by the members, not by the boxes on screen, so a click handler has to call UpdateData(TRUE)
// first.
void CListenSpaltenauswahlDlg::EditsFreigeben() {
  if (m_zusatzName1Edit.GetSafeHwnd())
    m_zusatzName1Edit.EnableWindow(m_zusatzInfo1 != 0);
  if (m_zusatzName2Edit.GetSafeHwnd())
    m_zusatzName2Edit.EnableWindow(m_zusatzInfo2 != 0);
  for (const int id : {IDC_SPALTEN_TEILSERIE_START, IDC_SPALTEN_TEILSERIE_ANZAHL})
    if (CWnd* edit = GetDlgItem(id))
      edit->EnableWindow(m_TeilSerieSortieren != 0);
}

void CListenSpaltenauswahlDlg::OnSchalterGeklickt() {
  UpdateData(TRUE);
  EditsFreigeben();
}

void CListenSpaltenauswahlDlg::OnSpalteGeklickt() { UpdateData(TRUE); }

// A column without a name shows nothing: its check is cleared.
void CListenSpaltenauswahlDlg::OnOK() {
  if (!UpdateData(TRUE))
    return;
  if (m_ZusatzInfoName1.IsEmpty())
    m_zusatzInfo1 = 0;
  if (m_ZusatzInfoName2.IsEmpty())
    m_zusatzInfo2 = 0;
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    sea->LookupInt(lookup::write, kAlleInfosImBaum, m_VerborgeneInfos, 0);
  // Ends the dialog directly: CDialog::OnOK would run UpdateData(TRUE) once more and read the
  // checks just cleared back from the boxes.
  EndDialog(IDOK);
}
