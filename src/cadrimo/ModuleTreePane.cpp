#include "cadrimo/ModuleTreePane.h"

#include <framework/framework.h>

#include <cwchar>

#include "cadrimo/cadrimo.h"
#include "cadrimo/CadrimoModule.h"
#include "cadrimo/ModuleImageList.h"
#include "cadrimo/ModulePaneSupport.h"
#include "cadrimo/ModuleFavoritesPane.h"

#include "resource.h"

namespace {

constexpr UINT kTreeControlId = 2;
// The tooltip's "show" notification (TTN_SHOW).
constexpr int kTooltipShow = -521;
// The focus state of a tree item (not in every header set).
constexpr UINT kItemFocused = 0x0001;

CModule* ModuleOf(const CTreeCtrl& tree, HTREEITEM item) {
  return item ? reinterpret_cast<CModule*>(tree.GetItemData(item)) : nullptr;
}

// Where a click means the item: its icon, label or state icon.
constexpr UINT kOnItem = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;

// The toolbar at the top over the full width, the control one pixel inside
// the rest.
void LayoutToolbarAndControl(CWnd& pane, CMFCToolBar& toolbar, CWnd& control) {
  if (!pane.m_hWnd || !toolbar.m_hWnd || !control.m_hWnd)
    return;
  CRect client;
  pane.GetClientRect(&client);
  const int toolbarHeight = toolbar.CalcFixedLayout(FALSE, TRUE).cy;
  toolbar.SetWindowPos(nullptr, client.left, client.top, client.Width(), toolbarHeight,
                       SWP_NOACTIVATE | SWP_NOZORDER);
  control.SetWindowPos(nullptr, client.left + 1, client.top + toolbarHeight + 1, client.Width() - 2,
                       client.Height() - toolbarHeight - 2, SWP_NOACTIVATE | SWP_NOZORDER);
}

}  // namespace

// ---------------------------------------------------------------------------
// CModuleTreeCtrl

IMPLEMENT_DYNAMIC(CModuleTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CModuleTreeCtrl, CTreeCtrl)
  ON_NOTIFY_REFLECT(TVN_GETDISPINFOW, OnTvnGetdispinfo)
  ON_WM_LBUTTONDBLCLK()
  ON_COMMAND_RANGE(10000, 10100, OnMenuCommandRange)
END_MESSAGE_MAP()

CModuleTreeCtrl::CModuleTreeCtrl() { BuildModuleImageList(m_images, m_strip, m_stripMore); }

CModuleTreeCtrl::~CModuleTreeCtrl() = default;

// Texts come on demand, so switching the names needs only a repaint.
void CModuleTreeCtrl::OnTvnGetdispinfo(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  ModulePanes::FillModuleText(*reinterpret_cast<NMTVDISPINFOW*>(pNMHDR), m_neutral);
}

// The root itself is never shown; its direct sub-modules always are, and a
// deeper module hidden by its level hides its whole branch.
void CModuleTreeCtrl::BaumAnzeigen(int level, bool neutral, CModule* select) {
  DeleteAllItems();
  if (level >= 0)
    m_userLevel = level;
  m_neutral = neutral;
  CModule* root = m_manager ? m_manager->RootModule() : nullptr;
  if (!m_manager || m_userLevel == 0) {
    // Read at every rebuild: it follows the interface language.
    CLibMgr texts(CadrimoDLL.hModule);
    InsertItem(texts.HasString(IDS_TREE_NOT_AVAILABLE) ? texts.LoadStringW(IDS_TREE_NOT_AVAILABLE)
                                                       : CString(L"(not available)"));
    return;
  }
  SetImageList(&m_images, TVSIL_NORMAL);
  if (!root)
    return;
  HTREEITEM found = nullptr;
  for (POSITION pos = root->SubModules().GetHeadPosition(); pos;)
    ZweigAufbauen(TVI_ROOT, root->SubModules().GetNextModule(pos), select, found);
  if (found) {
    EnsureVisible(found);
    SelectItem(found);
    SetItemState(found, TVIS_SELECTED | kItemFocused, TVIS_SELECTED | kItemFocused);
  }
}

