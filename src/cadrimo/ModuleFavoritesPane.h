// The favourites pane: a docking pane with a short, user-ordered list of
// favourite modules of a module tree, kept by the tree manager as the
// Application-sea list "ModuleFavourites"; CModuleListCtrl is its list.
#pragma once

#include <framework/framework.h>

#include "cadrimo/Module.h"
#include "cadrimo/ModuleTree.h"
#include "cadrimo/ModuleTreeToolbar.h"

class CADRIMO_API CModuleListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CModuleListCtrl)
public:
  CModuleListCtrl() = default;
  ~CModuleListCtrl() override;

  // The modules shown; set by the owner before the first ListeBauen.
  void SetModuleList(CModuleList* list) { m_modules = list; }
  void ListeBauen(int level, bool neutral);
  void SetCurSel(const CModule* module);
  // The module of the first selected item, or null.
  CModule* SelectedModule() const;

protected:
  void OnNMDblclk(NMHDR* pNMHDR, LRESULT* pResult);

  CModuleList* m_modules = nullptr;

  DECLARE_MESSAGE_MAP()
};

class CADRIMO_API CModuleFavoritesPane : public CDockablePane {
public:
  CModuleFavoritesPane();
  ~CModuleFavoritesPane() override;

  void AddFavourite(CModule* module, bool refill);
  void RemoveFavourite(CModule* module);
  bool IsFavourite(const CModule* module) const;
  void LookupFavorites(int mode);
  void RefreshList(int level, bool neutral);
  void AttachModuleTree(CModuleTreeManager* manager);

  const CModuleList& Favourites() const { return m_favourites; }
  CModuleListCtrl& ListControl() { return m_list; }
  CModuleTreeToolbar& Toolbar() { return m_toolbar; }

  void AdjustLayout() override;
  BOOL CanAdjustLayout() const override { return !IsSliding() || !IsHiding(); }

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  void OnSetFocus(CWnd* pOldWnd);
  void OnContextMenu(CWnd* pWnd, CPoint point);
  void OnMenuCommandRange(UINT id);
  void OnMoveUp();
  void OnMoveDown();
  void OnRemoveFavorite();
  void OnNeutralLang();
  void Refill();

  CFont m_font;
  CModuleListCtrl m_list;
  CModuleTreeToolbar m_toolbar;
  CImageList m_images;
  CBitmap m_strip;
  CBitmap m_stripMore;
  CModuleList m_favourites{true};
  CModule* m_contextModule = nullptr;
  CModuleTreeManager* m_manager = nullptr;
  int m_userLevel = 2;
  bool m_neutral = false;

  DECLARE_MESSAGE_MAP()
};
