#include "framework/Dialog.h"

#include "framework/framework.h"

#include "framework/FrameworkInternal.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  SetTemplateName(MAKEINTRESOURCEW(static_cast<WORD>(nIDTemplate)));
  m_nIDHelp = nIDTemplate;
}

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  SetTemplateName(lpszTemplateName);
}

CDialog::~CDialog() = default;

// A name given as text is kept by the object; an id travels in the pointer.
void CDialog::SetTemplateName(LPCWSTR lpszTemplateName) {
  if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
    m_strTemplateName = lpszTemplateName;
    m_lpszTemplateName = m_strTemplateName.GetString();
  } else {
    m_lpszTemplateName = lpszTemplateName;
  }
}

LPCDLGTEMPLATE CDialog::FindTemplate(HINSTANCE* phInst) const {
  if (m_lpDialogTemplate) {
    *phInst = AfxGetResourceHandle();
    return m_lpDialogTemplate;
  }
  if (!m_lpszTemplateName)
    return nullptr;
  return static_cast<LPCDLGTEMPLATE>(AfxLoadResourceFromChain(m_lpszTemplateName, RT_DIALOG, phInst));
}

// The dialog is created from the template in memory, so the language the
// lookup chose applies; the module of the template provides the resources
// its controls name.
BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, HWND hWndParent, HINSTANCE hInst) {
  if (m_hWnd || !lpDialogTemplate)
    return FALSE;
  AfxHookWindowCreate(this, true);
  HWND hWnd = ::CreateDialogIndirectParamW(hInst ? hInst : AfxGetResourceHandle(), lpDialogTemplate,
                                           hWndParent, AfxDlgProc, 0);
  const bool bound = AfxUnhookWindowCreate();
  if (!bound) {
    if (hWnd)
      ::DestroyWindow(hWnd);
    return FALSE;
  }
  // A window that failed during its creation is gone and unbound by now.
  return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd) {
  SetTemplateName(lpszTemplateName);
  m_lpDialogTemplate = nullptr;
  if (pParentWnd)
    m_pParentWnd = pParentWnd;
  HINSTANCE hInst = nullptr;
  LPCDLGTEMPLATE lpTemplate = FindTemplate(&hInst);
  if (!lpTemplate)
    return FALSE;
  return CreateIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDHelp = nIDTemplate;
  return Create(MAKEINTRESOURCEW(static_cast<WORD>(nIDTemplate)), pParentWnd);
}

// A modeless dialog without parent belongs to the main window, so it stays
// above it and its keys reach the main window's accelerators.
BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst) {
  HWND owner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
  if (!owner) {
    CWnd* main = AfxGetMainWnd();
    owner = main ? main->GetSafeHwnd() : nullptr;
    if (owner && !::IsWindow(owner))
      owner = nullptr;
  }
  return CreateDlgIndirect(lpDialogTemplate, owner, hInst);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_pParentWnd = pParentWnd;
  return lpDialogTemplate != nullptr;
}

// The framework's own modal loop (not the system's DialogBox) so that the
// dialog's messages pass PreTranslateMessage like those of every other
// window. The owner, and the top-level window above it, are disabled while
// the dialog runs.
INT_PTR CDialog::DoModal() {
  if (m_hWnd)
    return -1;
  HINSTANCE hInst = nullptr;
  LPCDLGTEMPLATE lpTemplate = FindTemplate(&hInst);
  if (!lpTemplate)
    return -1;

  HWND owner = AfxGetSafeOwner(m_pParentWnd);
  HWND top = owner;
  while (top && AfxGetParentOwner(top))
    top = AfxGetParentOwner(top);
  m_hWndTop = nullptr;
  if (top && top != owner && ::IsWindowEnabled(top)) {
    ::EnableWindow(top, FALSE);
    m_hWndTop = top;
  }
  bool ownerDisabled = false;
  if (owner && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    ownerDisabled = true;
  }

  m_nModalResult = -1;
  m_nFlags |= WF_CONTINUEMODAL;
  if (CreateDlgIndirect(lpTemplate, owner, hInst) && (m_nFlags & WF_CONTINUEMODAL))
    RunModalLoop(MLF_SHOWONIDLE);
  EndModalState(owner, ownerDisabled);
  if (m_hWndTop) {
    ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
  }
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
    EndModalLoop(nResult);
  if (m_hWnd)
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  // A dialog whose data does not fit its controls does not open.
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }

void CDialog::PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl && pWndCtrl->GetSafeHwnd())
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }

DWORD CDialog::GetDefID() const {
  return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0));
}

BOOL CDialog::MapDialogRect(LPRECT lpRect) const { return ::MapDialogRect(m_hWnd, lpRect); }

// Keys and mouse messages for the dialog's controls go through the system's
// dialog keyboard interface (Tab, Return, Escape, mnemonics).
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg))
    return TRUE;
  return PreTranslateInput(pMsg);
}

// Commands the dialog does not handle go to the application object; its
// notifications and reflected messages stay with the dialog.
BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if ((nCode != CN_COMMAND && static_cast<UINT>(nCode) != CN_UPDATE_COMMAND_UI) || nID == 0 ||
      nID >= 0xF000)
    return FALSE;
  CWinThread* thread = AfxGetThread();
  return thread && thread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The object is bound by the creation hook before the first message; the
// dialog procedure only starts the object's own initialisation.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (message != WM_INITDIALOG)
    return FALSE;
  auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
  // Called by the system's dialog code, which an exception must not cross.
  try {
    return dialog ? dialog->OnInitDialog() : TRUE;
  } catch (...) {
    AfxReportHandlerException();
  }
  return TRUE;
}

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
END_MESSAGE_MAP()

CDialogEx::CDialogEx(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CDialogEx::CDialogEx(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : CDialog(lpszTemplateName, pParentWnd) {}
