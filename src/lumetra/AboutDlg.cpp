/*
 * Builds the version and program texts when the dialog is constructed and hands them to the
 * controls through the data exchange. A click on the download button reads the address at that
 * moment and passes it to an opener function that every instance shares and that can be replaced.
 */
#include "lumetra/AboutDlg.h"

#include <dovrane/BuildInfo.h>

#include "resource.h"

namespace {

const wchar_t* const kStandardDownload = L"https://www.korvan.com/downloads/lumetra";

void AdresseImShellOeffnen(const CString& address) {
  ::ShellExecuteW(nullptr, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

CAboutDlg::AdressOeffner g_adressOeffner = &AdresseImShellOeffnen;

}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
  ON_BN_CLICKED(IDC_ABOUT_DOWNLOAD, OnDownload)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_LUMETRA_ABOUT, parent) {
  m_version = VersionText();
  // One element longer than the size passed and zeroed, so the path stays terminated even when it
  // is cut at MAX_PATH.
  wchar_t program[MAX_PATH + 1] = {};
  ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  m_programm = program;
}

void CAboutDlg::SetAdressOeffner(AdressOeffner opener) {
  // Null restores the shell opener, so OnDownload can call the pointer unchecked.
  g_adressOeffner = opener ? opener : &AdresseImShellOeffnen;
}

CString CAboutDlg::DownloadAdresse() {
  CWinApp* app = AfxGetApp();
  return app ? app->GetProfileString(L"Settings", L"DownloadAddress", kStandardDownload) : CString(kStandardDownload);
}

CString CAboutDlg::VersionText() {
  CString text;
  text.Format(L"%s, Rev. %d", BuildInfo::Datum().GetString(), BuildInfo::Revision());
  return text;
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ABOUT_VERSION, m_version);
  DDX_Text(pDX, IDC_ABOUT_PROGRAMM, m_programm);
}

void CAboutDlg::OnDownload() {
  g_adressOeffner(DownloadAdresse());
}
