/*
 * Shows one row per visible measurement of the module's collection and turns clicks and keys into
 * changes of focus, marks and sorting. ModulAnbinden supplies the collection before the window
 * exists; SpaltenAnlegen then maps info numbers to list columns, and ListeFuellen writes the rows
 * through that map. A row carries the pointer of its measurement as item data, so the rows must be
 * rebuilt once measurements have left the collection. Focus and mark flags belong to the
 * measurements; the row images mirror them and are set after the flags. The module is then told to
 * redraw and, for user actions, to call its handlers.
 */
#include "orvanel/archive/GtrArLuListe.h"

#include <dovrane/LibMgr.h>
#include <fannulo/ResourceSea.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CGtrArLuListe, CGtrArLuSeite)

BEGIN_MESSAGE_MAP(CGtrArLuListe, CGtrArLuSeite)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_NOTIFY(LVN_COLUMNCLICK, IDC_LISTE, OnSpaltenKlick)
ON_NOTIFY(NM_DBLCLK, IDC_LISTE, OnDoppelklick)
ON_NOTIFY(NM_RCLICK, IDC_LISTE, OnRechtsklick)
ON_NOTIFY(LVN_KEYDOWN, IDC_LISTE, OnTaste)
ON_REGISTERED_MESSAGE(WM_XLISTCTRL_LINK_CLICKED, OnLinkGeklickt)
END_MESSAGE_MAP()

namespace {

struct ListeSpaltenArt {
  int breite;
  // 0 left, 1 centre, 2 the running alignment.
  int ausrichtung;
};

// Indexed by info number, so an entry keeps its place even when its column is hidden.
// SpaltenAnlegen takes the width and the alignment from here.
constexpr ListeSpaltenArt kListeSpalten[CGtrArLuListe::kInfoSpalten] = {
    {120, 0}, {80, 2}, {40, 0}, {40, 0}, {80, 2}, {40, 0}, {30, 1}, {50, 2}, {40, 0},
    {50, 2},  {40, 0}, {100, 2}, {40, 0}, {40, 0}, {40, 0}, {50, 2}, {50, 2}, {50, 2}};

// These three are info numbers, not list columns; m_spaltenIndex translates them to the column
// that is on screen.
constexpr int kListeErgebnis = 6;
constexpr int kListeFehler = 14;
constexpr int kListeGruppe = 9;

// The buttons in the order of their members.
constexpr UINT kListeKnoepfe[5] = {IDC_LISTE_OPTIONEN, IDC_LISTE_ALLE_AUFHEBEN, IDC_LISTE_AKTUALISIEREN,
                               IDC_LISTE_MARKIEREN, IDC_LISTE_FOKUS};
// Icons and tips are paired with the buttons by index alone, so a change of order has to be made
// in all the arrays together.
constexpr UINT kListeKnopfIcons[5] = {IDI_LISTE_OPTIONEN, IDI_LISTE_ALLE_AUFHEBEN, IDI_LISTE_AKTUALISIEREN,
                                 IDI_LISTE_MARKIEREN, IDI_LISTE_FOKUS};
constexpr UINT kListeKnopfTips[5] = {IDS_LISTE_TIP_OPTIONEN, IDS_LISTE_TIP_ALLE_AUFHEBEN, IDS_LISTE_TIP_AKTUALISIEREN,
                                IDS_LISTE_TIP_MARKIEREN, IDS_LISTE_TIP_FOKUS};

// The background of the result cell and of the defect code cell. Code 1 is green, but yellow as
// soon as bit 0x10 of the property flags is set; a code other than 0, 1 and 3 falls through to
// grey.
COLORREF ListeErgebnisFarbe(const CMessungReferenz* m) {
  switch (m->BewertungCode()) {
  case 0: return RGB(255, 100, 100);
  case 1: return (m->TestPropsFlags() & 0x10) ? RGB(250, 220, 10) : RGB(120, 255, 120);
  case 3: return RGB(255, 100, 220);
  default: return RGB(210, 210, 210);
  }
}

// The one last clicked info column of every list page.
int g_letzteKopfSpalte = -1;

}  // namespace

// -1 stands for "not shown". A zero would make every info claim the first list column until
// SpaltenAnlegen has run.
CGtrArLuListe::CGtrArLuListe() : CGtrArLuSeite(IDD_GTRARLU_LISTE) {
  for (int& index : m_spaltenIndex)
    index = -1;
}

