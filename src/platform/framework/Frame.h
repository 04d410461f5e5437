// CFrameWnd: a window that owns views (child windows with the pane ids),
// routes commands to its active view first, keeps an accelerator table that
// can change at run time, and creates its client area from a creation
// context (CCreateContext) that names the view class.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Geometry.h"
#include "framework/Object.h"
#include "framework/Wnd.h"

class CView;
class CFrameWnd;
class CDocument;
class CDocTemplate;

// Ids of the windows inside a frame: views (and splitters) take the pane
// ids, bars and docking panes the ids above.
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

// The help command: the frame asks the window with the focus, then its
// parents, for the help of what they show (WM_COMMANDHELP).
#define ID_HELP 0xE146

// Frame styles kept in the window style's free bits: FWS_ADDTOTITLE lets
// the frame add the active content's name to its title.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00040000L
#define FWS_SNAPTOBARS 0x00080000L

// What a frame needs to make its views: the view class, the document the
// views bind to (none: views without document) and the frame.
struct FRAMEWORK_API CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class FRAMEWORK_API CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
public:
  CFrameWnd();
  ~CFrameWnd() override;

  // The rectangle that lets the system place a new frame.
  static const CRect rectDefault;

  // A top-level frame (or, with a parent, an owned one). The menu is a
  // resource name of the chain; the context is passed to OnCreateClient.
  BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
              DWORD dwStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
              const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
              LPCWSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
              CCreateContext* pContext = nullptr);

  // Create with what the resource id gives through the resource chain: the
  // title (the string's first "\n"-separated part), the icon, a menu when
  // there is one and the accelerator table (none is no failure). On
  // failure the object has deleted itself.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

  // The document of the active view; null when none.
  virtual CDocument* GetActiveDocument();

  // The view that gets commands first; null when none.
  CView* GetActiveView() const;
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  // The frame whose view is active: this frame, or an MDI frame's active child.
  virtual CFrameWnd* GetActiveFrame();

  // Makes a view of pContext's class as a child with the id; null when the
  // class is not a creatable window class or its window cannot be made.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

  // Picks the first pane as active view when there is none, sends the
  // initial update to every view below the frame and, when asked, shows it.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  // Sets the window text from the title; with FWS_ADDTOTITLE the active
  // document's title comes first ("<document> - <title>"). A frame that
  // overrides it decides its title alone.
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  // Arranges bars, panes and the pane-first window in the client area.
  virtual void RecalcLayout(BOOL bNotify = TRUE);

  void SetTitle(LPCWSTR lpszTitle) { m_strTitle = lpszTitle; }
  CString GetTitle() const { return m_strTitle; }

  // Accelerators: loaded from the resource chain, or edited at run time
  // (the table is rebuilt; an entry is added at the end, and removal takes
  // the first entry of the command). The frame destroys tables it built.
  BOOL LoadAccelTable(LPCWSTR lpszResourceName);
  BOOL AddAccelerator(BYTE fVirt, WORD key, WORD cmd);
  BOOL RemoveAccelerator(WORD cmd);
  HACCEL GetDefaultAccelerator() const { return m_hAccelTable; }
  HACCEL m_hAccelTable = nullptr;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  virtual BOOL IsFrameWnd() const { return TRUE; }
  // Whether a view's print preview stands in the frame's pane.
  BOOL IsPrintPreview() const;

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  // Makes the client area: one view of the context's class by default.
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  // Frames live on the heap: the object goes with its window.
  void PostNcDestroy() override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void OnSetFocus(CWnd* pOldWnd);
  void OnDestroy();
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  // ID_HELP and the system's F1 (WM_HELP): WM_COMMANDHELP from the focus
  // window (or the window the system names) up to the frame.
  void OnHelp();
  LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);

  // Takes the room of bars and docked panes from the client rectangle and
  // places them; the base has none.
  virtual void LayoutPanes(CRect& rectClient);
  // The window that fills what the panes leave: the pane-first child.
  virtual HWND ClientAreaWindow() const;
  // The resource id's title and its window class with the id's icon (the
  // default class when the chain has no such icon).
  static CString FrameTitleOf(UINT nIDResource);
  static LPCWSTR FrameClassOf(UINT nIDResource, int nBackground);

  // The active view, then the frame's own table.
  BOOL RouteToViewAndFrame(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // Translates key messages with the frame's table.
  BOOL TranslateAccelerators(MSG* pMsg);

  CString m_strTitle;
  UINT m_nIDHelp = 0;  // the resource id LoadFrame used
  CView* m_pViewActive = nullptr;
  // The context given to Create, until WM_CREATE has used it.
  CCreateContext* m_pPendingContext = nullptr;
  void TakeAccelTable(HACCEL table);
  bool m_bOwnAccel = false;
  bool m_bInRecalcLayout = false;

  DECLARE_MESSAGE_MAP()
};

// A copy of the table with one more entry at the end, or without the first
// entry of the command (the same table when it has none). Null when it
// cannot be built; the caller destroys the new table.
FRAMEWORK_API HACCEL AfxAccelTableWith(HACCEL hAccel, const ACCEL& entry);
FRAMEWORK_API HACCEL AfxAccelTableWithout(HACCEL hAccel, WORD cmd, BOOL* pbFound = nullptr);
