#include "cadrimo/ModuleTreeView.h"

#include <framework/framework.h>

#include "cadrimo/cadrimo.h"
#include "cadrimo/CadrimoModule.h"
#include "cadrimo/ModuleImageList.h"
#include "cadrimo/ModulePaneSupport.h"
#include "sivrane/sivrane.h"

namespace {

// The framework's help messages.
constexpr UINT kCommandHelp = 0x0365;
constexpr UINT kHelpHitTest = 0x0366;
constexpr UINT kViewOnItem = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;

// The module-tree window: a stand-alone frame with the module tree view,
// which tells the tree when it goes and then goes itself.
class CModuleTreeFrame : public CModuleTreeViewWindow, public CStandaloneFrameUser {
public:
  explicit CModuleTreeFrame(CModuleTree& tree) : m_tree(tree) {}
  ~CModuleTreeFrame() override = default;

  bool Open(const CString& title, DWORD style) {
    // The frame learns of its user only once it stands, so a failed frame
    // never calls back into a window object that is deleted here.
    auto* frame = new CStandaloneFrameWnd;
    if (!frame->Erzeugen(title, RUNTIME_CLASS(CModuleTreeView), style))
      return false;
    frame->BitteUmNachricht(this);
    m_frame = frame;
    m_view = dynamic_cast<CModuleTreeView*>(frame->GetActiveView());
    return m_view != nullptr;
  }

  CWnd* FrameWindow() override { return m_frame; }
  CTreeCtrl* TreeControl() override { return m_view ? &m_view->GetTreeCtrl() : nullptr; }
  void ShowTree(CModule* root, CModuleTree* tree) override {
    if (!m_view)
      return;
    m_view->SetModuleTree(tree);
    m_view->SetRootModule(root);
    m_view->RebuildTree();
  }
  void RebuildTree() override {
    if (m_view)
      m_view->RebuildTree();
  }

