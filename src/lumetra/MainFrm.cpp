#include "lumetra/MainFrm.h"

#include <cadrimo/CommandDispatcher.h>
#include <fannulo/PrWinHelper.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <sivrane/FensterManager.h>
#include <undrava/TamrelStrings.h>
#include <zandrel/view/LayoutView.h>

#include "lumetra/LumetraApp.h"
#include "lumetra/LumetraSupport.h"
#include "lumetra/RibbonInhalt.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWndEx)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWndEx)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_MESSAGE(CMainFrame::kAusgabeMeldung, OnAusgabeMeldung)
  ON_MESSAGE(CMainFrame::kBalkenText, OnBalkenText)
  ON_MESSAGE(CMainFrame::kMessungenGeladen, OnMessungenGeladen)
  ON_MESSAGE(CMainFrame::kMarkenNeu, OnMarkenNeu)
  ON_MESSAGE(CMainFrame::kFokusNeu, OnFokusNeu)
  ON_MESSAGE(CMainFrame::kGruppenNeu, OnGruppenNeu)
  ON_MESSAGE(CMainFrame::kWorkspaceAngewendet, OnWorkspaceAngewendet)
  ON_MESSAGE(CMainFrame::kListenAktion, OnListenAktion)
  ON_MESSAGE(CMainFrame::kInfoAktion, OnInfoAktion)
  ON_MESSAGE(CMainFrame::kBaumEinstellungen, OnBaumEinstellungen)
  ON_MESSAGE(CMainFrame::kStatusText, OnStatusText)
  ON_WM_DROPFILES()
  // The ribbon's commands the frame handles (MainFrmBefehle.cpp).
  ON_COMMAND(ID_RBBON_LAYOUTS_COMBO, OnLayoutAuswahl)
  ON_COMMAND(ID_RIBBON_RAPPRTS_COMBO, OnRapportAuswahl)
  ON_COMMAND(IDC_LAYOUT_OEFFNEN, OnLayoutOeffnen)
  ON_COMMAND(IDC_LAYOUT_WISCHEN, OnLayoutWischen)
  ON_COMMAND(IDC_ALLE_WISCHEN, OnAlleWischen)
  ON_COMMAND(IDC_ALLE_SCHLIESSEN, OnAlleSchliessen)
  ON_COMMAND(IDC_RAPPORT_STARTEN, OnRapportStarten)
  ON_COMMAND(ID_WERKZEUGE_RAPPORTEDITOR, OnRapportEditor)
  ON_UPDATE_COMMAND_UI(ID_WERKZEUGE_RAPPORTEDITOR, OnUpdateRapportEditor)
  ON_COMMAND(ID_GRENZENZEIGEN_KEINE, OnGrenzenKeine)
  ON_COMMAND(ID_GRENZENZEIGEN_LETZTE, OnGrenzenLetzte)
  ON_COMMAND(ID_GRENZENZEIGEN_ALLE, OnGrenzenAlle)
  ON_UPDATE_COMMAND_UI(ID_GRENZENZEIGEN_KEINE, OnUpdateGrenzenKeine)
  ON_UPDATE_COMMAND_UI(ID_GRENZENZEIGEN_LETZTE, OnUpdateGrenzenLetzte)
  ON_UPDATE_COMMAND_UI(ID_GRENZENZEIGEN_ALLE, OnUpdateGrenzenAlle)
  ON_COMMAND(ID_REFRESH_CURVEDISPLAY, OnDarstellungAktualisieren)
  ON_COMMAND(ID_DATA_PREVIEW, OnSchnellansicht)
  ON_UPDATE_COMMAND_UI(ID_DATA_PREVIEW, OnUpdateSchnellansicht)
  ON_COMMAND(ID_MESSUNGEN_LISTE_PANE, OnListenFenster)
  ON_COMMAND(ID_INHALTSBAUM_PANE, OnBaumFenster)
  ON_COMMAND(ID_MESSUNGS_INFO_PANE, OnInfoFenster)
  ON_UPDATE_COMMAND_UI(ID_MESSUNGEN_LISTE_PANE, OnUpdateListenFenster)
  ON_UPDATE_COMMAND_UI(ID_INHALTSBAUM_PANE, OnUpdateBaumFenster)
  ON_UPDATE_COMMAND_UI(ID_MESSUNGS_INFO_PANE, OnUpdateInfoFenster)
  ON_COMMAND(IDC_TOOL_WINDOWS, OnWerkzeugfenster)
  ON_COMMAND(ID_VIEW_MESSAGEBAR, OnMeldungsleiste)
  ON_UPDATE_COMMAND_UI(ID_VIEW_MESSAGEBAR, OnUpdateMeldungsleiste)
  ON_COMMAND_RANGE(IDC_LAYOUT_ZOOM_IN, IDC_LAYOUT_ZOOM_OUT, OnZoom)
  ON_UPDATE_COMMAND_UI(IDC_LAYOUT_ZOOM_IN, OnUpdateZoom)
  ON_UPDATE_COMMAND_UI(IDC_LAYOUT_ZOOM_AUTO, OnUpdateZoom)
  ON_UPDATE_COMMAND_UI(IDC_LAYOUT_ZOOM_OUT, OnUpdateZoom)
  ON_COMMAND(ID_TOOLS_LISTE_CLIPBOARD, OnListeKopieren)
  ON_COMMAND(ID_TOOLS_LISTE_HTML, OnListeSpeichern)
  ON_COMMAND(ID_TOOLS_ARCHIV_EXPORT, OnArchivExport)
  ON_COMMAND(ID_TOOLS_LISTE_EXPORT_RDC, OnWorkspaceSpeichern)
  ON_UPDATE_COMMAND_UI(ID_TOOLS_LISTE_EXPORT_RDC, OnUpdateWorkspaceSpeichern)
  ON_COMMAND(ID_TOOLS_MARKED_TO_TOP, OnMarkierteOben)
  ON_COMMAND(ID_TOOLS_GROUP_ADMIN, OnGruppenVerwalter)
  ON_UPDATE_COMMAND_UI(ID_TOOLS_GROUP_ADMIN, OnUpdateGruppenVerwalter)
  ON_COMMAND(ID_TOOLS_FILTER_AND_MARK, OnFilternMarkieren)
  ON_UPDATE_COMMAND_UI(ID_TOOLS_LISTE_CLIPBOARD, OnUpdateListenBefehl)
  ON_UPDATE_COMMAND_UI(ID_TOOLS_LISTE_HTML, OnUpdateListenBefehl)
  ON_UPDATE_COMMAND_UI(ID_TOOLS_ARCHIV_EXPORT, OnUpdateListenBefehl)
  ON_UPDATE_COMMAND_UI(ID_TOOLS_MARKED_TO_TOP, OnUpdateListenBefehl)
  ON_UPDATE_COMMAND_UI(ID_TOOLS_FILTER_AND_MARK, OnUpdateListenBefehl)
