/*
 * Fills a statistics window for one data box: a list with one row per visible reference, and a
 * scope that shows either the value and limit series or their distributions. ListeAufbauen creates
 * the rows and enters each one in the series of its group's slot, VerteilungenBilden derives the
 * histograms from those series, and a posted message lets KurvenAnmelden hand the curves to the
 * scope. The row number is the x position in a series, so a new row order means filling the series
 * again. The options dialog keeps its own copy of the settings and pushes changes back in the same
 * sequence: grouping, series, distributions, message.
 */
#include "orvanel/data/EzakeweAuswertungDlg.h"

#include <dovrane/Formatting.h>
#include <fannulo/ResourceSea.h>
#include <scope/CnScope.h>
#include <undrava/SigCurveAssistent.h>
#include <undrava/VisDataHelper.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxEzakewe.h"
#include "resource.h"

namespace {

constexpr COLORREF kWeiss = RGB(255, 255, 255);
constexpr COLORREF kSchwarz = RGB(0, 0, 0);
constexpr COLORREF kFokus = RGB(130, 180, 255);
constexpr COLORREF kMarkiert = RGB(100, 255, 100);
constexpr COLORREF kVerletzt = RGB(255, 150, 150);
constexpr COLORREF kHellgrau = RGB(220, 220, 220);
constexpr COLORREF kMittelwertZeile = RGB(200, 255, 190);
constexpr COLORREF kLernZeile = RGB(255, 230, 190);
constexpr int kGrenzFarbe = 2;
// Slot 0 takes this fixed colour index. NaechsteFarbe leaves out the same index as a literal 3, so
// the two must change together, or a group could get the colour of slot 0.
constexpr int kSlotNullFarbe = 3;
// The distribution items draw as histograms.
constexpr std::uint32_t kHistogramm = 2;

// First index into m_items. The first two belong to the time series view, the last two to the
// distribution view; ItemsBauen fills only the pair of the current view.
enum Item { kWertItem, kGrenzItem, kWertVerteilungItem, kGrenzVerteilungItem };

// Built on the first call and kept until the program ends, so the reference returned stays valid
// for every curve that is given it.
const CMeasuringUnit& ReihenEinheit() {
  static const CMeasuringUnit unit(cuNumber);
  return unit;
}

const CMeasuringUnit& VerteilungsEinheit() {
  static const CMeasuringUnit unit(cuPercent);
  return unit;
}

const CMeasuringUnit& PositionsEinheit() {
  static const CMeasuringUnit unit(cuX);
  return unit;
}

// A light text on dark group colours.
COLORREF TextZu(COLORREF background) {
  // The three channels are added as int, so the sum cannot wrap at 255. RGB(0, 64, 0) gives 64 and
  // light grey text, RGB(0, 0, 128) gives 128 and black.
  return GetRValue(background) + GetGValue(background) + GetBValue(background) < 120 ? kHellgrau : kSchwarz;
}

// Brings a series to one zero per row and an x range of 0 to count. Colour 0 marks the slot as not
// yet set up: InSlotEintragen looks for it to assign colour and name at the first entry.
void ReiheLeeren(CSigCurveExt& curve, std::size_t count) {
  if (curve.DLen() != count)
    curve.Malloc(count);
  curve.Nullsetzen();
  curve.SetXMinMax(0.0f, static_cast<float>(count));
  curve.ResetVMinMax();
  curve.SetColor(0);
}

}  // namespace

// ---------------------------------------------------------------- options

IMPLEMENT_DYNAMIC(CEzakeweAuswerteOptnDlg, CDialog3d)

BEGIN_MESSAGE_MAP(CEzakeweAuswerteOptnDlg, CDialog3d)
  ON_BN_CLICKED(IDC_EZO_ANWENDEN, OnAnwenden)
  ON_BN_CLICKED(IDC_EZO_AKTUALISIEREN, OnNeuberechnen)
  ON_BN_CLICKED(IDC_EZO_BEREICH_AUTO, OnAutomatikGeklickt)
  ON_BN_CLICKED(IDC_EZO_AUFLOESUNG_AUTO, OnAutomatikGeklickt)
END_MESSAGE_MAP()

CEzakeweAuswerteOptnDlg::CEzakeweAuswerteOptnDlg(CEzakeweAuswertungDlg* owner, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_EZAKEWE_OPTIONEN, parent), m_pBesitzer(owner) {}

// The window is destroyed here, while the object is still a complete CEzakeweAuswerteOptnDlg; in a
// base destructor the overrides of this class would no longer be reached.
CEzakeweAuswerteOptnDlg::~CEzakeweAuswerteOptnDlg() {
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CEzakeweAuswerteOptnDlg::OnInitDialog() {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  CDialog3d::OnInitDialog();
  Freigaben();
  return TRUE;
}

// The flags are int because DDX_Check and the settings lookup both work on int. The radio value
// counts from the first button of the group: 0 marks nothing, 1 marks a value above its limit, 2 a
// limit above its value, as ZeileEinfuegen evaluates it.
void CEzakeweAuswerteOptnDlg::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Text(dx, IDC_EZO_AUFLOESUNG, m_aufloesung);
  DDX_Check(dx, IDC_EZO_AUFLOESUNG_AUTO, m_aufloesungAuto);
  DDX_Check(dx, IDC_EZO_BEREICH_AUTO, m_bereichAuto);
  DDX_Text(dx, IDC_EZO_BEREICH_MIN, m_bereichMin);
  DDX_Text(dx, IDC_EZO_BEREICH_MAX, m_bereichMax);
  DDX_Check(dx, IDC_EZO_GRENZVERTEILUNG, m_grenzVerteilung);
  DDX_Check(dx, IDC_EZO_SPEICHERN, m_speichern);
  DDX_Check(dx, IDC_EZO_GRUPPEN, m_gruppierung);
  DDX_Radio(dx, IDC_EZO_KEINE_MARKEN, m_markenWahl);
}

// Loading from the owner comes last, when the window exists, so that VomBesitzerLaden can also
// write the controls and not just the members.
void CEzakeweAuswerteOptnDlg::AufDenSchirm() {
  if (!GetSafeHwnd()) {
    m_aufSchirm = true;
    DisplayDialog();
  } else {
    BringWindowToTop();
  }
  VomBesitzerLaden();
}