HTREEITEM CModuleTreeCtrl::ZweigAufbauen(HTREEITEM parent, CModule* module, CModule* select, HTREEITEM& found) {
  if (!module)
    return nullptr;
  HTREEITEM item = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, LPSTR_TEXTCALLBACKW,
                              module->BitmapId(), module->BitmapId(), 0, 0, reinterpret_cast<LPARAM>(module),
                              parent, TVI_LAST);
  module->SetTreeItem(item);
  if (module == select)
    found = item;
  for (POSITION pos = module->SubModules().GetHeadPosition(); pos;) {
    CModule* sub = module->SubModules().GetNextModule(pos);
    if (sub && sub->MinUserLevel() <= m_userLevel)
      ZweigAufbauen(item, sub, select, found);
  }
  return item;
}

CModule* CModuleTreeCtrl::SelectedModule() const { return ModuleOf(*this, GetSelectedItem()); }

void CModuleTreeCtrl::FavoritHinzunehmen() {
  CModule* module = SelectedModule();
  if (module && m_favourites && !m_favourites->IsFavourite(module))
    m_favourites->AddFavourite(module, true);
}

void CModuleTreeCtrl::Standardansicht() {
  for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item))
    Expand(item, TVE_COLLAPSE);
}

void CModuleTreeCtrl::CallPopupMenu(HTREEITEM item, CPoint screenPoint) {
  CModule* module = ModuleOf(*this, item);
  if (!module || !m_manager)
    return;
  const int favourite = !m_favourites ? 0 : (m_favourites->IsFavourite(module) ? 2 : 1);
  m_manager->CallModulePopupMenu(module, screenPoint, this, favourite);
}

void CModuleTreeCtrl::OnMenuCommandRange(UINT id) {
  CModule* module = SelectedModule();
  if (!module)
    return;
  if (id == CModuleTreeManager::ContextMenuFavourite) {
    if (m_favourites)
      m_favourites->AddFavourite(module, true);
    return;
  }
  if (m_manager)
    m_manager->CallModulePopupCommand(module, id - CModuleTreeManager::ContextMenuBase);
}

// Beside the items nothing happens, not even the control's own handling; a
// module the level keeps closed only expands or collapses.
void CModuleTreeCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  UINT flags = 0;
  HTREEITEM item = HitTest(point, &flags);
  if (!item || !(flags & kOnItem))
    return;
  CModule* module = ModuleOf(*this, item);
  if (module && module->MinUserLevel() <= m_userLevel) {
    module->OnPopupDialog();
    return;
  }
  CTreeCtrl::OnLButtonDblClk(nFlags, point);
}