END_MESSAGE_MAP()

namespace {

CMainFrame::AbbruchFrage& Frage() {
  static CMainFrame::AbbruchFrage question;
  return question;
}


CMainFrame::AusgabeBeobachter& Beobachter() {
  static CMainFrame::AusgabeBeobachter observer;
  return observer;
}

}  // namespace

void CMainFrame::SetAusgabeBeobachter(AusgabeBeobachter observer) {
  Beobachter() = std::move(observer);
}

void CMainFrame::SetAbbruchFrage(AbbruchFrage question) {
  Frage() = std::move(question);
}

CMainFrame::CMainFrame() : m_pFensterManager(new CFensterManager(L"Mainframe", CFensterManager::MainWindow)) {}

CMainFrame::~CMainFrame() {
  delete m_pFensterManager;
  for (HICON icon : m_paneIcons)
    ::DestroyIcon(icon);
}

void CMainFrame::SetFensterManager(CFensterManager* manager) {
  if (manager == m_pFensterManager)
    return;
  delete m_pFensterManager;
  m_pFensterManager = manager;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW& cs) {
  return CMDIFrameWndEx::PreCreateWindow(cs);
}

bool CMainFrame::CreatePane(CDockablePane& pane, UINT captionId, CSize size, UINT id, DWORD side,
                            UINT iconId) {
  if (!pane.Create(LumetraSupport::Text(captionId), this, CRect(0, 0, size.cx, size.cy), TRUE, id,
                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side | CBRS_FLOAT_MULTI))
    return false;
  const int small = ::GetSystemMetrics(SM_CXSMICON);
  if (HICON icon = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                                   small, small, 0))) {
    m_paneIcons.push_back(icon);
    pane.SetIcon(icon, FALSE);
  }
  pane.EnableDocking(CBRS_ALIGN_ANY);
  return true;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMDIFrameWndEx::OnCreate(lpCreateStruct) == -1)
    return -1;
  m_thread = ::GetCurrentThreadId();
  ModifyStyle(0, FWS_PREFIXTITLE);

  CMDITabInfo tabs;
  tabs.m_style = CMFCTabCtrl::STYLE_3D_ONENOTE;
  tabs.m_bActiveTabCloseButton = TRUE;
  tabs.m_bTabIcons = FALSE;
  tabs.m_bAutoColor = TRUE;
  tabs.m_bDocumentMenu = TRUE;
  tabs.m_bEnableTabSwap = TRUE;
  const int tabbed = LumetraApp() ? LumetraApp()->UseTabbedWindows() : 1;
  EnableMDITabbedGroups(tabbed != 0, tabs);
  CFensterManager::SetTabbedViews(tabbed == 1);

  m_wndRibbonBar.Create(this);
  m_wndRibbonBar.EnableToolTips(TRUE, TRUE);
  m_wndRibbonBar.LoadFromDescription(RibbonInhalt::Beschreibung());
  m_ribbonAccessor.Attach(&m_wndRibbonBar);

  m_wndStatusBar.Create(this);
  m_wndStatusBar.AddElement(new CMFCRibbonStatusBarPane(ID_STATUS_HAUPT, LumetraSupport::Text(ID_STATUS_HAUPT), TRUE),
                            LumetraSupport::Text(ID_STATUS_HAUPT));
  m_wndStatusBar.AddExtendedElement(
      new CMFCRibbonStatusBarPane(ID_STATUS_ERWEITERT, LumetraSupport::Text(ID_STATUS_ERWEITERT), TRUE),
      LumetraSupport::Text(ID_STATUS_ERWEITERT));

  CDockingManager::SetDockingMode(DT_SMART);
  EnableAutoHidePanes(CBRS_ALIGN_ANY);

  CMFCToolBar::AddToolBarForImageCollection(IDR_MENU_BILDER, IDB_MENU_BILDER);

  if (!m_wndMessageBar.Create(WS_CHILD | CBRS_TOP, this, ID_VIEW_MESSAGEBAR, -1, TRUE))
    return -1;
  m_wndMessageBar.SetButton(LumetraSupport::Text(IDS_MESSAGEBAR_BUTTON), ID_AUSGABEFENSTER_ZEIGEN,
                            CMFCCaptionBar::ALIGN_RIGHT, FALSE);
  m_wndMessageBar.SetButtonToolTip(LumetraSupport::Text(IDS_MESSAGEBAR_BUTTON_TIP));
  m_wndMessageBar.SetText(LumetraSupport::Text(IDS_MESSAGEBAR_TEXT), CMFCCaptionBar::ALIGN_LEFT);
  m_wndMessageBar.SetBitmap(m_messagePicture, RGB(255, 255, 255), FALSE, CMFCCaptionBar::ALIGN_LEFT);
  m_wndMessageBar.SetImageToolTip(LumetraSupport::Text(IDS_MESSAGEBAR_IMAGE_TIP), LumetraSupport::Text(IDS_MESSAGEBAR_IMAGE_DESCRIPTION));

  // Texts of other threads come through the queue (see OnOutput).
  m_ausgabeWarteschlange = std::make_unique<CPrWinHelper>(this, kAusgabeMeldung);
  PrWin::InstallOutputHandler([this](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
    OnOutput(category, style, text);
  });
  m_handlerInstalled = true;

  if (!CreatePane(m_wndMessungenListe, IDS_MESSUNGEN_LISTE, CSize(300, 500), ID_MESSUNGEN_LISTE_PANE,
                  CBRS_RIGHT, IDI_MESSUNGEN_LISTE))
    return -1;
  if (!CreatePane(m_wndInhaltsbaum, IDS_INHALTSBAUM, CSize(200, 500), ID_INHALTSBAUM_PANE, CBRS_LEFT,
                  IDI_INHALTSBAUM))
    return -1;
  if (!CreatePane(m_wndMessungsInfo, IDS_MESSUNGS_INFO, CSize(500, 150), ID_MESSUNGS_INFO_PANE, CBRS_BOTTOM,
                  IDI_MESSUNGS_INFO))
    return -1;

  EnableDocking(CBRS_ALIGN_ANY);
  DockPane(&m_wndMessungenListe, AFX_IDW_DOCKBAR_RIGHT);
  DockPane(&m_wndInhaltsbaum, AFX_IDW_DOCKBAR_LEFT);
  m_wndInhaltsbaum.AdjustLayout();
  DockPane(&m_wndMessungsInfo, AFX_IDW_DOCKBAR_BOTTOM);
  m_wndMessungsInfo.AdjustLayout();

  EnableWindowsDialog(ID_WINDOW_MANAGER, ID_WINDOW_MANAGER, TRUE, FALSE);
  return 0;
}

