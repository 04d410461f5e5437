#include "framework/PropertySheet.h"

#include "framework/framework.h"

#include <algorithm>
#include <iterator>
#include <exception>

#include "framework/FrameworkInternal.h"

namespace {

// Posted by a modeless sheet to itself once the control has closed it (OK
// or Cancel): the window is destroyed outside the control's own handling.
const UINT WM_FX_DESTROYSHEET = RegisterWindowMessageW(L"Lumetra.Framework.DestroySheet");

// The sheet whose window PropertySheetW is creating on this thread.
thread_local CPropertySheet* t_sheetCreating = nullptr;

// Offsets of style and extended style in the two template layouts.
struct TemplateStyle {
  DWORD* style;
  DWORD* exStyle;
};

TemplateStyle StyleOf(void* dialogTemplate) {
  auto* words = static_cast<WORD*>(dialogTemplate);
  auto* bytes = static_cast<BYTE*>(dialogTemplate);
  if (words[1] == 0xFFFF)  // DLGTEMPLATEEX: version, signature, help id, ex style, style
    return {reinterpret_cast<DWORD*>(bytes + 12), reinterpret_cast<DWORD*>(bytes + 8)};
  return {reinterpret_cast<DWORD*>(bytes), reinterpret_cast<DWORD*>(bytes + 4)};
}

}  // namespace

// The control calls it before it creates the sheet's window; a modeless
// sheet takes the styles its creator asked for.
int CALLBACK AfxPropSheetCallback(HWND /*hWnd*/, UINT message, LPARAM lParam) {
  if (message == PSCB_PRECREATE && lParam && t_sheetCreating && t_sheetCreating->m_dwStyle) {
    TemplateStyle target = StyleOf(reinterpret_cast<void*>(lParam));
    const DWORD kept = *target.style & (DS_SETFONT | DS_FIXEDSYS | DS_3DLOOK);
    *target.style = t_sheetCreating->m_dwStyle | kept;
    *target.exStyle |= t_sheetCreating->m_dwExStyle;
  }
  return 0;
}

UINT CALLBACK AfxPropPageCallback(HWND, UINT message, PROPSHEETPAGEW*) {
  return message == PSPCB_CREATE ? TRUE : 0;
}

// The control creates a page's window when the page is first shown; the
// page object is bound at its WM_INITDIALOG (the page header carries the
// object) and initialises itself there.
INT_PTR CALLBACK AfxPropPageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG)
    return FALSE;
  auto* header = reinterpret_cast<PROPSHEETPAGEW*>(lParam);
  auto* page = header ? reinterpret_cast<CPropertyPage*>(header->lParam) : nullptr;
  if (!page)
    return TRUE;
  if (!page->m_hWnd && !page->SubclassWindow(hWnd))
    return TRUE;
  page->m_bFirstSetActive = TRUE;
  try {
    return page->OnInitDialog();
  } catch (...) {
    AfxReportHandlerException();
  }
  return TRUE;
}

// ---------------------------------------------------------------------------
// CPropertyPage

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage() {
  m_psp.dwSize = sizeof(PROPSHEETPAGEW);
  m_psp.dwFlags = PSP_USECALLBACK;
  m_psp.pfnDlgProc = AfxPropPageDlgProc;
  m_psp.pfnCallback = AfxPropPageCallback;
  m_psp.lParam = reinterpret_cast<LPARAM>(this);
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage() {
  Construct(nIDTemplate, nIDCaption);
}

CPropertyPage::CPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption) : CPropertyPage() {
  Construct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption) {
  m_nIDHelp = nIDTemplate;
  Construct(MAKEINTRESOURCEW(static_cast<WORD>(nIDTemplate)), nIDCaption);
}

// The control gets the template from memory, so the language the lookup
// chose applies to the page and to its caption (taken from the template
// unless a caption id is given).
void CPropertyPage::Construct(LPCWSTR lpszTemplateName, UINT nIDCaption) {
  SetTemplateName(lpszTemplateName);
  HINSTANCE module = nullptr;
  const void* found = lpszTemplateName
                          ? AfxLoadResourceFromChain(lpszTemplateName, RT_DIALOG, &module)
                          : nullptr;
  m_psp.dwFlags |= PSP_DLGINDIRECT;
  m_psp.dwFlags &= ~PSP_HASHELP;
  m_psp.hInstance = module;
  m_psp.pResource = static_cast<LPCDLGTEMPLATE>(found);
  if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
    m_psp.pszTitle = m_strCaption.GetString();
    m_psp.dwFlags |= PSP_USETITLE;
  }
}

