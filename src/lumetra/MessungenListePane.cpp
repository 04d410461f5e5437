/*
 * Shows the application's measurement collection as a coloured list below a toolbar and turns the
 * user's commands into changes of that collection. SpaltenAufbauen fetches the collection and
 * creates the columns, ListeFuellen rebuilds the rows from it, and FarbenAktualisieren recolours
 * the rows already there. Rows carry pointers to measurements, which the selection helpers hand to
 * the commands. A sort or a new column choice refills the list at once; the marking, focus, hiding
 * and group commands change the measurements and then only post a code to the main window through
 * Melden.
 */
#include "lumetra/MessungenListePane.h"

#include <algorithm>

#include <fannulo/ResourceSea.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <sivrane/Farbtabellen.h>
#include <sivrane/IdNameMultiselect.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "lumetra/GruppierenToolbarMenuButton.h"
#include "lumetra/LumetraApp.h"
#include "lumetra/LumetraSupport.h"
#include "lumetra/MainFrm.h"
#include "resource.h"

namespace {
constexpr UINT kListenId = 4;
constexpr int kAnzahlBreite = 110;
constexpr COLORREF kOhneHervorhebung = RGB(255, 255, 255);

// The group entries share one update handler.
#define LUMETRA_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                          \
  AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, AfxSig_cmd_ui,             \
                void (CCmdTarget::*)(CCmdUI*), memberFxn)

// Removes the braces the table titles of the extra columns carry.
CString OhneKlammern(const CString& title) {
  CString text = title;
  // Trim works on both ends only: "{A{1}B}" becomes "A{1}B".
  text.Trim(L"{}");
  return text;
}

COLORREF BewertungsFarbe(int code) {
  switch (code) {
    case 0: return Farbtabellen::ScopeFarbe(2);
    case 1: return Farbtabellen::ScopeFarbe(3);
    case 2: return Farbtabellen::ScopeFarbe(1);
    case 3: return Farbtabellen::ScopeFarbe(8);
    default: return Farbtabellen::ScopeFarbe(4);
  }
}

// Codes without an entry, such as 1 or 8, give white.
COLORREF MessartFarbe(int code) {
  switch (code) {
    case 2: return Farbtabellen::ScopeFarbe(6);
    case 3: return Farbtabellen::ScopeFarbe(4);
    case 4: return Farbtabellen::ScopeFarbe(20);
    case 5: return Farbtabellen::ScopeFarbe(21);
    case 6: return Farbtabellen::ScopeFarbe(8);
    case 7: return Farbtabellen::ScopeFarbe(19);
    case 10: return Farbtabellen::ScopeFarbe(3);
    default: return RGB(255, 255, 255);
  }
}
}  // namespace

// Picks black or white text by the weighted brightness of the background. The weights add up to
// 1000, so the limit of 130000 means a brightness of 130 out of 255. Strong red or green gets
// black text regardless: RGB(255, 0, 0) reaches only 76245 but passes the red limit, while RGB(0,
// 0, 255) with 29070 gets white.
COLORREF TextfarbeFuerHintergrund(COLORREF background) {
  const int r = GetRValue(background);
  const int g = GetGValue(background);
  const int b = GetBValue(background);
  if (r * 299 + g * 587 + b * 114 > 130000 || r > 230 || g > 210)
    return RGB(0, 0, 0);
  return RGB(255, 255, 255);
}

IMPLEMENT_DYNAMIC(CMessungenListePane, CPaneListView_Base)

