#include "sivrane/DockableViewPane.h"

#include <framework/framework.h>

#include "sivrane/MainFrmInterface.h"

IMPLEMENT_DYNCREATE(CDockableViewPane, CDockablePane)

BEGIN_MESSAGE_MAP(CDockableViewPane, CDockablePane)
  ON_WM_SIZE()
END_MESSAGE_MAP()

// The view is a child window of the pane and goes with it.
CDockableViewPane::~CDockableViewPane() = default;

namespace {

// Child, visible, clip siblings and children, docked at the bottom with a
// top border, floating together with other panes.
constexpr DWORD kPaneStyle = 0x56008240;
// Child, visible, with a border.
constexpr DWORD kViewStyle = 0x50800000;

}  // namespace

// Only a pane the main frame's interface has registered gets a window of
// its own here; any other pane must have one already. A view that cannot be
// made has deleted itself (views go with their windows).
bool CDockableViewPane::Connect(CView& view, const wchar_t* title) {
  CWnd* main = AfxGetMainWnd();
  auto* service = dynamic_cast<CMainFrmInterface*>(main);
  if (service && service->base_id() != 0) {
    for (const auto& [id, pane] : service->panes()) {
      if (pane != this || m_hWnd)
        continue;
      CString caption;
      caption.Format(L"DockablePane-%u", id - service->base_id());
      Create(caption, main, CRect(0, 0, 200, 100), TRUE, id, kPaneStyle, AFX_CBRS_REGULAR_TABS,
             AFX_DEFAULT_DOCKING_PANE_STYLE);
      break;
    }
  }
  if (!view.Create(nullptr, nullptr, kViewStyle, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST, nullptr))
    return false;
  SetWindowText(title ? title : L"");
  CRect rect;
  GetWindowRect(&rect);
  ScreenToClient(&rect);
  view.SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  m_view = &view;
  return true;
}

bool CDockableViewPane::Float(CRect rect) {
  if (!m_hWnd)
    return false;
  if (rect.IsRectEmpty())
    rect = CRect(0, 0, 200, 100);
  if (!IsFloating())
    return FloatPane(rect, DM_UNKNOWN, true) != FALSE;
  CWnd* floating = GetParentMiniFrame();
  if (!floating)
    floating = GetParent();
  if (floating) {
    floating->MoveWindow(&rect);
    floating->RedrawWindow();
  }
  return true;
}

void CDockableViewPane::OnSize(UINT nType, int cx, int cy) {
  CDockablePane::OnSize(nType, cx, cy);
  if (m_view && m_view->m_hWnd)
    m_view->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
