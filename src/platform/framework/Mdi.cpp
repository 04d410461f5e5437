#include "framework/Mdi.h"

#include "framework/Document.h"
#include "framework/Menu.h"
#include "framework/FrameworkInternal.h"
#include "framework/ModuleState.h"
#include "framework/View.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWndEx, CMDIChildWnd)

// ---------------------------------------------------------------------------
// CMDIFrameWnd

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
  return CreateClient(lpcs, nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
  CLIENTCREATESTRUCT ccs{};
  ccs.hWindowMenu = pWindowMenu ? pWindowMenu->m_hMenu : nullptr;
  ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
  m_hWndMDIClient = ::CreateWindowExW(
      WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL, 0, 0, 0,
      0, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
      AfxGetInstanceHandle(), &ccs);
  m_bClientGoing = false;
  return m_hWndMDIClient != nullptr;
}

// WM_DESTROY reaches the frame before its children: everything the frame's
// own handlers do still has the client.
LRESULT CMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
  if (message == WM_DESTROY)
    m_bClientGoing = true;
  return result;
}

// Children still open when the frame goes set its title while they close;
// the system's frame procedure would free the dead client's copy of the
// title a second time, so from then on the frame is a plain window.
//
// The frame's text is the frame's own business (OnUpdateFrameTitle): the
// system's frame procedure would keep it as the start of its own
// "<frame> - [<maximised child>]", so it never sees WM_SETTEXT.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_bClientGoing || message == WM_SETTEXT)
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
  return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  if (!m_hWndMDIClient)
    return nullptr;
  BOOL maximized = FALSE;
  HWND active = reinterpret_cast<HWND>(
      ::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
  if (pbMaximized)
    *pbMaximized = maximized;
  CWnd* wnd = FromHandlePermanent(active);
  return wnd && wnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(wnd)
                                                           : nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
  ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDICascade() { ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) {
  ::SendMessageW(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}
void CMDIFrameWnd::MDINext() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0); }

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? static_cast<CFrameWnd*>(child) : this;
}

// The active child (its view, then itself), then the main frame and the
// application.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CMDIChildWnd* child = MDIGetActive()) {
    if (child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
      return TRUE;
  }
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg))
    return TRUE;
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    // The system's keys of the children (Ctrl+F4, Ctrl+F6) first, then the
    // active child's own table, then the frame's.
    CMDIChildWnd* child = m_hWndMDIClient ? MDIGetActive() : nullptr;
    if (child && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
      return TRUE;
    if (child && child->TranslateAccelerators(pMsg))
      return TRUE;
    return TranslateAccelerators(pMsg);
  }
  return FALSE;
}

// A maximised child shows as "<title> - [<child>]", the form the system
// gives it, whatever FWS_ADDTOTITLE says.
void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CString text = m_strTitle;
  BOOL maximized = FALSE;
  CMDIChildWnd* child = MDIGetActive(&maximized);
  CString childTitle;
  if (child && !child->m_bDestroying)
    child->GetWindowText(childTitle);
  if (!childTitle.IsEmpty()) {
    if (maximized)
      text += L" - [" + childTitle + L"]";
    else if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE))
      text += L" - " + childTitle;
  }
  CString current;
  GetWindowText(current);
  if (current != text)
    SetWindowText(text);
}

void CMDIFrameWnd::OnMDIChildChanged(CMDIChildWnd*) {}

// ---------------------------------------------------------------------------
// CMDIChildWnd

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_MDIACTIVATE, OnMdiActivate)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

