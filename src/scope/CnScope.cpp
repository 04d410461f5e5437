/*
 * Runs a curve display made of stacked panes on MFC: it owns the panes, scales, legends, dialogs
 * and the curve list, and keeps them in agreement. A curve enters through NeueKurveAnmelden, takes
 * new samples through NeueDaten and leaves through KurveAbmelden. The highest pane that holds a
 * curve decides in AktivePanesAnpassen how many panes are open, and OnSize then places the
 * windows. The constructor only builds the objects; their windows come with Create. While m_stapel
 * is set, registering and removing curves skips the refresh, which KurvenStapelAbschliessen makes
 * up for in one pass.
 */
#include "scope/CnScope.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <sivrane/Farbtabellen.h>

#include <cwchar>
#include <set>
#include <vector>

#include "scope/ScopeStrings.h"

namespace {

constexpr unsigned kLetztesPane = CnScope::kPanes - 1;

}  // namespace

// The codes are thrown as plain int values, so a caller has to catch int; a handler for
// std::exception does not see them.
const int CnScope::KeineDatenExceptionCode = 1;
const int CnScope::FalscherDatentypExceptionCode = 2;
const int CnScope::UnzulaessigeOperationExceptionCode = 3;

// ---- construction and windows

CnScope::CnScope()
    : m_kurven(new CnScopeCurveList),
      m_panesWindow(new CWnd),
      m_xSkala(new CnScaleArea(this, 0)),
      m_ySkala(new CnScaleArea(this, 1)),
      m_zSkala(new CnScaleArea(this, 2)),
      m_buttons(new CnScaleButtonArea(this)),
      m_sheet(new CnScopePropertySheet(this, ScopeStringLaden(19), nullptr, 0)),
      m_infoDialog(new CnKurvenInfoDialog(this, nullptr)),
      m_cursorVerwalter(nullptr),
      m_hintergrund(RgbFarbe(24)),
      m_gitter(RgbFarbe(25)),
      m_dritteFarbe(RgbFarbe(16)),
      m_mausFarbe(RgbFarbe(20)) {
  m_cursorVerwalter = new CnCursorVerwalter(this);
  // This curve stands outside the list but shares the list's marker pool by pointer, so Freigeben
  // deletes it before m_kurven. Its id of -2 keeps it apart from registered curves and from the -1
  // that stands for no single curve.
  m_markenTraeger = new CnScopeCurve();
  m_markenTraeger->MarkenPoolSetzen(&m_kurven->MarkenPool());
  m_markenTraeger->m_id = -2;
  for (int i = 0; i < kPanes; ++i) {
    m_legenden[i] = new CnLegende(this, i);
    m_panes[i] = new CnScopeWnd9(this, static_cast<unsigned>(i));
  }
  LayoutMassSetzen(false);
  GlobaleYSkalaVerteilen();
  // Without an application sea the engine keeps its initial value. RenderEngineSetzen writes the
  // same key.
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    m_renderEngine = sea->LookupGetInt(L"ScopeRenderingEngine", 0, 0);
}

CnScope::~CnScope() { Freigeben(); }

// Only the original releases: a copy's pointers may already lead nowhere
// when its source went first.
void CnScope::Freigeben() {
  if (!m_besitz.eigen)
    return;
  // The windows go while their objects still exist. DestroyWindows tests m_besitz.eigen itself, so
  // the flag may only be cleared at the very end.
  DestroyWindows();
  delete m_markenTraeger;
  for (int i = 0; i < kPanes; ++i) {
    delete m_panes[i];
    delete m_legenden[i];
  }
  delete m_xSkala;
  delete m_ySkala;
  delete m_zSkala;
  delete m_buttons;
  delete m_sheet;
  delete m_infoDialog;
  delete m_cursorVerwalter;
  delete m_panesWindow;
  delete m_kurven;
  // A second call, for instance from the destructor after an assignment, now returns at once.
  m_besitz.eigen = false;
}

CnScope& CnScope::operator=(const CnScope& andere) {
  // Self-assignment has to stop here: the copy would hold the same pointers that Freigeben is
  // about to delete.
  if (this == &andere)
    return *this;
  CnScope kopie(andere);  // a failure here leaves this display as it was
  Freigeben();
  return *this = std::move(kopie);
}

// Sets the pixel measures only and moves nothing; they take effect with the next OnSize. The
// reduced form uses fixed sizes, the full form takes label height and button width from the
// system's scroll bar metrics.
void CnScope::LayoutMassSetzen(bool reduziert) {
  m_xBand = reduziert ? 30 : 40;
  m_yBand = reduziert ? 45 : 55;
  m_zBand = reduziert ? 16 : 24;
  m_stapelRand = reduziert ? 3 : 5;
  m_paneEinzug = reduziert ? 3 : 5;
  m_skalaRand1 = reduziert ? 2 : 4;
  m_skalaRand2 = reduziert ? 2 : 4;
  m_paneLuecke = reduziert ? 1 : 2;
  m_legendenBand = reduziert ? 45 : 55;
  m_beschriftungHoehe = reduziert ? 12 : ::GetSystemMetrics(SM_CYHSCROLL);
  m_buttonBreite = reduziert ? 12 : ::GetSystemMetrics(SM_CXHSCROLL);
}

// Creates the windows from the outside in: the panes are children of m_panesWindow and the legends
// children of the y scale, so both parents must exist first. All start with empty rectangles, and
// OnSize gives them their real place at the end.
BOOL CnScope::Create(CWnd* parent, const CRect& rect) {
  m_parent = parent;
  // Only a CView parent becomes the owner view; with any other parent PostMessageToParentView
  // sends nothing.
  m_ownerView = parent && parent->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(parent) : nullptr;
  if (!m_panesWindow->CreateEx(WS_EX_TRANSPARENT, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                              CRect(0, 0, 0, 0), parent, 299))
    return FALSE;
  m_xSkala->Create(this, parent, CRect(0, 0, 0, 0));
  m_ySkala->Create(this, parent, CRect(0, 0, 0, 0));
  m_zSkala->Create(this, parent, CRect(0, 0, 0, 0));
  m_buttons->Create(parent, CRect(0, 0, 0, 0));
  for (int i = 0; i < kPanes; ++i) {
    m_panes[i]->PaneErzeugen(this, m_panesWindow);
    m_legenden[i]->Create(this, m_ySkala);
  }
  m_ySkala->LegendenAnordnen(m_legenden);
  // OnSize returns at once while no pane is active, so the count has to be set before the first
  // layout.
  m_aktivePanes = 1;
  m_rScope = rect;
  LayoutBerechnen();
  m_panes[0]->PaneZeigen(true);
  m_legenden[0]->Zeigen(m_legendeBeiseite);
  OnSize(rect);
  WerdeSichtbar();
  return TRUE;
}

