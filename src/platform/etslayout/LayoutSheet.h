// ETSLayoutPropertySheet: a property sheet the user can resize.
//
// On OnInitDialog the sheet gets a sizing frame; its size then is its
// smallest. At every size the tab control takes the client area less the
// row of standard buttons, the buttons keep their distance to the lower
// right edge, and every page made so far fills the tab's display rectangle.
// A page the control makes only when it is first shown gets the sheet's
// present size at once. With the gripper flag a size grip sits in the lower
// right corner, shown while the sheet is not maximised.
//
// Unlike the framework's modeless sheet, a modeless kit sheet keeps its
// standard buttons. The layout name is kept for the owner, which stores the
// sheet's placement under it; the kit itself stores nothing. The sheet
// handles no commands of its own.
#pragma once

#include <framework/framework.h>

#include <vector>

class ETSLAYOUT_API ETSLayoutPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(ETSLayoutPropertySheet)
public:
  ETSLayoutPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0,
                         LPCWSTR pszLayoutName = L"", bool bGripper = true);
  ETSLayoutPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0,
                         LPCWSTR pszLayoutName = L"", bool bGripper = true);
  ~ETSLayoutPropertySheet() override;

  const CString& GetLayoutName() const { return m_strLayoutName; }
  bool HasGripper() const { return m_bGripper; }
  // The size grip's window, or null without gripper or window.
  HWND GetGripper() const { return m_hGrip; }
  // The window's size when it became resizable (zero before).
  CSize GetMinimumSize() const { return m_minimum; }

  BOOL OnInitDialog() override;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void MakeResizable();
  void Relayout(int cx, int cy, bool maximised);
  void PlacePages();
  CRect PageRect() const;

  CString m_strLayoutName;
  bool m_bGripper;
  HWND m_hGrip = nullptr;
  CSize m_minimum{0, 0};
  // The client area, tab control and standard buttons at the smallest size.
  CSize m_firstClient{0, 0};
  CRect m_firstTab;
  std::vector<std::pair<HWND, CRect>> m_firstButtons;
  bool m_bLaidOut = false;
};
