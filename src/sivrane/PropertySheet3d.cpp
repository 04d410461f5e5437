#include "sivrane/PropertySheet3d.h"

#include <framework/framework.h>

#include <stdexcept>

#include "dovrane/dovrane.h"
#include "fannulo/fannulo.h"

IMPLEMENT_DYNAMIC(CPropertyPage3d, CMFCPropertyPage)
IMPLEMENT_DYNAMIC(CPropertySheet3d, CMFCPropertySheet)

BEGIN_MESSAGE_MAP(CPropertyPage3d, CMFCPropertyPage)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertySheet3d, CMFCPropertySheet)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_MESSAGE(CPropertySheet3d::WM_RESIZE_PAGE, OnResizePage)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

void ChildClientRect(HWND parent, UINT controlId, CRect& rect) {
  if (!parent || !::IsWindow(parent))
    return;
  HWND child = ::GetDlgItem(parent, static_cast<int>(controlId));
  if (!child)
    return;
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
}

}  // namespace

// ---- Page ------------------------------------------------------------------------

// The page's template and caption are looked up while the library's own
// resources are the current ones.
CPropertyPage3d::CPropertyPage3d(const AFX_EXTENSION_MODULE& module, UINT templateId, UINT captionId) {
  {
    CSwitchResourceDefault source(module.hModule);
    Construct(templateId, captionId);
  }
  m_psp.dwFlags &= ~PSP_HASHELP;
}

CPropertyPage3d::CPropertyPage3d(const AFX_EXTENSION_MODULE& module, UINT templateId,
                                 const wchar_t* title) {
  {
    CSwitchResourceDefault source(module.hModule);
    Construct(templateId, 0);
  }
  SetTitle(title);
  m_psp.dwFlags &= ~PSP_HASHELP;
}

CPropertyPage3d::CPropertyPage3d() = default;

CPropertyPage3d::~CPropertyPage3d() {
  delete m_resizer;
  m_resizer = nullptr;
}

void CPropertyPage3d::SetTitle(const wchar_t* title) {
  m_pageTitle = title ? title : L"";
  m_psp.pszTitle = m_pageTitle.GetString();
  m_psp.dwFlags |= PSP_USETITLE;
}

BOOL CPropertyPage3d::OnInitDialog() {
  CMFCPropertyPage::OnInitDialog();
  if (!m_resizer)
    m_resizer = new CDialogResizer(this, L"");
  return TRUE;
}

void CPropertyPage3d::D3dLayoutChild(UINT controlId, CEdges edges, const CRect* rect) {
  if (m_resizer)
    m_resizer->PositionChild(controlId, edges, rect);
}

void CPropertyPage3d::D3dLayoutChild(UINT controlId, const CRect& factors, const CRect* rect) {
  if (m_resizer)
    m_resizer->PositionChild(controlId, factors, rect);
}

void CPropertyPage3d::D3dLayoutChild(CWnd* child, CEdges edges, const CRect* rect) {
  if (m_resizer)
    m_resizer->PositionChild(child, edges, rect);
}

void CPropertyPage3d::D3dLayoutChild(CWnd* child, const CRect& factors, const CRect* rect) {
  if (m_resizer)
    m_resizer->PositionChild(child, factors, rect);
}

void CPropertyPage3d::D3dLayoutComplete() {
  if (m_resizer)
    m_resizer->OnSize();
}

void CPropertyPage3d::ClientCoordinates(UINT controlId, CRect& rect) const {
  ChildClientRect(m_hWnd, controlId, rect);
}

void CPropertyPage3d::OnDestroy() { CMFCPropertyPage::OnDestroy(); }

void CPropertyPage3d::OnSize(UINT type, int cx, int cy) {
  CMFCPropertyPage::OnSize(type, cx, cy);
  if (m_resizer) {
    m_resizer->OnSize();
    Invalidate(TRUE);
  }
}

void CPropertyPage3d::OnGetMinMaxInfo(MINMAXINFO* limits) {
  CMFCPropertyPage::OnGetMinMaxInfo(limits);
  if (m_resizer)
    m_resizer->OnGetMinMaxInfo(limits, CDialogResizer::RESIZE_BOTH);
}

// ---- Sheet -------------------------------------------------------------------------

CPropertySheet3d::CPropertySheet3d(const wchar_t* caption, CWnd* parent, UINT firstPage)
    : CMFCPropertySheet(caption, parent, firstPage), m_title(caption ? caption : L"") {}

CPropertySheet3d::~CPropertySheet3d() {
  delete m_resizer;
  m_resizer = nullptr;
  delete m_fensterManager;
  m_fensterManager = nullptr;
}

int CPropertySheet3d::Display() { return DisplayDialog(AfxGetMainWnd()); }

// The Help button never shows and the Apply button always does; a sheet
// that is open already comes to the top instead of opening twice.
int CPropertySheet3d::DisplayDialog(CWnd* parent) {
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP | PSH_NOAPPLYNOW);
  if (IsOpen()) {
    BringWindowToTop();
    return 1;
  }
  if (GetPageCount() == 0)
    return 0;
  return Create(parent) ? 1 : 0;
}

void CPropertySheet3d::CloseDialog() {
  if (IsOpen())
    PostMessage(WM_CLOSE);
}

bool CPropertySheet3d::IsOpen() const { return m_hWnd && ::IsWindow(m_hWnd); }

int CPropertySheet3d::OnCreate(LPCREATESTRUCT createStruct) {
  if (CMFCPropertySheet::OnCreate(createStruct) == -1)
    return -1;
  if (m_resizable)
    ModifyStyle(0, WS_THICKFRAME | WS_SYSMENU);
  return 0;
}