// Splits the display rectangle into panes, scales and button corner. Example in full form, with
// 0,0,800,600, a y scale 100 wide, no z axis and two panes: the pane area is 0,0,700,560, each
// pane gets (560 - 5) / 2 = 277, and m_paneOben becomes 560 - 554 = 6.
void CnScope::LayoutBerechnen() {
  const CRect& r = m_rScope;
  const int b = YsaBreite();
  const int z = m_zAchse ? m_zBand : 0;
  m_rPanes = CRect(r.left + z, r.top, r.right - b, r.bottom - m_xBand);
  // Counts at least one pane, so the division below cannot be by zero.
  const unsigned n = m_aktivePanes ? m_aktivePanes : 1;
  m_paneHoehe = (m_rPanes.bottom - m_stapelRand - m_rPanes.top) / static_cast<int>(n);
  // What the integer division leaves over goes above the first pane, together with the stack
  // margin, so the last pane ends flush with the area.
  m_paneOben = m_rPanes.Height() - m_paneHoehe * static_cast<int>(n);
  m_rXSkala = CRect(r.left + z, r.bottom - m_xBand, r.right - b, r.bottom);
  m_rYSkala = CRect(r.right - b, r.top, r.right, r.bottom - m_xBand);
  m_rButtons = CRect(r.right - b, m_rXSkala.top, r.right, r.bottom);
  // The z strip keeps its full width even without a z axis, while the panes then begin at the same
  // left edge. The two overlap, so the strip has to stay hidden in that case.
  m_rZSkala = CRect(r.left, r.top, r.left + m_zBand, r.bottom);
}

void CnScope::OnSize(const CRect& rect) {
  if (m_aktivePanes == 0)
    return;
  m_rScope = rect;
  // The rectangles are computed even without windows, so they are ready for whoever asks before
  // Create has finished.
  LayoutBerechnen();
  if (!m_panesWindow->GetSafeHwnd())
    return;
  m_panesWindow->MoveWindow(&m_rPanes, FALSE);
  for (unsigned i = 0; i < m_aktivePanes; ++i) {
    // Pane coordinates are relative to m_panesWindow, not to the parent. With height 277 and
    // m_paneOben 6, pane 1 runs from 283 to 283 + 277 - 2 = 558; the 2 is the gap to the next
    // pane.
    const int oben = m_paneOben + static_cast<int>(i) * m_paneHoehe;
    const CRect pane(m_paneEinzug, oben, m_rPanes.Width(), oben + m_paneHoehe - m_paneLuecke);
    m_panes[i]->PaneBewegen(pane);
  }
  m_xSkala->Anordnen(m_rXSkala);
  m_ySkala->Anordnen(m_rYSkala);
  m_zSkala->Anordnen(m_rZSkala);
  m_buttons->Anordnen(m_rButtons);
  // The first legend stands for all of them: if it is still visible although legends no longer
  // belong beside the panes, those of the active panes are hidden.
  if (m_legendeBeiseite)
    m_ySkala->LegendenAnordnen(m_legenden);
  else if (m_legenden[0]->GetSafeHwnd() && m_legenden[0]->IsWindowVisible())
    for (unsigned i = 0; i < m_aktivePanes; ++i)
      m_legenden[i]->Zeigen(false);
  m_panesWindow->Invalidate(FALSE);
}

void CnScope::WerdeSichtbar() {
  if (!m_panesWindow->GetSafeHwnd())
    return;
  m_panesWindow->ShowWindow(SW_SHOW);
  m_xSkala->Zeigen(true);
  m_ySkala->Zeigen(true);
  m_zSkala->Zeigen(m_zAchse);
  m_buttons->Zeigen(true);
}

void CnScope::WerdeUnsichtbar() {
  if (!m_panesWindow->GetSafeHwnd())
    return;
  m_panesWindow->ShowWindow(SW_HIDE);
  m_xSkala->Zeigen(false);
  m_ySkala->Zeigen(false);
  m_zSkala->Zeigen(false);
  m_buttons->Zeigen(false);
}

// Destroys the windows but keeps the objects. Each handle is tested first, so a repeated call
// finds nothing to do. Children go before their parents: panes before m_panesWindow, legends
// before the y scale.
void CnScope::DestroyWindows() {
  // A copy's windows are its source's to destroy.
  if (!m_besitz.eigen)
    return;
  for (int i = 0; i < kPanes; ++i) {
    if (m_panes[i] && m_panes[i]->GetSafeHwnd())
      m_panes[i]->DestroyWindow();
    if (m_legenden[i] && m_legenden[i]->GetSafeHwnd())
      m_legenden[i]->DestroyWindow();
  }
  if (m_panesWindow->GetSafeHwnd())
    m_panesWindow->DestroyWindow();
  for (CnScopeTeilWnd* w : {static_cast<CnScopeTeilWnd*>(m_xSkala), static_cast<CnScopeTeilWnd*>(m_ySkala),
                            static_cast<CnScopeTeilWnd*>(m_zSkala), static_cast<CnScopeTeilWnd*>(m_buttons)})
    if (w && w->GetSafeHwnd())
      w->DestroyWindow();
  if (m_cursorVerwalter)
    m_cursorVerwalter->FensterZerstoeren();
  if (m_sheet && m_sheet->GetSafeHwnd())
    m_sheet->DestroyWindow();
  if (m_infoDialog)
    m_infoDialog->Schliessen();
}

// Switches measures and legend mode without a new layout; the caller has to trigger one. Going
// back to the full form restores the measures but leaves the legends inside the panes.
void CnScope::ReduzierteFormLayout(bool reduziert) {
  m_reduziert = reduziert;
  LayoutMassSetzen(reduziert);
  if (reduziert) {
    m_legendeBeiseite = false;
    m_legendeInPanes = true;
  }
}