CGtrArLuListe::~CGtrArLuListe() { KurzinfoLoeschen(); }

int CGtrArLuListe::LetzteKopfSpalte() { return g_letzteKopfSpalte; }

void CGtrArLuListe::LetzteKopfSpalteSetzen(int n) { g_letzteKopfSpalte = n; }

// Has to come before the window is created: SpaltenAnlegen returns without adding columns as long
// as there is no collection. A null module detaches the page, and the methods here test both
// pointers before they use them.
void CGtrArLuListe::ModulAnbinden(CGtrArchivLumetra* module) {
  m_pModul = module;
  m_pSammlung = module ? &module->Messungen() : nullptr;
  KurzinfoAnlegen();
}

// One call serves both directions: each value is handed over by reference together with the mode
// and taken back afterwards. The column mask sits at index 0 of the key, the three info names at 1
// to 3.
void CGtrArLuListe::OptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea)
    return;
  const auto m = static_cast<lookup::mode>(mode);
  const CString key = instance + L"-Liste-WelcheSpalten";
  int spalten = static_cast<int>(m_welcheSpalten);
  sea->LookupInt(m, key, spalten, 0);
  m_welcheSpalten = static_cast<unsigned>(spalten);
  // An empty name is stored as "-", which reads back as empty.
  for (unsigned i = 0; i < 3; ++i) {
    CString name = m_zusatzInfos[i].IsEmpty() ? CString(L"-") : m_zusatzInfos[i];
    sea->LookupString(m, key, name, i + 1);
    m_zusatzInfos[i] = name == L"-" ? CString() : name;
  }
}

const CString& CGtrArLuListe::ZusatzInfoName(unsigned slot) const {
  // A static string, because the reference handed out for a slot above 2 must stay valid after the
  // return.
  static const CString kKeinName;
  return slot < 3 ? m_zusatzInfos[slot] : kKeinName;
}

// Changes the page's copy only, not the order of the collection; the next ListeFuellen overwrites
// it with the collection's own sort.
void CGtrArLuListe::SortierungSetzen(int column, bool direction) {
  m_sortierSpalte = column;
  m_sortierRichtung = direction;
}

// ---------------------------------------------------------------------------
// The window

void CGtrArLuListe::DoDataExchange(CDataExchange* pDX) {
  CGtrArLuSeite::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LISTE, m_liste);
  for (int i = 0; i < 5; ++i)
    DDX_Control(pDX, static_cast<int>(kListeKnoepfe[i]), m_knoepfe[i]);
}

BOOL CGtrArLuListe::OnInitDialog() {
  // The base call comes first, since its data exchange attaches m_liste and the buttons to their
  // windows, and the steps below need those handles.
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  const HINSTANCE instance = OrvanelInstanceHandle();
  using namespace ETSLayout;
  CLayoutPane reihe(Horizontal);
  reihe.Item(IDC_LISTE_TITEL, GrowWidth);
  for (const UINT id : kListeKnoepfe)
    reihe.Item(id);
  SetLayout(CLayoutPane(Vertical).Add(reihe).Item(IDC_LISTE, GrowBoth));

  m_liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  // The image list is kept when the window goes, so a second creation of the page finds the handle
  // and only assigns the list again. Symbol's results 0, 1 and 2 are positions in this strip of 15
  // pixel wide images, where white becomes transparent.
  if (!m_bilder.GetSafeHandle() && m_bilder.Create(15, 15, ILC_COLOR24 | ILC_MASK, 8, 4)) {
    if (m_bilderBitmap.GetSafeHandle() || m_bilderBitmap.Attach(::LoadBitmapW(instance, MAKEINTRESOURCEW(IDB_LISTE_SYMBOLE))))
      m_bilder.Add(&m_bilderBitmap, RGB(255, 255, 255));
    m_bilder.SetBkColor(GetSysColor(COLOR_WINDOW));
  }
  if (m_bilder.GetSafeHandle())
    m_liste.SetImageList(&m_bilder, LVSIL_SMALL);
  m_liste.SetHeaderAutoCheckbox(false);
  SpaltenAnlegen();

  // Loaded as shared icons, which the system owns, so nobody has to destroy them. A missing icon
  // leaves its button as it is.
  for (int i = 0; i < 5; ++i)
    if (const HICON icon = static_cast<HICON>(
            ::LoadImageW(instance, MAKEINTRESOURCEW(kListeKnopfIcons[i]), IMAGE_ICON, 16, 16, LR_SHARED)))
      m_knoepfe[i].SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  if (!m_toolTips.GetSafeHwnd() && m_toolTips.Create(this)) {
    for (int i = 0; i < 5; ++i)
      m_toolTips.AddTool(&m_knoepfe[i], LoadDllString(kListeKnopfTips[i]));
    m_toolTips.Activate(TRUE);
  }
  return result;
}

