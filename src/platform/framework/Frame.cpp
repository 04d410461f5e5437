#include "framework/Frame.h"

#include <vector>

#include "framework/Document.h"
#include "framework/Menu.h"
#include "framework/ModuleState.h"
#include "framework/Splitter.h"
#include "framework/View.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_COMMAND(ID_HELP, OnHelp)
  ON_MESSAGE(WM_HELP, OnHelpMessage)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
  if (m_bOwnAccel && m_hAccelTable)
    ::DestroyAcceleratorTable(m_hAccelTable);
}

// CFrameWnd's own walk up the parents, for every window class.
CFrameWnd* CWnd::GetParentFrame() const {
  if (!m_hWnd)
    return nullptr;
  for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd)) {
    CWnd* wnd = FromHandlePermanent(hWnd);
    if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
      return static_cast<CFrameWnd*>(wnd);
  }
  return nullptr;
}

BOOL CFrameWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCWSTR lpszMenuName,
                       DWORD dwExStyle, CCreateContext* pContext) {
  m_strTitle = lpszWindowName ? lpszWindowName : L"";
  HMENU hMenu = nullptr;
  if (lpszMenuName) {
    CMenu menu;
    if (!menu.LoadMenu(lpszMenuName)) {
      PostNcDestroy();
      return FALSE;
    }
    hMenu = menu.Detach();
  }
  m_pPendingContext = pContext;
  // rectDefault keeps CW_USEDEFAULT in x and y and lets the system choose
  // the size as well.
  const bool defaultRect = rect.left == CW_USEDEFAULT;
  const BOOL created = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle,
                                rect.left, defaultRect ? CW_USEDEFAULT : rect.top,
                                defaultRect ? CW_USEDEFAULT : rect.right - rect.left,
                                defaultRect ? CW_USEDEFAULT : rect.bottom - rect.top,
                                pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, hMenu);
  // A failed frame has deleted itself: no member may be touched now.
  if (!created && hMenu && ::IsMenu(hMenu))
    ::DestroyMenu(hMenu);
  return created;
}

CString CFrameWnd::FrameTitleOf(UINT nIDResource) {
  CString text;
  text.LoadString(nIDResource);
  const int end = text.Find(L'\n');
  return end >= 0 ? text.Left(end) : text;
}

LPCWSTR CFrameWnd::FrameClassOf(UINT nIDResource, int nBackground) {
  LPCWSTR name = MAKEINTRESOURCEW(static_cast<WORD>(nIDResource));
  HINSTANCE module = AfxFindResourceHandle(name, RT_GROUP_ICON);
  HICON icon = module ? ::LoadIconW(module, name) : nullptr;
  if (!icon)
    return nullptr;
  return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(nBackground + 1)), icon);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
  LPCWSTR name = MAKEINTRESOURCEW(static_cast<WORD>(nIDResource));
  const CString title = FrameTitleOf(nIDResource);
  LPCWSTR menu = AfxFindResourceHandle(name, RT_MENU) ? name : nullptr;
  if (!Create(FrameClassOf(nIDResource, COLOR_BTNFACE), title, dwDefaultStyle, rectDefault,
              pParentWnd, menu, 0, pContext))
    return FALSE;  // the frame is gone
  m_nIDHelp = nIDResource;
  LoadAccelTable(name);
  if (!pContext)  // a frame without views to make is complete now
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* view = GetActiveView();
  return view ? view->GetDocument() : nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
  if (!cs.lpszClass)
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                                       ::LoadIconW(nullptr, IDI_APPLICATION));
  cs.style |= WS_CLIPCHILDREN;
  return cs.lpszClass != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  CCreateContext* context = m_pPendingContext;
  m_pPendingContext = nullptr;
  if (Default() == -1)
    return -1;
  if (!OnCreateClient(lpCreateStruct, context))
    return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass)
    return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}

// A view that fails its creation has deleted itself already (views go with
// their windows); any other window object is deleted here.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass ||
      !pContext->m_pNewViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
    return nullptr;
  CObject* object = pContext->m_pNewViewClass->CreateObject();
  if (!object)
    return nullptr;
  auto* view = static_cast<CWnd*>(object);
  const bool deletesItself = view->IsKindOf(RUNTIME_CLASS(CView));
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                    nID, pContext)) {
    if (!deletesItself)
      delete view;
    return nullptr;
  }
  return view;
}

CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  if (old == pViewNew)
    return;
  m_pViewActive = pViewNew;
  if (!bNotify)
    return;
  if (old)
    old->OnActivateView(FALSE, pViewNew, old);
  if (pViewNew)
    pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
  if (!GetActiveView()) {
    CWnd* pane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
    if (pane && pane->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
      pane = static_cast<CSplitterWnd*>(pane)->GetPane(0, 0);
    if (pane && pane->IsKindOf(RUNTIME_CLASS(CView)))
      SetActiveView(static_cast<CView*>(pane), FALSE);
  }
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  OnUpdateFrameTitle(TRUE);
  if (bMakeVisible)
    ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1)
    nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
  ShowWindow(nCmdShow);
  BringWindowToTop();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CString text = m_strTitle;
  if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE)) {
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->GetTitle().IsEmpty())
      text = m_strTitle.IsEmpty() ? doc->GetTitle() : doc->GetTitle() + L" - " + m_strTitle;
  }
  CString current;
  GetWindowText(current);
  if (current != text)
    SetWindowText(text);
}

