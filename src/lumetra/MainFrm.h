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
class CMessungReferenz;
class CPrWinHelper;
class CRdbFehlerBerichtEintrag;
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
  // Sees every call the notifications make on the root (the operation's
  // name; for "OnExternesKommando" its code, data and text) before it runs.
  using WurzelBeobachter =
      std::function<void(const wchar_t* call, std::uint32_t code, const void* data, const wchar_t* text)>;
  static void SetWurzelBeobachter(WurzelBeobachter observer);

  // The frame's notifications (posted; each causes its own refresh).
  static constexpr UINT kMessungenGeladen = 0x8002;
  static constexpr UINT kMarkenNeu = 0x8003;
  static constexpr UINT kFokusNeu = 0x8004;
  static constexpr UINT kGruppenNeu = 0x8005;
  static constexpr UINT kWorkspaceAngewendet = 0x8014;
  static constexpr UINT kListenAktion = 0x8015;
  static constexpr UINT kInfoAktion = 0x8016;
  static constexpr UINT kBaumEinstellungen = 0x8017;
  static constexpr UINT kStatusText = 0x801E;
  // What the last drop did with its progress indicator.
  struct DropFortschritt {
    bool gezeigt = false;
    int bereich = 0;
    int position = 0;
  };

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
  void ShowDataViewContext(bool show);
  bool DataViewContextShown() const { return m_dataViewContextShown; }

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
  const CTypedPtrList<CObList, CRdbFehlerBerichtEintrag*>& Fehlerberichte() const { return m_fehlerberichte; }
  const DropFortschritt& LetzterDropFortschritt() const { return m_dropFortschritt; }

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

  // ---- notifications and dropped files
  LRESULT OnMessungenGeladen(WPARAM wParam, LPARAM lParam);
  LRESULT OnMarkenNeu(WPARAM wParam, LPARAM lParam);
  LRESULT OnFokusNeu(WPARAM wParam, LPARAM lParam);
  LRESULT OnGruppenNeu(WPARAM wParam, LPARAM lParam);
  LRESULT OnWorkspaceAngewendet(WPARAM wParam, LPARAM lParam);
  LRESULT OnListenAktion(WPARAM wParam, LPARAM lParam);
  LRESULT OnInfoAktion(WPARAM wParam, LPARAM lParam);
  LRESULT OnBaumEinstellungen(WPARAM wParam, LPARAM lParam);
  LRESULT OnStatusText(WPARAM wParam, LPARAM lParam);
  void OnDropFiles(HDROP hDropInfo);
  long Kommando(std::uint32_t code, const void* data, const wchar_t* text);
  // A named call on the root, seen by the observer (with the layout number
  // as its code where there is one).
  void Wurzelaufruf(const wchar_t* call, const wchar_t* text = nullptr, std::uint32_t code = 0);
  // The defect reports of the measurement (none: emptied), then the pane.
  void MessungZeigen(CMessungReferenz* measurement);

  // The question whether a running Rapport shall be aborted.
  int AbbruchFrageStellen();

  // ---- the frame's commands of the ribbon (MainFrmBefehle.cpp)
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
  CTypedPtrList<CObList, CRdbFehlerBerichtEintrag*> m_fehlerberichte;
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
  bool m_dataViewContextShown = false;
  DropFortschritt m_dropFortschritt;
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