BOOL CGtrArLuListe::PreTranslateMessage(MSG* pMsg) {
  // The tool tip control sees the mouse over the buttons only if the messages are relayed to it
  // here; without this no tip would appear.
  if (m_toolTips.GetSafeHwnd())
    m_toolTips.RelayEvent(pMsg);
  return CGtrArLuSeite::PreTranslateMessage(pMsg);
}

BOOL CGtrArLuListe::OnSetActive() {
  const BOOL shown = CGtrArLuSeite::OnSetActive();
  // The rows are rebuilt on every activation, which picks up changes made to the collection while
  // another page was in front.
  m_aktiv = 1;
  ListeFuellen();
  return shown;
}

BOOL CGtrArLuListe::OnKillActive() {
  m_aktiv = 0;
  return CGtrArLuSeite::OnKillActive();
}

void CGtrArLuListe::OnOK() {
  if (m_pModul)
    m_pModul->DarstellungAktualisieren(128);
  CGtrArLuSeite::OnOK();
}

BOOL CGtrArLuListe::OnApply() {
  UpdateData(TRUE);
  return CGtrArLuSeite::OnApply();
}

void CGtrArLuListe::OnSize(UINT type, int cx, int cy) {
  CGtrArLuSeite::OnSize(type, cx, cy);
  // WM_SIZE also arrives while the dialog is being created, before the list is attached, hence the
  // test.
  if (m_liste.GetSafeHwnd())
    m_liste.AutosizeColumnWidth(-1);
}

void CGtrArLuListe::OnDestroy() {
  // After this the tool tip handle is null, so OnInitDialog creates the tips anew for the next
  // window.
  if (m_toolTips.GetSafeHwnd())
    m_toolTips.DestroyWindow();
  m_aktiv = 0;
  CGtrArLuSeite::OnDestroy();
}

// ---------------------------------------------------------------------------
// Columns and rows

void CGtrArLuListe::SpaltenAnlegen() {
  // The old map is cleared before the early return, so no info can point at a column of an earlier
  // layout when nothing is built.
  for (int n = 0; n < kInfoSpalten; ++n) {
    m_spaltenIndex[n] = -1;
    m_hyperlink[n] = false;
  }
  m_waveSpalte = -1;
  if (!m_liste.GetSafeHwnd() || !m_pSammlung)
    return;
  CSwitchResourceDefault library(OrvanelInstanceHandle());
  m_liste.DeleteAllColumns();
  const CMessungReferenz fragen(m_pSammlung);
  // The running alignment is carried from column to column. With infos 6 and 7 shown, 6 sets it to
  // centre and 7 inherits that; with 6 hidden, 7 stays left. Infos 2, 3, 5, 8, 10, 12 and 13 set
  // it back to left, but only when they are shown themselves.
  int laufend = LVCFMT_LEFT;
  for (int n = 0; n < kInfoSpalten; ++n) {
    // Skipped here because it is added behind info 6 below, even when 6 is hidden. With infos 0,
    // 6, 7 and 14 shown, the list columns 0 to 3 hold 0, 6, 14 and 7.
    if (n == kListeFehler)
      continue;
    if (m_welcheSpalten & (1u << n)) {
      const ListeSpaltenArt& spalte = kListeSpalten[n];
      if (n == kListeErgebnis)
        laufend = LVCFMT_CENTER;
      else if (n == 2 || n == 3 || n == 5 || n == 8 || n == 10 || n == 12 || n == 13)
        laufend = LVCFMT_LEFT;
      const int format = spalte.ausrichtung == 0 ? LVCFMT_LEFT : spalte.ausrichtung == 1 ? LVCFMT_CENTER : laufend;
      const CString& titel = fragen.InfoTitel(n);
      m_spaltenIndex[n] = m_liste.AddColumn(titel, format, spalte.breite);
      // From info 15 on the cells become links unless the title starts with a brace. The column
      // titled WaveFileName is remembered by its list position, since LinkGeklickt compares it
      // with a clicked column.
      if (n >= 15 && (titel.IsEmpty() || titel[0] != L'{')) {
        m_hyperlink[n] = true;
        if (titel == L"WaveFileName")
          m_waveSpalte = m_spaltenIndex[n];
      }
    }
    // The top defect code stands where the result would.
    if (n == kListeErgebnis && (m_welcheSpalten & (1u << kListeFehler)))
      m_spaltenIndex[kListeFehler] = m_liste.AddColumn(fragen.InfoTitel(kListeFehler), LVCFMT_LEFT, 40);
  }
  m_liste.AutosizeColumnWidth(-1);
}