BEGIN_MESSAGE_MAP(CMessungenListePane, CPaneListView_Base)
ON_WM_CREATE()
ON_WM_CONTEXTMENU()
ON_REGISTERED_MESSAGE(WM_XLISTCTRL_COLUMNCLICK, OnXListSpaltenKlick)
ON_COMMAND(ID_SPALTEN_AUSWAHL, OnSpaltenAuswahl)
ON_COMMAND(ID_MESSLISTE_INFO, OnMessungsInfo)
ON_COMMAND(ID_MESSUNGEN_MARKIEREN, OnMarkieren)
ON_COMMAND(ID_ALLE_DEMARKIEREN, OnAlleDemarkieren)
ON_COMMAND(ID_FOKUS_SETZEN, OnFokusSetzen)
ON_COMMAND(ID_MESSUNGEN_VERBERGEN, OnVerbergen)
ON_COMMAND(ID_ALLE_ZEIGEN, OnAlleZeigen)
ON_COMMAND(ID_AUS_LISTE_ENTFERNEN, OnEntfernen)
ON_COMMAND_RANGE(ID_GRUPPE_ERSTE, ID_GRUPPE_LETZTE, OnGruppe)
ON_COMMAND(ID_GRUPPE_NEU, OnNeueGruppe)
ON_COMMAND(ID_GRUPPE_KEINE, OnKeineGruppe)
ON_COMMAND(ID_GRUPPEN_ALLE_LOESEN, OnAlleGruppenLoesen)
ON_COMMAND(ID_AUTOMATISCH_GRUPPIEREN, OnAutomatischGruppieren)
ON_COMMAND(ID_GRUPPEN_VERWALTUNG, OnGruppenVerwaltung)
ON_UPDATE_COMMAND_UI(ID_SPALTEN_AUSWAHL, OnUpdateSpaltenAuswahl)
ON_UPDATE_COMMAND_UI(ID_MESSLISTE_INFO, OnUpdateImmer)
ON_UPDATE_COMMAND_UI(ID_MESSUNGEN_MARKIEREN, OnUpdateSelektierteMessung)
ON_UPDATE_COMMAND_UI(ID_ALLE_DEMARKIEREN, OnUpdateNichtLeer)
ON_UPDATE_COMMAND_UI(ID_FOKUS_SETZEN, OnUpdateSelektierteMessung)
ON_UPDATE_COMMAND_UI(ID_MESSUNGEN_VERBERGEN, OnUpdateSelektierteMessung)
ON_UPDATE_COMMAND_UI(ID_ALLE_ZEIGEN, OnUpdateNichtLeer)
ON_UPDATE_COMMAND_UI(ID_AUS_LISTE_ENTFERNEN, OnUpdateSelektierteMessung)
LUMETRA_UPDATE_COMMAND_UI_RANGE(ID_GRUPPE_ERSTE, ID_GRUPPE_LETZTE, OnUpdateGruppe)
ON_UPDATE_COMMAND_UI(ID_GRUPPE_NEU, OnUpdateSelektierteZeile)
ON_UPDATE_COMMAND_UI(ID_GRUPPE_KEINE, OnUpdateSelektierteZeile)
ON_UPDATE_COMMAND_UI(ID_GRUPPEN_ALLE_LOESEN, OnUpdateNichtLeer)
ON_UPDATE_COMMAND_UI(ID_AUTOMATISCH_GRUPPIEREN, OnUpdateAutomatisch)
ON_UPDATE_COMMAND_UI(ID_GRUPPEN_VERWALTUNG, OnUpdateVerwaltung)
END_MESSAGE_MAP()

CMessungenListePane::CMessungenListePane() {
  // A negative entry ends the shown columns, so the ids must stand at the front without gaps.
  m_spalten.fill(-1);
  const int defaults[] = {0, 1, 2, 4, 9};
  std::copy(std::begin(defaults), std::end(defaults), m_spalten.begin());
  // Widths are indexed by column id, not by position in the list.
  m_breiten.fill(50);
  m_breiten[0] = 100;
  m_breiten[1] = 75;
  m_breiten[6] = m_breiten[8] = m_breiten[10] = 25;
  m_breiten[9] = 35;
  m_gruppenFarben.fill(RGB(255, 255, 255));
  m_pToolBar = &m_wndToolBar;
}

CMessungenListePane::~CMessungenListePane() = default;

CMessungReferenzSammlung* CMessungenListePane::AktuelleSammlung() const {
  const CLumetraApp* app = LumetraApp();
  return app ? app->Measurements() : nullptr;
}

CWnd* CMessungenListePane::MeldungsZiel() const { return AfxGetMainWnd(); }

// Posted, not sent: the receiver runs after the current handler has returned, so a refill it
// starts cannot disturb a loop over the rows. Without a main window the message is dropped. The
// codes used here are 1 marks toggled, 2 all unmarked, 3 focus, 4 hidden (1) or shown (0), 5
// removal, 6 groups, 7 group administration, 8 sorted, 9 columns changed.
void CMessungenListePane::Melden(WPARAM code, LPARAM value) const {
  if (CWnd* target = MeldungsZiel(); target && target->GetSafeHwnd())
    target->PostMessage(kListenMeldung, code, value);
}

// Without a main window, application or root it returns false and leaves the colours as they were.
bool CMessungenListePane::GruppenFarbenHolen(std::array<COLORREF, kGruppenFarben>& colours) const {
  const CLumetraApp* app = LumetraApp();
  if (!AfxGetMainWnd() || !app || !app->Root())
    return false;
  for (int i = 0; i < kGruppenFarben; ++i)
    colours[i] = app->Root()->FarbeZuIndex(i);
  return true;
}

bool CMessungenListePane::RootDa() const {
  const CLumetraApp* app = LumetraApp();
  return AfxGetMainWnd() && app && app->Root();
}

