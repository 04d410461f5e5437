#include "framework/WindowsDialog.h"

#include "framework/DockablePane.h"
#include "framework/Frame.h"
#include "framework/FrameworkInternal.h"
#include "framework/Resources.h"

BEGIN_MESSAGE_MAP(CMFCWindowsManagerDialog, CDialog)
  ON_BN_CLICKED(AFX_IDC_WINDOWS_ACTIVATE, OnActivateWindow)
  ON_BN_CLICKED(AFX_IDC_WINDOWS_CLOSE, OnCloseWindow)
  ON_BN_CLICKED(IDHELP, OnHelpButton)
  ON_LBN_DBLCLK(AFX_IDC_WINDOWS_LIST, OnActivateWindow)
  ON_LBN_SELCHANGE(AFX_IDC_WINDOWS_LIST, OnSelectionChange)
END_MESSAGE_MAP()

CMFCWindowsManagerDialog::CMFCWindowsManagerDialog(CMDIFrameWndEx* pMDIFrame, BOOL bHelpButton)
    : m_pMDIFrame(pMDIFrame), m_bHelpButton(bHelpButton) {
  m_pParentWnd = pMDIFrame;
}

// The template comes from the framework's own resources, in the chosen
// language.
INT_PTR CMFCWindowsManagerDialog::DoModal() {
  HINSTANCE module = AfxFrameworkInstance();
  HRSRC found = AfxFindResourceInLanguage(module, MAKEINTRESOURCEW(AFX_IDD_WINDOWS_DIALOG), RT_DIALOG);
  HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
  const auto* dialogTemplate = loaded ? static_cast<LPCDLGTEMPLATE>(::LockResource(loaded)) : nullptr;
  if (!dialogTemplate || !m_pMDIFrame)
    return -1;
  InitModalIndirect(dialogTemplate, m_pMDIFrame);
  return CDialog::DoModal();
}

BOOL CMFCWindowsManagerDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_bHelpButton) {
    if (HWND help = ::GetDlgItem(m_hWnd, IDHELP))
      ::ShowWindow(help, SW_HIDE);
  }
  int active = 0;
  const std::vector<CMDIChildWnd*> children = m_pMDIFrame->GetMDIChildren();
  CMDIChildWnd* current = m_pMDIFrame->MDIGetActive();
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i] == current)
      active = static_cast<int>(i);
  }
  FillList(active);
  return TRUE;
}

void CMFCWindowsManagerDialog::FillList(int nSelect) {
  HWND list = ::GetDlgItem(m_hWnd, AFX_IDC_WINDOWS_LIST);
  ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
  m_windows.clear();
  for (CMDIChildWnd* child : m_pMDIFrame->GetMDIChildren()) {
    CString title;
    child->GetWindowText(title);
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(title)));
    m_windows.push_back(child->m_hWnd);
  }
  const int count = static_cast<int>(m_windows.size());
  if (count > 0)
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(nSelect < count ? nSelect : count - 1), 0);
  OnSelectionChange();
}

HWND CMFCWindowsManagerDialog::SelectedWindow() const {
  const LRESULT index = ::SendDlgItemMessageW(m_hWnd, AFX_IDC_WINDOWS_LIST, LB_GETCURSEL, 0, 0);
  if (index < 0 || index >= static_cast<LRESULT>(m_windows.size()))
    return nullptr;
  HWND hWnd = m_windows[static_cast<size_t>(index)];
  return ::IsWindow(hWnd) ? hWnd : nullptr;
}

void CMFCWindowsManagerDialog::OnSelectionChange() {
  const BOOL any = SelectedWindow() != nullptr;
  ::EnableWindow(::GetDlgItem(m_hWnd, AFX_IDC_WINDOWS_ACTIVATE), any);
  ::EnableWindow(::GetDlgItem(m_hWnd, AFX_IDC_WINDOWS_CLOSE), any);
}

void CMFCWindowsManagerDialog::OnActivateWindow() {
  HWND hWnd = SelectedWindow();
  if (!hWnd)
    return;
  CWnd* child = CWnd::FromHandlePermanent(hWnd);
  if (::IsIconic(hWnd))
    ::SendMessageW(m_pMDIFrame->m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hWnd), 0);
  if (child)
    m_pMDIFrame->MDIActivate(child);
  EndDialog(IDOK);
}

// A child that refuses to close (its document keeps it) stays listed.
void CMFCWindowsManagerDialog::OnCloseWindow() {
  HWND hWnd = SelectedWindow();
  if (!hWnd)
    return;
  const LRESULT index = ::SendDlgItemMessageW(m_hWnd, AFX_IDC_WINDOWS_LIST, LB_GETCURSEL, 0, 0);
  ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
  FillList(static_cast<int>(index));
}

void CMFCWindowsManagerDialog::OnHelpButton() {
  m_pMDIFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
}