int CGtrArLuListe::Symbol(const CMessungReferenz* measurement) {
  if (!measurement)
    return 0;
  // Focus wins over the mark: a measurement with both flags shows image 2.
  return measurement->HatFokus() ? 2 : measurement->IstMarkiert() ? 1 : 0;
}

// Deleting the rows also drops the selection, so callers collect the selected measurements before
// they come here. The sort copy is refreshed even when there is no window yet.
void CGtrArLuListe::ListeFuellen() {
  ++m_fuellAnzahl;
  if (!m_pSammlung)
    return;
  m_sortierSpalte = m_pSammlung->SortierInfo();
  m_sortierRichtung = m_pSammlung->SortierRichtung();
  if (!m_liste.GetSafeHwnd())
    return;
  // A shown list view paints every row it is given at once: it draws again
  // when the rows are all there.
  m_liste.SendMessage(WM_SETREDRAW, FALSE, 0);
  m_liste.DeleteAllItems();
  m_liste.SetHeaderRemoveAllMarks();
  // A hidden sort column gives -1 and no header mark. The first column is marked only when the
  // direction is false; with direction true it stays plain.
  const int c = SpaltenIndex(m_sortierSpalte);
  if (c > 0)
    m_liste.SetHeaderCheckedState(c, m_sortierRichtung ? 5 : 6);
  else if (c == 0 && !m_sortierRichtung)
    m_liste.SetHeaderCheckedState(c, 6);

  m_liste.SetBatchInsertMode(true);
  int row = 0;
  int fokusZeile = -1;
  // The loop has no step of its own: the call moves i on to the next visible measurement, and a
  // negative index or a null result ends it. Hidden measurements therefore get no row, and row
  // ends up as the count shown in the title.
  for (int i = m_pSammlung->ErsterSichtbarerIndex(); i >= 0;) {
    CMessungReferenz* m = m_pSammlung->NächsteSichtbareMessung(i);
    if (!m)
      break;
    ZeileEinfuegen(m, row);
    if (m->HatFokus())
      fokusZeile = row;
    ++row;
  }
  m_liste.SetBatchInsertMode(false);
  m_liste.SendMessage(WM_SETREDRAW, TRUE, 0);
  m_liste.Invalidate(TRUE);
  m_labelText.Format(LoadDllString(IDS_LISTE_GELADEN), row);
  SetDlgItemText(IDC_LISTE_TITEL, m_labelText);
  // Comes last, since scrolling to the focused row needs all the rows in place.
  if (fokusZeile >= 0)
    m_liste.EnsureVisible(fokusZeile, TRUE);
}

