// The dialog that edits one production-database settings object: the login,
// the connection string as one option per line and both time-outs; it tests
// a connection and exports or imports a connection-info file. OK writes the
// settings, Cancel leaves them as they were.
#pragma once

#include <framework/framework.h>
#include <sivrane/Dialog3d.h>

class CDatabaseConnectionData;

class WESSAMIR_API CDatabaseConnectionDialog : public CDialog3d {
public:
  CDatabaseConnectionDialog(CDatabaseConnectionData& settings, CWnd* parent = nullptr);
  ~CDatabaseConnectionDialog() override;

  // Set by the creator before the dialog is shown: the user name is then
  // shown in plain text.
  bool m_debugFlag = false;

  // Every ";" of a connection string followed by a line break, and back.
  static CString OneOptionPerLine(const CString& connectionString);
  static CString OptionsAsConnectionString(const CString& options);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Opens and gives back a connection on the test's scratch settings; a
  // failure raises CDatabaseAccessorException.
  virtual void OpenTestConnection(const CDatabaseConnectionData& scratch);

  void OnTest();
  void OnExport();
  void OnImport();
  DECLARE_MESSAGE_MAP()

private:
  void SetupLayout();
  // False when a field does not read (the framework has said so).
  bool WriteSettingsObject(CDatabaseConnectionData& target);
  void MaskLogin();

  int m_commandTimeout = 0;
  CString m_connectionOptions;
  int m_connectionTimeout = 0;
  int m_testTimeLimit = 3;
  CString m_password;
  CString m_userName;
  CDatabaseConnectionData& m_settings;
};