void CEzakeweAuswerteOptnDlg::FensterSchliessen() {
  if (!m_aufSchirm && !GetSafeHwnd())
    return;
  m_aufSchirm = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

// Works with and without a window: the members are set in either case, and an open window is
// brought in line at once. The mark choice is clamped to the three radio buttons, so 7 becomes 2
// and -1 becomes 0.
void CEzakeweAuswerteOptnDlg::Setzen(float resolution, bool resolutionAuto, bool rangeAuto, float rangeMin,
                                     float rangeMax, bool limits, bool save, bool grouping, int marks) {
  m_aufloesung = resolution;
  m_aufloesungAuto = resolutionAuto ? 1 : 0;
  m_bereichAuto = rangeAuto ? 1 : 0;
  m_bereichMin = rangeMin;
  m_bereichMax = rangeMax;
  m_grenzVerteilung = limits ? 1 : 0;
  m_speichern = save ? 1 : 0;
  m_gruppierung = grouping ? 1 : 0;
  m_markenWahl = std::clamp(marks, 0, 2);
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    Freigaben();
  }
}

// Without a window the members already hold the settings, which counts as success. With one, false
// means that the data exchange refused an input, for example text in a number field; callers then
// stop and leave the dialog open.
bool CEzakeweAuswerteOptnDlg::Einlesen() { return !GetSafeHwnd() || UpdateData(TRUE); }

// A field is open for input just when its automatic box is off. This reads the members, not the
// controls, so it has to follow an UpdateData in either direction.
void CEzakeweAuswerteOptnDlg::Freigaben() {
  if (!GetSafeHwnd())
    return;
  if (CWnd* w = GetDlgItem(IDC_EZO_BEREICH_MIN))
    w->EnableWindow(!m_bereichAuto);
  if (CWnd* w = GetDlgItem(IDC_EZO_BEREICH_MAX))
    w->EnableWindow(!m_bereichAuto);
  if (CWnd* w = GetDlgItem(IDC_EZO_AUFLOESUNG))
    w->EnableWindow(!m_aufloesungAuto);
}

void CEzakeweAuswerteOptnDlg::OnAutomatikGeklickt() {
  if (Einlesen())
    Freigaben();
}

// Fetches the values the owner really works with, including a range and class width that
// VerteilungenBilden has stored, so the dialog shows the result of the last calculation. The other
// options live only in this dialog and are left as they are.
void CEzakeweAuswerteOptnDlg::VomBesitzerLaden() {
  if (m_pBesitzer) {
    m_gruppierung = m_pBesitzer->Gruppierung() ? 1 : 0;
    m_bereichMin = m_pBesitzer->BereichMin();
    m_bereichMax = m_pBesitzer->BereichMax();
    m_aufloesung = m_pBesitzer->Aufloesung();
  }
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    Freigaben();
  }
}

// The order matters: SlotZu reads the grouping, so it is set before KurvenFuellen sorts the rows
// into slots, and VerteilungenBilden needs the slots finished. A changed grouping can change which
// slots are used, hence code 1002, which registers all curves anew; otherwise 1004 just refreshes
// them and keeps the scaling of the scope.
void CEzakeweAuswerteOptnDlg::AnBesitzer(bool alwaysRegroup) {
  if (!m_pBesitzer)
    return;
  int code = 1004;
  if (alwaysRegroup || m_pBesitzer->Gruppierung() != (m_gruppierung != 0)) {
    m_pBesitzer->GruppierungSetzen(m_gruppierung != 0);
    m_pBesitzer->KurvenFuellen();
    code = 1002;
  }
  m_pBesitzer->VerteilungenBilden();
  if (m_pBesitzer->GetSafeHwnd())
    m_pBesitzer->PostMessage(CEzakeweAuswertungDlg::kAktualisierenNachricht, static_cast<WPARAM>(code), 0);
  VomBesitzerLaden();
}

void CEzakeweAuswerteOptnDlg::Anwenden() {
  if (Einlesen())
    AnBesitzer(false);
}

void CEzakeweAuswerteOptnDlg::Neuberechnen() {
  if (Einlesen())
    AnBesitzer(true);
}

// Input that is refused keeps the window open. The settings are written after AnBesitzer, so the
// range and class width stored are those the owner reported back, not the raw input.
void CEzakeweAuswerteOptnDlg::OnOK() {
  if (!Einlesen())
    return;
  AnBesitzer(false);
  CDatenBoxEzakewe* box = m_pBesitzer ? m_pBesitzer->Box() : nullptr;
  if (CGtrArchivLumetra* module = box ? box->Modul() : nullptr)
    OptionenLookup(module->ApplicationSea(), lookup::write);
  FensterSchliessen();
}

void CEzakeweAuswerteOptnDlg::OnCancel() {
  VomBesitzerLaden();
  FensterSchliessen();
}

// One list of lookups serves both directions, selected by mode, so reading and writing cannot
// drift apart. The save flag goes first: when reading, a missing or zero flag ends the method
// before a member is touched. When writing, all values are written, whatever the flag says.
void CEzakeweAuswerteOptnDlg::OptionenLookup(CResourceSea* sea, int mode) {
  if (!sea)
    return;
  const auto m = static_cast<lookup::mode>(mode);
  int save = m_speichern;
  const lookup::result found = sea->LookupInt(m, L"EzakeweAuswertOptionen-EinstellungenSpeichern", save, 0);
  // Settings not saved stay at their defaults.
  if (m == lookup::read_only && (found == lookup::missing || save == 0))
    return;
  m_speichern = save;
  const wchar_t* allgemein = L"EzakeweAuswertOptionen-Allgemein";
  // The last argument is the position of the value within its key. Changing these numbers would
  // make settings stored earlier land in the wrong members.
  sea->LookupInt(m, allgemein, m_gruppierung, 0);
  sea->LookupInt(m, allgemein, m_markenWahl, 1);
  // A stored number may lie outside the three radio buttons, so it is limited after reading too.
  m_markenWahl = std::clamp(m_markenWahl, 0, 2);
  const wchar_t* verteilung = L"EzakeweAuswertOptionen-Verteilung";
  sea->LookupInt(m, verteilung, m_bereichAuto, 0);
  sea->LookupInt(m, verteilung, m_aufloesungAuto, 1);
  sea->LookupInt(m, verteilung, m_grenzVerteilung, 2);
  sea->LookupFloat(m, verteilung, m_bereichMin, 3);
  sea->LookupFloat(m, verteilung, m_bereichMax, 4);
  sea->LookupFloat(m, verteilung, m_aufloesung, 5);
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    Freigaben();
  }
}

// ---------------------------------------------------------------- quick statistics

IMPLEMENT_DYNAMIC(CEzakeweAuswertungDlg, CDialog3d)

