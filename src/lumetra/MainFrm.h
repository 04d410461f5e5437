// The main window: an MDI frame with the message bar, the status bar, the
// three docking panes, the output window and the process's one output
// handler. The open project (root module, dispatcher) is attached to it and
// detached again by the application object.
#pragma once

#include <framework/framework.h>

#include <fannulo/PrWin.h>
#include <gervanti/PrWinOutputDialog.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "lumetra/InhaltsbaumPane.h"
#include "lumetra/MesslisteFilternDlg.h"
#include "lumetra/MessungenListePane.h"
#include "lumetra/MessungsInfoPane.h"
#include "lumetra/RibbonAccessor.h"

class CCommandDispatcher;
class CFensterManager;
class CGtrArchivLumetra;
class CLayoutView;
class CPrWinHelper;
class CResourceSea;

class CMainFrame : public CMDIFrameWndEx {
  DECLARE_DYNCREATE(CMainFrame)
public:
  // Posted to the frame when a text of another thread is waiting.
  static constexpr UINT kAusgabeMeldung = WM_APP + 0x310;
  // Posted once per burst of texts: the message bar takes the last one.
  static constexpr UINT kBalkenText = WM_APP + 0x311;

  // The frame's question to the root whether a running Rapport shall be
  // aborted (7 none runs, 6 keep running, 2 abort requested); tests replace it.
  using AbbruchFrage = std::function<int(CGtrArchivLumetra&)>;
  static void SetAbbruchFrage(AbbruchFrage question);
  // Sees every text the handler receives, on the thread that wrote it.
  using AusgabeBeobachter = std::function<void(PrWin::Category, PrWin::Style, const wchar_t*)>;
  static void SetAusgabeBeobachter(AusgabeBeobachter observer);
  // Sees the frame's calls of the root's layout operations (with the layout
  // number) and external commands (with the code and the data); tests
  // observe them.
  using RootAufrufBeobachter = std::function<void(const wchar_t* call, int number, const void* data)>;
  static void SetRootAufrufBeobachter(RootAufrufBeobachter observer);

  CMainFrame();
  ~CMainFrame() override;

  BOOL DestroyWindow() override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

  // ---- the project
  void AttachProject(CResourceSea* applicationSea, CGtrArchivLumetra* root);
  void SaveProjectSettings(CResourceSea* sea);
  void DetachProject(bool keepPanes);
  void SetCommandDispatcher(CCommandDispatcher* dispatcher) { m_pCommandDispatcher = dispatcher; }
  CCommandDispatcher* CommandDispatcher() const { return m_pCommandDispatcher; }
  CGtrArchivLumetra* Root() const { return m_pRoot; }
  // The frame owns the window manager.
  void SetFensterManager(CFensterManager* manager);
  CFensterManager* FensterManager() const { return m_pFensterManager; }

  // ---- ribbon
  void UpdateRibbonLists();
  void RapportStarted();
  void RapportEnded();
  void SetWriteProtectionPicture(bool protectedProject);
  void SetFavouritesBox(const std::vector<std::pair<CString, int>>& entries, int selected);

  void RefreshTitle();
  void ReloadElementNames();

  // ---- output window, message bar, status bar
  void ShowOutputWindow();
  void HideOutputWindow();
  bool IsOutputWindowOpen() const;
  void HideMessageBar();
  CLayoutView* GetActiveLayoutView();
  void SetStatusText(const wchar_t* text);
  void SetStatusExtendedText(const wchar_t* text);
  void OnOutput(PrWin::Category category, PrWin::Style style, const wchar_t* text);

  // ---- what tests and the panes read
  CMFCCaptionBar& MessageBar() { return m_wndMessageBar; }
  CMFCRibbonStatusBar& StatusBar() { return m_wndStatusBar; }
  CMFCRibbonBar& RibbonBar() { return m_wndRibbonBar; }
  CRibbonAccessor& RibbonAccessor() { return m_ribbonAccessor; }
  int SelectedLayout() const { return m_selectedLayout; }
  int SelectedRapport() const { return m_selectedRapport; }
  // The stored selections, kept from one filling of the boxes to the next.
  void SetSelectedLayout(int number) { m_selectedLayout = number; }
  void SetSelectedRapport(int number) { m_selectedRapport = number; }
  CPrWinOutputDialog& OutputWindow() { return m_wndOutput; }
  const CString& LastMessage() const { return m_lastMessage; }
  UINT MessagePicture() const { return m_messagePicture; }
  // How often the message bar's picture was changed.
  unsigned PictureChanges() const { return m_pictureChanges; }
  CMessungenListePane& MessungenListe() { return m_wndMessungenListe; }
  CMessungsInfoPane& MessungsInfo() { return m_wndMessungsInfo; }
  CInhaltsbaumPane& Inhaltsbaum() { return m_wndInhaltsbaum; }
  CMesslisteFilternDlg& FilterDialog() { return m_filterDialog; }
  CString StatusText() const;
  CString StatusExtendedText() const;
  bool CloseAfterRapport() const { return m_closeAfterRapport; }

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnClose();
  void OnDestroy();
  LRESULT OnAusgabeMeldung(WPARAM wParam, LPARAM lParam);
  LRESULT OnBalkenText(WPARAM wParam, LPARAM lParam);
  // On the frame's thread.
  void HandleOutput(PrWin::Category category, PrWin::Style style, const wchar_t* text);
  void SetMessagePicture(UINT picture);
  bool CreatePane(CDockablePane& pane, UINT captionId, CSize size, UINT id, DWORD side, UINT iconId);

