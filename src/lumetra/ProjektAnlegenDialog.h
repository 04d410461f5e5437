// The dialog that creates a new, empty project: the path of a new project
// base file, and the base file, the configuration file and the application
// file written beside it from fixed templates.
#pragma once

#include <framework/framework.h>

namespace ProjektVorlagen {

// The texts of the three files, lines ended by CR LF.
CString Basisdatei(const CString& basePath);
CString Konfigurationsdatei();
// German when the primary language of the user's default language is.
CString Anwendungsdatei(bool german);
// The drive and directory of a path, with its trailing backslash.
CString OrdnerVon(const CString& path);
// Writes the text in code page 1252 without a byte-order mark, so that the
// file appears complete or not at all; false when it could not be written.
bool Schreiben(const CString& path, const CString& text);

}  // namespace ProjektVorlagen

class CProjektAnlegenDialog : public CDialogEx {
public:
  explicit CProjektAnlegenDialog(CWnd* parent = nullptr);

  CString m_basisPfad;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnBrowse();
  DECLARE_MESSAGE_MAP()
};
