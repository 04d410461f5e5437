// Where the current project lives, and the two options of this computer
// that apply to every project: remember the project for the next start, and
// ignore the project hint of archives from Vospel.
#pragma once

#include <framework/framework.h>

class CProjektPfadDialog : public CDialogEx {
public:
  explicit CProjektPfadDialog(CWnd* parent = nullptr);

  // Opens the folder in the shell (tests replace it).
  using OrdnerOeffner = void (*)(HWND owner, const CString& folder);
  static void SetOrdnerOeffner(OrdnerOeffner opener);

  CString m_basisDatei;
  CString m_projektOrdner;
  int m_projektMerken = 1;
  int m_vospelIgnorieren = 0;

  INT_PTR DoModal() override;
  // Fills the fields as DoModal does before the dialog opens.
  void Vorbereiten();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnOrdnerOeffnen();
  DECLARE_MESSAGE_MAP()
};
