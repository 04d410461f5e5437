// The dialog that manages a list of connections of either kind (result
// databases or data servers): the active one, adding, editing, testing,
// deleting, export, import (also by dropping files) and reset. It changes
// the list it is given directly.
// Internal: the lists' ShowSelectionDialog opens it.
#pragma once

#include <framework/framework.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/XListCtrl.h>

#include "ambrosk/settings/OstrelConnectionInfo.h"
#include "ambrosk/settings/ResultDbConnectionInfo.h"

class CResultDbConnectionListDialog : public CDialog3d {
public:
  // Exactly one of the lists is given.
  CResultDbConnectionListDialog(CResultDbConnectionInfoList* resultDbList, COstrelConnectionInfoList* ostrelList,
                                CWnd* parent);

  bool m_changed = false;
  bool m_revealUserName = false;
  // Imported as soon as the dialog opens, then forgotten.
  CString m_importFile;

  void ImportConnectionFile(const wchar_t* path);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  void OnActivate();
  void OnSettings();
  void OnTest();
  void OnNew();
  void OnDelete();
  void OnExport();
  void OnImport();
  void OnReset();
  void OnDropFiles(HDROP drop);

  DECLARE_MESSAGE_MAP()

private:
  template <class Kind> friend struct ConnectionListSteps;
  friend struct ConnectionListAccess;

  // Runs the step with a null pointer of the kind of connection managed.
  template <class Step>
  void ForKind(Step step);
  void FillList();
  void* SelectedEntry();

  CResultDbConnectionInfoList* m_resultDbList;
  COstrelConnectionInfoList* m_ostrelList;
  CXListCtrl m_list;
};