// ---- registration

bool CnScope::IstRaeumlich(const CnScopeCurve* kurve) const {
  // A curve without data counts as not spatial.
  return kurve->m_pDaten && (kurve->m_pDaten->DtIsArray() || kurve->m_pDaten->DtIsGrid());
}

// Returns 0 both for an empty list and when all curves are in pane 0; callers that care test
// IsEmpty first.
unsigned CnScope::HoechstesPane() const {
  unsigned m = 0;
  for (POSITION pos = m_kurven->GetHeadPosition(); pos;)
    m = std::max(m, static_cast<const CnScopeCurve*>(m_kurven->GetNext(pos))->m_pane);
  return m;
}

int CnScope::NeueKurveAnmelden(const CVisDataItem* item, bool kopie, unsigned farbIndex, unsigned pane,
                                int wunschId) {
  if (!item)
    throw KeineDatenExceptionCode;
  unsigned p = pane;
  // Any pane number out of range, such as -1 turned unsigned, asks for a new pane below the
  // highest used one. With curves in panes 0 and 2 that is pane 3; once the last pane is in use,
  // the curve joins it.
  if (p >= static_cast<unsigned>(kPanes))
    p = m_kurven->IsEmpty() ? 0 : std::min(HoechstesPane() + 1, kLetztesPane);
  const bool raeumlich = item->DtIsArray() || item->DtIsGrid();
  if (raeumlich) {
    auto belegt = [this](unsigned q) {
      for (POSITION pos = m_kurven->GetHeadPosition(); pos;) {
        auto* k = static_cast<const CnScopeCurve*>(m_kurven->GetNext(pos));
        if (k->m_pane == q && IstRaeumlich(k))
          return true;
      }
      return false;
    };
    // A pane takes one spatial curve through SpektrogrammKurveSetzen, so another one moves down to
    // the next pane without such data. If pane 1 is asked for and 1 and 2 are taken, it lands in
    // 3. The last pane is accepted even when it is taken.
    while (p < kLetztesPane && belegt(p))
      ++p;
  }

  // From here on the id stored in the record counts, not the wished one; callers must keep the
  // returned value.
  CnScopeCurve* kurve = m_kurven->KurveAnlegen(wunschId, item->HasDisplayMode(CVisDataItem::dmBackground));
  try {
    kurve->DatenSetzen(item, kopie);
  } catch (...) {
    // A record without data must reach neither ranges nor drawing.
    m_kurven->KurveEntfernen(kurve->m_id);
    throw;
  }
  // An index out of range leaves the colour that the record got when it was created.
  if (farbIndex < static_cast<unsigned>(kFarben)) {
    kurve->m_farbIndex = static_cast<int>(farbIndex);
    kurve->m_farbe = RgbFarbe(static_cast<int>(farbIndex));
  }
  kurve->m_pane = p;
  // Units come from the curve's own data rather than from the argument, and the most recently
  // registered curve sets those of the shared axes.
  m_xEinheit = CMeasuringUnit(kurve->m_pDaten->XUnit());
  m_paneYEinheit[p] = CMeasuringUnit(kurve->m_pDaten->YUnit());
  m_yEinheit = CMeasuringUnit(kurve->m_pDaten->YUnit());
  m_zEinheit = CMeasuringUnit(kurve->m_pDaten->ZUnit());
  m_xZeitachse = m_xEinheit.unit() == 7;
  if (raeumlich)
    m_panes[p]->SpektrogrammKurveSetzen(kurve, false);  // the pane renders with the new data
  // In a batch the curve and its units are stored, but pane count, ranges, labels and cursors wait
  // for KurvenStapelAbschliessen.
  if (m_stapel)
    return kurve->m_id;
  // Opens and places a new pane first, so that it is shown and sized before NeueKurvenDaten hands
  // it the curve.
  AktivePanesAnpassen();
  GlobalesMinMaxBerechnen();
  SkalenAktualisieren(true);
  m_letzteYAktualisierung = m_uhr();
  m_panes[p]->NeueKurvenDaten(kurve);
  m_sheet->UpdatePages();
  m_cursorVerwalter->CursorAuswerten(kurve->m_id);
  return kurve->m_id;
}

void CnScope::SkalenAktualisieren(bool mitZ) {
  m_xSkala->BeschriftungAktualisieren();
  m_ySkala->BeschriftungAktualisieren();
  if (mitZ)
    m_zSkala->BeschriftungAktualisieren();
}

// Makes up for what registrations skipped during the batch. No single curve is meant, so the
// cursors are evaluated with -1 and all active panes are repainted.
void CnScope::KurvenStapelAbschliessen() {
  m_stapel = false;
  AktivePanesAnpassen();
  GlobalesMinMaxBerechnen();
  SkalenAktualisieren(false);
  m_letzteYAktualisierung = m_uhr();
  KurvenNeuMalen();
  m_sheet->UpdatePages();
  m_cursorVerwalter->CursorAuswerten(-1);
}

