// The dialog that edits one connection to the measurement data server: on a
// copy, with the server check that fills the choice of lines.
// Internal: the library's own code opens it.
#pragma once

#include <framework/framework.h>
#include <sivrane/Dialog3d.h>

#include "ambrosk/settings/OstrelConnectionInfo.h"

class CYmbraConnectionSettingsDlg : public CDialog3d {
public:
  CYmbraConnectionSettingsDlg(const COstrelConnectionInfo* connection, CWnd* parent);

  COstrelConnectionInfo m_connection;
  bool m_changed = false;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;

  void OnCheckServer();
  void OnTestConnection();

  DECLARE_MESSAGE_MAP()

private:
  void SetUpToolTips();
  CString ReadServerName() const;
  bool ReadLineChoice();

  CComboBox m_lines;
  CToolTipCtrl m_toolTip;
  // The factory of the last server check (at first the copy's).
  CString m_factory;
};
