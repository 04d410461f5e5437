// The commands of the ribbon that the main frame handles, their updates,
// the two combo boxes of layouts and Rapports and the buttons whose look
// follows the program's state.
#include <orvanel/archive/GtrArchivLumetra.h>
#include <zandrel/view/LayoutView.h>

#include <set>

#include "lumetra/LumetraApp.h"
#include "lumetra/LumetraSupport.h"
#include "lumetra/MainFrm.h"
#include "lumetra/RibbonInhalt.h"
#include "resource.h"

namespace {

// The process-wide limit display mode the workspace files exchange.
int& GrenzenModus() {
  // Hands out a reference so that GrenzenZeigen can assign through it. Without an application
  // object the static takes the value instead; it starts at 1 (all limits) and keeps what was last
  // written for the life of the process.
  static int fallback = 1;
  CLumetraApp* app = LumetraApp();
  return app ? app->m_viewSettings.showLimits : fallback;
}

}  // namespace

// ---- the lists of the ribbon

void CMainFrame::FillRibbonCombo(UINT id, bool layouts) {
  // The caller has checked m_pRoot: it is used below without a test.
  CMFCRibbonComboBox* box = m_ribbonAccessor.FindComboBox(id);
  if (!box)
    return;
  box->RemoveAllItems();
  CGtrArchivLumetra::NamenListe list;
  if (layouts) {
    // A false result ends the filling with the box emptied: the all-pages entry is not added and
    // the stored selection stays as it was.
    if (!m_pRoot->LayoutsAuflisten(list))
      return;
  } else {
    m_pRoot->RapportsAuflisten(list);
  }
  // A reference to the member, so that the default picked in the loop outlives this call and is
  // found again at the next filling.
  int& selected = layouts ? m_selectedLayout : m_selectedRapport;
  for (const auto& [name, number] : list) {
    // The first entry becomes the selection when none was made yet.
    if (selected < 0)
      selected = number;
    // The number passes through intptr_t so that its sign survives the unsigned item data: the -1
    // of the all-pages entry comes back as -1 when the data is cast the other way.
    box->AddItem(name, static_cast<DWORD_PTR>(static_cast<std::intptr_t>(number)));
  }
  if (layouts) {
    CString all = LumetraSupport::Text(IDS_ALLE_SEITEN);
    if (all.IsEmpty())
      all = L"<- all pages ->";
    box->AddItem(all, static_cast<DWORD_PTR>(static_cast<std::intptr_t>(-1)));
  }
  // Selects by number, not by position, since the list may have changed since the last filling. A
  // stored number without an item leaves the box with nothing selected by this loop.
  if (selected >= 0)
    for (int i = 0; i < static_cast<int>(box->GetCount()); ++i)
      if (static_cast<int>(static_cast<std::intptr_t>(box->GetItemData(i))) == selected) {
        box->SelectItem(i);
        break;
      }
  box->Redraw();
}

void CMainFrame::UpdateRibbonLists() {
  if (!m_pRoot)
    return;
  FillRibbonCombo(ID_RBBON_LAYOUTS_COMBO, true);
  FillRibbonCombo(ID_RIBBON_RAPPRTS_COMBO, false);
}

void CMainFrame::RapportStarted() {
  m_ribbonAccessor.SetRapportRunning(true);
}

void CMainFrame::RapportEnded() {
  m_ribbonAccessor.SetRapportRunning(false);
  // Posted, not sent: the caller finishes its work on the ended Rapport before the message loop
  // delivers the close.
  if (m_closeAfterRapport)
    PostMessage(WM_CLOSE);
}

void CMainFrame::SetWriteProtectionPicture(bool protectedProject) {
  m_ribbonAccessor.SetWriteProtected(protectedProject);
}