void CGtrArLuListe::ZeileEinfuegen(CMessungReferenz* measurement, int row) {
  if (!measurement || !m_liste.GetSafeHwnd())
    return;
  // The time text is only the start value of the row; the info that is mapped to list column 0
  // overwrites it in the loop below.
  const int item = m_liste.InsertItem(row, measurement->ZeitText(), measurement);
  if (item < 0)
    return;
  m_liste.SetItemImage(item, 0, Symbol(measurement));
  for (int n = 0; n < kInfoSpalten; ++n) {
    const int column = m_spaltenIndex[n];
    // Both tests are needed: WelcheSpaltenSetzen can switch a bit on before SpaltenAnlegen has
    // made its column, and then the index is still -1.
    if (!(m_welcheSpalten & (1u << n)) || column < 0)
      continue;
    m_liste.SetItemText(item, column, measurement->InfoWert(n));
    if (n == kListeErgebnis || n == kListeFehler) {
      m_liste.SetItemColors(item, column, RGB(0, 0, 0), ListeErgebnisFarbe(measurement), RGB(255, 255, 255));
    } else if (n == kListeGruppe) {
      const CGtrArLuGruppen* groups = m_pModul ? m_pModul->GruppenSeite() : nullptr;
      if (const CMessungGruppenInfo* group = groups ? groups->GruppeZuNummer(measurement->GruppenId()) : nullptr) {
        const COLORREF colour = groups->Farbe(group->Farbe());
        // Dark group colours get light text. RGB(0, 0, 100) adds up to 100 and gets light grey,
        // RGB(100, 20, 0) reaches 120 and keeps black.
        const int sum = GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
        m_liste.SetItemColors(item, column, sum < 120 ? RGB(220, 220, 220) : RGB(0, 0, 0), colour,
                              RGB(255, 255, 255));
      }
    }
    if (m_hyperlink[n])
      m_liste.SetHyperlink(item, column, true, true);
  }
}

// Takes the -1 of a failed row search as well, so callers can pass such a result straight in and
// test only for null.
CMessungReferenz* CGtrArLuListe::MessungInZeile(int row) {
  if (row < 0 || !m_liste.GetSafeHwnd() || row >= m_liste.GetItemCount())
    return nullptr;
  return m_liste.GetItemDataPtr(row);
}

void CGtrArLuListe::ZeilenSymbolSetzen(const CMessungReferenz* measurement) {
  if (!measurement || !m_liste.GetSafeHwnd())
    return;
  // A hidden measurement has no row, so the search fails and nothing is drawn. The flag must have
  // been changed before the call, because the image is read from it.
  const int row = m_liste.FindDataItemPtr(measurement);
  if (row >= 0) {
    m_liste.SetItemImage(row, 0, Symbol(measurement));
    m_liste.UpdateSubItem(row, 0);
  }
}

void CGtrArLuListe::ListenSymboleAktualisieren() {
  if (!m_liste.GetSafeHwnd())
    return;
  const int count = m_liste.GetItemCount();
  for (int row = 0; row < count; ++row)
    m_liste.SetItemImage(row, 0, Symbol(MessungInZeile(row)));
  m_liste.Invalidate(FALSE);
}

int CGtrArLuListe::ErsteSelektierteZeile() {
  return m_liste.GetSafeHwnd() ? m_liste.GetNextItem(-1, LVNI_SELECTED) : -1;
}

// Returns the measurements in row order as a copy, which stays usable while the caller marks them,
// removes them or rebuilds the rows.
std::vector<CMessungReferenz*> CGtrArLuListe::SelektierteMessungen() {
  std::vector<CMessungReferenz*> selected;
  if (!m_liste.GetSafeHwnd())
    return selected;
  for (int row = m_liste.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_liste.GetNextItem(row, LVNI_SELECTED))
    if (CMessungReferenz* m = MessungInZeile(row))
      selected.push_back(m);
  return selected;
}

// ---------------------------------------------------------------------------
// Focus and marks

// "Has the focus" is the flag: after the focus went, the collection keeps
// its first measurement as focus without it.
bool CGtrArLuListe::FokusSetzen(CMessungReferenz* measurement) {
  if (!m_pSammlung)
    return false;
  // Setting the focused measurement again, or null when nothing has the focus, counts as no change
  // and returns false without a redraw.
  CMessungReferenz* alt = m_pSammlung->EchteFokusMessung();
  if (measurement == alt)
    return false;
  if (alt) {
    // The flag goes before the image is set, since Symbol asks the measurement whether it has the
    // focus.
    m_pSammlung->FokusMessungSetzen(nullptr);
    ZeilenSymbolSetzen(alt);
  }
  if (measurement) {
    if (!m_liste.GetSafeHwnd() || m_liste.FindDataItemPtr(measurement) < 0)
      return false;
    m_pSammlung->FokusMessungSetzen(measurement);
    ZeilenSymbolSetzen(measurement);
    KurzinfoMessung(measurement);
  }
  if (m_pModul)
    m_pModul->DarstellungAktualisierenNurMarken(1, 0);
  return true;
}