BOOL CMDIChildWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  if (!pParentWnd) {
    CWnd* main = AfxGetMainWnd();
    if (main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
      pParentWnd = static_cast<CMDIFrameWnd*>(main);
  }
  if (!pParentWnd || !pParentWnd->m_hWndMDIClient || m_hWnd) {
    PostNcDestroy();
    return FALSE;
  }
  m_strTitle = lpszWindowName ? lpszWindowName : L"";

  CREATESTRUCTW cs{};
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle | WS_CHILD);
  const bool defaultRect = rect.left == CW_USEDEFAULT;
  cs.x = rect.left;
  cs.y = defaultRect ? CW_USEDEFAULT : rect.top;
  cs.cx = defaultRect ? CW_USEDEFAULT : rect.right - rect.left;
  cs.cy = defaultRect ? CW_USEDEFAULT : rect.bottom - rect.top;
  cs.hwndParent = pParentWnd->m_hWndMDIClient;
  cs.hInstance = AfxGetInstanceHandle();
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }

  MDICREATESTRUCTW mcs{};
  mcs.szClass = cs.lpszClass;
  mcs.szTitle = cs.lpszName;
  mcs.hOwner = cs.hInstance;
  mcs.x = cs.x;
  mcs.y = cs.y;
  mcs.cx = cs.cx;
  mcs.cy = cs.cy;
  // The MDI client shows the child itself once it is complete.
  mcs.style = static_cast<DWORD>(cs.style) & ~(WS_MAXIMIZE | WS_VISIBLE);
  const bool visible = (cs.style & WS_VISIBLE) != 0;
  const HWND client = pParentWnd->m_hWndMDIClient;

  m_pPendingContext = pContext;
  AfxHookWindowCreate(this);
  HWND hWnd = reinterpret_cast<HWND>(
      ::SendMessageW(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  const bool bound = AfxUnhookWindowCreate();
  if (!bound) {
    if (hWnd)
      ::SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
    PostNcDestroy();
    return FALSE;
  }
  if (!hWnd)
    return FALSE;  // the window refused its creation and deleted the object
  if (visible)
    ::ShowWindow(hWnd, SW_SHOW);
  return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
  CMDIFrameWnd* parent = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
  if (!Create(FrameClassOf(nIDResource, COLOR_WINDOW), FrameTitleOf(nIDResource),
              dwDefaultStyle | WS_CHILD, rectDefault, parent, pContext))
    return FALSE;  // the frame is gone
  m_nIDHelp = nIDResource;
  LoadAccelTable(MAKEINTRESOURCEW(static_cast<WORD>(nIDResource)));
  return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND client = ::GetParent(m_hWnd);
  CWnd* frame = client ? FromHandlePermanent(::GetParent(client)) : nullptr;
  return frame && frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(frame)
                                                               : nullptr;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

void CMDIChildWnd::MDIActivate() {
  ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
void CMDIChildWnd::MDIDestroy() {
  ::SendMessageW(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
void CMDIChildWnd::MDIMaximize() {
  ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
void CMDIChildWnd::MDIRestore() {
  ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow() {
  if (!m_hWnd)
    return FALSE;
  HWND client = ::GetParent(m_hWnd);
  if (!client)
    return CFrameWnd::DestroyWindow();
  // The object may be gone afterwards (frames delete themselves).
  ::SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
  return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1)
    nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
  ShowWindow(nCmdShow);
  MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* doc = GetActiveDocument();
  const CString text = bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc ? doc->GetTitle() : m_strTitle;
  CString current;
  GetWindowText(current);
  if (current != text)
    SetWindowText(text);
  if (CMDIFrameWnd* frame = GetMDIFrame()) {
    frame->OnUpdateFrameTitle(TRUE);
    frame->OnMDIChildChanged(this);
  }
}

void CMDIChildWnd::OnClose() {
  CDocument* doc = GetActiveDocument();
  if (doc && !doc->CanCloseFrame(this))
    return;
  Default();
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return RouteToViewAndFrame(nID, nCode, pExtra, pHandlerInfo);
}

// The system's child procedure needs these messages too. Maximising and
// restoring (and renaming a maximised child) let the system write the main
// frame's text itself: the frame writes its own again.
void CMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
  Default();
  CFrameWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MAXIMIZED || nType == SIZE_RESTORED) {
    if (CMDIFrameWnd* frame = GetMDIFrame())
      frame->OnUpdateFrameTitle(TRUE);
  }
}

LRESULT CMDIChildWnd::OnSetText(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (CMDIFrameWnd* frame = GetMDIFrame())
    frame->OnUpdateFrameTitle(TRUE);
  return result;
}

void CMDIChildWnd::OnSetFocus(CWnd*) {
  Default();
  if (m_pViewActive && m_pViewActive->m_hWnd)
    m_pViewActive->SetFocus();
}

// The main frame's title drops the child at once; the child activated next
// puts its own title there.
void CMDIChildWnd::OnDestroy() {
  m_bDestroying = true;
  if (CMDIFrameWnd* frame = GetMDIFrame()) {
    frame->OnUpdateFrameTitle(TRUE);
    frame->OnMDIChildChanged(this);
  }
  CFrameWnd::OnDestroy();
}

LRESULT CMDIChildWnd::OnMdiActivate(WPARAM, LPARAM lParam) {
  const LRESULT result = Default();
  if (CMDIFrameWnd* frame = GetMDIFrame()) {
    if (reinterpret_cast<HWND>(lParam) == m_hWnd)
      frame->OnUpdateFrameTitle(TRUE);
    frame->OnMDIChildChanged(this);
  }
  return result;
}