  // The question whether a running Rapport shall be aborted.
  int AbbruchFrageStellen();

  // ---- the frame's commands of the ribbon (MainFrmBefehle.cpp)
  // The root's external command, seen by the observer.
  long ExternesKommando(std::uint32_t code, const void* data, const wchar_t* text);
  void FillRibbonCombo(UINT id, bool layouts);
  void ShowToolPane(CDockablePane& pane);
  bool ListCommandsPossible();
  void OnLayoutAuswahl();
  void OnRapportAuswahl();
  void OnLayoutOeffnen();
  void OnLayoutWischen();
  void OnAlleWischen();
  void OnAlleSchliessen();
  void OnRapportStarten();
  void OnRapportEditor();
  void OnUpdateRapportEditor(CCmdUI* pCmdUI);
  void OnGrenzenKeine();
  void OnGrenzenLetzte();
  void OnGrenzenAlle();
  void OnUpdateGrenzenKeine(CCmdUI* pCmdUI);
  void OnUpdateGrenzenLetzte(CCmdUI* pCmdUI);
  void OnUpdateGrenzenAlle(CCmdUI* pCmdUI);
  void GrenzenZeigen(int mode);
  void GrenzenUpdate(CCmdUI* pCmdUI, int mode);
  void OnDarstellungAktualisieren();
  void OnSchnellansicht();
  void OnUpdateSchnellansicht(CCmdUI* pCmdUI);
  void OnListenFenster();
  void OnBaumFenster();
  void OnInfoFenster();
  void OnUpdateListenFenster(CCmdUI* pCmdUI);
  void OnUpdateBaumFenster(CCmdUI* pCmdUI);
  void OnUpdateInfoFenster(CCmdUI* pCmdUI);
  void OnWerkzeugfenster();
  void OnMeldungsleiste();
  void OnUpdateMeldungsleiste(CCmdUI* pCmdUI);
  void OnZoom(UINT id);
  void OnUpdateZoom(CCmdUI* pCmdUI);
  void OnListeKopieren();
  void OnListeSpeichern();
  void OnArchivExport();
  void OnWorkspaceSpeichern();
  void OnUpdateWorkspaceSpeichern(CCmdUI* pCmdUI);
  void OnMarkierteOben();
  void OnGruppenVerwalter();
  void OnUpdateGruppenVerwalter(CCmdUI* pCmdUI);
  void OnFilternMarkieren();
  void OnUpdateListenBefehl(CCmdUI* pCmdUI);

  CPrWinOutputDialog m_wndOutput;
  CString m_lastMessage;
  CRibbonAccessor m_ribbonAccessor;
  CMFCRibbonBar m_wndRibbonBar;
  CMFCRibbonStatusBar m_wndStatusBar;
  CMFCCaptionBar m_wndMessageBar;
  UINT m_messagePicture = 186;
  CMessungenListePane m_wndMessungenListe;
  CMessungsInfoPane m_wndMessungsInfo;
  CObList m_fehlerberichte;
  CInhaltsbaumPane m_wndInhaltsbaum;
  CMesslisteFilternDlg m_filterDialog;
  CFensterManager* m_pFensterManager = nullptr;
  CCommandDispatcher* m_pCommandDispatcher = nullptr;
  CGtrArchivLumetra* m_pRoot = nullptr;
  int m_selectedLayout = -1;
  int m_selectedRapport = -1;

  DWORD m_thread = 0;
  std::unique_ptr<CPrWinHelper> m_ausgabeWarteschlange;
  unsigned m_pictureChanges = 0;
  bool m_closeAfterRapport = false;
  bool m_handlerInstalled = false;
  bool m_balkenTextFaellig = false;
  std::vector<HICON> m_paneIcons;

  DECLARE_MESSAGE_MAP()
};

// The MDI child frame of both document templates: the print commands of the
// ribbon reach an open print preview.
class CChildFrame : public CMDIChildWndEx {
  DECLARE_DYNCREATE(CChildFrame)
public:
  CChildFrame() = default;

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  DECLARE_MESSAGE_MAP()
};