void CnScope::NeueDaten(std::int64_t id, const CVisDataItem* item, bool pruefen) {
  // While frozen, incoming data are dropped, not queued. This test and the search for the curve
  // come before the null check, so a null item throws only for a known curve on a running display.
  if (m_eingefroren)
    return;
  CnScopeCurve* kurve = m_kurven->Finde(id);
  if (!kurve)
    return;
  if (!item)
    throw KeineDatenExceptionCode;
  // Bit 1 of the result leads to a new legend, bit 2 to new units. The data pointer is read again
  // from the curve after this call, since replacing the item can change it.
  const unsigned bits = kurve->DatenErsetzen(item, pruefen);
  if (m_infoDialog->KurvenId() == id)
    m_infoDialog->DatenGeaendert(kurve->m_pDaten);
  const unsigned p = kurve->m_pane;
  if (bits & 1) {
    m_legenden[p]->Aktualisieren();
    m_legenden[p]->Invalidate(FALSE);
    if (m_legendeInPanes)
      m_panes[p]->DarstellungGeaendert();
  }
  if (bits & 2) {
    const CVisDataItem* d = kurve->m_pDaten;
    // An empty unit text keeps the previous unit; a record without units therefore does not wipe
    // the axis labels.
    if (!d->XUnit().empty()) {
      m_xEinheit = CMeasuringUnit(d->XUnit());
      m_xZeitachse = m_xEinheit.unit() == 7;
      m_xSkala->BeschriftungAktualisieren();
    }
    if (!d->YUnit().empty()) {
      m_paneYEinheit[p] = CMeasuringUnit(d->YUnit());
      m_yEinheit = CMeasuringUnit(d->YUnit());
      m_ySkala->BeschriftungAktualisieren();
    }
    if (IstRaeumlich(kurve) && !d->ZUnit().empty()) {
      m_zEinheit = CMeasuringUnit(d->ZUnit());
      m_zSkala->BeschriftungAktualisieren();
    }
  }
  if (!kurve->m_sichtbar) {
    // Drawn later from the new samples: what the pane kept of the old goes.
    m_panes[p]->KurvenCacheVerwerfen(id);
    return;
  }
  m_panes[p]->NeueKurvenDaten(kurve);
  if (m_kontinuierlichY) {
    const DWORD jetzt = m_uhr();
    // Limits how often the y scale follows the data. With m_kontinuierlichMs at 500 and a last
    // update at 10000, a call at 10500 does nothing and one at 10501 rescales. A clock value below
    // the last one, as after a DWORD counter wraps, rescales at once.
    if (jetzt < m_letzteYAktualisierung || jetzt - m_letzteYAktualisierung > m_kontinuierlichMs)
      SkalaAktualisierenY();
  }
  m_cursorVerwalter->CursorAuswerten(id);
}

void CnScope::KurveAbmelden(std::int64_t id) {
  if (id < 0)
    return;
  CnScopeCurve* kurve = m_kurven->Finde(id);
  if (!kurve)
    return;
  // Pane and kind are read before the record leaves the list, because both are still needed
  // afterwards to clear what the pane keeps of the curve.
  const unsigned p = kurve->m_pane;
  const bool raeumlich = IstRaeumlich(kurve);
  m_kurven->KurveEntfernen(id);
  if (m_infoDialog->KurvenId() == id)
    m_infoDialog->KurveWeg();  // it must not keep the item that went with the curve
  m_panes[p]->KurvenCacheVerwerfen(id);
  if (raeumlich)
    m_panes[p]->SpektrogrammKurveSetzen(nullptr);
  // Ranges are not recomputed on removal, unlike in NeueKurveAnmelden.
  if (m_stapel)
    return;
  AktivePanesAnpassen();
  KurvenNeuMalen();
  m_sheet->UpdatePages();
  m_cursorVerwalter->CursorAuswerten(-1);
}

void CnScope::KurveAbmeldenIp(int& id) {
  KurveAbmelden(id);
  // With -1 in the caller's variable, a second call ends at the test for negative ids.
  id = -1;
}

void CnScope::AlleKurvenAbmelden() {
  // Panes let go of their spatial curves while the records still exist; after AlleEntfernen the
  // list could no longer tell which panes were concerned.
  for (POSITION pos = m_kurven->GetHeadPosition(); pos;) {
    auto* k = static_cast<CnScopeCurve*>(m_kurven->GetNext(pos));
    if (IstRaeumlich(k))
      m_panes[k->m_pane]->SpektrogrammKurveSetzen(nullptr);
  }
  m_kurven->AlleEntfernen();
  m_infoDialog->KurveWeg();
  for (int i = 0; i < kPanes; ++i)
    m_panes[i]->KurvenCacheLeeren();
  // Clearing the display also ends an open batch.
  m_stapel = false;
  LegendenAktualisieren();
  for (int i = 0; i < kPanes; ++i) {
    m_panes[i]->TextUntenLinksSetzen(CString(), -1);
    m_panes[i]->TextUntenRechtsSetzen(CString(), -1);
  }
  // The number of open panes stays as it was; empty panes close with the next AktivePanesAnpassen.
  for (unsigned i = 0; i < m_aktivePanes; ++i) {
    if (m_legenden[i]->GetSafeHwnd())
      m_legenden[i]->Invalidate(TRUE);
    PaneNeuMalenFenster(i);
  }
  m_sheet->UpdatePages();
  m_cursorVerwalter->CursorAuswerten(-1);
}

// The list of ids to keep ends with a negative value, as in 4, 9, -1. A null pointer keeps no
// curve.
void CnScope::AlleKurvenAbmeldenAusser(const std::int64_t* ids) {
  std::vector<std::int64_t> weg;
  // The ids are collected first, since KurveAbmelden changes the list being walked. One call
  // collects at most 4094 ids.
  for (POSITION pos = m_kurven->GetHeadPosition(); pos && weg.size() < 4094;) {
    const int id = static_cast<const CnScopeCurve*>(m_kurven->GetNext(pos))->m_id;
    bool behalten = false;
    for (const std::int64_t* i = ids; i && *i >= 0; ++i)
      behalten = behalten || *i == id;
    if (!behalten)
      weg.push_back(id);
  }
  const bool stapel = m_stapel;
  m_stapel = true;  // one refresh at the end, not one per curve
  for (std::int64_t id : weg)
    KurveAbmelden(id);
  // The earlier state comes back, so inside a caller's batch the refresh is left to that batch.
  m_stapel = stapel;
  if (m_stapel)
    return;
  AktivePanesAnpassen();
  KurvenNeuMalen();
  m_sheet->UpdatePages();
  m_cursorVerwalter->CursorAuswerten(-1);
}

// The pointer belongs to the curve. Fetch it again after NeueDaten or KurveAbmelden instead of
// keeping it.
const CVisDataItem* CnScope::FindeKurvenDaten(int id) const {
  const CnScopeCurve* k = m_kurven->Finde(id);
  return k ? k->m_pDaten : nullptr;
}

int CnScope::NumKurvenInPane(unsigned pane) const {
  int n = 0;
  for (POSITION pos = m_kurven->GetHeadPosition(); pos;)
    if (static_cast<const CnScopeCurve*>(m_kurven->GetNext(pos))->m_pane == pane)
      ++n;
  return n;
}

// ---- curve properties

