// The module tree pane: a docking pane that shows the modules of a tree
// manager with their pictures and names under a small toolbar, opens a
// module's dialog on a double click and its context menu on a right click,
// and hands favourites to the favourites pane. A host program creates,
// docks, attaches and refreshes it.
#pragma once

#include <framework/framework.h>

#include "cadrimo/Module.h"
#include "cadrimo/ModuleTree.h"
#include "cadrimo/ModuleTreeToolbar.h"

class CModuleFavoritesPane;

class CADRIMO_API CModuleTreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(CModuleTreeCtrl)
public:
  CModuleTreeCtrl();
  ~CModuleTreeCtrl() override;

  void AttachModuleTree(CModuleTreeManager* manager) { m_manager = manager; }
  void AttachFavouritesPane(CModuleFavoritesPane* pane) { m_favourites = pane; }
  void ZeigeNeutraleSprache(bool neutral) { m_neutral = neutral; }
  int UserLevel() const { return m_userLevel; }
  bool NeutralLanguage() const { return m_neutral; }
  CModuleTreeManager* ModuleTree() const { return m_manager; }

  void BaumAnzeigen(int level, bool neutral, CModule* select);
  HTREEITEM ZweigAufbauen(HTREEITEM parent, CModule* module, CModule* select, HTREEITEM& found);
  void FavoritHinzunehmen();
  void Standardansicht();
  void CallPopupMenu(HTREEITEM item, CPoint screenPoint);

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
  void OnTvnGetdispinfo(NMHDR* pNMHDR, LRESULT* pResult);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnMenuCommandRange(UINT id);
  CModule* SelectedModule() const;

  CModuleTreeManager* m_manager = nullptr;
  CModuleFavoritesPane* m_favourites = nullptr;
  int m_userLevel = 2;
  bool m_neutral = false;
  CImageList m_images;
  CBitmap m_strip;
  CBitmap m_stripMore;

  DECLARE_MESSAGE_MAP()
};

class CADRIMO_API CModuleTreePane : public CDockablePane {
public:
  CModuleTreePane();
  ~CModuleTreePane() override;

  void AttachFavouritesPane(CModuleFavoritesPane* pane);
  void AttachModuleTree(CModuleTreeManager* manager);
  void RefreshTree(int level);
  void ShowNeutralLanguage(bool neutral) { m_neutral = neutral; }
  void OnChangeVisualStyle() {}

  CModuleTreeCtrl& TreeControl() { return m_tree; }
  CModuleTreeToolbar& Toolbar() { return m_toolbar; }

  BOOL PreTranslateMessage(MSG* pMsg) override { return CDockablePane::PreTranslateMessage(pMsg); }
  void AdjustLayout() override;
  BOOL CanAdjustLayout() const override { return !IsSliding() || !IsHiding(); }

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  void OnSetFocus(CWnd* pOldWnd);
  void OnContextMenu(CWnd* pWnd, CPoint point);
  void OnSystreeReset();
  void OnSystreeRebuild();
  void OnSystreeAddFavorite();
  void OnSystreeNeutralLang();
  LRESULT OnSystreeRebuildMessage(WPARAM wParam, LPARAM lParam);

  CModuleTreeToolbar m_toolbar;
  CModuleTreeCtrl m_tree;
  CModuleFavoritesPane* m_favourites = nullptr;
  bool m_neutral = false;

  DECLARE_MESSAGE_MAP()
};