void CPropertyPage::SetModified(BOOL bChanged) {
  HWND sheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (sheet)
    ::SendMessageW(sheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

CPropertySheet* CPropertyPage::GetParentSheet() const {
  return m_hWnd ? dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)))
                : nullptr;
}

// The first activation comes right after OnInitDialog filled the controls;
// later ones fill them again from the variables.
BOOL CPropertyPage::OnSetActive() {
  if (m_bFirstSetActive)
    m_bFirstSetActive = FALSE;
  else
    UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

LRESULT CPropertyPage::OnWizardBack() { return 0; }

LRESULT CPropertyPage::OnWizardNext() { return 0; }

BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

// The control looks a page up by the template name its header carries, and
// ours carry templates in memory: so a page named by its template id is
// shown here, and the control is told to stay. An id no page carries stays.
LRESULT CPropertyPage::GoToWizardPage(LRESULT wanted) {
  if (wanted == 0 || wanted == -1)
    return wanted;
  CPropertySheet* sheet = GetParentSheet();
  const int index = sheet ? sheet->FindPageByTemplateId(wanted) : -1;
  if (index >= 0)
    ::SendMessageW(sheet->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
  return -1;
}

// A page never ends a dialog of its own; the sheet closes.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) {
  CWnd::PreTranslateMessage(pMsg);  // tooltips only
  return FALSE;
}

// The sheet's notifications to its pages; the answers go back both as the
// result and as the dialog's message result.
BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header->hwndFrom == ::GetParent(m_hWnd)) {
    LRESULT answer = 0;
    switch (header->code) {
      case PSN_SETACTIVE:
        answer = OnSetActive() ? 0 : -1;
        break;
      case PSN_KILLACTIVE:
        answer = OnKillActive() ? FALSE : TRUE;
        break;
      case PSN_APPLY:
        answer = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
      case PSN_RESET:
        OnReset();
        break;
      case PSN_QUERYCANCEL:
        answer = OnQueryCancel() ? FALSE : TRUE;
        break;
      case PSN_WIZBACK:
        answer = GoToWizardPage(OnWizardBack());
        break;
      case PSN_WIZNEXT:
        answer = GoToWizardPage(OnWizardNext());
        break;
      case PSN_WIZFINISH:
        answer = OnWizardFinish() ? FALSE : TRUE;
        break;
      default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    *pResult = answer;
    ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, answer);
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------
// CPropertySheet

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
  ON_REGISTERED_MESSAGE(WM_FX_DESTROYSHEET, OnDestroySheet)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { CommonConstruct(nullptr, 0); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  m_strCaption.LoadString(nIDCaption);
  CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption) {
  CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage) {
  m_psh.dwSize = sizeof(PROPSHEETHEADERW);
  m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
  m_psh.pfnCallback = AfxPropSheetCallback;
  m_psh.nStartPage = iSelectPage;
  m_psh.pszCaption = m_strCaption.GetString();
  m_pParentWnd = pParentWnd;
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage)
    return;
  m_pages.push_back(pPage);
  if (m_hWnd) {
    HPROPSHEETPAGE handle = ::CreatePropertySheetPageW(&pPage->m_psp);
    if (handle && !::SendMessageW(m_hWnd, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(handle))) {
      ::DestroyPropertySheetPage(handle);
      m_pages.pop_back();
    } else if (!handle) {
      m_pages.pop_back();
    }
  }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
  const int index = GetPageIndex(pPage);
  if (index >= 0)
    RemovePage(index);
}

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount())
    return;
  if (m_hWnd)
    ::SendMessageW(m_hWnd, PSM_REMOVEPAGE, static_cast<WPARAM>(nPage), 0);
  m_pages.erase(m_pages.begin() + nPage);
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.size()); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  if (m_hWnd) {
    HWND current = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    for (CPropertyPage* page : m_pages) {
      if (page->m_hWnd && page->m_hWnd == current)
        return page;
    }
    return nullptr;
  }
  return GetPage(static_cast<int>(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const {
  if (m_hWnd) {
    HWND tab = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0));
    return tab ? static_cast<int>(::SendMessageW(tab, TCM_GETCURSEL, 0, 0)) : -1;
  }
  return static_cast<int>(m_psh.nStartPage);
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount())
    return FALSE;
  if (m_hWnd)
    return static_cast<BOOL>(::SendMessageW(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0));
  m_psh.nStartPage = static_cast<UINT>(nPage);
  return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCWSTR lpszText, UINT nStyle) {
  m_strCaption = lpszText ? lpszText : L"";
  m_psh.pszCaption = m_strCaption.GetString();
  m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
  if (m_hWnd)
    ::SendMessageW(m_hWnd, PSM_SETTITLEW, nStyle, reinterpret_cast<LPARAM>(m_strCaption.GetString()));
}