COLORREF CnScope::RgbFarbe(int farbIndex) {
  // An index out of range picks entry 3, so the palette is read only with indices from 0 to
  // kFarben - 1.
  if (farbIndex < 0 || farbIndex >= kFarben)
    farbIndex = 3;
  return Farbtabellen::ScopePalette[farbIndex];
}

// Returns 0 for an unknown curve, which looks the same as a curve with colour 0.
unsigned CnScope::KurvenFarbe(std::uint64_t id) const {
  const CnScopeCurve* k = KurveZu(id);
  return k ? static_cast<unsigned>(k->m_farbIndex) : 0;
}

void CnScope::KurvenFarbeSetzen(std::uint64_t id, unsigned farbIndex) {
  if (CnScopeCurve* k = KurveZu(id))
    KurvenFarbeSetzen(k, farbIndex);
}

void CnScope::KurvenFarbeSetzen(CnScopeCurve* kurve, unsigned farbIndex) {
  // An invalid index is ignored here and not replaced by a default as in RgbFarbe, so index and
  // colour of the curve keep matching.
  if (!kurve || farbIndex >= static_cast<unsigned>(kFarben))
    return;
  kurve->m_farbIndex = static_cast<int>(farbIndex);
  kurve->m_farbe = RgbFarbe(static_cast<int>(farbIndex));
  if (!m_stapel)
    PaneNeuMalen(kurve->m_pane, m_legendeInPanes);
}

unsigned CnScope::KurvenPane(std::uint64_t id) const {
  const CnScopeCurve* k = KurveZu(id);
  return k ? k->m_pane : 0;
}

void CnScope::KurvenPaneSetzen(std::uint64_t id, unsigned pane) {
  if (CnScopeCurve* k = KurveZu(id))
    KurvenPaneSetzen(k, pane);
}

void CnScope::KurvenPaneSetzen(CnScopeCurve* kurve, unsigned pane) {
  if (!kurve || pane >= static_cast<unsigned>(kPanes))
    return;
  kurve->m_pane = pane;
  // In a batch only the pane is stored; closing the batch adjusts.
  if (m_stapel)
    return;
  AktivePanesAnpassen();
  KurvenNeuMalen();
}

void CnScope::KurvenNamenSetzen(int id, const wchar_t* name) {
  CnScopeCurve* k = m_kurven->Finde(id);
  if (!k || !k->m_pDaten)
    return;
  k->NamenSetzen(name);
  if (m_legendeBeiseite && m_legenden[k->m_pane]->GetSafeHwnd())
    m_legenden[k->m_pane]->Invalidate(FALSE);
  if (m_legendeInPanes)
    m_panes[k->m_pane]->DarstellungGeaendert();
}

void CnScope::KurvenZusatzNamenSetzen(std::int64_t id, const CString& text) {
  if (CnScopeCurve* k = m_kurven->Finde(id))
    k->m_zusatzName = text;
}

void CnScope::KurveAusblenden(std::uint64_t id, bool ausblenden) {
  CnScopeCurve* k = KurveZu(id);
  if (!k)
    return;
  // A hidden curve stays registered and still takes data in NeueDaten; it also still counts when
  // the open panes are determined.
  k->m_sichtbar = !ausblenden;
  if (m_legendeInPanes)
    m_panes[k->m_pane]->DarstellungGeaendert();
}

bool CnScope::KurveIstAusgeblendet(int id) const {
  const CnScopeCurve* k = m_kurven->Finde(id);
  return k && !k->m_sichtbar;
}

// The front is position 0 of the curve list; KurveInDenHintergrund passes -1 instead.
void CnScope::KurveInDenVordergrund(std::uint64_t id) {
  if (CnScopeCurve* k = KurveZu(id))
    m_kurven->Verschieben(k, 0);
}

void CnScope::KurveInDenHintergrund(std::uint64_t id) {
  if (CnScopeCurve* k = KurveZu(id))
    m_kurven->Verschieben(k, -1);
}

void CnScope::KurvenPaneWischen(std::uint64_t id) {
  const CnScopeCurve* k = KurveZu(id);
  // An unknown id clears the cache of pane 0.
  m_panes[k ? k->m_pane : 0]->KurvenCacheLeeren();
}

// ---- panes

unsigned CnScope::AktivePanesZaehlen() const { return m_kurven->IsEmpty() ? 0 : HoechstesPane() + 1; }

// Matches the open panes to the curves. Panes from 0 to the highest used one are open, including
// empty ones between; an empty list still keeps pane 0. If two panes are open and a curve moves to
// pane 4, panes 2, 3 and 4 are shown and the count becomes 5.
void CnScope::AktivePanesAnpassen() {
  const unsigned m = m_kurven->IsEmpty() ? 0 : HoechstesPane();
  bool z = false;
  for (POSITION pos = m_kurven->GetHeadPosition(); pos;)
    z = IstRaeumlich(static_cast<const CnScopeCurve*>(m_kurven->GetNext(pos))) || z;
  m_zAchse = z;
  if (m_panes[m]->IstGezeigt()) {
    // Open panes have no gaps, so a look at the next one tells whether there is anything to close.
    if (m < kLetztesPane && m_panes[m + 1]->IstGezeigt())
      for (unsigned i = m + 1; i < static_cast<unsigned>(kPanes); ++i) {
        m_panes[i]->PaneZeigen(false);
        m_legenden[i]->Zeigen(false);
      }
  } else {
    // Starts at the old count, which is why m_aktivePanes may only be changed after this branch.
    for (unsigned i = m_aktivePanes; i <= m; ++i) {
      m_panes[i]->PaneZeigen(true);
      m_panes[i]->TransformationBerechnen();
      if (m_legendeBeiseite)
        m_legenden[i]->Zeigen(true);
    }
  }
  // Legends and layout below work through the active panes and need the new count.
  m_aktivePanes = m + 1;
  PaneYEinheitenAktualisieren();
  LegendenAktualisieren();
  m_zSkala->Zeigen(m_zAchse);
  OnSize(m_rScope);
  if (m_panesWindow->GetSafeHwnd()) {
    m_panesWindow->Invalidate(FALSE);
    for (CnScaleArea* s : {m_xSkala, m_ySkala, m_zSkala})
      if (s->GetSafeHwnd())
        s->Invalidate(FALSE);
  }
}

