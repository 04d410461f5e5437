// CMFCMenuButton: a push button with a drop-down mark that shows its popup
// menu below itself when it is clicked or Space or Down is pressed on it.
// The chosen command is kept in m_nMenuResult and the parent then hears of
// the click (BN_CLICKED); a menu closed without a choice leaves 0 there and
// tells the parent nothing.
#pragma once

#include <windows.h>

#include "framework/MFCButton.h"

class FRAMEWORK_API CMFCMenuButton : public CMFCButton {
  DECLARE_DYNAMIC(CMFCMenuButton)
public:
  CMFCMenuButton();
  ~CMFCMenuButton() override;

  HMENU m_hMenu = nullptr;  // the popup to show (the caller keeps it)
  // A standard popup menu of the system. The layer offers no owner-drawn
  // one, so FALSE shows the standard menu as well.
  BOOL m_bOSMenu = TRUE;
  int m_nMenuResult = 0;  // the command of the last choice, 0 after a dismissed menu

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
  BOOL OnClicked();
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  UINT OnGetDlgCode();

  DECLARE_MESSAGE_MAP()

private:
  void ShowMenu();

  bool m_bMenuOpen = false;
  bool m_bNotifying = false;
};