// The layout of a frame: bars and docked panes first (LayoutPanes takes
// their room from the rectangle), the client area window gets the rest.
void CFrameWnd::RecalcLayout(BOOL) {
  if (!m_hWnd || m_bInRecalcLayout)
    return;
  m_bInRecalcLayout = true;
  CRect rect;
  GetClientRect(&rect);
  LayoutPanes(rect);
  if (HWND client = ClientAreaWindow())
    ::SetWindowPos(client, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  m_bInRecalcLayout = false;
}

void CFrameWnd::LayoutPanes(CRect&) {}

HWND CFrameWnd::ClientAreaWindow() const { return ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST); }

void CFrameWnd::OnSize(UINT nType, int, int) {
  if (nType != SIZE_MINIMIZED)
    RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (m_pViewActive && m_pViewActive->m_hWnd)
    m_pViewActive->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnDestroy() {
  m_pViewActive = nullptr;
  Default();
}

void CFrameWnd::PostNcDestroy() { delete this; }

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) { return 0; }

// Help starts at the window with the focus when it belongs to this frame,
// else at the active view, else at the frame itself.
void CFrameWnd::OnHelp() {
  HWND start = ::GetFocus();
  if (!start || (start != m_hWnd && !::IsChild(m_hWnd, start)))
    start = m_pViewActive && m_pViewActive->m_hWnd ? m_pViewActive->m_hWnd : m_hWnd;
  AfxRouteCommandHelp(start, 0);
}

LRESULT CFrameWnd::OnHelpMessage(WPARAM, LPARAM lParam) {
  const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
  HWND start = info && info->iContextType == HELPINFO_WINDOW ? static_cast<HWND>(info->hItemHandle)
                                                              : nullptr;
  if (!start || (start != m_hWnd && !::IsChild(m_hWnd, start))) {
    OnHelp();
    return TRUE;
  }
  AfxRouteCommandHelp(start, 0);
  return TRUE;
}

// Commands reach the active view first, then the frame, then the application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (RouteToViewAndFrame(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::RouteToViewAndFrame(UINT nID, int nCode, void* pExtra,
                                    AFX_CMDHANDLERINFO* pHandlerInfo) {
  CView* view = m_pViewActive;
  if (view && view->m_hWnd && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg))
    return TRUE;
  return TranslateAccelerators(pMsg);
}

BOOL CFrameWnd::TranslateAccelerators(MSG* pMsg) {
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !m_hAccelTable)
    return FALSE;
  return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0;
}

// The frame owns every table it built or loaded itself; one given to it
// from outside stays the giver's.
void CFrameWnd::TakeAccelTable(HACCEL table) {
  if (m_bOwnAccel && m_hAccelTable)
    ::DestroyAcceleratorTable(m_hAccelTable);
  m_hAccelTable = table;
  m_bOwnAccel = true;
}

BOOL CFrameWnd::LoadAccelTable(LPCWSTR lpszResourceName) {
  HACCEL table = AfxLoadAccelTable(lpszResourceName);
  if (!table)
    return FALSE;
  TakeAccelTable(table);
  return TRUE;
}

BOOL CFrameWnd::AddAccelerator(BYTE fVirt, WORD key, WORD cmd) {
  HACCEL table = AfxAccelTableWith(m_hAccelTable, ACCEL{fVirt, key, cmd});
  if (!table)
    return FALSE;
  TakeAccelTable(table);
  return TRUE;
}

BOOL CFrameWnd::RemoveAccelerator(WORD cmd) {
  BOOL found = FALSE;
  HACCEL table = AfxAccelTableWithout(m_hAccelTable, cmd, &found);
  if (!found)
    return FALSE;
  TakeAccelTable(table);
  return TRUE;
}

namespace {

std::vector<ACCEL> AccelEntries(HACCEL hAccel) {
  std::vector<ACCEL> entries;
  if (!hAccel)
    return entries;
  const int count = ::CopyAcceleratorTableW(hAccel, nullptr, 0);
  if (count <= 0)
    return entries;
  entries.resize(static_cast<size_t>(count));
  ::CopyAcceleratorTableW(hAccel, entries.data(), count);
  return entries;
}

}  // namespace

HACCEL AfxAccelTableWith(HACCEL hAccel, const ACCEL& entry) {
  std::vector<ACCEL> entries = AccelEntries(hAccel);
  entries.push_back(entry);
  return ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
}

// A table cannot be empty: removing its last entry leaves no table (null)
// with *pbFound set.
HACCEL AfxAccelTableWithout(HACCEL hAccel, WORD cmd, BOOL* pbFound) {
  std::vector<ACCEL> entries = AccelEntries(hAccel);
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->cmd == cmd) {
      entries.erase(it);
      if (pbFound)
        *pbFound = TRUE;
      if (entries.empty())
        return nullptr;
      return ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
    }
  }
  if (pbFound)
    *pbFound = FALSE;
  return hAccel;
}
