// ETSLayoutPropertyPage: a property page that lays its controls out from a
// pane tree (etslayout/LayoutPane.h) and does it again at every size change.
//
// A derived page calls SetLayout with its root pane in OnInitDialog, after
// the base OnInitDialog. The controls' sizes in the dialog template are their
// own sizes in the tree, and the page's size at that first layout is its
// smallest: a resize below it is refused (WM_GETMINMAXINFO, and
// WM_WINDOWPOSCHANGING for the page as the sheet's child). The controls move
// in one deferred batch, so the page repaints once per size.
#pragma once

#include <framework/framework.h>

#include <optional>

#include "etslayout/LayoutPane.h"

class ETSLAYOUT_API ETSLayoutPropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(ETSLayoutPropertyPage)
public:
  explicit ETSLayoutPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit ETSLayoutPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption = 0);
  ~ETSLayoutPropertyPage() override;

  // The page's size at its first layout (zero before).
  CSize GetMinimumSize() const { return m_minimum; }

protected:
  ETSLayoutPropertyPage();

  // Takes the tree and lays the page out at its present size.
  void SetLayout(const ETSLayout::CLayoutPane& root);
  // Lays the page out again at its present size (after controls changed).
  void UpdateLayout();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  ETSLayout::CLayoutPane::Units DialogUnits() const;
  void Relayout(int cx, int cy);

  std::optional<ETSLayout::CLayoutPane> m_root;
  // Each control's size in the template, taken when the tree is set.
  std::vector<std::pair<UINT, SIZE>> m_sizes;
  CSize m_minimum{0, 0};
};
