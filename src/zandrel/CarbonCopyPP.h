// The carbon-copy page of a page: which sibling pages are drawn beneath the
// page's own modules, and whether they are hidden.
#pragma once

#include <framework/FrameworkWindows.h>

#include "sivrane/PropertySheet3d.h"

class CGOutputWndContainer;

class ZANDREL_API CCarbonCopyPP : public CPropertyPage3d {
  DECLARE_DYNAMIC(CCarbonCopyPP)

public:
  CCarbonCopyPP();
  ~CCarbonCopyPP() override;
  CCarbonCopyPP(const CCarbonCopyPP&) = delete;
  CCarbonCopyPP& operator=(const CCarbonCopyPP&) = delete;

  // Binds the page and copies its values.
  void Connect(CGOutputWndContainer* page);
  void RefreshFromPage();

  int HideValue() const { return m_hide; }

  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  BOOL OnInitDialog() override;
  void OnAdd();
  void OnRemove();
  void OnHide();
  DECLARE_MESSAGE_MAP()

private:
  void FillLists();
  CGOutputWndContainer* SelectedPage(int listId);

  CGOutputWndContainer* m_page = nullptr;
  int m_hide = 0;
  HICON m_addIcon = nullptr;
  HICON m_removeIcon = nullptr;
};
