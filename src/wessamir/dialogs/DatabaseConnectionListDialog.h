// The dialog that manages a list of named production-database
// configurations: new, delete, copy, rename, edit, activate, and import and
// export of connection-info files. Every change goes to the list at once.
// It cannot be left by Escape or its close box; Close needs an active entry.
#pragma once

#include <framework/framework.h>
#include <sivrane/Dialog3d.h>

class CDatabaseConnectionDataList;

class WESSAMIR_API CDatabaseConnectionListDialog : public CDialog3d {
public:
  CDatabaseConnectionListDialog(CDatabaseConnectionDataList& list, CWnd* parent = nullptr);

  // Imports one connection-info file as a new configuration and opens the
  // connection dialog on it; false when the file cannot be read or its name
  // is taken.
  bool ImportConnectionSettingsFile(const CString& path);

  CButton m_activateButton;
  CEdit m_activeEdit;
  CButton m_editButton;
  CListBox m_namesList;
  CButton m_closeButton;
  CButton m_renameButton;
  CButton m_deleteButton;
  CButton m_copyButton;
  CButton m_newButton;
  bool m_debugFlag = false;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  void OnAddNew();
  void OnCopy();
  void OnRemove();
  void OnRename();
  void OnEdit();
  void OnSelchangeNames();
  void OnDblclkNames();
  void OnActivate();
  void OnExport();
  void OnImport();
  DECLARE_MESSAGE_MAP()

private:
  void SetupDialogLayout();
  void BuildList();
  void EnableButtons();
  // The selected name; false without a selection.
  bool SelectedName(CString& name) const;
  // The connection dialog on an entry just added; Cancel removes it again.
  void EditNewEntry(const CString& name);
  bool AskName(const CString& proposal, CString& name);

  CDatabaseConnectionDataList& m_list;
};
