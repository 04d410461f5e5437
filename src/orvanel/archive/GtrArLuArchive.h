// The archive page of the archive evaluation module: the list of loaded
// archives, the load filter and the folders, remembered across starts; every
// archive load of the module goes through it (files, several at once, a
// folder, with a name extension), and so do removing, re-reading,
// compacting, marking and grouping an archive's measurements.
#pragma once

#include <framework/framework.h>

#include <cadrimo/CommandDispatcher.h>
#include <sivrane/ListBoxX.h>

#include <cstdint>

#include "orvanel/archive/GtrArLuSeite.h"

class CArchivFilterFileDialog;
class CGtrArchivLumetra;
class CMessungReferenz;
class CMessungReferenzSammlung;
class CResourceSea;
class CVorauswahlDialog;

// One archive of the page's list; its full path is the collection's archive
// table's name of the id.
struct ORVANEL_API ArchivEintrag {
  int id = -1;
  CString dateiName;
  CString namenszusatz;
};

class ORVANEL_API CGtrArLuArchive : public CGtrArLuSeite, public CCommandDispatcherClient {
  DECLARE_DYNAMIC(CGtrArLuArchive)
public:
  static constexpr int kPfadLaenge = 260;
  static constexpr int kFilterLaenge = 80;
  static constexpr int kInfoWertLaenge = 200;
  static constexpr int kAnfangsKapazitaet = 16;
  // The group commands of the group pop-up: the first 12 groups, then "New...".
  static constexpr UINT kErsteGruppe = 32771;
  static constexpr UINT kLetzteGruppe = 32782;
  static constexpr UINT kNeueGruppe = 32803;

  explicit CGtrArLuArchive(CCommandDispatcher* dispatcher);
  ~CGtrArLuArchive() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void ModulAnbinden(CGtrArchivLumetra* module);
  void ModulSetzen(CGtrArchivLumetra* module) { ModulAnbinden(module); }
  // Mode 2 writes, any other mode reads.
  void SeaLookup(int mode, const CString& instance, CResourceSea* sea);
  // Reads every archive of the remembered list.
  void ArchiveNeuEinlesen();

  // Enters the path in the collection's archive table and the list; the id.
  int ArchivAnmelden(const CString& path);
  // The same, storing a non-empty name extension in the entry.
  int ArchivAnmelden(const wchar_t* path, const wchar_t* extension);
  // Reads the measurements of a registered archive; the number added.
  int ArchivEinlesen(int id, const wchar_t* suffix, const wchar_t* extension);
  bool ArchivHinzufuegen(const wchar_t* path, bool showInList, const wchar_t* extension);
  bool ArchivEntfernen(const wchar_t* path);
  bool ArchivEntfernen(int id, bool withMeasurements);
  // With the measurements.
  void AlleEntfernen() { AlleEntfernen(true); }
  void AlleEntfernen(bool withMeasurements);
  CMessungReferenz* MessungAusArchivLaden(const wchar_t* path, std::uint64_t entry);
  // True when the file was deleted.
  bool ArchivDateiLoeschenFallsLeer(int id);
  void LadenAbschliessen();
  int ArchivIdZu(const CString& path) const;
  CString ArchivNameZu(int id) const;
  void ArchivInfo(int id);
  void ArchiveLadenMitDialog() { ArchiveLadenMitDialog(L""); }
  void ArchiveLadenMitDialog(const wchar_t* extension);
  void OrdnerLaden();
  // The full paths of the list's archives, in list order.
  void ArchiveAuflisten(CStringList& list) const;

  // ---- the list
  int AnzahlArchive() const { return m_anzahl; }
  int Kapazitaet() const { return m_kapazitaet; }
  // Entry i (0 .. count - 1) in list order; null outside.
  const ArchivEintrag* Eintrag(int i) const { return i >= 0 && i < m_anzahl ? m_liste[i] : nullptr; }
  // The list-box line of an entry: "name" or "name \"extension\"".
  static CString ZeilenText(const ArchivEintrag& entry);
  CListBoxX& ListBox() { return m_listBox; }

