// The dialog that edits the query dialog's seven behaviour settings: it
// works on copies and writes and saves them only on OK (template 237).
#pragma once

#include <framework/framework.h>
#include <sivrane/Dialog3d.h>

#include "orvanel/db/TirrelQuerySettings.h"

class ORVANEL_API CTirrelSettingsDialog : public CDialog3d {
public:
  CTirrelSettingsDialog(CTirrelQuerySettings& settings, CWnd* parent = nullptr);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAutoQueryClicked();

  DECLARE_MESSAGE_MAP()

private:
  void EnableTimeout();

  CTirrelQuerySettings& m_settings;
  // The working copies.
  int m_autoQuery = 0;
  UINT m_autoQueryTimeout = 0;
  UINT m_autoDisplayMax = 0;
  int m_queryKind = 0;  // 0 exact, 1 fast
  UINT m_protokollwerteLadenMax = 0;
  int m_queryForBaseTypes = 0;
  int m_autoClose = 0;
};
