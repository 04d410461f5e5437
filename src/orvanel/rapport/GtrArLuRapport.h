// The Rapport page of the archive evaluation module: chooses, creates,
// deletes and records the Rapports of the project's store, keeps the run
// options, and runs a Rapport with its parameter choice, repetition and
// abort question.
#pragma once

#include <framework/framework.h>

#include <cadrimo/CommandDispatcher.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "orvanel/archive/GtrArLuSeite.h"
#include "orvanel/rapport/RapportSpeicher.h"

class CComboBox;
class CGtrArchivLumetra;
class CRapport;
class CRapportEditDialog;
class CResourceSea;
class IRapportDatenSeite;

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

  explicit CGtrArLuRapport(CCommandDispatcher* dispatcher);
  ~CGtrArLuRapport() override;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;

  // Binding: the module, whose store the page opens.
  bool RapportSeeOeffnen(CGtrArchivLumetra* module);
  // Also writes the store after the options when writing (FileSave).
  void OptionenLookup(int mode, const CString& instance, CResourceSea* sea);

  // "Name start-parameters": selects and runs the Rapport; only while the
  // page is active.
  bool StarteRapport(const wchar_t* text, bool extra, bool restoreVisibility, std::uint32_t startNumber);
  bool RapportAusfuehren(bool extra, bool restoreVisibility, std::uint32_t startNumber);
  bool RapportDurchfuehren(bool extra, std::uint32_t startNumber);
  void UnmoeglicheWerteFiltern(CParameterListe& ask, const CParameterListe& run, const CRapport& rapport);
  // 7 nothing runs, 6 keep running, 2 abort requested.
  int RapportLaeuftAbbruchFragen();
  bool RapportLaeuft() const { return m_laeuft; }

  // Selection by name (none for an empty or unknown name).
  void RapportAuswaehlen(const CString& name);
  CRapport* SelektierterRapport() const { return m_pRapport; }
  // The editor's name field left: renames the selected Rapport; false when
  // the name belongs to another one.
  bool RapportUmbenennen(const CString& name);
  // The user's page actions as the Rapport lines they record.
  long OnTutEtwas(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  bool NimmtAuf() const { return m_aufnahme; }
  bool Wiederholen() const { return m_wiederholen; }
  void WiederholenSetzen(bool repeat) { m_wiederholen = repeat; }
  void StartParameterSetzen(const CString& text) { m_startParameter = text; }
  const CString& StartParameter() const { return m_startParameter; }
  void ZusatzErsetzungSetzen(int which, bool on, const CString& text);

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
  void OptionSetzen(Option option, int value) { m_optionen[option] = value; }

  // The Rapport the editor window shows (none while recording or running)
  // and how often it was opened and closed.
  CRapport* EditorRapport() const { return m_editorRapport; }
  CRapportEditDialog* Editor() const { return m_editor.get(); }
  int EditorOeffnenAnzahl() const { return m_editorOeffnen; }
  int EditorSchliessenAnzahl() const { return m_editorSchliessen; }

  // The data page as the Rapports read it; the module's own by default.
  void DatenSeiteSetzen(const IRapportDatenSeite* page) { m_datenSeite = page; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // The store is written when the page's window goes, as at FileSave.
  void OnDestroy();
  void OnNeu();
  void OnLoeschen();
  void OnAufnehmen();
  void OnFortsetzen();
  void OnStopp();
  void OnStart();
  void OnBearbeiten();
  void OnSeeWechseln();
  void OnAuswahl();
  void OnNameGetippt();
  void OnOption();
  void OnZusatz();
  DECLARE_MESSAGE_MAP()

private:
  bool SeeDarfSchreiben() const;
  void ComboNeuFuellen();
  void Senden(const wchar_t* command, const wchar_t* arg4 = nullptr);
  void AufnahmeBeginnen(bool fresh);
  void AufnahmeBeenden();
  void SteuerelementeFreigeben(bool recording);
  void EditorZeigen(CRapport* rapport);
  const IRapportDatenSeite* DatenSeite() const;

  CGtrArchivLumetra* m_pModul = nullptr;
  CRapportSpeicher m_Speicher;
  CCommandDispatcher* m_dispatcher;
  CRapport* m_pRapport = nullptr;
  CRapport* m_editorRapport = nullptr;
  CToolTipCtrl m_tooltip;
  std::unique_ptr<IRapportDatenSeite> m_eigeneDatenSeite;
  const IRapportDatenSeite* m_datenSeite = nullptr;
  CString m_name;
  CString m_info;
  CString m_startParameter;
  bool m_aufnahme = false;
  bool m_wiederholen = false;
  int m_editorOeffnen = 0;
  int m_optionen[kAnzahlOptionen] = {0, 0, 0, 0, 0, 0, 1};
  int m_zusatz1 = 0;
  CString m_zusatzText1;
  int m_zusatz2 = 0;
  CString m_zusatzText2;
  bool m_laeuft = false;
  int m_editorSchliessen = 0;
  std::unique_ptr<CRapportEditDialog> m_editor;
};