CTabCtrl* CPropertySheet::GetTabControl() const {
  if (!m_hWnd)
    return nullptr;
  HWND tab = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0));
  return reinterpret_cast<CTabCtrl*>(CWnd::FromHandle(tab));
}

// The control's own PSM_PRESSBUTTON acts at once, past the sheet's
// OnCommand; a click's command goes through it, so that a derived sheet that
// takes a button takes it from the program too.
void CPropertySheet::PressButton(int nButton) {
  static const int kButtonIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
  if (!m_hWnd || nButton < 0 || nButton >= static_cast<int>(std::size(kButtonIds)))
    return;
  const int id = kButtonIds[nButton];
  ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
}

void CPropertySheet::SetWizardMode() {
  m_psh.dwFlags |= PSH_WIZARD;
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_WIZARD97 | PSH_WIZARD_LITE);
}

BOOL CPropertySheet::IsWizard() const {
  return m_hWnd ? m_bWizardWindow : (m_psh.dwFlags & PSH_WIZARD) != 0;
}

// Posted, as the control's documented form is: a page that sets its buttons
// while it becomes active gets them after the control's own page switch.
void CPropertySheet::SetWizardButtons(DWORD dwFlags) {
  if (m_hWnd)
    ::PostMessageW(m_hWnd, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
}

void CPropertySheet::SetFinishText(LPCWSTR lpszText) {
  if (m_hWnd && lpszText)
    ::SendMessageW(m_hWnd, PSM_SETFINISHTEXTW, 0, reinterpret_cast<LPARAM>(lpszText));
}

int CPropertySheet::FindPageByTemplateId(LRESULT nIDTemplate) const {
  if (nIDTemplate <= 0 || nIDTemplate > 0xFFFF)
    return -1;
  for (int i = 0; i < GetPageCount(); ++i) {
    LPCWSTR name = m_pages[static_cast<size_t>(i)]->m_lpszTemplateName;
    if (name && IS_INTRESOURCE(name) && reinterpret_cast<ULONG_PTR>(name) == static_cast<ULONG_PTR>(nIDTemplate))
      return i;
  }
  return -1;
}

// Every page needs its template; a sheet without pages is not shown.
bool CPropertySheet::BuildPageArray() {
  m_pageArray.clear();
  for (CPropertyPage* page : m_pages) {
    if ((page->m_psp.dwFlags & PSP_DLGINDIRECT) && !page->m_psp.pResource)
      return false;
    m_pageArray.push_back(page->m_psp);
  }
  if (m_pageArray.empty())
    return false;
  m_psh.dwFlags |= PSH_PROPSHEETPAGE;
  m_psh.ppsp = m_pageArray.data();
  m_psh.nPages = static_cast<UINT>(m_pageArray.size());
  if (m_psh.nStartPage >= m_psh.nPages)
    m_psh.nStartPage = 0;
  return true;
}

// The control always runs modeless here; the modal form runs the
// framework's loop around it. The creation hook binds the sheet's own
// window, the first dialog window the control creates.
HWND CPropertySheet::CreateSheetWindow(HWND hWndOwner) {
  if (m_hWnd || !BuildPageArray())
    return nullptr;
  m_psh.hwndParent = hWndOwner;
  m_psh.dwFlags |= PSH_MODELESS | PSH_USECALLBACK;
  m_psh.pfnCallback = AfxPropSheetCallback;
  m_psh.pszCaption = m_strCaption.GetString();
  m_bDestroyPosted = false;
  m_bInitialized = false;
  m_bWizardWindow = (m_psh.dwFlags & PSH_WIZARD) != 0;

  CPropertySheet* previous = t_sheetCreating;
  t_sheetCreating = this;
  AfxHookWindowCreate(this, true);
  const INT_PTR created = ::PropertySheetW(&m_psh);
  const bool bound = AfxUnhookWindowCreate();
  t_sheetCreating = previous;

  HWND hWnd = created > 0 ? reinterpret_cast<HWND>(created) : nullptr;
  if (!bound || !hWnd || hWnd != m_hWnd) {
    if (m_hWnd)
      DestroyWindow();
    else if (hWnd && ::IsWindow(hWnd))
      ::DestroyWindow(hWnd);
    return nullptr;
  }
  return hWnd;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
  if (m_hWnd)
    return FALSE;
  if (dwStyle == static_cast<DWORD>(-1))
    dwStyle = WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CONTEXTHELP | WS_VISIBLE;
  m_dwStyle = dwStyle;
  m_dwExStyle = dwExStyle;
  m_bModeless = TRUE;
  if (pParentWnd)
    m_pParentWnd = pParentWnd;
  HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  if (!owner) {
    CWnd* main = AfxGetMainWnd();
    owner = main ? main->GetSafeHwnd() : nullptr;
    if (owner && !::IsWindow(owner))
      owner = nullptr;
  }
  return CreateSheetWindow(owner) != nullptr;
}

INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd)
    return -1;
  HWND owner = AfxGetSafeOwner(m_pParentWnd);
  bool ownerDisabled = false;
  if (owner && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    ownerDisabled = true;
  }
  m_bModeless = FALSE;
  m_dwStyle = 0;
  m_dwExStyle = 0;
  m_nFlags |= WF_CONTINUEMODAL;
  m_nModalResult = IDCANCEL;
  if (!CreateSheetWindow(owner))
    m_nModalResult = -1;
  else if (m_nFlags & WF_CONTINUEMODAL)
    RunModalLoop(MLF_SHOWONIDLE);
  EndModalState(owner, ownerDisabled);
  return m_nModalResult;
}