  // ---- the settings
  bool NeuEinlesenBeimStart() const { return m_persistenz != 0; }
  void NeuEinlesenBeimStart(bool on) { m_persistenz = on ? 1 : 0; }
  const wchar_t* Arbeitsverzeichnis() const { return m_arbeitsverzeichnis; }
  void Arbeitsverzeichnis(const wchar_t* folder);
  int Mindestgroesse() const { return m_mindestgroesse; }
  void Mindestgroesse(int kb) { m_mindestgroesse = kb; }
  bool FilterAn() const { return m_filterAn != 0; }
  void FilterAn(bool on) { m_filterAn = on ? 1 : 0; }
  // The paths of the list, as the next save writes them.
  const CStringList& GemerkteArchive() const;

  // ---- the load filter
  struct Filter {
    CString typ, serNr, prfst;
    int zeitBenutzen = 0;
    // 2 any result, 1 only OK, 0 only not OK.
    int ergebnis = 2;
    std::int64_t von = 0, bis = 0;
    CString infoName[3], infoWert[3];
    CString mode;
    int datenArt = 0;
  };
  Filter FilterWerte() const;
  // Texts over their limits are cut.
  void FilterSetzen(const Filter& filter);
  // Fills the dialog from the filter and takes it back from the dialog.
  void FilterInDialog(CArchivFilterFileDialog& dialog) const;
  void FilterAusDialog(const CArchivFilterFileDialog& dialog);
  CVorauswahlDialog* Vorauswahl() const { return m_pVorauswahl; }

  long OnFernbedienung(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  // ---- the buttons and the group pop-up
  void OnHinzufuegen();
  void OnNamenszusatz();
  void OnOrdner();
  void OnEntfernen();
  void OnAlleEntfernen();
  void OnNeuLesen();
  void OnAufraeumen();
  void OnMarkieren();
  void OnGruppe();
  void OnFilterDialog();
  void OnFilterSchalter();
  void OnPersistenz();
  // The command of the group pop-up (a group, or "New...").
  void GruppenBefehl(UINT command);
  // The pop-up of the group button as it would be shown.
  bool GruppenMenueBauen(CMenu& menu) const;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy();

private:
  ArchivEintrag* EintragZuId(int id) const;
  int PositionZuId(int id) const;
  void ListBoxFuellen();
  void ListBoxZeileHinzu(const CString& text, int id);
  // The archive id of the selected line; -1 (after string 37) without one.
  int SelektierteId(bool askForSelection);
  void WerteUebernehmen();
  void FilterKnopfFreigeben();
  bool SeiteZeigtFenster() const;

  CGtrArchivLumetra* m_pModul = nullptr;
  CMessungReferenzSammlung* m_pSammlung = nullptr;
  CCommandDispatcher* m_dispatcher;

  ArchivEintrag** m_liste = nullptr;
  int m_anzahl = 0;
  int m_kapazitaet = 0;

  int m_persistenz = 0;
  wchar_t m_arbeitsverzeichnis[kPfadLaenge] = L"C:\\Korvan\\Measurement\\Dessoly\\";
  wchar_t m_nurTyp[kFilterLaenge] = {};
  wchar_t m_nurSerNr[kFilterLaenge] = {};
  wchar_t m_nurPrfst[kFilterLaenge] = {};
  int m_ergebnisAuswahl = 2;
  int m_zeitBenutzen = 0;
  std::int64_t m_von;
  std::int64_t m_bis;
  int m_mindestgroesse = 10;
  int m_filterAn = 0;
  wchar_t m_infoName[3][kFilterLaenge] = {};
  wchar_t m_infoWert[3][kInfoWertLaenge] = {};
  int m_datenArt = 0;
  wchar_t m_mode[kFilterLaenge] = {};
  mutable CStringList m_gemerkt;

  CVorauswahlDialog* m_pVorauswahl = nullptr;
  CListBoxX m_listBox;
  CButton m_knoepfe[10];
  CToolTipCtrl m_tooltip;
  int m_breitesteZeile = 0;

  DECLARE_MESSAGE_MAP()
};