int CMessungenListePane::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneListView_Base::OnCreate(lpCreateStruct) == -1)
    return -1;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | LVS_REPORT | LVS_SHOWSELALWAYS |
                      LVS_NOSORTHEADER;
  if (!m_wndList.Create(style, CRect(0, 0, 0, 0), this, kListenId))
    return -1;
  m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_TWOCLICKACTIVATE |
                             LVS_EX_INFOTIP | LVS_EX_BORDERSELECT | LVS_EX_DOUBLEBUFFER);
  // A double click takes the same path as the focus command, so a second one on the focused
  // measurement removes the focus again.
  m_wndList.m_fnOnDblClick = [this](int, int) { OnFokusSetzen(); };
  m_wndList.SetHeaderAutoCheckbox(false);
  m_wndList.SetHeaderDirectColumnClick();

  if (m_wndToolBar.Create(this, AFX_DEFAULT_TOOLBAR_STYLE, IDR_MESSLISTE_TOOLBAR) &&
      m_wndToolBar.LoadToolBar(IDR_MESSLISTE_TOOLBAR, IDB_MESSLISTE_TOOLBAR, 0, TRUE)) {
    m_wndToolBar.SetPaneStyle((m_wndToolBar.GetPaneStyle() | CBRS_TOOLTIPS | CBRS_FLYBY) &
                              ~(CBRS_GRIPPER | CBRS_SIZE_DYNAMIC | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM |
                                CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT));
    // Owner and routing belong together: the toolbar's commands go to this pane, whose message map
    // holds the handlers, and not to the frame.
    m_wndToolBar.SetOwner(this);
    m_wndToolBar.SetRouteCommandsViaFrame(FALSE);
  }
  BilderLaden();
  m_wndList.SetImageList(&m_listImages, LVSIL_SMALL);

  m_wndToolBar.ReplaceButton(ID_MESSLISTE_INFO, CMFCToolBarEditBoxButton(ID_MESSLISTE_INFO, -1,
                                                                         ES_READONLY | ES_AUTOHSCROLL, kAnzahlBreite));
  m_anzahlFormat = LumetraSupport::Text(IDS_MESSUNGEN_ANZAHL);
  m_anzahlText.Format(m_anzahlFormat, 0);
  // ReplaceButton puts a copy on the toolbar, so the edit box must be looked up there; the
  // temporary passed in has no part in the display.
  if (auto* box = dynamic_cast<CMFCToolBarEditBoxButton*>(
          m_wndToolBar.GetButton(m_wndToolBar.CommandToIndex(ID_MESSLISTE_INFO)))) {
    box->SetContents(m_anzahlText);
    m_pAnzahlBox = box->GetEditBox();
  }

  CMenu menu;
  if (menu.LoadMenu(IDR_GRUPPIEREN_MENU)) {
    if (CMenu* sub = menu.GetSubMenu(0)) {
      CGruppierenToolbarMenuButton button(sub->GetSafeHmenu());
      m_wndToolBar.ReplaceButton(ID_GRUPPIEREN_KNOPF, button);
    }
  }
  // For the same reason the group button is searched on the toolbar: the local button above is
  // gone by now, and m_pGruppierenKnopf must point to the copy in use.
  for (int i = 0; i < m_wndToolBar.GetCount(); ++i)
    if (auto* button = dynamic_cast<CGruppierenToolbarMenuButton*>(m_wndToolBar.GetButton(i)))
      m_pGruppierenKnopf = button;

  // Runs after the search for the group button, because SpaltenAufbauen hands that button the
  // collection.
  SpaltenAufbauen();
  ListeFuellen();
  AdjustLayout();
  return 0;
}

CEdit* CMessungenListePane::AnzahlBox() const {
  auto* box = dynamic_cast<CMFCToolBarEditBoxButton*>(
      m_wndToolBar.GetButton(m_wndToolBar.CommandToIndex(ID_MESSLISTE_INFO)));
  return box ? box->GetEditBox() : nullptr;
}

void CMessungenListePane::OnContextMenu(CWnd* pWnd, CPoint point) {
  // No menu over the list; the keyboard's menu key goes on as usual.
  if (pWnd == &m_wndList && !(point.x == -1 && point.y == -1))
    return;
  CPaneListView_Base::OnContextMenu(pWnd, point);
}

// Serves both directions: the mode decides whether the column array is stored or loaded. The
// application's view settings are brought in line afterwards in either case, also when there is no
// sea to work on.
void CMessungenListePane::EinstellungenLookup(CResourceSea* sea, lookup::mode mode) {
  if (mode == lookup::write)
    ++m_geschrieben;
  else
    ++m_gelesen;
  if (sea) {
    std::size_t count = kSpalten;
    sea->LookupIntVector(mode, L"MeasurementListColumns", m_spalten.data(), count);
  }
  EinstellungenMerken();
}

// Stops at the first negative entry and skips ids beyond the known columns, which stored settings
// could contain: {0, 4, -1, 9} gives 0 and 4. Other methods index m_breiten with the result, so
// they rely on this range test.
std::vector<int> CMessungenListePane::GezeigteSpalten() const {
  std::vector<int> ids;
  for (int id : m_spalten) {
    if (id < 0)
      break;
    if (id < kSpalten)
      ids.push_back(id);
  }
  return ids;
}

// Ids beyond the size of the array are dropped, and the unused rest stays -1 as the end mark.
void CMessungenListePane::SpaltenSetzen(const std::vector<int>& ids) {
  m_spalten.fill(-1);
  for (size_t i = 0; i < ids.size() && i < m_spalten.size(); ++i)
    m_spalten[i] = ids[i];
}

