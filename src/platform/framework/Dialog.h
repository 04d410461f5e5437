// CDialog and CDialogEx: dialogs from templates that are found through the
// resource chain in the chosen interface language, shown modal (DoModal, the
// framework's own modal loop, so messages keep their pre-translation) or
// modeless (Create), with data exchange between member variables and
// controls (DoDataExchange, UpdateData).
#pragma once

#include <windows.h>

#include "framework/Wnd.h"

class FRAMEWORK_API CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless: creates the window from the template; a null parent makes the
  // main window the owner. FALSE when the template is missing or the
  // creation failed.
  virtual BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                              HINSTANCE hInst = nullptr);
  // Makes DoModal use the given template instead of a resource.
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

  // Modal: runs the dialog until EndDialog and returns its result; -1 when
  // the template is missing or the window could not be created. The owner
  // is disabled meanwhile (AfxGetSafeOwner decides it for a null parent).
  virtual INT_PTR DoModal();
  // Ends a modal dialog with the result (a modeless one is only hidden).
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  BOOL MapDialogRect(LPRECT lpRect) const;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The dialog's own table first, then the application object's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // The template and its module as the dialog will use them.
  LPCWSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;

protected:
  virtual void OnOK();
  virtual void OnCancel();

  // Window creation from a found template, bound to this object.
  BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, HWND hWndParent, HINSTANCE hInst);
  // The template of m_lpszTemplateName or the indirect one, with its module.
  LPCDLGTEMPLATE FindTemplate(HINSTANCE* phInst) const;

  // Keeps a name given as text; an id travels in the pointer.
  void SetTemplateName(LPCWSTR lpszTemplateName);

  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  CWnd* m_pParentWnd = nullptr;
  HWND m_hWndTop = nullptr;  // the top-level window DoModal disabled

  DECLARE_MESSAGE_MAP()

private:
  CString m_strTemplateName;  // owns a template name given as text
};

// The dialog procedure of every framework dialog: WM_INITDIALOG calls the
// object's OnInitDialog; everything else is left to the window procedure.
FRAMEWORK_API INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The extended dialog of the framework's newer controls; it behaves as CDialog.
class FRAMEWORK_API CDialogEx : public CDialog {
  DECLARE_DYNAMIC(CDialogEx)
public:
  CDialogEx() = default;
  explicit CDialogEx(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialogEx(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

protected:
  DECLARE_MESSAGE_MAP()
};

// The state of one UpdateData pass. When a value fails (Fail), every
// variable written earlier in the pass gets its previous value back, the
// focus goes to the failing control and the pass ends with a CUserException.
class FRAMEWORK_API CDataExchange {
public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
  ~CDataExchange();
  CDataExchange(const CDataExchange&) = delete;
  CDataExchange& operator=(const CDataExchange&) = delete;

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  UINT m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;

  // The control of the id, remembered as the one a failure returns to.
  // Fail() when the dialog has no such control.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  [[noreturn]] void Fail();

  // Remembers how to give a variable its value back; DDX_ functions call it
  // before they write while saving.
  template <class T>
  void KeepOldValue(T& value) {
    RecordUndo(new Undo<T>(value));
  }

private:
  struct UndoBase {
    virtual ~UndoBase() = default;
    virtual void Restore() = 0;
    UndoBase* next = nullptr;
  };
  template <class T>
  struct Undo : UndoBase {
    explicit Undo(T& value) : target(value), old(value) {}
    void Restore() override { target = old; }
    T& target;
    T old;
  };
  void RecordUndo(UndoBase* undo);
  UndoBase* m_pUndo = nullptr;
};

// Binds a member control object to the dialog's control (subclassing it)
// the first time; later calls leave it bound.
FRAMEWORK_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Texts and numbers of edit controls (any window text). Numbers are read
// and shown in the "C" locale ("2.5", never "2,5"), whatever the process's
// numeric locale. A text that is no number shows the framework's message
// and fails.
FRAMEWORK_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
FRAMEWORK_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
FRAMEWORK_API void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
FRAMEWORK_API void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
FRAMEWORK_API void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
FRAMEWORK_API void DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value);
FRAMEWORK_API void DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value);
FRAMEWORK_API void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
FRAMEWORK_API void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// Check box state: 0, 1 or 2 (indeterminate).
FRAMEWORK_API void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Index of the checked button in the group that starts with nIDC (WS_GROUP),
// -1 when none is checked.
FRAMEWORK_API void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Combo box: the edit text (or, for a drop-down list, the selected entry's
// text); filling selects the first entry that starts with the text.
FRAMEWORK_API void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// Combo box: the index of the selection, -1 for none.
FRAMEWORK_API void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Checked only while saving: a value outside the range shows the
// framework's range message and fails.
FRAMEWORK_API void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
FRAMEWORK_API void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
FRAMEWORK_API void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal,
                                    double maxVal);

// The framework's own messages (in the chosen interface language).
FRAMEWORK_API CString AfxLoadFrameworkString(UINT nID);
