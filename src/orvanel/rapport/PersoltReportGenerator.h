// The report-generator module: a module of a test program's tree that
// produces a report for every test run. It copies the archive of the run,
// loads the copy into an archive evaluation core of its own (a second module
// tree on a report project) and starts a Rapport there, driving the core
// only by its external commands. Registered as "CPersoltReportGenerator".
#pragma once

#include <framework/framework.h>

#include <cadrimo/SpecialModeClient.h>

#include <cstdint>

class CGtrArchivLumetra;
class CModuleTree;
class CPersoltReportGeneratorDlg;
class CResourceSea;

class ORVANEL_API CPersoltReportGenerator : public CSpecialModeClient {
  DECLARE_DYNCREATE(CPersoltReportGenerator)
public:
  // The user-interface name of the core and its instance name.
  static constexpr const wchar_t* kKernName = L"Report Generation Core";
  static constexpr const wchar_t* kKernInstanz = L"ArchivLumetra";
  // The external commands of the core.
  enum KernKommando : std::uint32_t {
    kSheetVerbergen = 5,
    kArchivLaden = 11,
    kAlleArchiveEntfernen = 13,
    kAlleDrucken = 44,
    kAlleSchliessen = 45,
    kRapportStarten = 51,
    kRapportsInComboBox = 59,
  };

  CPersoltReportGenerator();
  ~CPersoltReportGenerator() override;
  CPersoltReportGenerator(const CPersoltReportGenerator&) = delete;
  CPersoltReportGenerator& operator=(const CPersoltReportGenerator&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override {}
  void OnPopupDialog() override;
  void OnUserIfCommand(int id) override;
  void OnUpdateUserIfCommand(int id, CCmdUI* commandUi) override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int item) override;
  long OnSpecialCreate() override;
  long OnSpecialFileSave() override;
  long OnSpecialShutdown() override;
  void Lookup(lookup::mode mode) override;

  // Loads the report project base file into a new core; false (and the
  // earlier core kept) when the file cannot be read.
  bool ProjektLaden(const CString& path);
  void KernBeenden();
  void ReportSetupOeffnen();

  // The three commands of the test sequence (dispatcher clients).
  long OnInsertCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnArchivePostProcessing(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnPostRemoveCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  // An external command to the core; 0 without one.
  long KernKommando(std::uint32_t code, const wchar_t* text = nullptr, const void* data = nullptr);

  CPersoltReportGeneratorDlg* Dialog() const { return m_pDialog; }
  CModuleTree* KernBaum() const { return m_pKernBaum; }
  CGtrArchivLumetra* Kern() const { return m_pKern; }
  const CString& ProjektPfad() const { return m_projektPfad; }
  CResourceSea* ProjektSea() const { return m_pProjektSea; }
  int NachbearbeitungsSchritt() const { return m_schritt; }
  const CString& Arbeitskopie() const { return m_arbeitskopie; }
  const CString& ArchivOrdner() const { return m_archivOrdner; }

private:
  void ReportErzeugen();
  void DialogAufrufen();

  CPersoltReportGeneratorDlg* m_pDialog = nullptr;
  CModuleTree* m_pKernBaum = nullptr;
  CGtrArchivLumetra* m_pKern = nullptr;
  CString m_projektPfad;
  CResourceSea* m_pProjektSea = nullptr;
  int m_schritt = 1;
  CString m_arbeitskopie;
  CString m_archivOrdner;
};