int CMainFrame::AbbruchFrageStellen() {
  return Frage() ? Frage()(*m_pRoot) : m_pRoot->RapportLaeuftAbbruchFragen();
}

void CMainFrame::OnClose() {
  if (m_pRoot) {
    const int answer = AbbruchFrageStellen();
    if (answer == IDYES)
      return;
    // The interpreter still runs on this thread: the close comes again when
    // the run has ended (the application posts it), so the project is never
    // torn down under it.
    if (answer == IDCANCEL) {
      m_closeAfterRapport = true;
      return;
    }
  }
  m_closeAfterRapport = false;
  if (m_pCommandDispatcher)
    m_pCommandDispatcher->ProcessCommand(L"COM_MessageEx", 0, L"$Shutdown", L"");
  HideOutputWindow();
  PrWin::UninstallOutputHandler();
  m_handlerInstalled = false;
  CMDIFrameWndEx::OnClose();
}

void CMainFrame::OnDestroy() {
  if (CLumetraApp* app = LumetraApp(); app && app->m_mainFrame == this)
    app->FrameGone();
  // Destroyed without a close: the handler must not outlive the frame.
  if (m_handlerInstalled) {
    PrWin::UninstallOutputHandler();
    m_handlerInstalled = false;
  }
  CMDIFrameWndEx::OnDestroy();
}