// Packs the shown columns into a bit mask, one bit for each id: the default columns 0, 1, 2, 4 and
// 9 give 1 + 2 + 4 + 16 + 512 = 535. The mask has 32 bits, so kSpalten must not exceed 32.
void CMessungenListePane::EinstellungenMerken() {
  CLumetraApp* app = LumetraApp();
  if (!app)
    return;
  std::uint32_t bits = 0;
  for (int id : GezeigteSpalten())
    bits |= 1u << id;
  app->m_viewSettings.listColumns = bits;
  app->m_viewSettings.listSorting = m_sortierSpalte;
  app->m_viewSettings.listSortAscending = m_sortierAufsteigend;
}

// The mask knows no order, so the columns come back in ascending id order. Nothing is rebuilt
// here; the list follows only after SpaltenAufbauen and ListeFuellen.
void CMessungenListePane::EinstellungenZurueckholen() {
  ++m_zurueckgeholt;
  const CLumetraApp* app = LumetraApp();
  if (!app)
    return;
  std::vector<int> ids;
  for (int id = 0; id < kSpalten; ++id)
    if (app->m_viewSettings.listColumns & (1u << id))
      ids.push_back(id);
  SpaltenSetzen(ids);
  m_sortierSpalte = app->m_viewSettings.listSorting;
  m_sortierAufsteigend = app->m_viewSettings.listSortAscending;
}

// Turns the dialog's choice into the packed column array. An empty choice falls back to column 0,
// so the list keeps a column, and -1 in the set means all columns. {9, 2} gives 2, 9 and then -1
// to the end.
std::array<int, CMessungenListePane::kSpalten> CMessungenListePane::SpaltenAusAuswahl(const std::set<int>& selection) {
  std::array<int, kSpalten> columns;
  columns.fill(-1);
  std::set<int> chosen = selection.empty() ? std::set<int>{0} : selection;
  const bool all = chosen.count(-1) > 0;
  int n = 0;
  for (int id = 0; id < kSpalten; ++id)
    if (all || chosen.count(id))
      columns[n++] = id;
  return columns;
}

COLORREF CMessungenListePane::GruppenFarbe(int index) const {
  return index >= 0 && index < kGruppenFarben ? m_gruppenFarben[index] : RGB(255, 255, 255);
}

void CMessungenListePane::SpaltenAufbauen() {
  ++m_spaltenAufbauten;
  // Fetched before the window test, so the collection and the group button are up to date even
  // while there is no list window.
  m_pSammlung = AktuelleSammlung();
  if (m_pGruppierenKnopf)
    m_pGruppierenKnopf->SammlungSetzen(m_pSammlung);
  if (!m_wndList.GetSafeHwnd())
    return;
  m_wndList.SetEmptyListText(LumetraSupport::Text(IDS_KEINE_MESSUNGEN));
  m_wndList.DeleteAllColumns();
  // Leaves m_spaltenGebaut unset, so the next fill tries again once there is a collection.
  if (!m_pSammlung)
    return;
  // Later fills and recolourings read the colours from this cache. Without a root the previous
  // ones stay.
  GruppenFarbenHolen(m_gruppenFarben);
  m_gruppenSpalte = false;
  for (int id : GezeigteSpalten()) {
    m_wndList.AddColumn(OhneKlammern(m_pSammlung->InfoTitel4Tabelle(id)), LVCFMT_LEFT, m_breiten[id]);
    if (id == 9)
      m_gruppenSpalte = true;
  }
  m_wndList.AutosizeColumnWidth(-1);
  m_spaltenGebaut = true;
}

