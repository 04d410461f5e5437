// CView: a child window of a frame that shows something (OnDraw), is made
// by run-time class from a creation context and learns with
// OnInitialUpdate that its frame is complete. A view made for a document
// (the context names it) shows that document, learns of its changes through
// OnUpdate and passes commands it has no handler for to it. Views live on
// the heap and go with their windows.
#pragma once

#include <windows.h>

#include "framework/CommonControls.h"
#include "framework/Wnd.h"

class CDC;
class CDocument;
class CFrameWnd;
struct CCreateContext;
struct CPrintInfo;

class FRAMEWORK_API CView : public CWnd {
  DECLARE_DYNAMIC(CView)
public:
  CView() = default;
  ~CView() override;

  // Creates the view as a child of pParentWnd; a context names its frame.
  BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // The document the view shows; null for a view without one.
  CDocument* GetDocument() const { return m_pDocument; }
  // The document changed (UpdateAllViews): pSender is the view that
  // changed it, lHint and pHint say what. The base repaints.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // The view's own table, then its document's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Called once the frame and all its views exist; the base updates the
  // view (OnUpdate without sender and hint).
  virtual void OnInitialUpdate();
  virtual void OnDraw(CDC* pDC) = 0;
  // The frame made this view active or took that away.
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

  // Drawing context set-up before OnDraw (painting) and before each printed
  // page (pInfo given); a view that knows no page count ends the job after
  // page 1 here.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

  // Printing. OnFilePrint is the handler views map to ID_FILE_PRINT (with
  // the print dialog) and ID_FILE_PRINT_DIRECT (without): it runs one job
  // over the pages through the print source. OnPreparePrinting sets the page
  // range and makes the printer context (the base: DoPreparePrinting);
  // OnPrint draws one page (the base: OnDraw).
  void OnFilePrint();
  void OnFilePrintPreview();
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  // The dialog (none with m_bDirect) and the printer context; FALSE when
  // the user cancelled or there is no printer.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void PostNcDestroy() override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnPaint();
  LRESULT OnMessageInitialUpdate(WPARAM, LPARAM);
  // A click makes the view its frame's active view, unless the answer keeps
  // the window inactive; views that override it call it for that handling.
  int OnMouseActivate(CWnd* pTopWnd, UINT nHitTest, UINT message);

  friend class CDocument;
  CDocument* m_pDocument = nullptr;

  DECLARE_MESSAGE_MAP()
};

// A view that is a system control: the control draws itself.
class FRAMEWORK_API CCtrlView : public CView {
  DECLARE_DYNAMIC(CCtrlView)
public:
  CCtrlView(LPCWSTR lpszClass, DWORD dwStyle) : m_strClass(lpszClass), m_dwDefaultStyle(dwStyle) {}
  void OnDraw(CDC*) override {}

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void OnPaint();

  CString m_strClass;
  DWORD m_dwDefaultStyle;

  DECLARE_MESSAGE_MAP()
};

// A view that is a tree control.
class FRAMEWORK_API CTreeView : public CCtrlView {
  DECLARE_DYNCREATE(CTreeView)
public:
  CTreeView();
  ~CTreeView() override;
  // The view's own window seen as a tree control.
  CTreeCtrl& GetTreeCtrl() const;

private:
  mutable CTreeCtrl m_tree;  // shares the view's handle; never bound to it
};
