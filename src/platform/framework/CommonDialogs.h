// The system's common dialogs: the file dialog (in the new style over the
// shell's IFileDialog, with the classic dialog as the fallback), the folder
// picker built on it, the colour dialog and the font dialog. Each keeps its
// settings in the system's own structure (m_ofn, m_cc, m_cf), which callers
// fill before DoModal.
#pragma once

#include <windows.h>
#include <commdlg.h>
#include <shobjidl.h>

#include <utility>
#include <vector>

#include "framework/Collections.h"
#include "framework/CString.h"
#include "framework/Dialog.h"

class FRAMEWORK_API CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)
public:
  explicit CCommonDialog(CWnd* pParentWnd);
};

// The test seam of the file dialogs: the next DoModal of a file dialog of the
// process (derived ones and the folder picker too) is answered with a given
// path or with Cancel, without the system's dialog. Only the system's dialog
// is replaced: the derived dialog's OnFileNameOK still judges the path, and
// the caller reads the answer as it would the user's.
class FRAMEWORK_API CFileDialogSeam {
public:
  struct Check {
    DWORD nID = 0;
    CString strLabel;
    BOOL bChecked = FALSE;
  };
  // What the answered dialog was asked, as it stood when DoModal ran; the
  // check boxes with the states the seam left them in.
  struct Request {
    BOOL bOpenFileDialog = TRUE;
    BOOL bFolderPicker = FALSE;
    CString strTitle;
    CString strFilter;  // with "|" between its pieces, as the caller gives it
    CString strInitialDir;
    CString strDefExt;
    CString strFileName;
    DWORD dwFlags = 0;
    std::vector<Check> checks;
  };

  // The next dialog answers IDOK with the path; the check boxes named are
  // set to the given states first.
  static void AnswerNext(LPCWSTR lpszPath, std::vector<std::pair<DWORD, BOOL>> checks = {});
  // The next dialog answers IDCANCEL.
  static void CancelNext();
  // Whether an answer is still waiting for a dialog.
  static BOOL IsArmed();
  // The last answered dialog's request; FALSE when none was answered since Reset.
  static BOOL GetLastRequest(Request& request);
  // Drops a waiting answer and the last request.
  static void Reset();
};

class FRAMEWORK_API CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)
public:
  // lpszFilter pairs descriptions and patterns with "|" ("Texts|*.txt|All|*.*||").
  // lpszFileName starts the file name (with a folder, also the start folder).
  // bVistaStyle uses the shell's dialog when it can be made (COM must be
  // initialised on the thread); otherwise, and for FALSE, the classic one.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr,
                       LPCWSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       LPCWSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr, DWORD dwSize = 0,
                       BOOL bVistaStyle = TRUE);
  ~CFileDialog() override;

  // The settings (flags, title, start folder, file-name buffer). A caller
  // may point lpstrFile and nMaxFile at a buffer of its own; the chosen
  // name is written there only on OK, so a cancelled dialog leaves it as it
  // was, and so does a name that does not fit (the dialog then answers
  // IDCANCEL).
  OPENFILENAMEW m_ofn{};
  OPENFILENAMEW& GetOFN() { return m_ofn; }
  const OPENFILENAMEW& GetOFN() const { return m_ofn; }

  // IDOK or IDCANCEL.
  INT_PTR DoModal() override;

  // The chosen name: the whole path, the name, its extension (no dot), the
  // name without extension, the folder.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  // Several files (OFN_ALLOWMULTISELECT): walks their full paths.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

  void SetDefExt(LPCWSTR lpszExt);
  BOOL IsVistaStyle() const { return m_pIFileDialog != nullptr; }

  // The shell dialog's interfaces (null in the classic style); not AddRef'd.
  IFileOpenDialog* GetIFileOpenDialog();
  IFileSaveDialog* GetIFileSaveDialog();
  IFileDialogCustomize* GetIFileDialogCustomize();

  // Controls of its own in the shell dialog, added before DoModal; the
  // values are read in OnFileNameOK or after DoModal. E_NOTIMPL in the
  // classic style.
  HRESULT AddText(DWORD dwIDCtl, LPCWSTR lpszText);
  HRESULT AddEditBox(DWORD dwIDCtl, LPCWSTR lpszText);
  HRESULT AddCheckButton(DWORD dwIDCtl, LPCWSTR lpszLabel, BOOL bChecked);
  HRESULT AddComboBox(DWORD dwIDCtl);
  HRESULT AddRadioButtonList(DWORD dwIDCtl);
  HRESULT AddControlItem(DWORD dwIDCtl, DWORD dwIDItem, LPCWSTR lpszLabel);
  HRESULT StartVisualGroup(DWORD dwIDCtl, LPCWSTR lpszLabel);
  HRESULT EndVisualGroup();
  HRESULT SetControlLabel(DWORD dwIDCtl, LPCWSTR lpszLabel);
  HRESULT SetControlState(DWORD dwIDCtl, CDCONTROLSTATEF dwState);
  HRESULT GetCheckButtonState(DWORD dwIDCtl, BOOL& bChecked) const;
  HRESULT SetCheckButtonState(DWORD dwIDCtl, BOOL bChecked);
  HRESULT GetEditBoxText(DWORD dwIDCtl, CString& strText) const;
  HRESULT SetEditBoxText(DWORD dwIDCtl, LPCWSTR lpszText);
  HRESULT GetSelectedControlItem(DWORD dwIDCtl, DWORD& dwIDItem) const;
  HRESULT SetSelectedControlItem(DWORD dwIDCtl, DWORD dwIDItem);
  // A folder among the dialog's places (at the top or the bottom).
  HRESULT AddPlace(LPCWSTR lpszFolder, FDAP fdap = FDAP_TOP);

  // While the dialog is open: takes the current choice (file names, file
  // type) into m_ofn, so that the getters answer from it.
  void UpdateOFNFromShellDialog();