void CnScope::PaneScalingKopieren(unsigned von, unsigned nach) {
  m_paneY[nach] = m_paneY[von];
  m_paneYEinheit[nach] = m_paneYEinheit[von];
  m_panes[nach]->YSkalierungUebernehmen(*m_panes[von]);
}

void CnScope::KurvenPaneEinschieben(unsigned k) {
  if (m_kurven->IsEmpty())
    return;
  // n is the lowest pane that receives curves. With the highest curve in pane 3 and a pane 4
  // available, inserting at 1 gives n = 4; with the last pane in use, n stays there and its curves
  // are joined by those from the pane above.
  const unsigned n = std::min(HoechstesPane() + 1, kLetztesPane);
  if (k >= n)
    return;
  for (POSITION pos = m_kurven->GetHeadPosition(); pos;) {
    auto* kurve = static_cast<CnScopeCurve*>(m_kurven->GetNext(pos));
    if (kurve->m_pane >= k && kurve->m_pane <= kLetztesPane - 1)
      ++kurve->m_pane;
  }
  // Copies from the bottom up, 3 to 4, then 2 to 3, then 1 to 2, so that no scaling is overwritten
  // before it has been passed on. As k + 1 is at least 1, the unsigned counter ends before it
  // could wrap.
  for (unsigned j = n; j >= k + 1; --j)
    PaneScalingKopieren(j - 1, j);
  AktivePanesAnpassen();
  // The copied y mapping keeps the old offset until the pane recomputes it.
  for (unsigned j = k + 1; j <= n && j < m_aktivePanes; ++j)
    m_panes[j]->TransformationBerechnen();
  if (!m_stapel)
    KurvenNeuMalen();
}

// Closes gaps one pane per round. With curves in 0 and 3, the first round moves 3 to 2 and the
// second 2 to 1; the third finds no occupied pane below an empty one and ends the loop.
void CnScope::KurvenPanesAufruecken() {
  if (m_kurven->IsEmpty())
    return;
  bool bewegt = false;
  unsigned kopiertAb = kLetztesPane;
  for (;;) {
    std::set<unsigned> belegt;
    for (POSITION pos = m_kurven->GetHeadPosition(); pos;)
      belegt.insert(static_cast<const CnScopeCurve*>(m_kurven->GetNext(pos))->m_pane);
    unsigned i = 1;
    while (i <= kLetztesPane && !(belegt.count(i) && !belegt.count(i - 1)))
      ++i;
    if (i > kLetztesPane)
      break;
    for (POSITION pos = m_kurven->GetHeadPosition(); pos;) {
      auto* kurve = static_cast<CnScopeCurve*>(m_kurven->GetNext(pos));
      if (kurve->m_pane > i - 1)
        --kurve->m_pane;
    }
    // Here the copy runs upwards through the numbers, the opposite of KurvenPaneEinschieben,
    // because each scaling moves to the lower index.
    for (unsigned j = i; j <= kLetztesPane; ++j)
      PaneScalingKopieren(j, j - 1);
    // Remembers the lowest pane that got a foreign scaling. In the example with 0 and 3 this is
    // first 2, then 1, and the transformations are recomputed from pane 1 on.
    kopiertAb = std::min(kopiertAb, i - 1);
    bewegt = true;
  }
  if (!bewegt)
    return;
  AktivePanesAnpassen();
  for (unsigned j = kopiertAb; j < m_aktivePanes; ++j)
    m_panes[j]->TransformationBerechnen();
  if (!m_stapel)
    KurvenNeuMalen();
}

void CnScope::PaneZuSpektrogramm(unsigned pane, bool an) {
  if (pane >= static_cast<unsigned>(kPanes))
    return;
  m_panes[pane]->DurchlaufSpektrogrammSetzen(an);
  PaneNeuMalenFenster(pane);
}

void CnScope::PaneYEinheitenAktualisieren() {
  for (CMeasuringUnit& e : m_paneYEinheit)
    e = CMeasuringUnit(cuY, 0, 1, 1.0f, ufNone);
  // When curves share a pane, the last one in list order with a y unit sets it. Panes without such
  // a curve keep the neutral unit from above.
  for (POSITION pos = m_kurven->GetHeadPosition(); pos;) {
    const auto* k = static_cast<const CnScopeCurve*>(m_kurven->GetNext(pos));
    if (k->m_pDaten && !k->m_pDaten->YUnit().empty() && k->m_pane < static_cast<unsigned>(kPanes))
      m_paneYEinheit[k->m_pane] = CMeasuringUnit(k->m_pDaten->YUnit());
  }
}

void CnScope::TextUntenLinksSetzen(unsigned pane, const CString& text, int farbIndex, bool neuMalen) {
  if (pane >= static_cast<unsigned>(kPanes))
    return;
  // The text is stored for closed panes too and appears once they open; only the repaint is
  // limited to active ones.
  m_panes[pane]->TextUntenLinksSetzen(text, farbIndex);
  if (neuMalen && pane < m_aktivePanes)
    PaneNeuMalenFenster(pane);
}

void CnScope::TextUntenRechtsSetzen(unsigned pane, const CString& text, int farbIndex, bool neuMalen) {
  if (pane >= static_cast<unsigned>(kPanes))
    return;
  m_panes[pane]->TextUntenRechtsSetzen(text, farbIndex);
  if (neuMalen && pane < m_aktivePanes)
    PaneNeuMalenFenster(pane);
}

void CnScope::TextUntenLinksSetzenAlle(const CString& text, int farbIndex, bool neuMalen) {
  for (unsigned i = 0; i < static_cast<unsigned>(kPanes); ++i)
    TextUntenLinksSetzen(i, text, farbIndex, neuMalen);
}

void CnScope::TextUntenRechtsSetzenAlle(const CString& text, int farbIndex, bool neuMalen) {
  for (unsigned i = 0; i < static_cast<unsigned>(kPanes); ++i)
    TextUntenRechtsSetzen(i, text, farbIndex, neuMalen);
}

// Does not check the pane number; callers pass one below kPanes.
void CnScope::PaneNeuMalenFenster(unsigned pane) {
  if (m_panes[pane]->GetSafeHwnd())
    m_panes[pane]->Invalidate(FALSE);
}