BOOL CMainFrame::DestroyWindow() {
  if (m_pFensterManager) {
    m_pFensterManager->SetNowExit(true);
    m_pFensterManager->CalcMyPosition(this);
    m_pFensterManager->SaveMyPosition(true);
  }
  // The docking state goes under "ToolbarStates" once the panes keep one.
  return CMDIFrameWndEx::DestroyWindow();
}

void CMainFrame::OnUpdateFrameTitle(BOOL) {
  if (CWinApp* app = AfxGetApp())
    SetWindowText(app->m_pszAppName ? app->m_pszAppName : L"");
}

// ---- the project

void CMainFrame::AttachProject(CResourceSea* applicationSea, CGtrArchivLumetra* root) {
  m_pRoot = root;
  m_wndMessungenListe.Einstellungen(applicationSea, lookup::read);
  m_wndInhaltsbaum.Einstellungen(applicationSea, lookup::read);
  m_filterDialog.SetMessungen(root ? &root->Messungen() : nullptr);
}

void CMainFrame::SaveProjectSettings(CResourceSea* sea) {
  m_wndMessungenListe.Einstellungen(sea, lookup::write);
  m_wndInhaltsbaum.Einstellungen(sea, lookup::write);
  if (m_pFensterManager) {
    m_pFensterManager->SetNowExit(true);
    m_pFensterManager->SaveAllPositions();
    m_pFensterManager->CalcMyPosition(this);
    m_pFensterManager->SaveMyPosition(false);
    m_pFensterManager->SetNowExit(false);
  }
  if (m_pRoot)
    m_ribbonAccessor.SetProjectModified(m_pRoot->GetProjectModified());
}