BEGIN_MESSAGE_MAP(CEzakeweAuswertungDlg, CDialog3d)
  ON_WM_SIZE()
  ON_BN_CLICKED(IDC_EZA_MARKIEREN, OnMarkieren)
  ON_BN_CLICKED(IDC_EZA_ZEITREIHE, OnZeitreihe)
  ON_BN_CLICKED(IDC_EZA_VERTEILUNG, OnVerteilung)
  ON_BN_CLICKED(IDC_EZA_OPTIONEN, OnOptionen)
  ON_BN_CLICKED(IDC_EZA_EXPORT, OnExport)
  ON_NOTIFY(NM_DBLCLK, IDC_EZA_LISTE, OnDoppelklick)
  ON_NOTIFY(LVN_COLUMNCLICK, IDC_EZA_LISTE, OnSpaltenKlick)
  ON_MESSAGE(CEzakeweAuswertungDlg::kAktualisierenNachricht, OnAktualisierenNachricht)
END_MESSAGE_MAP()

int CEzakeweAuswertungDlg::s_vergleichsSpalte = 0;
// The comparison is a static function without access to a dialog, so its column, direction and
// first value column are passed in these static members. All dialogs share them: SpalteGeklickt
// sets them immediately before each sort.
bool CEzakeweAuswertungDlg::s_vergleichAbsteigend = false;
int CEzakeweAuswertungDlg::s_wertSpalte = 2;

// The options dialog gets this object as owner and as parent window; its constructor only stores
// the owner, as the object is still under construction. The curves start with general names, which
// InSlotEintragen replaces by those of the groups. An id of -1 means that the curve is not
// registered with the scope.
CEzakeweAuswertungDlg::CEzakeweAuswertungDlg(CDatenBoxEzakewe* box, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_EZAKEWE_AUSWERTUNG, parent), m_pBox(box), m_optionen(this, this) {
  if (CGtrArchivLumetra* module = box ? box->Modul() : nullptr)
    m_pSammlung = &module->Messungen();
  const CString reihe = LoadDllString(IDS_EZAKEWE_ZEITREIHE);
  const CString verteilung = LoadDllString(IDS_EZAKEWE_VERTEILUNG);
  for (int i = 0; i < kSlots; ++i) {
    m_wertReihe[i].SetName(reihe);
    m_grenzReihe[i].SetName(reihe + L" lim");
    m_wertVerteilung[i].SetName(verteilung);
    m_grenzVerteilung[i].SetName(verteilung + L" lim");
    m_wertReihe[i].SetXUnit(ReihenEinheit());
    m_grenzReihe[i].SetXUnit(ReihenEinheit());
    m_wertVerteilung[i].SetYUnit(VerteilungsEinheit());
    m_grenzVerteilung[i].SetYUnit(VerteilungsEinheit());
    m_wertKurvenId[i] = -1;
    m_grenzKurvenId[i] = -1;
  }
}

// The options window is a child of this dialog's making and goes first, while its owner is still
// whole.
CEzakeweAuswertungDlg::~CEzakeweAuswertungDlg() {
  m_optionen.FensterSchliessen();
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CEzakeweAuswertungDlg::OnInitDialog() {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  CDialog3d::OnInitDialog();
  // The base call before this has run the data exchange that binds m_anzeige and m_liste to their
  // controls; without it neither has a window to measure or to set up.
  CRect area;
  m_anzeige.GetClientRect(&area);
  m_anzeige.Create(area);
  m_liste.SetFullRowSelect();

  struct Tipp {
    UINT id;
    UINT text;
  };
  static constexpr Tipp kTipps[] = {{IDC_EZA_MARKIEREN, IDS_EZAKEWE_MARKIEREN_TIPP},
                                    {IDC_EZA_ZEITREIHE, IDS_EZAKEWE_ZEITREIHE},
                                    {IDC_EZA_VERTEILUNG, IDS_EZAKEWE_VERTEILUNG},
                                    {IDC_EZA_OPTIONEN, IDS_DATENBOX_DARSTELLOPTIONEN},
                                    {IDC_EZA_EXPORT, IDS_DATENBOX_EXCEL_EXPORT}};
  if (m_tipps.Create(this)) {
    for (const Tipp& t : kTipps)
      if (CWnd* button = GetDlgItem(static_cast<int>(t.id)))
        m_tipps.AddTool(button, LoadDllString(t.text));
    m_tipps.Activate(TRUE);
  }

  // The display takes the upper half of any growth, the list the lower.
  D3dLayoutChild(IDC_EZA_TITEL, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(IDC_EZA_SCOPE, CEdges::LEFT_RIGHT() | CEdges::TOP_HALF());
  for (UINT id : {IDC_EZA_MARKIEREN, IDC_EZA_ZEITREIHE, IDC_EZA_VERTEILUNG, IDC_EZA_OPTIONEN, IDC_EZA_EXPORT,
                  IDC_EZA_ANZAHL})
    D3dLayoutChild(id, CEdges::LEFT() | CEdges::VERT_CENTER());
  D3dLayoutChild(IDC_EZA_LISTE, CEdges::LEFT_RIGHT() | CEdges::BOTTOM_HALF());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  return TRUE;
}

void CEzakeweAuswertungDlg::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_EZA_LISTE, m_liste);
  DDX_Control(dx, IDC_EZA_SCOPE, m_anzeige);
  DDX_Text(dx, IDC_EZA_TITEL, m_titel);
  DDX_Text(dx, IDC_EZA_ANZAHL, m_anzahl);
}

// The tooltip control sees the mouse only through the messages relayed here, as they go to the
// buttons and not to it.
BOOL CEzakeweAuswertungDlg::PreTranslateMessage(MSG* msg) {
  if (m_tipps.GetSafeHwnd())
    m_tipps.RelayEvent(msg);
  return CDialog3d::PreTranslateMessage(msg);
}

void CEzakeweAuswertungDlg::Schliessen() {
  m_optionen.FensterSchliessen();
  m_aufSchirm = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

// OK and Cancel both end in Schliessen, which destroys the window. MFC's own CDialog handlers call
// EndDialog, which merely hides a modeless dialog.
void CEzakeweAuswertungDlg::OnOK() { Schliessen(); }

void CEzakeweAuswertungDlg::OnCancel() { Schliessen(); }

// WM_SIZE can arrive while the list is not yet bound to its control; SpaltenEinpassen checks for
// that itself.
void CEzakeweAuswertungDlg::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  SpaltenEinpassen();
}

// Updates of the scope are posted, not called, so they run after the current method has finished
// its work on list and series. The codes are 1001 for the first display, 1002 for registering all
// curves anew, 1003 for moving the cursor to a reference and 1004 for new data in the registered
// curves.
void CEzakeweAuswertungDlg::Posten(int code, CDatenReferenz* reference) {
  if (GetSafeHwnd())
    PostMessage(kAktualisierenNachricht, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(reference));
}