void CnScope::PaneNeuMalen(unsigned pane, bool mitLegendeInPane) {
  if (pane >= static_cast<unsigned>(kPanes))
    return;
  if (mitLegendeInPane)
    m_panes[pane]->DarstellungGeaendert();
  m_panes[pane]->TransformationBerechnen();
  PaneNeuMalenFenster(pane);
  if (m_legendeBeiseite && m_legenden[pane]->GetSafeHwnd())
    m_legenden[pane]->Invalidate(FALSE);
}

void CnScope::KurvenNeuMalen() {
  for (unsigned i = 0; i < m_aktivePanes; ++i)
    PaneNeuMalenFenster(i);
}

// The range check for callers with a signed number: -1 turns into a huge index and yields null.
CnScopeWndBase* CnScope::Pane(std::size_t index) const {
  return index < static_cast<std::size_t>(kPanes) ? m_panes[index] : nullptr;
}

int CnScope::FokusPane() const {
  for (unsigned i = 0; i < m_aktivePanes; ++i)
    if (m_panes[i]->MausDrueber())
      return static_cast<int>(i);
  return -1;
}

bool CnScope::PaneIstSpektrogramm(int pane) const {
  const CnScopeWndBase* p = Pane(static_cast<std::size_t>(pane));
  return p && (p->IstSpektrogramm() || p->DurchlaufSpektrogramm());
}

bool CnScope::PunktImFenster(CPoint punkt, CWnd* fenster) const {
  if (!m_parent || !m_parent->GetSafeHwnd() || !fenster || !fenster->GetSafeHwnd())
    return false;
  // The point is given in client coordinates of m_parent, so point and window are both converted
  // to screen coordinates before comparing. PtInRect counts the left and top edge as inside, the
  // right and bottom edge not.
  m_parent->ClientToScreen(&punkt);
  CRect client;
  fenster->GetClientRect(&client);
  fenster->ClientToScreen(&client);
  return client.PtInRect(punkt) != FALSE;
}

// ---- legends, owner items and settings

void CnScope::LegendeZeigen(bool beiseite) {
  // In the reduced form a request for legends beside the panes turns both kinds off, since the
  // second flag follows the request and not the result.
  m_legendeBeiseite = beiseite && !m_reduziert;
  m_legendeInPanes = !beiseite;
  for (unsigned i = 0; i < m_aktivePanes; ++i)
    m_legenden[i]->Zeigen(m_legendeBeiseite);
  OnSize(m_rScope);
  if (m_xSkala->GetSafeHwnd())
    m_xSkala->Invalidate(FALSE);
}

void CnScope::LegendeInPanes(bool inPanes) {
  if (m_legendeInPanes != inPanes)
    LegendeZeigen(!inPanes);
}

void CnScope::LegendenAktualisieren() {
  for (unsigned i = 0; i < m_aktivePanes; ++i) {
    m_legenden[i]->Aktualisieren();
    if (m_legendeInPanes)
      m_panes[i]->DarstellungGeaendert();
  }
}

void CnScope::LegendenNeuMalen(int pane) {
  // A negative number means all active panes.
  for (unsigned i = 0; i < m_aktivePanes; ++i)
    if ((pane < 0 || static_cast<unsigned>(pane) == i) && m_legenden[i]->GetSafeHwnd())
      m_legenden[i]->Invalidate(TRUE);
}

void CnScope::TreppenDarstellung(bool an) {
  m_treppe = an ? 1 : 0;
  KurvenNeuMalen();
  m_sheet->UpdatePages();
}

void CnScope::WeisserHintergrund() {
  m_hintergrund = RgbFarbe(32);
  m_gitter = RgbFarbe(1);
  m_mausFarbe = RgbFarbe(24);
  m_farbenFuerWeiss = false;
}

void CnScope::HintergrundFarbenSetzen(COLORREF hintergrund, COLORREF gitter) {
  m_hintergrund = hintergrund;
  m_gitter = gitter;
  // Before Create only the colours are stored; the first paint uses them.
  if (!m_parent || !m_parent->GetSafeHwnd())
    return;
  // Closed panes are told as well, so that none comes back later with the old colours.
  for (CnScopeWndBase* p : m_panes)
    p->DarstellungGeaendert();
  KurvenNeuMalen();
  if (m_legendeBeiseite)
    LegendenNeuMalen(-1);
}

void CnScope::MausPositionMarkieren(bool an) {
  m_mausMarkieren = an;
  KurvenNeuMalen();
  m_sheet->UpdatePages();
}

void CnScope::ZAchseZeigen(bool an) {
  // Holds only until the next AktivePanesAnpassen, which sets the z axis again from the registered
  // curves.
  m_zAchse = an;
  m_zSkala->Zeigen(an);
  OnSize(m_rScope);
  if (m_xSkala->GetSafeHwnd())
    m_xSkala->Invalidate(FALSE);
  if (an && m_zSkala->GetSafeHwnd())
    m_zSkala->Invalidate(FALSE);
}

void CnScope::RenderEngineSetzen(int engine) {
  // Choosing the current engine again neither writes the setting nor shows the message.
  if (engine == m_renderEngine)
    return;
  m_renderEngine = engine;
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    sea->LookupSetInt(L"ScopeRenderingEngine", engine);
  AfxMessageBox(ScopeStringLaden(89), MB_OK | MB_ICONINFORMATION);
}

void CnScope::EinstellDialogZeigen() {
  if (m_sheet->IsOpen()) {
    m_sheet->CloseDialog();
  } else {
    m_sheet->Display(m_parent);
    m_sheet->ShowScalingPage();
    m_sheet->ShowCurvesPage();
  }
  m_buttons->ButtonsAktualisieren();
}

void CnScope::OptionenDialogZeigen() {
  m_sheet->Display(m_parent);
  m_sheet->ShowScalingPage();
  m_buttons->ButtonsAktualisieren();
}

void CnScope::DatenbeobachtungZeigen() {
  m_cursorVerwalter->DatenDialogZeigen();
  if (m_statisch)
    m_cursorVerwalter->CursorAuswerten(-1);
}

void CnScope::BesitzerMenuepunktSetzen(BesitzerFunktion funktion, const CString& text) {
  m_besitzerFunktion = std::move(funktion);
  m_besitzerText = text;
  m_buttons->ButtonsAktualisieren();
}