protected:
  // The test seam's answer in place of the system's dialog; false when no
  // answer waits.
  bool AnswerFromSeam(INT_PTR& result);

  // The user confirmed a name; TRUE refuses it and keeps the dialog open.
  virtual BOOL OnFileNameOK();
  // The file type changed (m_ofn.nFilterIndex is up to date).
  virtual void OnTypeChange();
  // An entry of a combo box or radio button list of the dialog was chosen.
  virtual void OnItemSelected(DWORD dwIDCtl, DWORD dwIDItem);

private:
  friend class CFileDialogEvents;
  friend UINT_PTR CALLBACK AfxFileDialogHook(HWND, UINT, WPARAM, LPARAM);

  INT_PTR RunShellDialog();
  INT_PTR RunClassicDialog();
  void ApplyToShellDialog();
  // Writes the chosen names in the classic layout (one full path, or the
  // folder and the names each ended by a zero); false when they do not fit.
  bool StoreResult(const std::vector<CString>& paths);
  bool CollectShellResult(std::vector<CString>& paths, bool whileOpen) const;

  BOOL m_bOpenFileDialog;
  CString m_strFilter;  // with zeros in place of "|"
  CString m_strDefExt;
  wchar_t m_szFileName[MAX_PATH] = {};
  wchar_t m_szFileTitle[MAX_PATH] = {};
  IFileDialog* m_pIFileDialog = nullptr;
  IFileOpenDialog* m_pIFileOpenDialog = nullptr;
  IFileSaveDialog* m_pIFileSaveDialog = nullptr;
  IFileDialogCustomize* m_pIFileDialogCustomize = nullptr;
  HWND m_hWndShell = nullptr;
  // The shell dialog's options as last applied (at first, its own).
  FILEOPENDIALOGOPTIONS m_fosApplied = 0;
  // The check boxes added, so that the seam can record and set them.
  std::vector<CFileDialogSeam::Check> m_checks;
  bool m_bSeamAnswered = false;
};

// Chooses a folder (the file dialog in its folder mode); GetPathName gives
// it. Without the shell's dialog DoModal answers IDCANCEL.
class FRAMEWORK_API CFolderPickerDialog : public CFileDialog {
  DECLARE_DYNAMIC(CFolderPickerDialog)
public:
  explicit CFolderPickerDialog(LPCWSTR lpszFolder = nullptr, DWORD dwFlags = 0,
                               CWnd* pParentWnd = nullptr, DWORD dwSize = 0,
                               BOOL fNonFileSystemFolders = FALSE);
  INT_PTR DoModal() override;

private:
  BOOL m_bNonFileSystemFolders;
};

class FRAMEWORK_API CColorDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CColorDialog)
public:
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

  CHOOSECOLORW m_cc{};

  // IDOK or IDCANCEL; the colour stays the initial one on cancel.
  INT_PTR DoModal() override;
  COLORREF GetColor() const { return m_cc.rgbResult; }
  void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }
  // The sixteen custom colours every colour dialog of the process shares.
  static COLORREF* GetSavedCustomColors();
};

class CDC;

class FRAMEWORK_API CFontDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFontDialog)
public:
  // Opens on a copy of the caller's font when one is given; printer fonts
  // (CF_PRINTERFONTS) are listed from the printer context when there is one.
  explicit CFontDialog(LPLOGFONTW lplfInitial = nullptr,
                       DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS, CDC* pdcPrinter = nullptr,
                       CWnd* pParentWnd = nullptr);

  CHOOSEFONTW m_cf{};
  // The font the dialog opens on and, after OK, the chosen one.
  LOGFONTW m_lf{};

  // IDOK or IDCANCEL. On OK the chosen font is also copied into the caller's
  // LOGFONTW; on cancel nothing changes.
  INT_PTR DoModal() override;
  void GetCurrentFont(LPLOGFONTW lplf);
  // The chosen size in tenths of a point.
  int GetSize() const { return m_cf.iPointSize; }
  CString GetFaceName() const { return CString(m_lf.lfFaceName); }
  COLORREF GetColor() const { return m_cf.rgbColors; }
  int GetWeight() const { return m_lf.lfWeight; }
  BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
  BOOL IsItalic() const { return m_lf.lfItalic ? TRUE : FALSE; }

private:
  LOGFONTW* m_pCallerFont = nullptr;
};
