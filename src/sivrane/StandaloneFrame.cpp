#include "sivrane/StandaloneFrame.h"

#include <framework/framework.h>

#include "dovrane/dovrane.h"

#include "resource.h"
#include "sivrane/SivraneModule.h"

// ---------------------------------------------------------------------------
// CStandaloneFrameUser

CStandaloneFrameUser::~CStandaloneFrameUser() = default;

// An override must clear the flag too, or the user never opens a frame again.
void CStandaloneFrameUser::BeiFrameAbleben() { m_frameLebt = false; }

// Events come from the module's own code; the frame never raises one.
void CStandaloneFrameUser::FrameEreignis(int, unsigned long, const void*, const wchar_t*) {}
void CStandaloneFrameUser::MausLDoppelKlick(UINT, CPoint, int) {}
void CStandaloneFrameUser::MausRDoppelKlick(UINT, CPoint, int) {}

// A frame that fails has deleted itself already (frames go with their
// windows), so nothing is left to clean up but the flag.
CStandaloneFrameWnd* CStandaloneFrameUser::FrameErzeugen(const wchar_t* title,
                                                         CRuntimeClass* viewClass) {
  auto* frame = new CStandaloneFrameWnd;
  frame->BitteUmNachricht(this);
  if (!frame->Erzeugen(title ? title : L"", viewClass, CStandaloneFrameWnd::kFrameStyle)) {
    m_frameLebt = false;
    return nullptr;
  }
  return frame;
}

// ---------------------------------------------------------------------------
// CStandaloneFrameWnd

bool CStandaloneFrameWnd::g_touchFreeze = false;

IMPLEMENT_DYNCREATE(CStandaloneFrameWnd, CMDIChildWndEx)

BEGIN_MESSAGE_MAP(CStandaloneFrameWnd, CMDIChildWndEx)
  ON_WM_DESTROY()
  ON_WM_CREATE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_MOVING()
  ON_WM_SIZING()
END_MESSAGE_MAP()

// The manager keeps a preliminary name until WM_CREATE gives it the title,
// so nothing is ever stored under "in Vorbereitung" by a live frame.
CStandaloneFrameWnd::CStandaloneFrameWnd()
    : m_fensterManager(L"in Vorbereitung", CFensterManager::StandaloneFrame) {
  CSwitchResourceDefault resources(SivraneDLL.hResource);
  m_hIcon = static_cast<HICON>(::LoadImageW(SivraneDLL.hResource, MAKEINTRESOURCEW(IDI_SIVRANE_STANDARD),
                                            IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                            ::GetSystemMetrics(SM_CYSMICON), 0));
}

CStandaloneFrameWnd::~CStandaloneFrameWnd() {
  if (m_hIcon)
    ::DestroyIcon(m_hIcon);
}

// The view is made by the default client creation from a context that names
// only its class. A failed Create has deleted the object: touch nothing then.
bool CStandaloneFrameWnd::Erzeugen(const CString& title, CRuntimeClass* viewClass,
                                   unsigned long style) {
  CCreateContext context;
  context.m_pNewViewClass = viewClass;
  if (!Create(nullptr, title, style, rectDefault, nullptr, &context))
    return false;
  FinishCreation();
  return true;
}

bool CStandaloneFrameWnd::SplitFrameErzeugen(const CString& title, unsigned long long rows,
                                             unsigned long long columns,
                                             CRuntimeClass* const* viewClasses) {
  m_split = true;
  m_rows = rows;
  m_columns = columns;
  m_viewClasses.clear();
  // More panes than a splitter can hold fail in OnCreateClient.
  if (viewClasses && rows <= CSplitterWnd::kMaxPanes && columns <= CSplitterWnd::kMaxPanes)
    m_viewClasses.assign(viewClasses, viewClasses + rows * columns);
  if (!Create(nullptr, title, kFrameStyle, rectDefault, nullptr, nullptr))
    return false;
  FinishCreation();
  return true;
}

void CStandaloneFrameWnd::FinishCreation() {
  InitialUpdateFrame(nullptr, TRUE);
  if (m_hIcon)
    SetIcon(m_hIcon, FALSE);
  if (m_hasUser && m_user)
    m_user->m_frameLebt = true;
}

void CStandaloneFrameWnd::BitteUmNachricht(CStandaloneFrameUser* user) {
  m_hasUser = true;
  m_user = user;
  if (user)
    user->m_frameLebt = true;
}

void CStandaloneFrameWnd::MenueKommando(int a, int b) {
  if (m_user)
    m_user->MenueKommando(a, b);
}

