// The about box: the build's date and revision, the program file, and a
// button that opens the maker's download page of manuals and new versions.
#pragma once

#include <framework/framework.h>

class CAboutDlg : public CDialog {
public:
  explicit CAboutDlg(CWnd* parent = nullptr);

  // Opens an address in the shell (tests replace it).
  using AdressOeffner = void (*)(const CString& address);
  static void SetAdressOeffner(AdressOeffner opener);
  // The download page: the profile's "Settings"/"DownloadAddress", else the
  // maker's page.
  static CString DownloadAdresse();
  // The build date, ", Rev. " and the revision.
  static CString VersionText();

  CString m_version;
  CString m_programm;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDownload();
  DECLARE_MESSAGE_MAP()
};