// Toggles the focus on the first selected row and makes focus the action of the next double click.
void CGtrArLuListe::FokusAufSelektierte() {
  m_doppelklickAktion = 0;
  CMessungReferenz* m = MessungInZeile(ErsteSelektierteZeile());
  if (!m || !m_pSammlung)
    return;
  // Read before the old focus is cleared below, which may be that of this very measurement.
  const bool hatteFokus = m->HatFokus();
  if (CMessungReferenz* alt = m_pSammlung->EchteFokusMessung()) {
    m_pSammlung->FokusMessungSetzen(nullptr);
    ZeilenSymbolSetzen(alt);
  }
  int id = -1;
  if (!hatteFokus) {
    m_pSammlung->FokusMessungSetzen(m);
    ZeilenSymbolSetzen(m);
    KurzinfoMessung(m);
    id = m->MRefId();
  }
  if (m_pModul) {
    // When the row gains the focus, the handler gets its id and code 1; when the focused row gives
    // it up, it gets -1 and code 0.
    m_pModul->CallNeuerFokusHandler(id, hatteFokus ? 0 : 1);
    m_pModul->DarstellungAktualisierenNurMarken(1, 0);
  }
}

void CGtrArLuListe::FokusWechseln(bool up) {
  CMessungReferenz* alt = m_pSammlung ? m_pSammlung->EchteFokusMessung() : nullptr;
  const int row = alt && m_liste.GetSafeHwnd() ? m_liste.FindDataItemPtr(alt) : -1;
  if (row >= 0) {
    // At either end of the list the neighbour does not exist, MessungInZeile returns null and the
    // focus stays: from row 0 upwards the index would be -1.
    const int neu = up ? row - 1 : row + 1;
    if (CMessungReferenz* m = MessungInZeile(neu)) {
      m_pSammlung->FokusMessungSetzen(nullptr);
      ZeilenSymbolSetzen(alt);
      m_pSammlung->FokusMessungSetzen(m);
      ZeilenSymbolSetzen(m);
      m_liste.SetItemState(neu, LVIS_FOCUSED, LVIS_FOCUSED);
    }
  }
  if (m_pModul)
    m_pModul->DarstellungAktualisierenNurMarken(1, 0);
}

// With a null measurement no mark changes, but the module still redraws the marks.
bool CGtrArLuListe::MarkeSetzen(CMessungReferenz* measurement, bool mark) {
  if (measurement) {
    measurement->Markieren(mark);
    if (IstAktiv())
      ZeilenSymbolSetzen(measurement);
  }
  if (m_pModul)
    m_pModul->DarstellungAktualisierenNurMarken(2, 0);
  return true;
}

// Returns how many marks really changed: with three matches, one of them already marked, marking
// gives 2. A kind other than 0, 1 or 2 matches every measurement, and a mark other than 1 clears.
// The module is not told to redraw, which is left to the caller.
int CGtrArLuListe::MarkierenNachText(const wchar_t* text, int kind, int mark) {
  if (!m_pSammlung || !text)
    return 0;
  int changed = 0;
  const bool on = mark == 1;
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i) {
    CMessungReferenz* m = m_pSammlung->Messung(i);
    bool matches = true;
    if (kind == 0) {
      matches = m->Seriennummer() == text;
    } else if (kind == 1) {
      CString name;
      // Without a module, or when it can name no archive for the measurement, nothing matches.
      matches = m_pModul && m_pModul->ArchivNamenNennen(m, name) && name == text;
    } else if (kind == 2) {
      matches = m->TypName() == text;
    }
    if (!matches || m->IstMarkiert() == on)
      continue;
    m->Markieren(on);
    ++changed;
    if (IstAktiv())
      ZeilenSymbolSetzen(m);
  }
  return changed;
}

void CGtrArLuListe::AlleMarkenLoeschen() {
  if (!m_pSammlung)
    return;
  // Runs over the whole collection, so hidden measurements lose their marks too.
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i)
    m_pSammlung->Messung(i)->Markieren(false);
}

// Each selected row flips on its own, so a marked and an unmarked one swap. Marking also becomes
// the action of the next double click.
void CGtrArLuListe::MarkenUmschalten() {
  m_doppelklickAktion = 1;
  for (CMessungReferenz* m : SelektierteMessungen()) {
    m->Markieren(!m->IstMarkiert());
    ZeilenSymbolSetzen(m);
  }
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(2, 0);
    m_pModul->CallNeueMarkenHandler(1, 0);
  }
}