CView* CStandaloneFrameWnd::GetSplitPane(int row, int column) {
  if (!m_split || row < 0 || column < 0 || static_cast<unsigned long long>(row) >= m_rows ||
      static_cast<unsigned long long>(column) >= m_columns || !m_splitter.m_hWnd)
    return nullptr;
  CWnd* pane = m_splitter.GetPane(row, column);
  return pane && pane->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(pane) : nullptr;
}

void CStandaloneFrameWnd::FensterpositionSpeichern() {
  m_fensterManager.CalcMyPosition(this);
  m_fensterManager.SaveMyPosition(false);
}

void CStandaloneFrameWnd::FensterpositionLaden() { m_fensterManager.ReadMyPosition(this); }

bool CStandaloneFrameWnd::OpenInitially() const { return m_fensterManager.OpenInitially(); }

void CStandaloneFrameWnd::EnableCloseButton(bool enable) {
  if (!m_hWnd)
    return;
  if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE))
    ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | (enable ? MF_ENABLED : (MF_GRAYED | MF_DISABLED)));
}

void CStandaloneFrameWnd::FensterWeg() {
  if (!m_hWnd)
    return;
  if (CMDIFrameWnd* main = GetMDIFrame())
    main->OnUpdateFrameTitle(TRUE);
}

// The title is the frame's name: nothing may be added to it.
BOOL CStandaloneFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE);
  return CMDIChildWndEx::PreCreateWindow(cs);
}

int CStandaloneFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMDIChildWndEx::OnCreate(lpCreateStruct) == -1)
    return -1;
  CString title;
  GetWindowText(title);
  m_fensterManager.WhoAmI(title);
  m_named = true;
  m_fensterManager.ReadMyPosition(this);
  return 0;
}

// A splitter whose views cannot all be made is taken down again, so the
// frame fails as a whole.
BOOL CStandaloneFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (!m_split)
    return CMDIChildWndEx::OnCreateClient(lpcs, pContext);
  if (m_rows == 0 || m_columns == 0 || m_viewClasses.size() != m_rows * m_columns)
    return FALSE;
  if (!m_splitter.CreateStatic(this, static_cast<int>(m_rows), static_cast<int>(m_columns),
                               WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
    return FALSE;
  for (unsigned long long row = 0; row < m_rows; ++row) {
    for (unsigned long long column = 0; column < m_columns; ++column) {
      if (!m_splitter.CreateView(static_cast<int>(row), static_cast<int>(column),
                                 m_viewClasses[row * m_columns + column],
                                 CSize(m_paneWidth, m_paneHeight), pContext)) {
        m_splitter.DestroyWindow();
        return FALSE;
      }
    }
  }
  return TRUE;
}

// The stored state decides how the frame shows, whatever was asked.
void CStandaloneFrameWnd::ActivateFrame(int) {
  CMDIChildWndEx::ActivateFrame(static_cast<int>(m_fensterManager.WhatsMyStyle()));
}

// The user hears of the end first (once); the placement is stored after,
// with the closing flag, so the manager decides on reopening next time. A
// frame whose creation failed never had its name: it stores nothing, so no
// placement is ever kept under the preliminary name.
void CStandaloneFrameWnd::OnDestroy() {
  if (m_hasUser) {
    m_hasUser = false;
    if (m_user)
      m_user->BeiFrameAbleben();
  }
  if (m_named) {
    m_fensterManager.CalcMyPosition(this);
    m_fensterManager.SaveMyPosition(true);
  }
  CMDIChildWndEx::OnDestroy();
}

void CStandaloneFrameWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_user)
    m_user->MausLDoppelKlick(nFlags, point, -1);
  Default();
}

void CStandaloneFrameWnd::OnRButtonDblClk(UINT nFlags, CPoint point) {
  if (m_user)
    m_user->MausRDoppelKlick(nFlags, point, -1);
  Default();
}

void CStandaloneFrameWnd::OnMoving(UINT, LPRECT pRect) {
  Default();
  if (g_touchFreeze)
    KeepRectangle(pRect);
}

void CStandaloneFrameWnd::OnSizing(UINT, LPRECT pRect) {
  Default();
  if (g_touchFreeze)
    KeepRectangle(pRect);
}

// A child window is dragged in the coordinates of its parent's client area:
// the screen rectangle written back as it is would push the frame by the
// MDI client's offset instead of holding it.
void CStandaloneFrameWnd::KeepRectangle(LPRECT pRect) const {
  if (!pRect)
    return;
  RECT rect{};
  ::GetWindowRect(m_hWnd, &rect);
  if ((::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CHILD) != 0) {
    if (HWND parent = ::GetParent(m_hWnd))
      ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  }
  *pRect = rect;
}