  // The frame is being destroyed: the tree forgets its window, and the
  // window object goes.
  void BeiFrameAbleben() override {
    CStandaloneFrameUser::BeiFrameAbleben();
    m_tree.OnViewDestroyed();
    delete this;
  }

private:
  CModuleTree& m_tree;
  CStandaloneFrameWnd* m_frame = nullptr;
  CModuleTreeView* m_view = nullptr;
};

CModuleTreeViewWindow* MakeTreeFrame(CModuleTree& tree, const CString& title, DWORD style) {
  auto* window = new CModuleTreeFrame(tree);
  if (window->Open(title, style))
    return window;
  if (CWnd* frame = window->FrameWindow()) {
    frame->DestroyWindow();  // a frame without the view: its end deletes the window object
    return nullptr;
  }
  delete window;
  return nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(CModuleTreeView, CTreeView)

BEGIN_MESSAGE_MAP(CModuleTreeView, CTreeView)
  ON_NOTIFY_REFLECT(TVN_GETDISPINFOW, OnTvnGetdispinfo)
  ON_NOTIFY_REFLECT(NM_RCLICK, OnRClick)
  ON_WM_LBUTTONDBLCLK()
  ON_COMMAND_RANGE(10000, 10100, OnMenuCommandRange)
  ON_MESSAGE(WM_HELP, OnHelp)
  ON_MESSAGE(kCommandHelp, OnCommandHelp)
  ON_MESSAGE(kHelpHitTest, OnHelpHitTest)
END_MESSAGE_MAP()

CModuleTreeView::CModuleTreeView() = default;
CModuleTreeView::~CModuleTreeView() = default;

void CModuleTreeView::InstallTreeWindow() { CModuleTree::SetViewMaker(&MakeTreeFrame); }

BOOL CModuleTreeView::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                             CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  dwStyle |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_CHILD | WS_VISIBLE | WS_BORDER;
  return CTreeView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

CModule* CModuleTreeView::ModuleOf(HTREEITEM item) const {
  return item ? reinterpret_cast<CModule*>(GetTreeCtrl().GetItemData(item)) : nullptr;
}

HTREEITEM CModuleTreeView::InsertItemOf(HTREEITEM parent, CModule* module) {
  HTREEITEM item = GetTreeCtrl().InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                            LPSTR_TEXTCALLBACKW, module->BitmapId(), module->BitmapId(), 0, 0,
                                            reinterpret_cast<LPARAM>(module), parent, TVI_LAST);
  module->SetTreeItem(item);
  return item;
}

// The view shows the root and every module below it, whatever the level.
void CModuleTreeView::RebuildTree() {
  if (!m_root || !m_hWnd)
    return;
  CTreeCtrl& tree = GetTreeCtrl();
  if (!m_images) {
    m_images = std::make_unique<CImageList>();
    BuildModuleImageList(*m_images, m_strip, m_stripMore);
    tree.SetImageList(m_images.get(), TVSIL_NORMAL);
  }
  tree.DeleteAllItems();
  HTREEITEM rootItem = InsertBranch(TVI_ROOT, m_root);
  m_root->SetTreeItem(rootItem);
  tree.Expand(rootItem, TVE_EXPAND);
  UpdateWindow();
}

void CModuleTreeView::SetImages(HINSTANCE resources, UINT bitmapId) {
  m_images = std::make_unique<CImageList>();
  BuildModuleImageList(*m_images, m_strip, m_stripMore, resources, bitmapId);
  if (m_hWnd)
    GetTreeCtrl().SetImageList(m_images.get(), TVSIL_NORMAL);
}

HTREEITEM CModuleTreeView::InsertModuleItem(CModule* parent, CModule* module) {
  if (!module || !m_hWnd)
    return nullptr;
  HTREEITEM parentItem = parent && parent->TreeItem() ? parent->TreeItem() : TVI_ROOT;
  return InsertItemOf(parentItem, module);
}

void CModuleTreeView::DeleteModuleItem(CModule* module) {
  if (!module || !module->TreeItem() || !m_hWnd)
    return;
  GetTreeCtrl().DeleteItem(module->TreeItem());
  module->SetTreeItem(nullptr);
}

HTREEITEM CModuleTreeView::InsertBranch(HTREEITEM parent, CModule* module) {
  if (!module)
    return nullptr;
  HTREEITEM item = InsertItemOf(parent, module);
  for (POSITION pos = module->SubModules().GetHeadPosition(); pos;) {
    CModule* sub = module->SubModules().GetNextModule(pos);
    if (!sub)
      continue;
    if (!sub->SubModules().IsEmpty())
      InsertBranch(item, sub);
    else
      InsertItemOf(item, sub);
  }
  return item;
}

void CModuleTreeView::OnTvnGetdispinfo(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  ModulePanes::FillModuleText(*reinterpret_cast<NMTVDISPINFOW*>(pNMHDR), false);
}

void CModuleTreeView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  UINT flags = 0;
  HTREEITEM item = GetTreeCtrl().HitTest(point, &flags);
  if (!item || !(flags & kViewOnItem))
    return;
  CModule* module = ModuleOf(item);
  if (!module) {
    CTreeView::OnLButtonDblClk(nFlags, point);
    return;
  }
  if (::GetKeyState(VK_SHIFT) < 0)
    ::MessageBoxW(m_hWnd, module->InfoText(), L"Modul Info:", MB_OK | MB_ICONINFORMATION);
  else
    module->OnPopupDialog();
}

void CModuleTreeView::OnRClick(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  CTreeCtrl& tree = GetTreeCtrl();
  HTREEITEM item = tree.GetDropHilightItem();
  if (item)
    tree.SelectItem(item);
  else
    item = tree.GetSelectedItem();
  CModule* module = ModuleOf(item);
  if (!module || !m_tree)
    return;
  CRect text;
  tree.GetItemRect(item, &text, TRUE);
  CPoint point((text.left + text.right) / 2, text.bottom);
  ClientToScreen(&point);
  m_tree->CallModulePopupMenu(module, point, this, 0);
}

void CModuleTreeView::OnMenuCommandRange(UINT id) {
  CModule* module = ModuleOf(GetTreeCtrl().GetSelectedItem());
  if (module && m_tree)
    m_tree->CallModulePopupCommand(module, id - CModuleTreeManager::ContextMenuBase);
}

LRESULT CModuleTreeView::OnHelp(WPARAM, LPARAM) {
  if (CModule* module = ModuleOf(GetTreeCtrl().GetSelectedItem()))
    module->DisplayHelp();
  return TRUE;
}

LRESULT CModuleTreeView::OnCommandHelp(WPARAM, LPARAM) {
  if (CModule* module = ModuleOf(GetTreeCtrl().GetSelectedItem()))
    module->DisplayHelp();
  return TRUE;
}

// The point comes in the view's client coordinates.
LRESULT CModuleTreeView::OnHelpHitTest(WPARAM, LPARAM lParam) {
  const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  if (CModule* module = ModuleOf(GetTreeCtrl().HitTest(point)))
    module->DisplayHelp();
  return 0;
}

namespace {

// The library offers the module-tree window from the moment it is loaded.
const bool g_treeWindowInstalled = [] {
  CModuleTreeView::InstallTreeWindow();
  return true;
}();

}  // namespace
