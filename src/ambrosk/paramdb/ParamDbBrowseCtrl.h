// An edit field with a browse button for a parameter-database file: the
// button opens the parameter databases' open-file dialog, and a confirmed
// file is kept and announced to the parent with the registered message
// "WM_PARAMDB_BROWSE_COMPLETED" (word and long parameter 0; the message
// does not say which control sent it).
#pragma once

#include <framework/framework.h>

// The number of "WM_PARAMDB_BROWSE_COMPLETED", registered when the library
// loads; a receiver may register the name itself.
AMBROSK_API extern UINT WM_PARAMDB_BROWSE_COMPLETED;

class AMBROSK_API CParamDbBrowseCtrl : public CMFCEditBrowseCtrl {
  DECLARE_DYNAMIC(CParamDbBrowseCtrl)
public:
  static constexpr int kFolderCapacity = 260;  // characters, the terminator included

  CParamDbBrowseCtrl();
  ~CParamDbBrowseCtrl() override;

  // Once the edit window exists. A folder that is null or empty keeps the
  // default; one of 260 characters or more does not fit and is refused.
  void PrepareParamDbBrowser(const wchar_t* defaultFolder);
  void SetDefaultFilename(const wchar_t* fileName);

  // The file of the last confirmed browse, or the name set by hand.
  const CString& GetFileName() const { return m_fileName; }
  const wchar_t* GetDefaultFolder() const { return m_defaultFolder; }

protected:
  void OnBrowse() override;
  // Posts the message to the parent, else the owner; nothing without both.
  void NotifyParent(std::uint32_t wParam, std::int32_t lParam);

  DECLARE_MESSAGE_MAP()

private:
  wchar_t m_defaultFolder[kFolderCapacity];
  CString m_fileName;
};