// Finds the cell that carries the group colour: column 9 when shown, otherwise column 1, and -1
// when neither is there. With the default columns 0, 1, 2, 4, 9 it is position 4. It relies on
// m_gruppenSpalte, which SpaltenAufbauen sets.
int CMessungenListePane::GruppenSpaltenPosition() const {
  const std::vector<int> ids = GezeigteSpalten();
  const int wanted = m_gruppenSpalte ? 9 : 1;
  const auto it = std::find(ids.begin(), ids.end(), wanted);
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

// The fill passes false for refreshText, since its cells are new and their text is already set.
// Recolouring passes true: the group text may have changed, and a measurement that lost its group
// must get the normal colours back. The text is rewritten only in column 9; when the colour sits
// in column 1, that column's own text stays.
void CMessungenListePane::GruppenZelleFaerben(int row, int position, const CMessungReferenz& m, bool refreshText) {
  if (position < 0)
    return;
  if (refreshText && m_gruppenSpalte)
    m_wndList.SetItemText(row, position, m.InfoWert(9));
  const CMessungGruppenInfo* group = m.Gruppe();
  if (group) {
    // The table has 100 colours; a later group gets black on white.
    const int index = m_pSammlung ? m_pSammlung->GruppenIndex(group) : -1;
    const COLORREF background = GruppenFarbe(index);
    const COLORREF text = index >= 0 && index < kGruppenFarben ? TextfarbeFuerHintergrund(background) : m_textFarbe;
    m_wndList.SetItemColors(row, position, text, background, kOhneHervorhebung);
  } else if (refreshText) {
    m_wndList.SetItemColors(row, position, m_textFarbe, m_hintergrund, kOhneHervorhebung);
  }
}

// Removes the rows before letting go of the collection, because their item data point to its
// measurements. Resetting m_spaltenGebaut at the end is essential: otherwise the next ListeFuellen
// would skip SpaltenAufbauen, find no collection and stay empty.
void CMessungenListePane::ListeLeeren() {
  ++m_leerungen;
  if (!m_spaltenGebaut)
    SpaltenAufbauen();
  if (m_wndList.GetSafeHwnd())
    m_wndList.DeleteAllItems();
  // The detached project's collection goes with its root: the next fill
  // builds the columns again and takes the new one.
  m_pSammlung = nullptr;
  if (m_pGruppierenKnopf)
    m_pGruppierenKnopf->SammlungSetzen(nullptr);
  m_spaltenGebaut = false;
}

void CMessungenListePane::ListeFuellen() {
  ++m_fuellungen;
  if (!m_spaltenGebaut)
    SpaltenAufbauen();
  if (!m_wndList.GetSafeHwnd())
    return;
  m_wndList.DeleteAllItems();
  if (!m_pSammlung || m_pSammlung->Anzahl() == 0)
    return;
  const std::vector<int> ids = GezeigteSpalten();
  if (ids.empty())
    return;

  m_wndList.SetHeaderRemoveAllMarks();
  // The collection decides the sorting; the members only follow it and are overwritten with each
  // fill that gets this far.
  m_sortierSpalte = m_pSammlung->SortierInfo();
  m_sortierAufsteigend = m_pSammlung->SortierRichtung();
  const auto found = std::find(ids.begin(), ids.end(), m_sortierSpalte);
  const int p = found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
  // An ascending sort on the first shown column gets no header mark. With columns 0, 1, 2, 4, 9,
  // sorting by 4 descending marks position 3 with state 6, while sorting by 0 ascending marks
  // nothing.
  if (p >= 1 || (p == 0 && !m_sortierAufsteigend))
    m_wndList.SetHeaderCheckedState(p, m_sortierAufsteigend ? 5 : 6);

  const int groupPosition = GruppenSpaltenPosition();
  // Batch mode stays on until it is switched off below, so no return may be added in between.
  m_wndList.SetBatchInsertMode(true);
  int rows = 0;
  const std::uint64_t count = m_pSammlung->Anzahl();
  for (std::uint64_t i = 0; i < count; ++i) {
    CMessungReferenz* m = m_pSammlung->Messung(i);
    if (!m || m->IstVerborgen())
      continue;
    // The measurement's pointer becomes the row's item data, from which ZeilenMessung reads it
    // back. The row number counts inserted rows, so hidden measurements leave no gaps.
    const int row = m_wndList.InsertItem(rows, m->InfoWert(ids[0]), m);
    if (row < 0)
      continue;
    ++rows;
    if (ids[0] == 0)
      m_wndList.SetItemDatetime(row, 0, m->Zeitstempel());
    // Focus wins over mark, and the highlight goes to the first cell only.
    const COLORREF hervorhebung =
        m->HatFokus() ? m_fokusFarbe : (m->IstMarkiert() ? m_markFarbe : kOhneHervorhebung);
    m_wndList.SetItemColors(row, 0, m_textFarbe, m_hintergrund, hervorhebung);
    for (size_t k = 1; k < ids.size(); ++k) {
      const int id = ids[k];
      const int column = static_cast<int>(k);
      m_wndList.SetItemText(row, column, m->InfoWert(id));
      if (id == 6 || id == 14)
        m_wndList.SetItemColors(row, column, m_textFarbe, BewertungsFarbe(m->BewertungCode()), kOhneHervorhebung);
      else if (id == 7)
        m_wndList.SetItemColors(row, column, m_textFarbe, MessartFarbe(m->MessArtCode()), kOhneHervorhebung);
    }
    GruppenZelleFaerben(row, groupPosition, *m, false);
  }
  // This line carries no measurement. It can still be selected, which is why code reading row data
  // must expect null.
  if (rows == 0)
    m_wndList.InsertItem(0, LumetraSupport::Text(IDS_ALLE_VERBORGEN));
  m_wndList.SetBatchInsertMode(false);
  m_wndList.AutosizeColumnWidth(-1);

  m_anzahlText.Format(m_anzahlFormat, rows);
  if (auto* box = dynamic_cast<CMFCToolBarEditBoxButton*>(
          m_wndToolBar.GetButton(m_wndToolBar.CommandToIndex(ID_MESSLISTE_INFO))))
    box->SetContents(m_anzahlText);
  if (CWnd* target = MeldungsZiel(); target && target->GetSafeHwnd())
    target->PostMessage(kStatusMeldung, 2, 10);
}

// Refreshes focus, mark and group display without touching the rows themselves, so scroll position
// and selection have no reason to change. It does not notice measurements hidden, shown or sorted
// anew, nor other changed values; these need ListeFuellen.
void CMessungenListePane::FarbenAktualisieren() {
  ++m_umfaerbungen;
  if (!m_pSammlung || !m_wndList.GetSafeHwnd())
    return;
  const int groupPosition = GruppenSpaltenPosition();
  m_wndList.SetBatchInsertMode(true);
  const int rows = m_wndList.GetItemCount();
  for (int row = 0; row < rows; ++row) {
    auto* m = const_cast<CMessungReferenz*>(static_cast<const CMessungReferenz*>(m_wndList.GetItemDataPtr(row)));
    if (!m)
      continue;
    const COLORREF hervorhebung =
        m->HatFokus() ? m_fokusFarbe : (m->IstMarkiert() ? m_markFarbe : kOhneHervorhebung);
    m_wndList.SetItemColors(row, 0, m_textFarbe, m_hintergrund, hervorhebung);
    GruppenZelleFaerben(row, groupPosition, *m, true);
  }
  m_wndList.SetBatchInsertMode(false);
}

CMessungReferenz* CMessungenListePane::ZeilenMessung(int row) {
  if (!m_wndList.GetSafeHwnd() || row < 0 || row >= m_wndList.GetItemCount())
    return nullptr;
  // The cast only restores what ListeFuellen stored, which was a pointer to a non-const
  // measurement.
  return const_cast<CMessungReferenz*>(static_cast<const CMessungReferenz*>(m_wndList.GetItemDataPtr(row)));
}

// Selected rows without a measurement are left out, so the result can be empty although a row is
// selected.
std::vector<CMessungReferenz*> CMessungenListePane::SelektierteMessungen() {
  std::vector<CMessungReferenz*> measurements;
  if (!m_wndList.GetSafeHwnd())
    return measurements;
  POSITION pos = m_wndList.GetFirstSelectedItemPosition();
  while (pos) {
    if (CMessungReferenz* m = ZeilenMessung(m_wndList.GetNextSelectedItem(pos)))
      measurements.push_back(m);
  }
  return measurements;
}

// Looks at the first selected row only.
bool CMessungenListePane::HatSelektierteMessung() {
  if (!m_wndList.GetSafeHwnd())
    return false;
  POSITION pos = m_wndList.GetFirstSelectedItemPosition();
  return pos && ZeilenMessung(m_wndList.GetNextSelectedItem(pos)) != nullptr;
}

// Selects the rows whose ids are in the set and deselects the others in the same pass. Ids outlast
// a refill or a sort, which row numbers do not; ids without a row are ignored.
void CMessungenListePane::SelektionSetzen(std::set<int> ids) {
  if (!m_wndList.GetSafeHwnd())
    return;
  for (int row = 0; row < m_wndList.GetItemCount(); ++row) {
    const CMessungReferenz* m = ZeilenMessung(row);
    const bool on = m && ids.count(m->MRefId());
    m_wndList.SetItemState(row, on ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
}

// Adds to the given set and returns only the number of new ids: {3, 5} with 5 and 7 selected
// becomes {3, 5, 7} and returns 1.
int CMessungenListePane::SelektierteMessungsIds(std::set<int>& ids) {
  int added = 0;
  for (const CMessungReferenz* m : SelektierteMessungen())
    if (ids.insert(m->MRefId()).second)
      ++added;
  return added;
}

void CMessungenListePane::ListeKopieren() { ++m_kopiert; }

void CMessungenListePane::ListeSpeichern() { ++m_gespeichert; }

// ---- header click and column choice

LRESULT CMessungenListePane::OnXListSpaltenKlick(WPARAM, LPARAM lParam) {
  OnSpaltenKlick(static_cast<int>(lParam));
  return 0;
}

// Translates the clicked position into a column id, for example position 3 of 0, 1, 2, 4, 9 into
// 4. A click on the current sort column reverses the direction; another column starts ascending.
void CMessungenListePane::OnSpaltenKlick(int position) {
  if (!m_pSammlung)
    return;
  const std::vector<int> ids = GezeigteSpalten();
  if (position < 0 || position >= static_cast<int>(ids.size()))
    return;
  const int id = ids[position];
  const bool ascending = id == m_sortierSpalte ? !m_pSammlung->SortierRichtung() : true;
  m_sortierSpalte = id;
  m_pSammlung->Sortieren(id, ascending ? 1 : 0);
  // The fill has to come before EinstellungenMerken: it reads the new direction from the
  // collection into m_sortierAufsteigend, and saving earlier would keep the old one.
  ListeFuellen();
  EinstellungenMerken();
  Melden(8, id);
}

void CMessungenListePane::OnSpaltenAuswahl() {
  if (!m_pSammlung)
    return;
  CIdNameMultiselectDlg dialog(this);
  CRect bar;
  m_wndToolBar.GetWindowRect(bar);
  dialog.m_initialRect = CRect(bar.left, bar.bottom, bar.right, bar.bottom + bar.Width());
  dialog.m_ctrl.ShowGroupedSelection(false);
  std::set<int> before;
  for (int id = 0; id < kSpalten; ++id) {
    const CString& title = m_pSammlung->InfoTitel(id);
    // Columns whose title is empty or " ?" are not offered.
    if (!title.IsEmpty() && title != L" ?")
      dialog.m_ctrl.AddItem(id, title);
  }
  for (int id : GezeigteSpalten())
    before.insert(id);
  dialog.m_ctrl.SetSelection(before);
  if (dialog.DoModal() != IDOK)
    return;
  const std::set<int> chosen = dialog.m_ctrl.TheSelection();
  // An unchanged choice costs no rebuild and posts nothing.
  if (chosen == before)
    return;
  m_spalten = SpaltenAusAuswahl(chosen);
  // Columns first, then rows, because the cells are addressed by column position.
  SpaltenAufbauen();
  ListeFuellen();
  EinstellungenMerken();
  Melden(9, 0);
}

// ---- commands

void CMessungenListePane::OnMarkieren() {
  if (!HatSelektierteZeile())
    return;
  // Each measurement is toggled on its own, so a mixed selection is inverted and not made uniform.
  for (CMessungReferenz* m : SelektierteMessungen())
    m->Markieren(!m->IstMarkiert());
  Melden(1, 0);
}

void CMessungenListePane::OnAlleDemarkieren() {
  if (!m_pSammlung)
    return;
  // Goes through the collection and not the rows, so hidden measurements lose their mark too.
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i)
    if (CMessungReferenz* m = m_pSammlung->Messung(i))
      m->Markieren(false);
  if (m_pSammlung->Anzahl() > 0)
    Melden(2, 0);
}

void CMessungenListePane::OnFokusSetzen() {
  const std::vector<CMessungReferenz*> selected = SelektierteMessungen();
  CMessungReferenz* taken = nullptr;
  if (m_wndList.GetSafeHwnd()) {
    POSITION pos = m_wndList.GetFirstSelectedItemPosition();
    if (pos)
      taken = ZeilenMessung(m_wndList.GetNextSelectedItem(pos));
  }
  if (!taken || !m_pSammlung)
    return;
  // The old focus is always cleared first. If the chosen measurement had it, nothing is set
  // afterwards, and the command acts as a switch.
  CMessungReferenz* before = m_pSammlung->EchteFokusMessung();
  if (before)
    m_pSammlung->FokusMessungSetzen(nullptr);
  if (taken != before)
    m_pSammlung->FokusMessungSetzen(taken);
  // The value is the measurement's address, or 0 when the focus was removed. As the message is
  // posted, the measurement must still exist when it is delivered.
  Melden(3, taken->HatFokus() ? reinterpret_cast<LPARAM>(taken) : 0);
}

void CMessungenListePane::OnVerbergen() {
  if (!HatSelektierteZeile())
    return;
  // The rows stay in the list until it is filled again.
  for (CMessungReferenz* m : SelektierteMessungen())
    m->Verbergen(true);
  Melden(4, 1);
}

void CMessungenListePane::OnAlleZeigen() {
  if (!m_pSammlung)
    return;
  bool any = false;
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i) {
    CMessungReferenz* m = m_pSammlung->Messung(i);
    if (m && m->IstVerborgen()) {
      m->Verbergen(false);
      any = true;
    }
  }
  // Posts only when something was really hidden before.
  if (any)
    Melden(4, 0);
}

void CMessungenListePane::OnEntfernen() {
  // Emptied before the test, so a call without a selection leaves no ids from an earlier one. The
  // handler itself removes nothing; it gathers the ids and announces them with code 5.
  m_entfernenIds.clear();
  if (!HatSelektierteZeile())
    return;
  for (const CMessungReferenz* m : SelektierteMessungen())
    m_entfernenIds.insert(m->MRefId());
  if (!m_entfernenIds.empty())
    Melden(5, 1);
}

// Gives the selected measurements the group id, where -1 takes them out of their group. One
// message is posted for the whole selection, and none when no measurement was selected.
void CMessungenListePane::SelektierteGruppeSetzen(int groupId) {
  if (!m_wndList.GetSafeHwnd())
    return;
  m_wndList.SetBatchInsertMode(true);
  bool any = false;
  for (CMessungReferenz* m : SelektierteMessungen()) {
    m->GruppeSetzen(groupId);
    any = true;
  }
  m_wndList.SetBatchInsertMode(false);
  if (any)
    Melden(6, 0);
}

void CMessungenListePane::OnGruppe(UINT id) {
  if (!HatSelektierteZeile() || !m_pSammlung)
    return;
  // The menu ids run parallel to the group numbers: ID_GRUPPE_ERSTE + 2 means group number 2. An
  // entry without a group does nothing.
  if (const CMessungGruppenInfo* group = m_pSammlung->GruppeNr(id - ID_GRUPPE_ERSTE))
    SelektierteGruppeSetzen(group->Id());
}

void CMessungenListePane::OnNeueGruppe() {
  const CLumetraApp* app = LumetraApp();
  if (!AfxGetMainWnd() || !app || !app->Root())
    return;
  if (const CMessungGruppenInfo* group = app->Root()->NeueGruppe())
    SelektierteGruppeSetzen(group->Id());
}

void CMessungenListePane::OnKeineGruppe() {
  if (HatSelektierteZeile())
    SelektierteGruppeSetzen(-1);
}

void CMessungenListePane::OnAlleGruppenLoesen() {
  if (!RootDa() || !m_pSammlung || m_pSammlung->Anzahl() == 0)
    return;
  // Hidden measurements are released from their groups as well.
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i)
    if (CMessungReferenz* m = m_pSammlung->Messung(i))
      m->GruppeSetzen(-1);
  Melden(6, 0);
}