void CMainFrame::SetFavouritesBox(const std::vector<std::pair<CString, int>>& entries, int selected) {
  CMFCRibbonComboBox* box = m_ribbonAccessor.FindComboBox(ID_PROJEKT_FAVORITEN_COMBO);
  if (!box)
    return;
  box->RemoveAllItems();
  for (const auto& [title, number] : entries) {
    const INT_PTR item = box->AddItem(title, static_cast<DWORD_PTR>(static_cast<std::intptr_t>(number)));
    // The selection is compared with the entry's number, not its position. If no entry carries it,
    // nothing is selected here; if several do, the last one wins.
    if (number == selected)
      box->SelectItem(static_cast<int>(item));
  }
  box->Redraw();
}

// ---- layouts and Rapports

void CMainFrame::OnLayoutAuswahl() {
  // Kept in the member so that the next filling of the box can restore it; the open and wipe
  // commands read the box afresh.
  m_selectedLayout = m_ribbonAccessor.GetComboSelection(ID_RBBON_LAYOUTS_COMBO);
}

void CMainFrame::OnRapportAuswahl() {
  m_selectedRapport = m_ribbonAccessor.GetComboSelection(ID_RIBBON_RAPPRTS_COMBO);
}

// The selection is read from the box again: a stored number without an
// item means all pages.
void CMainFrame::OnLayoutOeffnen() {
  if (!m_pRoot)
    return;
  m_selectedLayout = m_ribbonAccessor.GetComboSelection(ID_RBBON_LAYOUTS_COMBO);
  if (m_selectedLayout >= 0) {
    // The observer is told first, then the root is called. The layout number travels as the code;
    // in the other branch -1 arrives there as 0xFFFFFFFF, because the code is unsigned.
    Wurzelaufruf(L"LayoutOeffnen", nullptr, static_cast<std::uint32_t>(m_selectedLayout));
    m_pRoot->LayoutOeffnen(L"", m_selectedLayout, true);
  } else {
    Wurzelaufruf(L"AlleLayoutsOeffnen", nullptr, static_cast<std::uint32_t>(-1));
    m_pRoot->AlleLayoutsOeffnen();
  }
}

void CMainFrame::OnLayoutWischen() {
  if (!m_pRoot)
    return;
  // Read from the box again, as for opening: with a negative number the command wipes all pages
  // instead of one.
  m_selectedLayout = m_ribbonAccessor.GetComboSelection(ID_RBBON_LAYOUTS_COMBO);
  if (m_selectedLayout >= 0) {
    Wurzelaufruf(L"LayoutWischen", nullptr, static_cast<std::uint32_t>(m_selectedLayout));
    m_pRoot->LayoutWischen(L"", m_selectedLayout);
  } else {
    Wurzelaufruf(L"AlleSeitenWischen", nullptr, static_cast<std::uint32_t>(-1));
    m_pRoot->AlleSeitenWischen();
  }
}

void CMainFrame::OnAlleWischen() {
  if (!m_pRoot)
    return;
  Wurzelaufruf(L"AlleSeitenWischen", nullptr, static_cast<std::uint32_t>(-1));
  m_pRoot->AlleSeitenWischen();
}

void CMainFrame::OnAlleSchliessen() {
  if (m_pRoot) {
    Wurzelaufruf(L"AlleLayoutsSchliessen", nullptr, static_cast<std::uint32_t>(-1));
    m_pRoot->AlleLayoutsSchliessen();
  }
  // Outside the root check on purpose of effect: data views are closed even when no project is
  // attached.
  if (CLumetraApp* app = LumetraApp())
    app->CloseAllDataViews();
}

// While a Rapport runs the button asks whether to cancel it and never
// starts a second one.
void CMainFrame::OnRapportStarten() {
  if (!m_pRoot)
    return;
  // IDNO (7) means that no Rapport runs, and only then does the start go on. Both other answers
  // end here, so after a requested abort (2) the user has to press the button again to start the
  // next Rapport.
  const int answer = AbbruchFrageStellen();
  if (answer != IDNO)
    return;
  m_selectedRapport = m_ribbonAccessor.GetComboSelection(ID_RIBBON_RAPPRTS_COMBO);
  int number = m_selectedRapport;
  // The data is the address of a local variable, valid only while this synchronous call lasts.
  Kommando(51, &number, nullptr);
}

