// The view of the module-tree window: a tree control that shows the root
// module of a CModuleTree and every module below it, opens a module's
// dialog on a double click and its context menu on a right click. The
// window itself is a stand-alone frame that CModuleTree::OpenView opens.
#pragma once

#include <framework/framework.h>

#include <memory>

#include "cadrimo/Module.h"
#include "cadrimo/ModuleTree.h"

class CADRIMO_API CModuleTreeView : public CTreeView {
  DECLARE_DYNCREATE(CModuleTreeView)
public:
  CModuleTreeView();
  ~CModuleTreeView() override;

  BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  void SetModuleTree(CModuleTree* tree) { m_tree = tree; }
  void SetRootModule(CModule* root) { m_root = root; }
  CModule* RootModule() const { return m_root; }

  void RebuildTree();
  void SetImages(HINSTANCE resources, UINT bitmapId);
  HTREEITEM InsertModuleItem(CModule* parent, CModule* module);
  void DeleteModuleItem(CModule* module);
  HTREEITEM InsertBranch(HTREEITEM parent, CModule* module);

  // Makes CModuleTree::OpenView show its trees in a stand-alone frame with
  // this view (done when the library is loaded).
  static void InstallTreeWindow();

protected:
  void OnTvnGetdispinfo(NMHDR* pNMHDR, LRESULT* pResult);
  void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnMenuCommandRange(UINT id);
  LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
  LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
  CModule* ModuleOf(HTREEITEM item) const;
  HTREEITEM InsertItemOf(HTREEITEM parent, CModule* module);

  CModuleTree* m_tree = nullptr;
  CModule* m_root = nullptr;
  std::unique_ptr<CImageList> m_images;
  CBitmap m_strip;
  CBitmap m_stripMore;

  DECLARE_MESSAGE_MAP()
};