void CMainFrame::DetachProject(bool keepPanes) {
  m_pRoot = nullptr;
  if (keepPanes)
    return;
  m_wndMessungenListe.Leeren();
  m_wndMessungsInfo.Leeren();
  m_wndInhaltsbaum.Leeren();
  m_filterDialog.Schliessen();
  m_filterDialog.SetMessungen(nullptr);
}

// ---- ribbon: the lists, the Rapport button and the pictures are in
// MainFrmBefehle.cpp with the frame's commands

void CMainFrame::RefreshTitle() {
  OnUpdateFrameTitle(TRUE);
}

void CMainFrame::ReloadElementNames() {
  TamrelStrings::ReloadElementNames();
}

// ---- output window, message bar, status bar

void CMainFrame::ShowOutputWindow() {
  m_wndOutput.AufDenSchirm();
  m_wndMessageBar.ShowWindow(SW_SHOW);
  RecalcLayout(FALSE);
}

void CMainFrame::HideOutputWindow() {
  m_wndOutput.FensterSchliessen();
  if (::IsWindow(m_wndMessageBar.GetSafeHwnd()))
    m_wndMessageBar.ShowWindow(SW_HIDE);
  if (::IsWindow(GetSafeHwnd()))
    RecalcLayout();
}

bool CMainFrame::IsOutputWindowOpen() const {
  return ::IsWindow(m_wndOutput.GetSafeHwnd()) != FALSE;
}

void CMainFrame::HideMessageBar() {
  if (m_wndMessageBar.IsWindowVisible()) {
    m_wndMessageBar.ShowWindow(SW_HIDE);
    RecalcLayout();
  }
}

CLayoutView* CMainFrame::GetActiveLayoutView() {
  CMDIChildWnd* child = MDIGetActive();
  if (!child)
    return nullptr;
  CView* view = child->GetActiveView();
  return view && view->IsKindOf(RUNTIME_CLASS(CLayoutView)) ? static_cast<CLayoutView*>(view) : nullptr;
}

void CMainFrame::SetStatusText(const wchar_t* text) {
  if (CMFCRibbonBaseElement* pane = m_wndStatusBar.GetElement(0)) {
    pane->SetText(text);
    m_wndStatusBar.RecalcLayout();
    m_wndStatusBar.RedrawWindow();
  }
}

void CMainFrame::SetStatusExtendedText(const wchar_t* text) {
  if (CMFCRibbonBaseElement* pane = m_wndStatusBar.GetExElement(0)) {
    pane->SetText(text);
    m_wndStatusBar.RecalcLayout();
    m_wndStatusBar.RedrawWindow();
  }
}

CString CMainFrame::StatusText() const {
  const CMFCRibbonBaseElement* pane = m_wndStatusBar.GetElement(0);
  return pane ? CString(pane->GetText()) : CString();
}

CString CMainFrame::StatusExtendedText() const {
  const CMFCRibbonBaseElement* pane = m_wndStatusBar.GetExElement(0);
  return pane ? CString(pane->GetText()) : CString();
}