void CnScope::BesitzerPaneMenuepunktSetzen(BesitzerPaneFunktion funktion, const CString& text, int check) {
  m_besitzerPaneFunktion = std::move(funktion);
  m_besitzerPaneText = text;
  // Without variant 2 the owner's item would never show.
  const int variante = m_besitzerPaneFunktion ? 2 : 0;
  for (CnScopeWndBase* p : m_panes) {
    p->BesitzerMenuepunktSetzen(text, check);
    p->PopupVarianteSetzen(variante);
  }
}

void CnScope::BesitzerPaneMenuepunktWelcheKurveTextSetzen(const CString& text) {
  for (CnScopeWndBase* p : m_panes)
    p->WelcheKurveTextSetzen(text);
}

int CnScope::BesitzerPaneMenuepunktCheckStatus(unsigned pane) const {
  const CnScopeWndBase* p = Pane(pane);
  return p ? p->BesitzerMenuepunktCheck() : -1;
}

void CnScope::CustomPanePopupCommand(int command, int pane) {
  if (m_besitzerPaneFunktion)
    m_besitzerPaneFunktion(command, pane);
}

// The popup variant is a single value per pane, shared with DurchlaufSpektrogrammMoeglich and the
// owner's menu item. The last call decides: switching off here also sets an owner's variant 2 back
// to 0.
void CnScope::YCursorMoeglich(bool an) {
  for (CnScopeWndBase* p : m_panes)
    p->PopupVarianteSetzen(an ? 3 : 0);
}

void CnScope::DurchlaufSpektrogrammMoeglich(bool an) {
  for (CnScopeWndBase* p : m_panes)
    p->PopupVarianteSetzen(an ? 1 : 0);
}

void CnScope::WertFormatieren(double wert, int achse, CString& text, bool mitEinheit) const {
  // Axis codes are 1 for x, 2 for y and 4 for z. Other values format the bare number, 3.14159 as
  // 3.14 with one leading space, and ignore mitEinheit.
  CnScaleArea* skala = achse == 1 ? m_xSkala : achse == 2 ? m_ySkala : achse == 4 ? m_zSkala : nullptr;
  if (!skala) {
    text.Format(L"%5.2f", wert);
    return;
  }
  wchar_t puffer[128];
  // The result may point into the local buffer; assigning it to the CString copies the characters
  // before the buffer ends.
  text = skala->CursorWertText(wert, puffer, mitEinheit);
}

void CnScope::Einfrieren(bool an) {
  m_eingefroren = an;
  m_buttons->Anordnen(m_rButtons);
}

// Copies at most 259 characters and always adds the terminator, so the target needs room for 260.
// A longer path is cut, a null pointer gives an empty one.
void CnScope::ExportOrdnerSetzen(const wchar_t* ordner) {
  std::size_t n = 0;
  if (ordner)
    for (; n < 259 && ordner[n]; ++n)
      m_exportOrdner[n] = ordner[n];
  m_exportOrdner[n] = L'\0';
}

// The return value tells whether the cursor is on; the position is written for known cursors even
// when it is off. Other cursor numbers leave pos untouched. Inside the class this name hides the
// Win32 function.
bool CnScope::GetCursorPos(unsigned cursor, float& pos) const {
  if (cursor < 2) {
    pos = m_cursorVerwalter->CursorX(cursor);
    return m_cursorVerwalter->CursorAn(cursor);
  }
  if (cursor == 77) {
    pos = m_cursorVerwalter->HorizontalY();
    return m_cursorVerwalter->HorizontalPane() >= 0;
  }
  return false;
}

// Sets the cursor and then tells the owner view, whereas SetCursorPos itself posts nothing. The
// message carries only the cursor number and the on state; the receiver fetches the position with
// GetCursorPos.
void CnScope::CursorbewegungMelden(unsigned cursor, float position, bool an, int pane) {
  SetCursorPos(cursor, position, an, pane);
  if (m_cursorMelden)
    PostMessageToParentView(WM_SCOPE_CURSOR, cursor, an ? 1 : 0);
}

int CnScope::Pos2PixelX(float x) const { return m_panes[0]->Pos2PixelX(x); }

int CnScope::Pos2PixelY(float y, int pane) const {
  const CnScopeWndBase* p = Pane(static_cast<std::size_t>(pane));
  // An unknown pane gives 0, which is also a possible pixel position.
  return p ? p->Pos2PixelY(y) : 0;
}

std::pair<float, float> CnScope::PixelAufloesung() const {
  float dx = 0.0f;
  float dy = 0.0f;
  // Measures a distance of one pixel each way in pane 0; the y value therefore applies to that
  // pane's scaling.
  m_panes[0]->PixelAbstandZuWert(CPoint(1, 1), dx, dy);
  return {dx, dy};
}

void CnScope::DruckTexteSetzen(const CString& titel, const CString& untertitel1, const CString& untertitel2) {
  m_titel = titel;
  m_untertitel1 = untertitel1;
  m_untertitel2 = untertitel2;
}

void CnScope::DruckZeitstempelSetzen(const CString& text) {
  m_zeitText = text;
  m_zeitLeer = text.IsEmpty();
}

void CnScope::PostMessageToParentView(UINT message, WPARAM wParam, LPARAM lParam) {
  // Posted, not sent: the call returns before the view has handled the message. Without an owner
  // view window it is dropped.
  if (m_ownerView && m_ownerView->GetSafeHwnd())
    ::PostMessage(m_ownerView->GetSafeHwnd(), message, wParam, lParam);
}

void CnScope::SetCursorPos(unsigned cursor, float position, bool an, int pane) {
  if (cursor < 2) {
    m_cursorVerwalter->CursorSetzen(cursor, position, an);
  } else if (cursor == 77) {
    m_cursorVerwalter->HorizontalCursorSetzen(position, an);
    // A cursor switched off keeps no pane: it would read as set.
    if (an && pane >= 0)
      m_cursorVerwalter->HorizontalPaneSetzen(pane);
  } else {
    return;
  }
  // Requests a repaint only for a static or empty display; otherwise the caller gets none from
  // this method itself.
  if (m_statisch || m_kurven->IsEmpty())
    KurvenNeuMalen();
}
