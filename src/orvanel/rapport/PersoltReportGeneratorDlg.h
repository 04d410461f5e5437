// The settings window of the report-generator module (template 1017,
// modeless): whether and for which runs reports are made, the report
// project and its macro, printing and closing of the report pages, and an
// archive to try the macro on. It holds the module's settings also while its
// window is closed.
#pragma once

#include <framework/framework.h>

#include <sivrane/ComboBoxX.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/XEditBrowseCtrl.h>

class CPersoltReportGenerator;

class ORVANEL_API CPersoltReportGeneratorDlg : public CDialog3d {
  DECLARE_DYNAMIC(CPersoltReportGeneratorDlg)
public:
  // The macro box's entry while there is no core, and the macro name then.
  static constexpr const wchar_t* kKeinMakro = L"\x2014";

  explicit CPersoltReportGeneratorDlg(CWnd* parent = nullptr);
  ~CPersoltReportGeneratorDlg() override;

  void ModulSetzen(CPersoltReportGenerator* module) { m_pModul = module; }
  // Shows the name in the archive field; a name other than the chosen
  // archive empties the choice.
  void ArchivNameSetzen(const CString& name);
  // The enable states of the controls that need a core or the active switch.
  void FreigabenSetzen();
  bool FensterExistiert() const { return GetSafeHwnd() != nullptr; }
  void Schliessen();

  // The buttons, also for tests.
  void OnReportSetup();
  void OnJetztStarten();
  void OnAnwenden();
  void OnAktivGeklickt();
  LRESULT OnBrowseFertig(WPARAM control, LPARAM);

  // ---- the settings and the window's state (the members of the module's
  // table; the module reads and writes them)
  bool m_shown = false;
  CPersoltReportGenerator* m_pModul = nullptr;
  int m_aktiv = 0;
  int m_bedingung = 0;
  CString m_projektPfad;
  CString m_makroName = kKeinMakro;
  int m_alleDrucken = 0;
  int m_sofort = 0;
  int m_keinReportBeiWiedergabe = 1;
  int m_seitenBehalten = 1;
  CString m_archivFeld;
  CString m_gewaehltesArchiv;

  CComboBoxX m_bedingungBox;
  CXEditBrowseCtrl m_projektBrowser;
  CComboBox m_makroBox;
  CXEditBrowseCtrl m_archivBrowser;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  DECLARE_MESSAGE_MAP()

private:
  bool Uebernehmen();
  void ProjektPfadBehandeln(const CString& previous);
  void MakroBoxFuellen();
};