// The framework's initialisation runs as for a wizard, so that it keeps the
// standard buttons of the modeless sheet and the tab control's size.
BOOL CPropertySheet3d::OnInitDialog() {
  if (GetPageCount() == 0) {
    CString text;
    text.Format(L"Property Sheet \x201C%s\x201D has no pages and cannot be displayed!", m_title.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    throw std::logic_error("Property Sheet without pages cannot be displayed!");
  }
  const bool wasWizard = (m_psh.dwFlags & PSH_WIZARD) != 0;
  m_psh.dwFlags |= PSH_WIZARD;
  const BOOL result = CMFCPropertySheet::OnInitDialog();
  if (!wasWizard)
    m_psh.dwFlags &= ~static_cast<DWORD>(PSH_WIZARD);

  if (m_title.IsEmpty())
    GetWindowText(m_title);
  else
    SetWindowText(m_title);

  if (!m_resizer)
    m_resizer = new CDialogResizer(this, L"");
  CWnd* tab = GetTabControl();
  CPropertyPage* page = GetActivePage();
  m_resizer->PositionChild(tab, CEdges::TOP_LEFT_RIGHT());
  if (page && page->GetSafeHwnd())
    m_resizer->PositionChild(page, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  for (UINT button : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), static_cast<UINT>(ID_APPLY_NOW)})
    m_resizer->PositionChild(button, CEdges::BOTTOM_RIGHT());
  m_resizer->OnSize();

  m_tabRows = tab ? TabCtrl_GetRowCount(tab->GetSafeHwnd()) : 0;
  if (page && page->GetSafeHwnd()) {
    page->GetWindowRect(&m_pageRect);
    ScreenToClient(&m_pageRect);
  }

  if (!m_fensterManager)
    m_fensterManager = new CFensterManager(m_title, m_resizable ? CFensterManager::ResizableWindow
                                                                : CFensterManager::FixedSizeWindow);
  m_fensterManager->PreferedPosition(this);
  m_fensterManager->ReadMyPosition(this);
  return result;
}

BOOL CPropertySheet3d::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const BOOL result = CMFCPropertySheet::OnNotify(wParam, lParam, pResult);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  CWnd* tab = GetTabControl();
  if (header && header->code == static_cast<UINT>(TCN_SELCHANGE) && tab &&
      header->hwndFrom == tab->GetSafeHwnd())
    PostMessage(WM_RESIZE_PAGE);
  return result;
}

BOOL CPropertySheet3d::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL result = CMFCPropertySheet::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == ID_APPLY_NOW && HIWORD(wParam) == 0 && IsOpen())
    PostMessage(WM_RESIZE_PAGE);
  return result;
}

// Every page gets the place of the first one, whatever the sheet's size
// was when the page was first shown.
LRESULT CPropertySheet3d::OnResizePage(WPARAM, LPARAM) {
  CPropertyPage* page = GetActivePage();
  if (m_resizer && page && page->GetSafeHwnd()) {
    m_resizer->PositionChild(page, CEdges::TOP_LEFT_BOTTOM_RIGHT(), &m_pageRect);
    m_resizer->OnSize();
  }
  return 0;
}

// When the tabs wrap into more (or fewer) rows, the active page moves down
// (up) by that many tab heights and keeps its bottom edge.
void CPropertySheet3d::OnSize(UINT type, int cx, int cy) {
  CMFCPropertySheet::OnSize(type, cx, cy);
  if (m_resizer) {
    m_resizer->OnSize();
    CWnd* tab = GetTabControl();
    if (tab && tab->GetSafeHwnd()) {
      const int rows = TabCtrl_GetRowCount(tab->GetSafeHwnd());
      if (rows != m_tabRows) {
        RECT item{};
        TabCtrl_GetItemRect(tab->GetSafeHwnd(), 0, &item);
        const int dy = (rows - m_tabRows) * (item.bottom - item.top);
        if (CPropertyPage* page = GetActivePage()) {
          const CSize move(0, dy);
          const CSize growth(0, -dy);
          m_resizer->RepositionChild(page, &move, &growth, false);
        }
        m_resizer->OnSize();
        m_tabRows = rows;
        m_pageRect.top += dy;
      }
    }
  }
  Invalidate(TRUE);
}

void CPropertySheet3d::OnGetMinMaxInfo(MINMAXINFO* limits) {
  CMFCPropertySheet::OnGetMinMaxInfo(limits);
  if (m_resizer)
    m_resizer->OnGetMinMaxInfo(limits, CDialogResizer::RESIZE_BOTH);
}

void CPropertySheet3d::OnDestroy() {
  if (m_fensterManager) {
    m_fensterManager->CalcMyPosition(this);
    m_fensterManager->SaveMyPosition(false);
  }
  CMFCPropertySheet::OnDestroy();
}

void CPropertySheet3d::D3dLayoutChild(UINT controlId, CEdges edges, const CRect* rect) {
  if (m_resizer)
    m_resizer->PositionChild(controlId, edges, rect);
}

void CPropertySheet3d::D3dLayoutChild(UINT controlId, const CRect& factors, const CRect* rect) {
  if (m_resizer)
    m_resizer->PositionChild(controlId, factors, rect);
}

void CPropertySheet3d::D3dLayoutChild(CWnd* child, CEdges edges, const CRect* rect) {
  if (m_resizer)
    m_resizer->PositionChild(child, edges, rect);
}

void CPropertySheet3d::D3dLayoutChild(CWnd* child, const CRect& factors, const CRect* rect) {
  if (m_resizer)
    m_resizer->PositionChild(child, factors, rect);
}

void CPropertySheet3d::D3dLayoutComplete() {
  if (m_resizer)
    m_resizer->OnSize();
}

void CPropertySheet3d::ClientCoordinates(UINT controlId, CRect& rect) const {
  ChildClientRect(m_hWnd, controlId, rect);
}
