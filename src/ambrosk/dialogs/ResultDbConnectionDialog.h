// The dialog that edits one result-database connection: on a copy, which
// the caller takes over after OK when the changed flag is set.
// Internal: the library's own code opens it.
#pragma once

#include <framework/framework.h>
#include <sivrane/Dialog3d.h>

#include "ambrosk/settings/ResultDbConnectionInfo.h"

class CResultDbConnectionDialog : public CDialog3d {
public:
  CResultDbConnectionDialog(const CResultDbConnectionInfo* connection, CWnd* parent);

  CResultDbConnectionInfo m_connection;
  // Set once a field differs from the copy; stays set.
  bool m_changed = false;
  // The user name in clear (the list dialog's choice); the password stays masked.
  bool m_revealUserName = false;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;

  void OnTestConnection();
  void OnProviderMenu();

  DECLARE_MESSAGE_MAP()

private:
  void SetUpProviderMenu();
  void SetUpToolTips();
  void SetProtocolTip(bool german);
  void TakeOverFields();

  unsigned m_mask = 7;
  CMFCMenuButton m_menuButton;
  CMenu m_menu;
  CToolTipCtrl m_toolTip;
  wchar_t m_tipText[100] = {};
};
