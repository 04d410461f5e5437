// CMFCWindowsManagerDialog: the window list of an MDI frame
// (CMDIFrameWndEx::EnableWindowsDialog): the children's titles, with
// Activate (the chosen child becomes active and the list closes), Close
// (the chosen child closes, the list stays) and OK. Its template is the
// framework's own.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/Dialog.h"

class CMDIFrameWndEx;

// The template and its controls (the framework's resources use the same).
#define AFX_IDD_WINDOWS_DIALOG 0xF150
#define AFX_IDC_WINDOWS_LIST 0xF151
#define AFX_IDC_WINDOWS_ACTIVATE 0xF152
#define AFX_IDC_WINDOWS_CLOSE 0xF153

class FRAMEWORK_API CMFCWindowsManagerDialog : public CDialog {
public:
  CMFCWindowsManagerDialog(CMDIFrameWndEx* pMDIFrame, BOOL bHelpButton = FALSE);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

protected:
  void OnActivateWindow();
  void OnCloseWindow();
  void OnHelpButton();
  void OnSelectionChange();
  // The list again from the frame's children; the selection stays on the
  // same place where it can.
  void FillList(int nSelect);
  HWND SelectedWindow() const;

  CMDIFrameWndEx* m_pMDIFrame;
  BOOL m_bHelpButton;
  std::vector<HWND> m_windows;

  DECLARE_MESSAGE_MAP()
};