// ---------------------------------------------------------------------------
// Notifications of the list

void CGtrArLuListe::OnSpaltenKlick(NMHDR* header, LRESULT* result) {
  *result = 0;
  KopfKlick(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
}

void CGtrArLuListe::KopfKlick(int listColumn) {
  // A list column that no info claims is treated as info 0.
  int n = 0;
  for (int i = 0; i < kInfoSpalten; ++i)
    if (m_spaltenIndex[i] == listColumn) {
      n = i;
      break;
    }
  int direction = 0;
  // The first click on a header sorts with direction 1, a further click on the same one passes 0.
  // The remembered column is shared by all list pages of the process.
  if (g_letzteKopfSpalte != n) {
    g_letzteKopfSpalte = n;
    direction = 1;
  }
  if (m_pSammlung)
    m_pSammlung->Sortieren(n, direction);
  // Has to run before the callback, because it reloads m_sortierSpalte from the collection and the
  // callback passes that value on.
  ListeFuellen();
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(4, 8);
    m_pModul->CallNeueMarkenHandler(m_sortierSpalte, 3);
  }
}

int CGtrArLuListe::ZeileDerMeldung(const NMITEMACTIVATE* item) {
  if (!item)
    return -1;
  if (item->iItem >= 0)
    return item->iItem;
  if (item->iSubItem >= 1) {
    // The click point is in client coordinates of the list, as the hit test expects; a miss gives
    // -1.
    LVHITTESTINFO hit{};
    hit.pt = item->ptAction;
    return m_liste.SubItemHitTest(&hit);
  }
  return -1;
}

void CGtrArLuListe::OnDoppelklick(NMHDR* header, LRESULT* result) {
  *result = 0;
  Doppelklick(ZeileDerMeldung(reinterpret_cast<NMITEMACTIVATE*>(header)));
}

void CGtrArLuListe::Doppelklick(int row) {
  if (!MessungInZeile(row))
    return;
  // The row is selected first, since both actions below work on the selection and not on a row
  // number.
  m_liste.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  if (m_doppelklickAktion == 1)
    MarkenUmschalten();
  else
    FokusAufSelektierte();
}

void CGtrArLuListe::OnRechtsklick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* item = reinterpret_cast<NMITEMACTIVATE*>(header);
  const int row = ZeileDerMeldung(item);
  if (!MessungInZeile(row))
    return;
  m_liste.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  // The popup menu wants screen coordinates, while the notification gives them relative to the
  // list.
  CPoint point = item->ptAction;
  m_liste.ClientToScreen(&point);
  KontextMenueZeigen(point);
}

void CGtrArLuListe::OnTaste(NMHDR* header, LRESULT* result) {
  *result = Taste(reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey) ? 1 : 0;
}

bool CGtrArLuListe::Taste(UINT key) {
  // Letters arrive as virtual key codes, which equal the capital letters, so the case typed makes
  // no difference.
  switch (key) {
  case VK_SPACE: FokusAufSelektierte(); return true;
  case VK_DELETE: AusListeEntfernen(); return true;
  case 'A':
  case 'H': Befehl(ID_LISTE_AUSBLENDEN); return true;
  case 'M': Befehl(ID_LISTE_HINZUNEHMEN); return true;
  case 'X': MarkierungenAufheben(); return true;
  case VK_APPS: {
    // The menu key has no click point, so the menu opens at the middle of the first selected row's
    // label.
    const int row = ErsteSelektierteZeile();
    if (row < 0)
      return false;
    CRect label;
    m_liste.GetItemRect(row, &label, LVIR_LABEL);
    CPoint point = label.CenterPoint();
    m_liste.ClientToScreen(&point);
    KontextMenueZeigen(point);
    return true;
  }
  case VK_LEFT:
  // Left moves the focus one row up and right one row down, but the key is still reported as not
  // handled.
  case VK_RIGHT: FokusWechseln(key == VK_LEFT); return false;
  default: return false;
  }
}

LRESULT CGtrArLuListe::OnLinkGeklickt(WPARAM wParam, LPARAM lParam) {
  LinkGeklickt(static_cast<int>(wParam), static_cast<int>(lParam));
  return 0;
}