// A tooltip of the tree shows above the docking panes.
BOOL CModuleTreeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const BOOL handled = CTreeCtrl::OnNotify(wParam, lParam, pResult);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->code == static_cast<UINT>(kTooltipShow)) {
    if (CToolTipCtrl* tips = GetToolTips())
      ::SetWindowPos(tips->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return handled;
}

// ---------------------------------------------------------------------------
// CModuleTreePane

BEGIN_MESSAGE_MAP(CModuleTreePane, CDockablePane)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_WM_CONTEXTMENU()
  ON_COMMAND(ID_SYSTREE_RESET, OnSystreeReset)
  ON_COMMAND(ID_SYSTREE_REBUILD, OnSystreeRebuild)
  ON_COMMAND(ID_SYSTREE_ADD_FAVORITE, OnSystreeAddFavorite)
  ON_COMMAND(ID_SYSTREE_NEUTRAL_LANG, OnSystreeNeutralLang)
  ON_MESSAGE(WM_SYSTREE_REBUILD, OnSystreeRebuildMessage)
END_MESSAGE_MAP()

CModuleTreePane::CModuleTreePane() = default;

// A manager that still points here would post to a window that is gone.
CModuleTreePane::~CModuleTreePane() {
  if (CModuleTreeManager* manager = m_tree.ModuleTree(); manager && manager->AttachedWindow() == this)
    manager->AttachWindow(nullptr);
}

void CModuleTreePane::AttachFavouritesPane(CModuleFavoritesPane* pane) {
  m_favourites = pane;
  m_tree.AttachFavouritesPane(pane);
}

void CModuleTreePane::AttachModuleTree(CModuleTreeManager* manager) {
  if (manager)
    manager->AttachWindow(this);
  m_tree.AttachModuleTree(manager);
  if (m_tree.m_hWnd)
    m_tree.BaumAnzeigen(-1, m_neutral, nullptr);
  if (m_favourites)
    m_favourites->AttachModuleTree(manager);
}

void CModuleTreePane::RefreshTree(int level) {
  if (m_tree.m_hWnd)
    m_tree.BaumAnzeigen(level, m_neutral, nullptr);
}

int CModuleTreePane::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDockablePane::OnCreate(lpCreateStruct) == -1)
    return -1;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_HASBUTTONS | TVS_HASLINES |
                      TVS_LINESATROOT;
  if (!m_tree.Create(style, CRect(0, 0, 0, 0), this, kTreeControlId))
    return -1;
  if (!m_toolbar.CreateInPane(this, IDR_TREE_PANE_TOOLBAR, IDB_TREE_PANE_TOOLBAR, IDB_TREE_PANE_TOOLBAR_HOT,
                              IDR_TREE_PANE_TOOLBAR))
    return -1;
  AdjustLayout();
  return 0;
}

void CModuleTreePane::OnSize(UINT nType, int cx, int cy) {
  CDockablePane::OnSize(nType, cx, cy);
  AdjustLayout();
}

void CModuleTreePane::AdjustLayout() { LayoutToolbarAndControl(*this, m_toolbar, m_tree); }

void CModuleTreePane::OnPaint() { ModulePanes::PaintControlFrame(*this, m_tree); }

void CModuleTreePane::OnSetFocus(CWnd* pOldWnd) {
  CDockablePane::OnSetFocus(pOldWnd);
  if (m_tree.m_hWnd)
    m_tree.SetFocus();
}

void CModuleTreePane::OnContextMenu(CWnd* pWnd, CPoint point) {
  if (pWnd != &m_tree && (!pWnd || pWnd->m_hWnd != m_tree.m_hWnd)) {
    CDockablePane::OnContextMenu(pWnd, point);
    return;
  }
  if (point.x == -1 && point.y == -1)
    return;
  m_tree.SetFocus();
  CPoint client = point;
  m_tree.ScreenToClient(&client);
  UINT flags = 0;
  if (HTREEITEM item = m_tree.HitTest(client, &flags)) {
    m_tree.SelectItem(item);
    if (flags & kOnItem)
      m_tree.CallPopupMenu(item, point);
  }
  m_toolbar.OnUpdateCmdUI(GetParentFrame(), FALSE);
}

void CModuleTreePane::OnSystreeReset() { m_tree.Standardansicht(); }

void CModuleTreePane::OnSystreeRebuild() { RefreshTree(-1); }

void CModuleTreePane::OnSystreeAddFavorite() {
  m_tree.FavoritHinzunehmen();
  RefreshTree(-1);
}

void CModuleTreePane::OnSystreeNeutralLang() {
  m_neutral = !m_neutral;
  m_tree.ZeigeNeutraleSprache(m_neutral);
  if (m_tree.m_hWnd)
    m_tree.Invalidate();
}

// The module is only compared with the items' modules: a removed one simply
// selects nothing.
LRESULT CModuleTreePane::OnSystreeRebuildMessage(WPARAM, LPARAM lParam) {
  if (m_tree.m_hWnd)
    m_tree.BaumAnzeigen(-1, m_neutral, reinterpret_cast<CModule*>(lParam));
  return 0;
}
