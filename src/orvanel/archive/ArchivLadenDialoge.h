// The two small dialogs of archive loading: the question for the name
// extension given to the data entries of the measurements about to be read,
// and the modeless progress of loading every archive of a folder.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class ORVANEL_API CNamenszusatzFragenDialog : public CDialog3d {
  DECLARE_DYNAMIC(CNamenszusatzFragenDialog)
public:
  explicit CNamenszusatzFragenDialog(CWnd* parent = nullptr);

  // Non-empty and free of blanks, colons, square brackets and braces.
  static bool Geeignet(const CString& extension);
  // The last extension accepted by any of these dialogs since the start.
  static CString LetzterZusatz();

  // Valid after OK.
  CString m_namenszusatz;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
};

class ORVANEL_API OrdnerLadenFortschrittDialog : public CDialog3d {
  DECLARE_DYNAMIC(OrdnerLadenFortschrittDialog)
public:
  explicit OrdnerLadenFortschrittDialog(CWnd* parent = nullptr);
  ~OrdnerLadenFortschrittDialog() override;

  // Opens the window the first time, else brings it to the top.
  void Zeigen();
  // Stores the values; while shown, writes them and repaints at once.
  void Aktualisieren(const wchar_t* fileTitle, int loaded, int rejected);
  // Closes the window as OK does.
  void Schliessen();

  bool m_gezeigt = false;
  int m_gesamt = 0;
  bool m_stopGewuenscht = false;
  int m_geladen = 0;
  int m_verworfen = 0;
  CString m_aktuelleDatei;
  int m_noch = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  // "Stop!" is button 2.
  void OnCancel() override;
};
