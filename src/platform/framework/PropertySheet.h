// CPropertySheet and CPropertyPage on the system's property-sheet control,
// modal (DoModal, the framework's modal loop) or modeless (Create), and
// their extended forms CMFCPropertySheet and CMFCPropertyPage. Page
// templates and captions come from the resource chain in the chosen
// interface language, taken when the page object is constructed.
#pragma once

#include <windows.h>
#include <prsht.h>

#include <vector>

#include "framework/Controls.h"
#include "framework/Dialog.h"

class CPropertySheet;
class CTabCtrl;  // the tab-control wrapper: a CWnd without data of its own

// Ids of the sheet's standard buttons besides IDOK, IDCANCEL and IDHELP.
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025
#define AFX_IDC_TAB_CONTROL 0x3020

class FRAMEWORK_API CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
public:
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption = 0);
  ~CPropertyPage() override;

  // The page header the sheet hands to the control. Callers may change its
  // flags and title before the sheet is shown.
  PROPSHEETPAGEW m_psp{};

  // Sets the changed state that enables the sheet's Apply button.
  void SetModified(BOOL bChanged = TRUE);
  CPropertySheet* GetParentSheet() const;

  // Notifications from the sheet. OnSetActive/OnKillActive: TRUE lets the
  // page become or stop being the active one (OnKillActive validates with
  // UpdateData). OnApply: TRUE accepts the values (the base calls OnOK).
  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  // Wizard buttons. Back and Next: 0 goes to the neighbouring page, -1 stays,
  // any other value is the template id of the page to show (an id no page
  // of the sheet carries stays too). Finish: TRUE lets the wizard end.
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  virtual BOOL OnWizardFinish();
  void OnOK() override;
  void OnCancel() override;

  // Keys go to the sheet, which runs the keyboard interface for all pages.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The template and caption: looked up at once in the current resource
  // chain, so a caller that switches the resource module around the
  // construction gets that module's page. The constructors call it; a page
  // made with the default constructor calls it itself.
  void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
  void Construct(LPCWSTR lpszTemplateName, UINT nIDCaption = 0);

protected:
  CPropertyPage();
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  CString m_strCaption;

  DECLARE_MESSAGE_MAP()

private:
  friend INT_PTR CALLBACK AfxPropPageDlgProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT GoToWizardPage(LRESULT wanted);
  BOOL m_bFirstSetActive = TRUE;
};

// The dialog procedure the framework gives every page.
FRAMEWORK_API INT_PTR CALLBACK AfxPropPageDlgProc(HWND hWnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam);

class FRAMEWORK_API CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
public:
  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  // The sheet header. Callers may change its flags before the sheet is shown;
  // the page array is filled by the sheet itself.
  PROPSHEETHEADERW m_psh{};

  // Pages are not owned; they must outlive the sheet's window.
  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const;
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  // The page shown now, or before the window exists the page shown first.
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  void SetTitle(LPCWSTR lpszText, UINT nStyle = 0);
  // The sheet's tab control (a temporary object), or null without window.
  CTabCtrl* GetTabControl() const;
  // Presses a standard button (PSBTN_...) as a click would: the command
  // reaches OnCommand first.
  void PressButton(int nButton);

  // Wizard form: SetWizardMode before the window exists; the buttons
  // (PSWIZB_BACK, PSWIZB_NEXT, PSWIZB_FINISH, PSWIZB_DISABLEDFINISH) take
  // effect once the pending messages are handled, so a page may set them in
  // OnSetActive. Modal wizards answer ID_WIZFINISH or IDCANCEL.
  void SetWizardMode();
  BOOL IsWizard() const;
  void SetWizardButtons(DWORD dwFlags);
  void SetFinishText(LPCWSTR lpszText);

  // Modal: runs the sheet and returns IDOK or IDCANCEL, -1 when it could not
  // be created.
  virtual INT_PTR DoModal();
  // Modeless: creates the sheet; a null parent makes the main window the
  // owner, style (DWORD)-1 the framework's default styles. After OK or
  // Cancel the framework destroys the window.
  virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
  void EndDialog(int nEndID);

  // The control's initialisation. A modeless sheet that is no wizard hides
  // and disables its standard buttons and loses the room they take.
  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL ContinueModal() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleInitDialog(WPARAM, LPARAM);
  LRESULT OnDestroySheet(WPARAM, LPARAM);
  // Closing a modeless sheet destroys it; a modal one lets the control
  // cancel, which ends the modal loop with IDCANCEL.
  void OnClose();

  void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
  // Fills m_psh's page array from the pages; false when there are none.
  bool BuildPageArray();
  HWND CreateSheetWindow(HWND hWndOwner);

  std::vector<CPropertyPage*> m_pages;
  std::vector<PROPSHEETPAGEW> m_pageArray;
  CString m_strCaption;
  CWnd* m_pParentWnd = nullptr;
  BOOL m_bModeless = FALSE;
  DWORD m_dwStyle = 0;
  DWORD m_dwExStyle = 0;
  bool m_bDestroyPosted = false;
  bool m_bInCheck = false;
  bool m_bInitialized = false;  // OnInitDialog has run for the current window
  bool m_bWizardWindow = false;  // the current window was made as a wizard

  DECLARE_MESSAGE_MAP()

private:
  friend int CALLBACK AfxPropSheetCallback(HWND, UINT, LPARAM);
  friend class CPropertyPage;
  void CheckClosed();
  // The index of the page made from the template id, or -1.
  int FindPageByTemplateId(LRESULT nIDTemplate) const;
};

// The extended forms: they behave as the plain sheet and page.
class FRAMEWORK_API CMFCPropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CMFCPropertyPage)
public:
  explicit CMFCPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CMFCPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption = 0);

protected:
  CMFCPropertyPage() = default;
  DECLARE_MESSAGE_MAP()
};

// The extended sheet can show its pages' names in a list at its left
// instead of tabs (the list look); a click on a name shows that page.
class FRAMEWORK_API CMFCPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CMFCPropertySheet)
public:
  enum PropSheetLook {
    PropSheetLook_Tabs,
    PropSheetLook_OutlookBar,
    PropSheetLook_Tree,
    PropSheetLook_OneNoteTabs,
    PropSheetLook_List,
  };

  CMFCPropertySheet() = default;
  explicit CMFCPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CMFCPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

  // Chosen before the sheet is shown. Tabs and the list are built; the
  // other looks show tabs. The width is the list's, in pixels.
  void SetLook(PropSheetLook look, int nNavControlWidth = 100);
  PropSheetLook GetLook() const { return m_look; }
  // The list of page names of the list look (null for the other looks or
  // before the window exists).
  CListBox* GetNavigationList() { return m_wndList.m_hWnd ? &m_wndList : nullptr; }

  BOOL OnInitDialog() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  PropSheetLook m_look = PropSheetLook_Tabs;
  int m_nNavControlWidth = 100;
  CListBox m_wndList;

  DECLARE_MESSAGE_MAP()

private:
  void BuildList();
  void SyncList();
};