// Decides by the sort column whether automatic grouping is offered. Column 9 rules it out; columns
// 0 and 1 need at least as many groups as measurements; other columns need just two groups. With 3
// groups and 10 measurements, sorting by 4 is allowed but sorting by 0 is not, since 10 exceeds 3.
bool CMessungenListePane::AutomatischGruppierenErlaubt(int sortColumn, std::uint64_t groups,
                                                      std::uint64_t measurements) {
  if (measurements == 0)
    return false;
  if (sortColumn != 0 && sortColumn != 1)
    return sortColumn != 9 && groups >= 2;
  return groups >= 2 && measurements <= groups;
}

// Hands out groups along the current order: each change of the sort column's value moves on to the
// next group. It compares neighbours only, so equal values share a group just because the sorting
// puts them together. Hidden measurements are passed over and keep their group.
void CMessungenListePane::AutomatischGruppieren(CMessungReferenzSammlung& collection) {
  const std::uint64_t groups = collection.GruppenAnzahl();
  if (groups < 2)
    return;
  const int column = collection.SortierInfo();
  unsigned index = 0;
  const CMessungGruppenInfo* group = collection.GruppeNr(index);
  int groupId = group ? group->Id() : -1;
  CString remembered;
  for (std::uint64_t i = 0; i < collection.Anzahl(); ++i) {
    CMessungReferenz* m = collection.Messung(i);
    if (!m || m->IstVerborgen())
      continue;
    const CString& value = m->InfoWert(column);
    // Empty also means that no value was seen yet, so the next value is taken over without
    // changing the group.
    if (remembered.IsEmpty()) {
      remembered = value;
    } else if (value != remembered) {
      // After the last group it starts again with the first: the values A, A, B, C with two groups
      // get 0, 0, 1, 0.
      if (++index >= groups)
        index = 0;
      group = collection.GruppeNr(index);
      groupId = group ? group->Id() : -1;
      remembered = value;
    }
    m->GruppeSetzen(groupId);
  }
}