// A worker that writes into the frame's windows while the GUI thread waits
// for it would deadlock: its texts wait in the queue for the frame's thread.
void CMainFrame::OnOutput(PrWin::Category category, PrWin::Style style, const wchar_t* text) {
  if (Beobachter())
    Beobachter()(category, style, text ? text : L"");
  if (::GetCurrentThreadId() == m_thread) {
    HandleOutput(category, style, text);
    return;
  }
  if (m_ausgabeWarteschlange)
    m_ausgabeWarteschlange->PostTextMessage(text ? text : L"", category, style);
}

LRESULT CMainFrame::OnBalkenText(WPARAM, LPARAM) {
  m_balkenTextFaellig = false;
  m_wndMessageBar.SetText(m_lastMessage, CMFCCaptionBar::ALIGN_LEFT);
  m_wndMessageBar.Invalidate();
  return 0;
}

LRESULT CMainFrame::OnAusgabeMeldung(WPARAM, LPARAM) {
  while (m_ausgabeWarteschlange && !m_ausgabeWarteschlange->empty()) {
    CPrWinHelper::Entry entry;
    m_ausgabeWarteschlange->ReceiveTextMessage(entry);
    HandleOutput(std::get<1>(entry), std::get<2>(entry), std::get<0>(entry));
  }
  return 0;
}

void CMainFrame::HandleOutput(PrWin::Category category, PrWin::Style style, const wchar_t* text) {
  if (style & PrWin::ShowWindow)
    ShowOutputWindow();
  if (style & PrWin::HideWindow)
    HideOutputWindow();
  const auto level = static_cast<PrWin::Style>(style & PrWin::LevelMask);
  if (level == 0)
    return;
  m_lastMessage = text ? text : L"";
  if (!m_lastMessage.IsEmpty() && level >= PrWin::Warning && !m_wndMessageBar.IsWindowVisible()) {
    m_wndMessageBar.SetText(m_lastMessage, CMFCCaptionBar::ALIGN_LEFT);
    m_wndMessageBar.ShowWindow(SW_SHOW);
    RecalcLayout(FALSE);
  }
  // Texts come in bursts: the bar takes the last one once the burst is over,
  // instead of laying itself out again for every text.
  if (!m_balkenTextFaellig) {
    m_balkenTextFaellig = true;
    PostMessage(kBalkenText);
  }
  m_wndOutput.TextAufnehmen(m_lastMessage, category, level);
  SetMessagePicture(level == PrWin::Warning ? IDB_MELDUNG_WARNUNG
                    : level == PrWin::Error ? IDB_MELDUNG_FEHLER
                                            : IDB_MELDUNG_INFO);
}

void CMainFrame::SetMessagePicture(UINT picture) {
  if (picture == m_messagePicture)
    return;
  m_messagePicture = picture;
  ++m_pictureChanges;
  m_wndMessageBar.SetBitmap(picture, RGB(255, 255, 255), FALSE, CMFCCaptionBar::ALIGN_LEFT);
  m_wndMessageBar.RedrawWindow();
}

// ---- the child frame

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWndEx)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWndEx)
END_MESSAGE_MAP()

BOOL CChildFrame::PreCreateWindow(CREATESTRUCTW& cs) {
  return CMDIChildWndEx::PreCreateWindow(cs);
}

// Only while a print preview is shown does the frame take the print
// commands; otherwise the view handles them.
BOOL CChildFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (IsPrintPreview()) {
    if (nCode == static_cast<int>(CN_COMMAND) && !pHandlerInfo) {
      if (nID == ID_FILE_PRINT || nID == ID_FILE_PRINT_DIRECT) {
        PostMessage(WM_COMMAND, AFX_ID_PREVIEW_PRINT);
        return TRUE;
      }
      if (nID == ID_FILE_PRINT_PREVIEW) {
        PostMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        return TRUE;
      }
    }
  }
  if (nID == ID_FILE_PRINT_PREVIEW && nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && pExtra) {
    if (IsPrintPreview()) {
      auto* update = static_cast<CCmdUI*>(pExtra);
      update->Enable(TRUE);
      update->SetCheck(TRUE);
      return TRUE;
    }
  }
  return CMDIChildWndEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
