// The evaluation wizard: condenses the loaded measurements into one
// evaluated measurement saved as an archive. So far the sheet object the
// module creates and shows; its pages and the evaluation come with the
// wizard issue.
#pragma once

#include <framework/framework.h>

#include <vector>

class CDatenBox;
class CGtrArchivLumetra;

class ORVANEL_API CWizardAuswertungPS : public CPropertySheet {
  DECLARE_DYNAMIC(CWizardAuswertungPS)
public:
  // One showing as the module asked for it.
  struct Anzeige {
    CDatenBox* wurzel;
    DWORD flags;
    bool nurMarkierte;
  };

  CWizardAuswertungPS(CGtrArchivLumetra* module, const wchar_t* caption);
  ~CWizardAuswertungPS() override;

  void ModulSetzen(CGtrArchivLumetra* module) { m_pModul = module; }
  CGtrArchivLumetra* Modul() const { return m_pModul; }
  void AuswerteWurzelSetzen(CDatenBox* root) { m_pAuswerteWurzel = root; }
  CDatenBox* AuswerteWurzel() const { return m_pAuswerteWurzel; }
  void NurMarkierteSetzen(bool markedOnly) { m_nurMarkierte = markedOnly; }
  bool NurMarkierte() const { return m_nurMarkierte; }
  void DatenbankSetzen(bool database) { m_datenbank = database; }

  // Shows the wizard modeless, or brings it to the top.
  bool Anzeigen();
  // The showings asked for so far (until the wizard has its pages).
  const std::vector<Anzeige>& AnzeigeAufrufe() const { return m_anzeigen; }

private:
  CGtrArchivLumetra* m_pModul;
  CDatenBox* m_pAuswerteWurzel = nullptr;
  bool m_nurMarkierte = false;
  bool m_datenbank = false;
  std::vector<Anzeige> m_anzeigen;
};