void CMessungenListePane::OnAutomatischGruppieren() {
  if (!RootDa() || !m_pSammlung || m_pSammlung->Anzahl() == 0 || m_pSammlung->GruppenAnzahl() < 2)
    return;
  AutomatischGruppieren(*m_pSammlung);
  Melden(6, 0);
}

void CMessungenListePane::OnGruppenVerwaltung() { Melden(7, 1); }

// ---- enabled states

void CMessungenListePane::OnUpdateSpaltenAuswahl(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pSammlung != nullptr); }

void CMessungenListePane::OnUpdateImmer(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CMessungenListePane::OnUpdateSelektierteMessung(CCmdUI* pCmdUI) {
  // Asks for a measurement and not merely a row, because the line shown when everything is hidden
  // has none.
  pCmdUI->Enable(m_pSammlung && HatSelektierteMessung());
}

void CMessungenListePane::OnUpdateNichtLeer(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pSammlung && m_pSammlung->Anzahl() > 0);
}

void CMessungenListePane::OnUpdateSelektierteZeile(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pSammlung && HatSelektierteZeile());
}

void CMessungenListePane::OnUpdateGruppe(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pSammlung && HatSelektierteZeile());
  if (!m_pSammlung)
    return;
  // The entry takes its group's current name at each update, so a renamed group needs no new menu.
  // Entries beyond the last group keep their text.
  if (const CMessungGruppenInfo* group = m_pSammlung->GruppeNr(pCmdUI->m_nID - ID_GRUPPE_ERSTE))
    pCmdUI->SetText(group->Name());
}

void CMessungenListePane::OnUpdateAutomatisch(CCmdUI* pCmdUI) {
  pCmdUI->Enable(RootDa() && m_pSammlung &&
                 AutomatischGruppierenErlaubt(m_pSammlung->SortierInfo(), m_pSammlung->GruppenAnzahl(),
                                              m_pSammlung->Anzahl()));
}

void CMessungenListePane::OnUpdateVerwaltung(CCmdUI* pCmdUI) { pCmdUI->Enable(RootDa()); }