void CMainFrame::OnRapportEditor() {
  if (!m_pRoot)
    return;
  m_pRoot->OnPopupDialog();
  m_pRoot->ZeigeRapportSeite(false);
}

void CMainFrame::OnUpdateRapportEditor(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_pRoot && m_pRoot->DialogIstOffen());
}

// ---- limits: 0 none, 2 the last limit only, 1 all limits

void CMainFrame::GrenzenZeigen(int mode) {
  // The mode is stored before the root is told: without a project Kommando does nothing, yet the
  // choice is kept in the settings and the buttons can still show it.
  GrenzenModus() = mode;
  // Command 31 carries the mode in the pointer value itself, not behind it: for mode 2 the data is
  // the address 2 and must not be dereferenced.
  Kommando(31, reinterpret_cast<const void*>(static_cast<std::intptr_t>(mode)), L"Set");
}

void CMainFrame::GrenzenUpdate(CCmdUI* pCmdUI, int mode) {
  // Without a root the stored mode decides which button is checked; with one, the root's own
  // answer does.
  if (!m_pRoot) {
    pCmdUI->SetCheck(GrenzenModus() == mode);
    return;
  }
  // Asks the root directly and not through Kommando, so that the observer does not see a call for
  // each button update.
  pCmdUI->SetCheck(m_pRoot->OnExternesKommando(31, nullptr, L"Get", nullptr) == mode);
}

void CMainFrame::OnGrenzenKeine() { GrenzenZeigen(0); }
void CMainFrame::OnGrenzenLetzte() { GrenzenZeigen(2); }
void CMainFrame::OnGrenzenAlle() { GrenzenZeigen(1); }
void CMainFrame::OnUpdateGrenzenKeine(CCmdUI* pCmdUI) { GrenzenUpdate(pCmdUI, 0); }
void CMainFrame::OnUpdateGrenzenLetzte(CCmdUI* pCmdUI) { GrenzenUpdate(pCmdUI, 2); }
void CMainFrame::OnUpdateGrenzenAlle(CCmdUI* pCmdUI) {
  GrenzenUpdate(pCmdUI, 1);
  pCmdUI->Enable(m_pRoot != nullptr);
}

void CMainFrame::OnDarstellungAktualisieren() {
  Kommando(32, nullptr, nullptr);
}

void CMainFrame::OnSchnellansicht() {
  if (m_pRoot)
    m_wndInhaltsbaum.Schnellansicht();
}

void CMainFrame::OnUpdateSchnellansicht(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pRoot && m_wndInhaltsbaum.SchnellansichtMoeglich());
}

// ---- tool windows and the message bar

void CMainFrame::ShowToolPane(CDockablePane& pane) {
  pane.ShowPane(TRUE, FALSE, TRUE);
  pane.SetFocus();
}

void CMainFrame::OnListenFenster() { ShowToolPane(m_wndMessungenListe); }
void CMainFrame::OnBaumFenster() { ShowToolPane(m_wndInhaltsbaum); }
void CMainFrame::OnInfoFenster() { ShowToolPane(m_wndMessungsInfo); }
void CMainFrame::OnUpdateListenFenster(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_wndMessungenListe.IsVisible());
}
void CMainFrame::OnUpdateBaumFenster(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_wndInhaltsbaum.IsVisible());
}
void CMainFrame::OnUpdateInfoFenster(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_wndMessungsInfo.IsVisible());
}

// Only there so that the menu button stays enabled.
void CMainFrame::OnWerkzeugfenster() {}