// The title is fetched before the window is created, so the first data exchange can show it. Code
// 1001 is posted ahead of ListeAufbauen, yet it is handled only once control is back in the
// message loop, and by then the series and distributions are filled.
void CEzakeweAuswertungDlg::AufDenSchirm() {
  CGtrArchivLumetra* module = m_pBox ? m_pBox->Modul() : nullptr;
  if (module)
    m_optionen.OptionenLookup(module->ApplicationSea(), lookup::read_only);
  if (m_pBox)
    m_pBox->PfadName(m_titel);
  if (!GetSafeHwnd()) {
    m_aufSchirm = true;
    DisplayDialog();
    Posten(1001);
  } else {
    BringWindowToTop();
  }
  ListeAufbauen();
}

// Does nothing for a closed window, since AufDenSchirm builds the list anyway. Code 1004 is enough
// here: it also adds curves for slots that are newly in use and removes those of slots no longer
// used, without a new autoscale.
void CEzakeweAuswertungDlg::Aktualisieren() {
  if (!m_aufSchirm)
    return;
  ListeAufbauen();
  Posten(1004);
}

// Only colours change, so the rows stay and the series are not filled again. The summary rows
// carry no reference and are passed over.
void CEzakeweAuswertungDlg::FarbenAktualisieren(CDatenReferenz* reference) {
  if (!GetSafeHwnd())
    return;
  const int rows = m_liste.GetItemCount();
  for (int row = 0; row < rows; ++row)
    if (const CDatenReferenz* r = m_liste.GetItemDataPtr(row))
      ZeileFaerben(row, r, true);
  m_liste.Invalidate(FALSE);
  Posten(1003, reference);
}

// ---- list

namespace {

// The value texts of the last rows: limits and positions mostly repeat from
// row to row, and the number formatter goes through a stream for each text.
struct SWertTextSpeicher {
  // All fields but the text form the key. The flag gueltig is needed because a fresh entry has an
  // all-zero key: the value 0.0 has the bits 0 and could otherwise match an entry that holds no
  // text yet.
  struct SEintrag {
    std::uint32_t bits = 0;
    std::uint32_t unit = 0;
    std::int16_t exponent = 0;
    std::int16_t power = 0;
    float logref = 0.0f;
    bool db = false;
    bool log = false;
    bool gueltig = false;
    CString text;
  };
  static constexpr std::size_t kGroesse = 1024;
  SEintrag eintraege[kGroesse];

  // The bit pattern is compared instead of the float, so a NaN finds its own entry again, and 0.0
  // and -0.0 are kept apart. The copy by memcpy avoids reading a float through an integer pointer.
  static std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
  static bool Gleich(const SEintrag& e, std::uint32_t bits, const CMeasuringUnitInterface& unit) {
    return e.gueltig && e.bits == bits && e.unit == unit.unit() && e.exponent == unit.exponent() &&
           e.power == unit.power() && e.logref == unit.logref() && e.db == unit.is_db() && e.log == unit.is_log();
  }
  // Each key has exactly one place, taken from the bits 7 to 16 of the hash, and a new text simply
  // replaces what was there. Power, logref, db and log are not part of the hash: units that differ
  // only in these share a place, and Gleich tells them apart. The exponent is narrowed to 16 bits
  // so that a negative one does not set all the upper bits.
  SEintrag& Platz(std::uint32_t bits, const CMeasuringUnitInterface& unit) {
    const std::uint32_t h = (bits * 2654435761u) ^ (unit.unit() * 40503u) ^ static_cast<std::uint16_t>(unit.exponent());
    return eintraege[(h >> 7) % kGroesse];
  }
};

// One store for all dialogs, filled from the first call on. It has no lock, so WertText belongs on
// a single thread.
SWertTextSpeicher& WertTextSpeicher() {
  static SWertTextSpeicher speicher;
  return speicher;
}

}  // namespace

CString CEzakeweAuswertungDlg::WertText(float value, const CMeasuringUnitInterface& unit) {
  SWertTextSpeicher& speicher = WertTextSpeicher();
  const std::uint32_t bits = SWertTextSpeicher::Bits(value);
  SWertTextSpeicher::SEintrag& platz = speicher.Platz(bits, unit);
  if (SWertTextSpeicher::Gleich(platz, bits, unit))
    return platz.text;
  // Picks the power of a thousand that brings the number to 1 or more and below 1000. For 1234 the
  // logarithm 3.09 divided by 3 gives 1, so 1.234 is shown with the exponent raised by 3; for 0.05
  // it is -1.30 / 3, rounded down to -1, so 50 is shown with the exponent lowered by 3. Zero,
  // negative, infinite and NaN values keep the factor 1, as the logarithm gives no usable step for
  // them.
  int e = 0;
  if (value > 0.0f && std::isfinite(value))
    e = static_cast<int>(std::floor(std::log10(static_cast<double>(value)) / 3.0));
  const double scaled = static_cast<double>(value) * std::pow(10.0, -3.0 * e);
  CMeasuringUnit shown(unit);
  shown.exponent(static_cast<std::int16_t>(shown.exponent() + 3 * e));
  CString text = Formatting::format(scaled, 3, 6);
  text += L' ';
  text += shown.prefixunit(false);
  platz.bits = bits;
  platz.unit = unit.unit();
  platz.exponent = unit.exponent();
  platz.power = unit.power();
  platz.logref = unit.logref();
  platz.db = unit.is_db();
  platz.log = unit.is_log();
  platz.gueltig = true;
  platz.text = text;
  return text;
}

// Three ranges by size: from 1.0 on the text is scaled by WertText, from 0.05 it has three fixed
// decimals, and below that %g keeps the digits that three decimals would lose. So 0.0004 reads
// 0.0004 and not 0.000.
CString CEzakeweAuswertungDlg::StreuungsText(double deviation, const CMeasuringUnitInterface& unit) {
  const CString label = LoadDllString(IDS_MW_STANDARDABW_SA);
  CString text;
  if (deviation >= 1.0)
    text.Format(L"%s: %s", label.GetString(), WertText(static_cast<float>(deviation), unit).GetString());
  else if (deviation < 0.05)
    text.Format(L"%s: %g", label.GetString(), deviation);
  else
    text.Format(L"%s: %6.3f %s", label.GetString(), deviation, unit.prefixunit(false).GetString());
  return text;
}

