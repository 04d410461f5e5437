// The dialog that edits the ordered list of archive search folders, in an
// editable list whose Browse button picks a folder.
// Internal: the archive file service opens it.
#pragma once

#include <framework/framework.h>
#include <sivrane/Dialog3d.h>

class CSortablePathListCtrl : public CVSListBox {
public:
  // The picker's start folder, offered as a place when it exists.
  static const wchar_t* const kArchiveFolder;
  void OnBrowse() override;
};

class CArchiveSearchPathsDialog : public CDialog3d {
public:
  CArchiveSearchPathsDialog(const CStringList& paths, CWnd* parent);

  // After OK: the folders in order, each ending with a backslash, no text twice.
  CStringList m_paths;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  DECLARE_MESSAGE_MAP()

private:
  CSortablePathListCtrl m_listCtrl;
};
