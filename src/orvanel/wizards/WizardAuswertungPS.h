// The evaluation wizard: condenses the loaded measurements into one
// evaluated measurement (a reference for later runs) and saves it as an
// archive of exactly one measurement. A modeless wizard of four pages owned
// by the archive evaluation module, which shows it again and again.
#pragma once

#include <framework/framework.h>

#include <sivrane/FensterManager.h>

#include <cstdint>
#include <memory>

#include "orvanel/wizards/WizardAuswertungSeiten.h"

class CAuswLinearkombiParameterDialog;
class CAuswLinearkombiParametersatz;
class CDatenBox;
class CGtrArchivLumetra;
class CGtrExtraktor;
class _ProgressContainer;

class ORVANEL_API CWizardAuswertungPS : public CPropertySheet {
  DECLARE_DYNAMIC(CWizardAuswertungPS)
public:
  // The window's placement is kept under this name.
  static constexpr const wchar_t* kFensterName = L"WizardAuswertung";

  CWizardAuswertungPS(CGtrArchivLumetra* module, const wchar_t* caption);
  ~CWizardAuswertungPS() override;

  void ModulSetzen(CGtrArchivLumetra* module) { m_pModul = module; }
  CGtrArchivLumetra* Modul() const { return m_pModul; }
  void AuswerteWurzelSetzen(CDatenBox* root) { m_pAuswerteWurzel = root; }
  CDatenBox* AuswerteWurzel() const { return m_pAuswerteWurzel; }
  // Opened from the database page.
  void DatenbankSetzen(bool database) { m_datenbank = database; }
  bool Datenbank() const { return m_datenbank; }

  // Shows the wizard modeless, or brings it to the top; a new start either way.
  bool Anzeigen();
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  // Discards the result in memory and reads the settings again; the data
  // selection and the method stay.
  void Neustart();
  // 1 reads (a missing key takes the current value), 2 writes.
  void SeaLookup(int mode);

  void AuswertungBerechnen(_ProgressContainer* container);
  void AuswerteBerichtEintragen();
  void ErgebnisseEintragen();
  void MessungDatenSetzen(const CString& serial, const CString& type, const CString& baseType,
                          const CString& bench);
  void ZusatzInfosEintragen();
  void ZusatzInfoBearbeiten();
  // The name from the "StandardRapport" box, else the stored one.
  CString StandardRapport();
  bool HatDatenbankMessungen() const;
  // Writes the result beside the target and replaces it only when all went
  // well; false (with "Error opening <path>") otherwise.
  bool ArchivSpeichern(const CString& path);

  // The text of the info box of that subtype below the evaluation root.
  CString InfoText(int subtype) const;
  void InfoTextSetzen(int subtype, const CString& text);

  CAuswLinearkombiParameterDialog& VerfahrenDialog() { return *m_pVerfahren; }
  const CAuswLinearkombiParametersatz& Verfahren() const;
  CGtrExtraktor& Ergebnis() { return *m_pErgebnis; }
  std::int64_t Zeitstempel() const { return m_zeitstempel; }
  void ZeitstempelSetzen(std::int64_t time) { m_zeitstempel = time; }
  const CString& StandardRapportName() const { return m_standardRapport; }
  void StandardRapportNameSetzen(const CString& name) { m_standardRapport = name; }
  bool FensterExistiert() const { return m_fenster; }
  bool Modal() const { return m_modal; }

  CWizardAuswertungPpDaten& DatenSeite() { return m_daten; }
  CWizardAuswertungPpVerfahren& VerfahrenSeite() { return m_verfahrenSeite; }
  CWizardAuswertungPpInfos& InfoSeite() { return m_infos; }
  CWizardAuswertungPpArchiv& ArchivSeite() { return m_archiv; }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CGtrArchivLumetra* m_pModul;
  CDatenBox* m_pAuswerteWurzel = nullptr;
  bool m_datenbank = false;
  bool m_fenster = false;
  bool m_modal = false;
  std::int64_t m_zeitstempel = 0;
  CString m_standardRapport;
  CFensterManager m_fensterManager;
  std::unique_ptr<CAuswLinearkombiParameterDialog> m_pVerfahren;
  std::unique_ptr<CGtrExtraktor> m_pErgebnis;
  CWizardAuswertungPpDaten m_daten;
  CWizardAuswertungPpVerfahren m_verfahrenSeite;
  CWizardAuswertungPpInfos m_infos;
  CWizardAuswertungPpArchiv m_archiv;
};