// Searches the palette entries 1 to 32 for the smallest weighted squared distance, in which green
// counts most and blue least: a difference of 10 costs 59 in green, 30 in red and 11 in blue. On a
// tie the lower index stays. The result is never 0, which the series use as the mark for no colour
// yet.
int CEzakeweAuswertungDlg::NaechsteFarbe(COLORREF colour) {
  int best = 1;
  double bestDistance = -1.0;
  for (int i = 1; i <= 32; ++i) {
    if (i == 3)
      continue;
    const COLORREF c = CnScope::RgbFarbe(i);
    const double dr = static_cast<double>(GetRValue(c)) - GetRValue(colour);
    const double dg = static_cast<double>(GetGValue(c)) - GetGValue(colour);
    const double db = static_cast<double>(GetBValue(c)) - GetBValue(colour);
    const double distance = 0.3 * dr * dr + 0.59 * dg * dg + 0.11 * db * db;
    if (bestDistance < 0.0 || distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

// Orders from 1 up to the one before kErsteFreieOrdnung have a slot of their own; no group,
// grouping switched off or any other order means slot 0. A result above 0 therefore implies a
// group. It indexes arrays of kSlots entries, so kErsteFreieOrdnung must not exceed kSlots. The
// comparison is unsigned, so a huge order cannot turn into a negative index.
int CEzakeweAuswertungDlg::SlotZu(const CMessungGruppenInfo* group) const {
  if (!group || !m_gruppierung)
    return 0;
  const std::uint32_t order = group->Ordnung();
  return order >= 1 && order < static_cast<std::uint32_t>(kErsteFreieOrdnung) ? static_cast<int>(order) : 0;
}

// The first reference in a slot gives it colour and name. The group is used there without a check,
// because SlotZu returns a slot other than 0 only for an existing group. Every series is as long
// as the list, and a row fills just its own slot: with row 0 in slot 1 and row 1 in slot 2, series
// 1 is {value, 0} and series 2 is {0, value}.
void CEzakeweAuswertungDlg::InSlotEintragen(const CDatenReferenz* reference, int row) {
  const CMessungReferenz* m = reference->Messung();
  CMessungGruppenInfo* group = m ? m->Gruppe() : nullptr;
  const int slot = SlotZu(group);
  CSigCurveExt& values = m_wertReihe[slot];
  CSigCurveExt& limits = m_grenzReihe[slot];
  if (values.Color() == 0) {
    const int colour = slot == 0 ? kSlotNullFarbe : NaechsteFarbe(m_pBox->KurvenfarbeRgb(group->Farbe()));
    values.SetColor(colour);
    limits.SetColor(colour);
    if (group) {
      values.SetName(group->Name());
      limits.SetName(group->Name() + L" (lim)");
      m_slotGruppe[slot] = group;
    }
  }
  if (row >= 0 && static_cast<std::size_t>(row) < values.DLen()) {
    values.SetAt(static_cast<std::size_t>(row), reference->FWert());
    limits.SetAt(static_cast<std::size_t>(row), reference->FGrenze());
  }
  m_slotBenutzt[slot] = true;
}

// Column 0 shows the state of the measurement, where focus goes before marking, and column 1 the
// group. When recolouring, a row without a group is set back to white explicitly, as it may still
// have a colour from before.
void CEzakeweAuswertungDlg::ZeileFaerben(int row, const CDatenReferenz* reference, bool recolouring) {
  COLORREF first = kWeiss;
  if (reference->HatFokus())
    first = kFokus;
  else if (reference->IstMarkiert())
    first = kMarkiert;
  m_liste.SetItemColors(row, 0, kSchwarz, first);
  const CMessungReferenz* m = reference->Messung();
  const CMessungGruppenInfo* group = m ? m->Gruppe() : nullptr;
  if (!group) {
    if (recolouring)
      m_liste.SetItemColors(row, 1, kSchwarz, kWeiss);
    return;
  }
  const bool coloured = !recolouring || SlotZu(group) != 0;
  const COLORREF background = coloured ? m_pBox->KurvenfarbeRgb(group->Farbe()) : kWeiss;
  m_liste.SetItemColors(row, 1, TextZu(background), background);
}

// A reference without a measurement still gets its row, with empty texts and the time 0. The index
// returned by AddItem is also the position in the series, so InSlotEintragen must be given exactly
// this one.
void CEzakeweAuswertungDlg::ZeileEinfuegen(CDatenReferenz* reference) {
  const CMessungReferenz* m = reference->Messung();
  const int row = m_liste.AddItem(m ? m->ZeitText().GetString() : L"", reference, m ? m->Zeitpunkt() : 0);
  if (row < 0)
    return;
  m_liste.SetItemText(row, 1, m ? m->Seriennummer().GetString() : L"");
  ZeileFaerben(row, reference, false);
  if (m_pruefstaendeVerschieden)
    m_liste.SetItemText(row, 2, m ? m->PrfstdName().GetString() : L"");
  InSlotEintragen(reference, row);
  // WertSpalte has to agree with the columns that ListeAufbauen inserts: value, limit and position
  // start at 2, or at 3 when the test bench column stands before them.
  const int column = WertSpalte();
  const CMeasuringUnit& unit = m_pBox->Einheit();
  const float value = reference->FWert();
  const float limit = reference->FGrenze();
  const bool violated = (m_markenModus == 1 && value > limit) || (m_markenModus == 2 && limit > value);
  m_liste.SetItemText(row, column, WertText(value, unit), kSchwarz, violated ? kVerletzt : kWeiss);
  m_liste.SetItemText(row, column + 1, WertText(limit, unit));
  m_liste.SetItemText(row, column + 2, WertText(reference->FPosition(), PositionsEinheit()));
}

// Appends three rows: a blank one, mean with deviation, and the learned value. They carry no
// reference, which keeps them out of the series, colouring and marking, and XLCD_SORT_LAST holds
// them at the end in every sort. The statistics must be calculated before mean and deviation are
// read.
void CEzakeweAuswertungDlg::ZusammenfassungEinfuegen() {
  m_pBox->StatistikBerechnen();
  const CMeasuringUnit& unit = m_pBox->Einheit();
  const int empty = m_liste.AddItem(L"", nullptr);
  m_liste.SetRowProperty(empty, XLCD_SORT_LAST, true);

  CString text;
  text.Format(L"%s: %s", LoadDllString(IDS_MW_STANDARDABW_MW).GetString(),
              WertText(static_cast<float>(m_pBox->Mittelwert()), unit).GetString());
  const int mean = m_liste.AddItem(text, nullptr);
  m_liste.SetItemColors(mean, 0, kSchwarz, kMittelwertZeile);
  m_liste.SetItemText(mean, 1, StreuungsText(m_pBox->Standardabweichung(), unit), kSchwarz, kMittelwertZeile);
  m_liste.SetRowProperty(mean, XLCD_SORT_LAST, true);

  text.Format(L"%s: %s", LoadDllString(IDS_EZAKEWE_LERNMW).GetString(),
              WertText(m_pBox->AktuellerWert(3), unit).GetString());
  const int learned = m_liste.AddItem(text, nullptr);
  m_liste.SetItemColors(learned, 0, kSchwarz, kLernZeile);
  m_liste.SetRowProperty(learned, XLCD_SORT_LAST, true);
}

// With columns of 110, 110 and three times 55, 385 pixels are used; a client width of 500 leaves
// 115 for the last column. The minimum of 20 also keeps negative widths away from the list view,
// which takes -1 and -2 as requests for automatic sizing.
void CEzakeweAuswertungDlg::SpaltenEinpassen() {
  if (!m_liste.GetSafeHwnd())
    return;
  const int columns = m_liste.GetColumnCount();
  if (columns <= 0)
    return;
  CRect client;
  m_liste.GetClientRect(&client);
  int used = 0;
  for (int c = 0; c + 1 < columns; ++c)
    used += m_liste.GetColumnWidth(c);
  m_liste.SetColumnWidth(columns - 1, std::max(20, client.Width() - used));
}

// Rebuilds rows, columns and series from the references of the main box. Each path after redrawing
// is switched off has to switch it on again, the early one for an empty box included, or the list
// would stay frozen.
void CEzakeweAuswertungDlg::ListeAufbauen() {
  if (!m_liste.GetSafeHwnd() || !m_pBox)
    return;
  // A shown list view paints every row it is given or takes at once: it
  // draws again when the rows are all there.
  m_liste.SendMessage(WM_SETREDRAW, FALSE, 0);
  m_liste.DeleteAllItems();
  CDatenBoxEzakewe* main = m_pBox->Hauptbox();
  CDatenReferenzBox* refs = main->DatenReferenzBox();
  const std::uint32_t count = refs ? refs->AnzahlSichtbare() : 0;
  if (count == 0) {
    m_liste.SendMessage(WM_SETREDRAW, TRUE, 0);
    m_liste.Invalidate(TRUE);
    return;
  }
  // The three additional items are the summary rows.
  m_liste.SetItemCount(static_cast<int>(count) + 3);
  m_liste.SetBatchInsertMode(true);
  // All slots are emptied before the first row is inserted, since ZeileEinfuegen writes straight
  // into the series and takes colour 0 as a sign of a new slot.
  for (int i = 0; i < kSlots; ++i) {
    m_slotBenutzt[i] = false;
    m_slotGruppe[i] = nullptr;
    ReiheLeeren(m_wertReihe[i], count);
    ReiheLeeren(m_grenzReihe[i], count);
  }
  // The references are sorted before the rows are created, because the order of insertion sets the
  // row numbers and thereby the x positions.
  main->Sortieren();

  const std::uint64_t n = refs->Anzahl();
  const CString* bench = nullptr;
  // Looks for a second test bench name among the visible references and stops at the first one
  // that differs. The answer must be known before the columns are inserted, as it decides whether
  // the bench column exists.
  m_pruefstaendeVerschieden = false;
  for (std::uint64_t i = 0; i < n && !m_pruefstaendeVerschieden; ++i) {
    const CDatenReferenz* r = refs->DReferenz(i);
    if (!r || r->IstVerborgen() || !r->Messung())
      continue;
    const CString& name = r->Messung()->PrfstdName();
    if (!bench)
      bench = &name;
    else if (name != *bench)
      m_pruefstaendeVerschieden = true;
  }
  // Read once per build, so that all rows are judged by the same choice even if the options dialog
  // is changed meanwhile.
  m_markenModus = m_optionen.MarkenWahl();

  m_liste.DeleteAllColumns();
  m_liste.InsertColumn(0, LoadDllString(IDS_SPALTE_ZEITPUNKT), LVCFMT_LEFT, 110);
  m_liste.InsertColumn(1, LoadDllString(IDS_SPALTE_SERIE), LVCFMT_LEFT, 110);
  int column = 2;
  if (m_pruefstaendeVerschieden)
    m_liste.InsertColumn(column++, LoadDllString(IDS_SPALTE_PRUEFSTAND), LVCFMT_LEFT, 70);
  m_liste.InsertColumn(column++, LoadDllString(IDS_EZAKEWE_WERT), LVCFMT_RIGHT, 55);
  m_liste.InsertColumn(column++, LoadDllString(IDS_EZAKEWE_GRENZE), LVCFMT_RIGHT, 55);
  m_liste.InsertColumn(column++, LoadDllString(IDS_EZAKEWE_POSITION), LVCFMT_RIGHT, 55);
  // An empty last column takes the slack of the width.
  m_liste.InsertColumn(column, L"", LVCFMT_LEFT, 20);

  // The index runs over hidden references as well, so it is not the row number; that comes from
  // the list.
  for (std::uint64_t i = 0; i < n; ++i) {
    CDatenReferenz* r = refs->DReferenz(i);
    if (r && !r->IstVerborgen())
      ZeileEinfuegen(r);
  }
  const CMeasuringUnit& unit = m_pBox->Einheit();
  for (int i = 0; i < kSlots; ++i) {
    m_wertReihe[i].ResetVMinMax();
    m_grenzReihe[i].ResetVMinMax();
    m_wertReihe[i].SetYUnit(unit);
    m_grenzReihe[i].SetYUnit(unit);
  }
  ZusammenfassungEinfuegen();
  m_liste.SetBatchInsertMode(false);
  m_liste.SendMessage(WM_SETREDRAW, TRUE, 0);
  m_liste.Invalidate(TRUE);
  SpaltenEinpassen();
  m_anzahl = static_cast<int>(count);
  SetDlgItemText(IDC_EZA_TITEL, m_titel);
  SetDlgItemInt(IDC_EZA_ANZAHL, static_cast<UINT>(m_anzahl), FALSE);
  // Comes last, since it reads the finished series and the slots in use.
  VerteilungenBilden();
}

// ---- curves

void CEzakeweAuswertungDlg::VerteilungenBilden() {
  float minimum = 0.0f;
  float maximum = -1.0f;
  float resolution = 0.0f;
  bool given = false;
  // A range counts as given only if its end lies above its start: 2 to 5 is taken, 5 to 5 is not.
  // Without a manual range the start values 0 and -1 remain, which are no valid range either.
  if (!m_optionen.BereichAutomatisch()) {
    minimum = m_optionen.BereichMin();
    maximum = m_optionen.BereichMax();
    given = maximum > minimum;
  }
  // A class width of 0 (or below) is never a width: it stays automatic.
  if (!m_optionen.AufloesungAutomatisch() && m_optionen.Aufloesung() > 0.0f)
    resolution = m_optionen.Aufloesung();
  // True once at least one slot other than 0 is in use with grouping on; all slots are then
  // treated alike in the calls below.
  bool several = false;
  if (m_gruppierung)
    for (int i = 1; i < kSlots; ++i)
      several = several || m_slotBenutzt[i];
  for (int i = 0; i < kSlots; ++i) {
    if (!m_slotBenutzt[i])
      continue;
    CSigCurveExt& histogram = m_wertVerteilung[i];
    CSigCurveExt& limits = m_grenzVerteilung[i];
    // The histogram of the values is prepared first, and the limits then take over its size. Done
    // the other way round, the limits would keep the size of the previous calculation.
    CSigCurveAssistent::VerteilungVorbereiten(&m_wertReihe[i], &histogram, minimum, maximum, resolution, given,
                                              several);
    limits.MakeSameSize(histogram);
    limits.Nullsetzen();
    CSigCurveAssistent::VerteilungBilden(&m_wertReihe[i], &histogram, nullptr, false, several);
    CSigCurveAssistent::VerteilungBilden(&m_grenzReihe[i], &limits, nullptr, false, several);
    histogram.SetColor(m_wertReihe[i].Color());
    if (i > 0 && m_slotGruppe[i]) {
      histogram.SetName(m_slotGruppe[i]->Name());
      limits.SetName(m_slotGruppe[i]->Name() + L" (lim)");
    }
  }
  // Kept so that VomBesitzerLaden can show the range and class width in the options dialog.
  m_bereichMin = minimum;
  m_bereichMax = maximum;
  m_aufloesung = resolution;
}

// Sorts the existing rows into slots again, after a change of grouping or row order. The series
// keep the length that ListeAufbauen gave them, so this must not replace a rebuild when the number
// of references changes.
void CEzakeweAuswertungDlg::KurvenFuellen() {
  for (int i = 0; i < kSlots; ++i) {
    m_wertReihe[i].Nullsetzen();
    m_grenzReihe[i].Nullsetzen();
    m_wertReihe[i].SetColor(0);
    m_grenzReihe[i].SetColor(0);
    m_slotBenutzt[i] = false;
    m_slotGruppe[i] = nullptr;
  }
  if (!m_liste.GetSafeHwnd())
    return;
  const int rows = m_liste.GetItemCount();
  for (int row = 0; row < rows; ++row)
    if (const CDatenReferenz* r = m_liste.GetItemDataPtr(row))
      InSlotEintragen(r, row);
  if (m_zeitreihe && m_anzeige.DasScope())
    m_anzeige.DasScope()->KurvenNeuMalen();
}

// Builds the items of the current view only. Those of the other view become outdated, which is why
// a change of view goes through code 1002, where each used slot is built again before it is
// registered.
void CEzakeweAuswertungDlg::ItemsBauen(int slot) {
  if (m_zeitreihe) {
    CVisDataHelper::BuildFromSigCurve(m_grenzReihe[slot], &m_items[kGrenzItem][slot], true);
    CVisDataHelper::BuildFromSigCurve(m_wertReihe[slot], &m_items[kWertItem][slot], true);
  } else {
    CVisDataHelper::BuildFromSigCurve(m_grenzVerteilung[slot], &m_items[kGrenzVerteilungItem][slot], true);
    CVisDataHelper::BuildFromSigCurve(m_wertVerteilung[slot], &m_items[kWertVerteilungItem][slot], true);
    m_items[kGrenzVerteilungItem][slot].AddDisplayMode(kHistogramm);
    m_items[kWertVerteilungItem][slot].AddDisplayMode(kHistogramm);
  }
}

// Sets the ids back to -1, so a second call does nothing and SlotAnmelden can register the slot
// again later.
void CEzakeweAuswertungDlg::SlotAbmelden(int slot) {
  for (int* id : {&m_grenzKurvenId[slot], &m_wertKurvenId[slot]}) {
    if (*id >= 0)
      m_anzeige.KurveAbmelden(*id);
    *id = -1;
  }
}

// Registers what of the slot is missing, the limit first.
void CEzakeweAuswertungDlg::SlotAnmelden(int slot) {
  CnScope* scope = m_anzeige.DasScope();
  // The scope is used unchecked; KurvenAnmelden, which calls this, has already returned if there
  // is none. Steps are drawn for the distributions, lines for the time series.
  scope->TreppenDarstellung(!m_zeitreihe);
  if (m_zeitreihe) {
    if (m_grenzKurvenId[slot] < 0)
      m_grenzKurvenId[slot] = m_anzeige.NeueKurveAnmelden(&m_items[kGrenzItem][slot], true, kGrenzFarbe, 0, -1);
    if (m_wertKurvenId[slot] < 0)
      m_wertKurvenId[slot] = m_anzeige.NeueKurveAnmelden(&m_items[kWertItem][slot], true,
                                                         static_cast<unsigned>(m_wertReihe[slot].Color()), 0, -1);
    return;
  }
  if (m_optionen.GrenzVerteilung() && m_grenzKurvenId[slot] < 0)
    m_grenzKurvenId[slot] =
        m_anzeige.NeueKurveAnmelden(&m_items[kGrenzVerteilungItem][slot], true, kGrenzFarbe, 0, -1);
  if (m_wertKurvenId[slot] < 0)
    m_wertKurvenId[slot] = m_anzeige.NeueKurveAnmelden(&m_items[kWertVerteilungItem][slot], true,
                                                       static_cast<unsigned>(m_wertVerteilung[slot].Color()), 0, -1);
}

// Carries out the posted codes listed at Posten. It relies on the series and distributions being
// up to date and only moves them to the scope; unknown codes are ignored.
void CEzakeweAuswertungDlg::KurvenAnmelden(int code, CDatenReferenz* reference) {
  CnScope* scope = m_anzeige.DasScope();
  if (!scope)
    return;
  switch (code) {
  case 1001:
    scope->GitterfarbeSetzen(RGB(0, 64, 0));
    [[fallthrough]];
  case 1002:
    m_anzeige.AlleKurvenAbmelden();
    for (int i = 0; i < kSlots; ++i) {
      // The ids became invalid with AlleKurvenAbmelden. If they were kept, SlotAnmelden would take
      // the curves as registered and show nothing.
      m_wertKurvenId[i] = m_grenzKurvenId[i] = -1;
      if (m_slotBenutzt[i]) {
        ItemsBauen(i);
        SlotAnmelden(i);
      }
    }
    m_anzeige.Autoscale(7);
    break;
  case 1003: {
    // The posted reference is only compared: a rebuild since may have
    // released it, and then it is no row of the list.
    const int row = reference ? m_liste.FindDataItemPtr(reference) : -1;
    const CDatenReferenz* shown = row >= 0 ? m_liste.GetItemDataPtr(row) : nullptr;
    if (shown) {
      // The x axis depends on the view: the row number in the time series, the value itself in the
      // distribution.
      const float position = m_zeitreihe ? static_cast<float>(row) : shown->FWert();
      scope->SetCursorPos(0, position, true, -1);
    } else {
      scope->SetCursorPos(0, 0.0f, false, -1);
    }
    scope->CursorbewegungMelden(true);
    break;
  }
  case 1004:
    for (int i = 0; i < kSlots; ++i) {
      if (!m_slotBenutzt[i]) {
        SlotAbmelden(i);
        continue;
      }
      ItemsBauen(i);
      if (!m_zeitreihe) {
        if (!m_optionen.GrenzVerteilung() && m_grenzKurvenId[i] >= 0) {
          m_anzeige.KurveAbmelden(m_grenzKurvenId[i]);
          m_grenzKurvenId[i] = -1;
        } else if (m_optionen.GrenzVerteilung() && m_grenzKurvenId[i] < 0 && m_wertKurvenId[i] >= 0) {
          // The limit goes below the value: both anew, limit first.
          m_anzeige.KurveAbmelden(m_wertKurvenId[i]);
          m_wertKurvenId[i] = -1;
        }
      }
      const int value = m_zeitreihe ? kWertItem : kWertVerteilungItem;
      const int limit = m_zeitreihe ? kGrenzItem : kGrenzVerteilungItem;
      // Curves already registered get the rebuilt item under their old id; SlotAnmelden then adds
      // only what still has the id -1, including a value curve removed just above.
      if (m_grenzKurvenId[i] >= 0)
        m_anzeige.NeueDaten(m_grenzKurvenId[i], &m_items[limit][i]);
      if (m_wertKurvenId[i] >= 0)
        m_anzeige.NeueDaten(m_wertKurvenId[i], &m_items[value][i]);
      SlotAnmelden(i);
    }
    break;
  default:
    break;
  }
}

LRESULT CEzakeweAuswertungDlg::OnAktualisierenNachricht(WPARAM code, LPARAM reference) {
  KurvenAnmelden(static_cast<int>(code), reinterpret_cast<CDatenReferenz*>(reference));
  return 0;
}

// ---- commands

void CEzakeweAuswertungDlg::AnsichtWaehlen(bool timeSeries) {
  // Set before posting, as KurvenAnmelden reads it to select the items to build and register.
  m_zeitreihe = timeSeries;
  Posten(1002);
}

void CEzakeweAuswertungDlg::OptionenZeigen() { m_optionen.AufDenSchirm(); }

// Judges by value above limit alone, independent of the mark choice in the options. The comparison
// is strict, so a value equal to its limit is no violation. Rows within the limit are passed on
// too, with false.
void CEzakeweAuswertungDlg::GrenzverletzungenMarkieren() {
  const int rows = m_liste.GetSafeHwnd() ? m_liste.GetItemCount() : 0;
  for (int row = 0; row < rows; ++row)
    if (CDatenReferenz* r = m_liste.GetItemDataPtr(row))
      if (CMessungReferenz* m = r->Messung())
        m_pBox->MessungMarkieren(m, r->FWert() > r->FGrenze());
}

void CEzakeweAuswertungDlg::Exportieren() {
  CDatenBoxEzakewe* main = m_pBox->Hauptbox();
  if (m_sortierSpalte >= 2)
    if (CDatenReferenzBox* refs = main->DatenReferenzBox())
      refs->Sortieren(CDatenReferenz::kSpalteWert, 1);
  main->DatenAufbereitetSetzen(true);
  main->ExportDialog(m_pSammlung, false);
}

void CEzakeweAuswertungDlg::OnDoppelklick(NMHDR* /*header*/, LRESULT* result) {
  if (CDatenReferenz* r = m_liste.GetSelectedItemDataPtr())
    if (CMessungReferenz* m = r->Messung())
      m_pBox->MessungFokussieren(m);
  *result = 0;
}

void CEzakeweAuswertungDlg::OnSpaltenKlick(NMHDR* header, LRESULT* result) {
  SpalteGeklickt(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

// Pinned rows are ranked first: -1 for the top, 1 for the end, 0 for normal rows. That result is
// returned before the direction is applied, so a descending sort does not lift the summary rows to
// the top. Two rows pinned to the same end count as equal.
int CEzakeweAuswertungDlg::Vergleichen(int a, int b, CXListCtrl* list) {
  const auto rank = [list](int row) {
    if (list->GetItemProperty(row, 0, XLCD_SORT_LAST))
      return 1;
    return list->GetItemProperty(row, 0, XLCD_SORT_FIRST) ? -1 : 0;
  };
  const int ra = rank(a), rb = rank(b);
  if (ra != rb)
    return ra < rb ? -1 : 1;
  if (ra != 0)
    return 0;
  auto* self = static_cast<CXListCtrlT<CDatenReferenz>*>(list);
  const CDatenReferenz* da = self->GetItemDataPtr(a);
  const CDatenReferenz* db = self->GetItemDataPtr(b);
  // Distance from the value column: 0 is the value, 1 the limit, 2 the position. With several
  // benches the value stands in column 3, so a click on column 4 gives 1 and compares limits.
  // Columns before it give a negative number and are compared as text. The numbers come from the
  // references, because the shown texts carry scaled prefixes: 900 m would sort above 1 k.
  const int k = s_vergleichsSpalte - s_wertSpalte;
  int result = 0;
  if (k < 0 || !da || !db) {
    result = list->GetItemText(a, s_vergleichsSpalte).Compare(list->GetItemText(b, s_vergleichsSpalte));
  } else {
    const auto pick = [k](const CDatenReferenz* r) {
      return k == 0 ? r->FWert() : k == 1 ? r->FGrenze() : r->FPosition();
    };
    const float x = pick(da), y = pick(db);
    result = x < y ? -1 : (y < x ? 1 : 0);
  }
  return s_vergleichAbsteigend ? -result : result;
}

// A repeated click on the sorted column changes nothing, and the empty last column cannot be
// sorted.
void CEzakeweAuswertungDlg::SpalteGeklickt(int column) {
  if (column == m_sortierSpalte || !m_liste.GetSafeHwnd() || column < 0 || column >= m_liste.GetColumnCount() - 1)
    return;
  m_sortierSpalte = column;
  // Columns 2 and 3 sort descending: value and limit with one bench, bench
  // and value with several.
  const bool descending = column == 2 || column == 3;
  s_vergleichsSpalte = column;
  s_vergleichAbsteigend = descending;
  s_wertSpalte = WertSpalte();
  m_liste.SortByColumn(column, !descending, true, &CEzakeweAuswertungDlg::Vergleichen);
  // The rows have moved, so the series are filled again by the new row numbers. The distributions
  // do not depend on the order and are left alone.
  KurvenFuellen();
  // The registered curves hold copies: they learn the new order.
  if (m_zeitreihe)
    Posten(1004);
}
