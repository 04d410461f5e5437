// The name dialog of a new or cloned layout page: the file of the page and
// its title; on OK the title's form as a module instance name.
#pragma once

#include <framework/framework.h>

class ORVANEL_API CNamenFragenDialog : public CDialog {
public:
  explicit CNamenFragenDialog(CWnd* parent = nullptr);

  INT_PTR DoModal() override;

  CString m_dateiName;
  CString m_titel;
  // Set while cloning: a chosen existing file does not give its title.
  int m_titelBehalten = 0;
  CString m_fensterTitel;
  // The title as instance name: blanks and tabs "_", ":" and "=" "-".
  CString m_bezeichner;

  static CString BezeichnerZu(const CString& title);
  static CString MitEndung(const CString& file);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnAuswahl();
  DECLARE_MESSAGE_MAP()
};