// The control closes a sheet by dropping its current page (after OK or
// Cancel); the modal loop ends then, with the result the control reports
// (positive after OK, also when it asks for a restart).
BOOL CPropertySheet::ContinueModal() {
  if (!CWnd::ContinueModal())
    return FALSE;
  if (m_hWnd && m_bInitialized &&
      !::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0)) {
    const bool accepted = ::SendMessageW(m_hWnd, PSM_GETRESULT, 0, 0) > 0;
    m_nModalResult = !accepted ? IDCANCEL : m_bWizardWindow ? ID_WIZFINISH : IDOK;
    m_nFlags &= ~WF_CONTINUEMODAL;
    return FALSE;
  }
  return TRUE;
}

void CPropertySheet::EndDialog(int nEndID) {
  m_nModalResult = nEndID;
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
    EndModalLoop(nEndID);
  else if (m_hWnd)
    DestroyWindow();
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) {
  const BOOL result = OnInitDialog();
  m_bInitialized = true;
  return result;
}

// A modeless sheet shows no buttons of its own unless it is a wizard (a
// derived sheet that wants them sets PSH_WIZARD around this call).
BOOL CPropertySheet::OnInitDialog() {
  const BOOL result = static_cast<BOOL>(Default());
  if (m_bModeless && !(m_psh.dwFlags & PSH_WIZARD)) {
    RECT window{};
    RECT button{};
    HWND ok = ::GetDlgItem(m_hWnd, IDOK);
    if (ok && ::GetWindowRect(m_hWnd, &window) && ::GetWindowRect(ok, &button))
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, button.top - window.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
      if (HWND hWnd = ::GetDlgItem(m_hWnd, id)) {
        ::ShowWindow(hWnd, SW_HIDE);
        ::EnableWindow(hWnd, FALSE);
      }
    }
  }
  if (!(GetStyle() & WS_CHILD))
    CenterWindow();
  return result;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg))
    return TRUE;
  const UINT message = pMsg->message;
  if (!(message >= WM_KEYFIRST && message <= WM_KEYLAST) &&
      !(message >= WM_MOUSEFIRST && message <= WM_MOUSELAST))
    return FALSE;
  return static_cast<BOOL>(::SendMessageW(m_hWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)));
}

BOOL CPropertySheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if ((nCode != CN_COMMAND && static_cast<UINT>(nCode) != CN_UPDATE_COMMAND_UI) || nID == 0 ||
      nID >= 0xF000)
    return FALSE;
  CWinThread* thread = AfxGetThread();
  return thread && thread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  if (message != WM_NCDESTROY && message != WM_DESTROY)
    CheckClosed();
  return result;
}

