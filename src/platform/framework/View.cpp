/*
 * Carries a view through its window's life. Creation links it to the document named in the
 * creation context, painting and updates go through OnDraw and OnUpdate, and the end of the window
 * deletes the object. Commands go to the view first and then to its document. The control views at
 * the end reuse this path but leave the painting to the system control whose class they wrap.
 */
#include "framework/View.h"

#include "framework/Dc.h"
#include "framework/Document.h"
#include "framework/Frame.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_MESSAGE(WM_INITIALUPDATE, OnMessageInitialUpdate)
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

// The document learns of it last; a document without views may go now.
CView::~CView() {
  if (m_pDocument)
    m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                   const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  return CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CView::PreCreateWindow(CREATESTRUCTW& cs) {
  // Only a view that names no class gets this one. A system colour used as a class brush is given
  // as its index plus 1.
  if (!cs.lpszClass)
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  cs.style |= WS_CLIPSIBLINGS;
  return cs.lpszClass != nullptr;
}

// The creation parameter of a view is its context (CWnd::Create passes it).
int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A refused creation stops here, before the context or the document has heard of the view.
  if (Default() == -1)
    return -1;
  if (auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams)) {
    context->m_pLastView = this;
    if (context->m_pCurrentDoc)
      context->m_pCurrentDoc->AddView(this);
  }
  return 0;
}

void CView::OnDestroy() {
  if (CFrameWnd* frame = GetParentFrame()) {
    // The object is deleted in PostNcDestroy soon after, so the frame must not keep it as its
    // active view.
    if (frame->GetActiveView() == this)
      frame->SetActiveView(nullptr, FALSE);
  }
  Default();
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

LRESULT CView::OnMessageInitialUpdate(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

// A click into the view makes it the frame's active view.
int CView::OnMouseActivate(CWnd* pTopWnd, UINT nHitTest, UINT message) {
  const int result = CWnd::OnMouseActivate(pTopWnd, nHitTest, message);
  if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
    return result;
  if (CFrameWnd* frame = GetParentFrame())
    frame->SetActiveView(this);
  return result;
}

void CView::PostNcDestroy() { delete this; }

// ---------------------------------------------------------------------------
// Control views

IMPLEMENT_DYNAMIC(CCtrlView, CView)
IMPLEMENT_DYNCREATE(CTreeView, CCtrlView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CCtrlView::PreCreateWindow(CREATESTRUCTW& cs) {
  // Set before the base runs, which would otherwise find no class name and register a plain window
  // class.
  cs.lpszClass = m_strClass;
  cs.style |= static_cast<LONG>(m_dwDefaultStyle);
  return CView::PreCreateWindow(cs);
}

void CCtrlView::OnPaint() { Default(); }

CTreeView::CTreeView() : CCtrlView(WC_TREEVIEWW, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT) {}

// The handle is only borrowed. Clearing it before the member's own destructor runs leaves that
// destructor no window to act on.
CTreeView::~CTreeView() { m_tree.m_hWnd = nullptr; }

CTreeCtrl& CTreeView::GetTreeCtrl() const {
  // Copied afresh on each call, so a reference obtained before the window exists holds a null
  // handle until the next call.
  m_tree.m_hWnd = m_hWnd;
  return m_tree;
}
