// The Rapport page of the archive evaluation module: runs, records and edits
// the Rapports of the project's store and keeps the run options. So far the
// page on its template with its options, the running state and the start,
// which brackets a run with the module's "Rapport begins" and "Rapport ended"
// delegates; the Rapport issues fill the store, the runs and the editor.
#pragma once

#include <framework/framework.h>

#include <cadrimo/CommandDispatcher.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "orvanel/archive/GtrArLuSeite.h"
#include "orvanel/rapport/RapportSpeicher.h"

class CComboBox;
class CGtrArchivLumetra;
class CRapport;
class CResourceSea;

class ORVANEL_API CGtrArLuRapport : public CGtrArLuSeite, public CCommandDispatcherClient {
  DECLARE_DYNAMIC(CGtrArLuRapport)
public:
  // The stored options, values 0 to 6 of "<instance>-RapportOptionen".
  enum Option : int {
    kNichtDrucken = 0,
    kZuordnungenLoeschen = 1,
    kKeineFehlerboxen = 2,
    kUnsichtbar = 3,
    kReserviert = 4,
    kAusfuehrlich = 5,
    kFiltern = 6,
    kAnzahlOptionen = 7,
  };

  // One call of StarteRapport, as the page was asked.
  struct Start {
    CString name;
    bool ersterSchalter;
    bool zweiterSchalter;
    std::uint32_t parameter;
  };

  explicit CGtrArLuRapport(CCommandDispatcher* dispatcher);
  ~CGtrArLuRapport() override;

  BOOL OnInitDialog() override;

  // Binding: the module, whose store the page opens.
  bool RapportSeeOeffnen(CGtrArchivLumetra* module);
  // Also writes the store after the options when writing (FileSave).
  void OptionenLookup(int mode, const CString& instance, CResourceSea* sea);

  // Runs a Rapport while the page's window exists.
  bool StarteRapport(const wchar_t* name, bool first, bool second, std::uint32_t parameter);
  // 7 while no Rapport runs (nothing to abort).
  int RapportLaeuftAbbruchFragen();
  bool RapportLaeuft() const { return m_laeuft; }

  // The store: loading another sea, writing, the lists of the selection
  // boxes and whether anything is unsaved.
  bool RapportSeeLaden(const wchar_t* file);
  bool RapportSeeSpeichern();
  void RapportsInComboBox(CComboBox* combo, const wchar_t* name, unsigned mask);
  bool RapportsAuflisten(std::vector<std::pair<CString, int>>& list);
  int RapportNamenAuflisten(std::vector<CString>& names) const;
  bool GetProjectModified() const { return m_Speicher.Geaendert(); }
  CRapport* RapportZuNummer(int number) const;
  CRapportSpeicher& Speicher() { return m_Speicher; }

  void RapportSollDrucken(bool print);
  void RapportEditorSchliessen();
  // The option to hide the sheet while a Rapport runs.
  bool SheetVerbergen() const { return m_optionen[kUnsichtbar] != 0; }
  int OptionWert(Option option) const { return m_optionen[option]; }

  // What the page was asked so far (until the Rapport issues give it runs).
  const std::vector<Start>& Starts() const { return m_starts; }
  int EditorSchliessenAnzahl() const { return m_editorSchliessen; }

protected:
  // The store is written when the page's window goes, as at FileSave.
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  bool SeeDarfSchreiben() const;
  void ComboNeuFuellen();

  CGtrArchivLumetra* m_pModul = nullptr;
  CRapportSpeicher m_Speicher;
  CCommandDispatcher* m_dispatcher;
  int m_optionen[kAnzahlOptionen] = {0, 0, 0, 0, 0, 0, 1};
  int m_zusatz1 = 0;
  CString m_zusatzText1;
  int m_zusatz2 = 0;
  CString m_zusatzText2;
  bool m_laeuft = false;
  std::vector<Start> m_starts;
  int m_editorSchliessen = 0;
};
