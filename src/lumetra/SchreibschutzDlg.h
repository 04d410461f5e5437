// The dialog of what a project may save: the global write protection (shown
// only), the current write protection, the lock of window positions and the
// automatic saving at exit, each a push-like picture switch.
#pragma once

#include <framework/framework.h>

class CSchreibschutzDlg : public CDialogEx {
public:
  explicit CSchreibschutzDlg(CWnd* parent = nullptr);

  bool globalVorgabe = false;
  int globalerSchutz = 0;
  int aktuellerSchutz = 0;
  int fensterGesperrt = 0;
  int autoSpeichern = 0;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnGlobalClicked();
  void OnAktuellClicked();
  void FensterSperreFreigeben();

  CMFCButton m_global;
  CMFCButton m_aktuell;
  CMFCButton m_fenster;
  CMFCButton m_autoSpeichern;
  DECLARE_MESSAGE_MAP()
};