void CMainFrame::OnMeldungsleiste() {
  m_wndMessageBar.ShowWindow(m_wndMessageBar.IsWindowVisible() ? SW_HIDE : SW_SHOW);
  // Showing or hiding the bar alone does not move its neighbours; the new layout gives its strip
  // to the client area or takes it back.
  RecalcLayout(FALSE);
}

void CMainFrame::OnUpdateMeldungsleiste(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_wndMessageBar.IsWindowVisible());
}

// ---- zoom of the active layout page: in, automatic, out

namespace {

int ZoomRichtung(UINT id) {
  // Any id other than zoom in and automatic counts as out. The command and its update share this
  // mapping, so a button is enabled for exactly the direction it will zoom.
  return id == IDC_LAYOUT_ZOOM_IN ? 1 : id == IDC_LAYOUT_ZOOM_AUTO ? 0 : -1;
}

}  // namespace

void CMainFrame::OnZoom(UINT id) {
  if (CLayoutView* view = GetActiveLayoutView())
    view->ZoomInOut(ZoomRichtung(id));
}

void CMainFrame::OnUpdateZoom(CCmdUI* pCmdUI) {
  CLayoutView* view = GetActiveLayoutView();
  // With no active layout view the zoom buttons are disabled.
  pCmdUI->Enable(view && view->CanZoomInOut(ZoomRichtung(pCmdUI->m_nID)));
}

// ---- the list of measurements

bool CMainFrame::ListCommandsPossible() {
  // The root is tested before its collection is touched; the order of the conditions matters.
  return m_wndMessungenListe.IsVisible() && m_pRoot && m_pRoot->Messungen().Anzahl() > 0;
}

void CMainFrame::OnUpdateListenBefehl(CCmdUI* pCmdUI) {
  pCmdUI->Enable(ListCommandsPossible());
}

void CMainFrame::OnListeKopieren() {
  m_wndMessungenListe.ListeKopieren();
}

void CMainFrame::OnListeSpeichern() {
  m_wndMessungenListe.ListeSpeichern();
}

void CMainFrame::OnArchivExport() {
  if (!m_pRoot || !m_wndMessungenListe.IsVisible())
    return;
  std::set<int> ids;
  // An empty selection exports nothing.
  if (m_wndMessungenListe.SelektierteMessungsIds(ids) > 0 && !ids.empty())
    m_pRoot->ArchivExport(ids, 1);
}

void CMainFrame::OnWorkspaceSpeichern() {
  if (!m_pRoot)
    return;
  if (CLumetraApp* app = LumetraApp())
    app->SaveWorkspace();
}

void CMainFrame::OnUpdateWorkspaceSpeichern(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pRoot && m_pRoot->Messungen().Anzahl() > 0);
}

void CMainFrame::OnMarkierteOben() {
  if (!m_pRoot)
    return;
  // The collection is reordered first, then the root receives the pane's current column and
  // direction, and the list is refilled last so that it shows the result.
  m_pRoot->Messungen().SortierenMarkierteOben();
  m_pRoot->ListeNeueSortierung(m_wndMessungenListe.SortierSpalte(), m_wndMessungenListe.SortierAufsteigend());
  m_wndMessungenListe.ListeFuellen();
}

void CMainFrame::OnGruppenVerwalter() {
  if (m_pRoot)
    m_pRoot->ZeigeGruppenVerwalter(true);
}

void CMainFrame::OnUpdateGruppenVerwalter(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pRoot != nullptr);
  pCmdUI->SetCheck(m_pRoot && m_pRoot->GruppenVerwalterSichtbar());
}

void CMainFrame::OnFilternMarkieren() {
  if (!m_pRoot)
    return;
  // Set before Zeigen, because creating the window runs OnInitDialog, which fills the column and
  // group boxes from this collection. The dialog does not own it; it belongs to the root.
  m_filterDialog.SetMessungen(&m_pRoot->Messungen());
  m_filterDialog.Zeigen(this);
}