// After any message: has the control closed a modeless sheet?
void CPropertySheet::CheckClosed() {
  if (!m_bModeless || m_bDestroyPosted || m_bInCheck || !m_bInitialized || !m_hWnd)
    return;
  m_bInCheck = true;
  const LRESULT page = ::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
  m_bInCheck = false;
  if (!page) {
    m_bDestroyPosted = true;
    ::PostMessageW(m_hWnd, WM_FX_DESTROYSHEET, 0, 0);
  }
}

// The control drops its current page for a moment while it switches pages
// too; only a sheet that still has none when the posted message arrives has
// closed.
LRESULT CPropertySheet::OnDestroySheet(WPARAM, LPARAM) {
  m_bDestroyPosted = false;
  if (m_hWnd && ::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0))
    return 0;
  DestroyWindow();
  return 0;
}

// The dialog default would turn WM_CLOSE into IDCANCEL: for a modeless
// sheet that runs a derived sheet's Cancel handler a second time, which
// closes it once more. The window goes at once instead.
void CPropertySheet::OnClose() {
  if (!m_bModeless) {
    Default();
    return;
  }
  m_nModalResult = IDCANCEL;
  DestroyWindow();
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMFCPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CMFCPropertyPage, CPropertyPage)
END_MESSAGE_MAP()

CMFCPropertyPage::CMFCPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption) {}

CMFCPropertyPage::CMFCPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption)
    : CPropertyPage(lpszTemplateName, nIDCaption) {}

IMPLEMENT_DYNAMIC(CMFCPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CMFCPropertySheet, CPropertySheet)
END_MESSAGE_MAP()

CMFCPropertySheet::CMFCPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {}

CMFCPropertySheet::CMFCPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}

namespace {

const UINT kSheetListId = 0x3022;  // beside the sheet's own control ids
const int kSheetListGap = 6;

}  // namespace

void CMFCPropertySheet::SetLook(PropSheetLook look, int nNavControlWidth) {
  m_look = look;
  m_nNavControlWidth = nNavControlWidth > 0 ? nNavControlWidth : 100;
}

BOOL CMFCPropertySheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  if (m_look == PropSheetLook_List)
    BuildList();
  return result;
}

// The sheet grows by the list's width; everything in it moves right, and the
// hidden tab control still says where the pages go. The list shows the
// tabs' texts, so the pages' own captions.
void CMFCPropertySheet::BuildList() {
  CTabCtrl* tab = GetTabControl();
  if (!tab || m_wndList.m_hWnd)
    return;
  CRect tabRect;
  tab->GetWindowRect(&tabRect);
  ScreenToClient(&tabRect);
  const int shift = m_nNavControlWidth + kSheetListGap;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CRect rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&rect), 2);
    ::SetWindowPos(child, nullptr, rect.left + shift, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  tab->ShowWindow(SW_HIDE);
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width() + shift, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  const CRect listRect(tabRect.left, tabRect.top, tabRect.left + m_nNavControlWidth, tabRect.bottom);
  if (!m_wndList.CreateEx(WS_EX_CLIENTEDGE, L"LISTBOX", nullptr,
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                          listRect, this, kSheetListId))
    return;
  m_wndList.SetFont(GetFont(), FALSE);
  ::SetWindowPos(m_wndList.m_hWnd, tab->m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const int count = static_cast<int>(::SendMessageW(tab->m_hWnd, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 256;
    ::SendMessageW(tab->m_hWnd, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    m_wndList.AddString(text);
  }
  SyncList();
  if (!(GetStyle() & WS_CHILD))
    CenterWindow();
}

void CMFCPropertySheet::SyncList() {
  if (!m_wndList.m_hWnd)
    return;
  const int active = GetActiveIndex();
  if (active >= 0 && m_wndList.GetCurSel() != active)
    m_wndList.SetCurSel(active);
}

BOOL CMFCPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_wndList.m_hWnd && LOWORD(wParam) == kSheetListId && reinterpret_cast<HWND>(lParam) == m_wndList.m_hWnd) {
    if (HIWORD(wParam) == LBN_SELCHANGE) {
      const int selected = m_wndList.GetCurSel();
      if (selected >= 0 && selected != GetActiveIndex() && !SetActivePage(selected))
        SyncList();  // the page refused to be left
    }
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

// Pages change also by the keyboard and by SetActivePage: the list follows.
LRESULT CMFCPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CPropertySheet::WindowProc(message, wParam, lParam);
  if (m_wndList.m_hWnd && m_hWnd &&
      (message == PSM_SETCURSEL || message == PSM_SETCURSELID || message == WM_NOTIFY))
    SyncList();
  return result;
}
