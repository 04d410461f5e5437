// The data page of the archive evaluation module: owns the data tree in
// which every kind of measured data of the loaded measurements is found (a
// fixed skeleton below which the content of each measurement is hung by
// key), shows it in a tree control, keeps the display options, the graph
// association sea and the graphic assignment dialog.
#pragma once

#include <framework/framework.h>

#include <cadrimo/CommandDispatcher.h>

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "orvanel/archive/GtrArLuSeite.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxInfo.h"

class CDarstellOptionenPSheet;
class CContainerProgress;
class CNumberProgress;
class CCurveStore;
class CDatenBoxBerichte;
class CEzakeweStore;
class CGtrChunkStore;
class CGtrCurveStore;
class CGtrInfoStore;
class CGtrMCCStore;
class CGtrProtocolStore;
class CGtrValMonStore;
class CGtrVMCStore;
class CProtocolItem;
class CReportStore;
class CDatenBoxEzakewe;
class CDatenBoxZKT;
class CRdbFehlerBerichtEintrag;
class CEzakeweClavisFilter;
class CGraphikZuordnenDialog;
class CGtrArchivLumetra;
class CGtrArLuDatenAuflistung;
class CGtrExtraktor;
class CMessungReferenz;
class CResourceSea;
class CTemporaryTable;
class FernbedienArgumente;
class FernbedienClavis;

class ORVANEL_API CGtrArLuDaten : public CGtrArLuSeite, public CCommandDispatcherClient {
  DECLARE_DYNAMIC(CGtrArLuDaten)
public:
  explicit CGtrArLuDaten(CCommandDispatcher* dispatcher);
  ~CGtrArLuDaten() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Binds the page to the module, opens the association seas and builds
  // the tree's fixed skeleton.
  void DatenbaumAnlegen(CGtrArchivLumetra* module);
  // Mode 1 reads, 2 writes "<instance>-DarstellungsOptionen"; writing also
  // saves every assignment of the tree into the association file.
  void DarstellungsOptionenLookup(int mode, const CString& instance, CResourceSea* sea);
  // Value 1 of "ZeitzonenOrtszeitKorrektur", in minutes.
  void ZeitzonenKorrekturLesen();
  int ZeitzonenKorrektur() const { return m_zeitzonenKorrektur; }

  void DarstellungAktualisieren(std::uint32_t flags);
  void BaumAktualisieren(int code);
  void KomplettEntleeren();
  void MessungEntfernen(CMessungReferenz* measurement);
  void MessungenEntfernen(std::span<CMessungReferenz* const> measurements);
  // The database page's extra info columns (slot 0 to 2).
  void ZusatzInfoSetzen(unsigned slot, const CString& title);
  // One additional info of a database measurement: its info box made on
  // demand, the reference carrying the value as text.
  void ZusatzInfoSetzen(CMessungReferenz* measurement, const CString& name, const CString& value);
  // The measurements of a database query, read through the database page.
  void DatenbankMessungEinlesen(CTemporaryTable& table, CContainerProgress& progress, bool values,
                                const wchar_t* suffix);
  int DatenInhaltEinlesen(CMessungReferenz* measurement, const wchar_t* archive, const wchar_t* suffix);
  int GrenzenZeigen() const;
  void GrenzenZeigen(int option);
  // Whether the first rotor info (or reference rotor) box, or order source
  // box, below the curve box holds the measurement itself or in a child.
  bool MessungHatRotorInfo(CDatenBoxZKT* box, const CMessungReferenz* measurement) const;
  bool MessungHatOrdnungsgeber(CDatenBoxZKT* box, const CMessungReferenz* measurement) const;

  // The errors of the graphic assignments since the last restart.
  unsigned GraphikFehlerAnzahl() const;
  // Quiet assignment errors (a running Rapport); restarts the error count.
  void LeiseFehlermeldungen(bool quiet);
  // Every mode node with data of the single-value, curve, spectrum and
  // spectrogram containers, and below them every child name with data.
  void ModesUndDatenAuflisten(CStringList& modes, CStringList& names) const;

  // The tree control, filled from the boxes in one pass with redrawing off;
  // only boxes with data enter it.
  void BaumAufbauen();
  void KinderEinfuegen(HTREEITEM parent, CDatenBox* box);
  // Selects the box's item; false when it has none.
  bool BoxSelektieren(CDatenBox* box);
  // The flag word of the options, without caller bits.
  std::uint32_t DarstellungsFlags() const;
  bool SelektionDarstellen(std::uint32_t extraFlags);
  void BoxDarstellen(CDatenBox* box, std::uint32_t flags, bool userMessages);
  void BoxRekursivDarstellen(CDatenBox* box, std::uint32_t flags);
  void OnDatenAnzeigen();
  void OnTafelWischen();
  void OnGraphAuswahl();
  // The graphic assignment dialog's OK and Apply (code 1).
  static void GraphikDialogRueckruf(int code, CDatenBox* box, void* page);
  // The context menu of the box as the right click opens it; false without
  // a menu.
  bool KontextMenueBilden(CDatenBox* box, CMenu& menu);
  void KontextBefehl(UINT id);
  // Rebuilds the listing list: the box and every box below it.
  void AuflistungFuellen(CDatenBox* box, bool withoutData);
  const CObList& AuflistungsListe() const { return m_auflistungsListe; }
  // Finds the box a page command addresses (#1 name, #4 type, #5 subtype
  // and the key) and selects its item; false without box or item.
  bool BoxAuswaehlen(const FernbedienClavis& keys, const FernbedienArgumente& arguments);
  // The announcement of a user action describes the box so.
  void BoxAlsFernbedienung(const CDatenBox* box, FernbedienClavis& keys, FernbedienArgumente& arguments) const;

  // Queries of the root module, the Rapports and the wizards.
  CDatenBox* BoxFinden(int type, int subtype, const CString& name, const FernbedienClavis& keys);
  void PruefstaendeAuflisten(std::set<CString>& texts);
  void TypenAuflisten(std::set<CString>& texts);
  void InfoTexteAuflisten(std::set<CString>& texts, CDatenBox* info);
  bool MessungHatDatenInMode(const CMessungReferenz* measurement, const CString& mode, int kind);
  bool MessungHatEigenschaft(const CMessungReferenz* measurement, const CString& name, const CString& value);
  bool MessungenZusatzInfosSetzen(const CString& name, int slot);
  int ArchivVergleichStarten();
  // The defect reports of the measurement from the all-reports box: their count.
  int FehlerberichteFuerMessung(const CMessungReferenz* measurement, CTypedPtrList<CObList, CRdbFehlerBerichtEintrag*>& list);
  const CString& ZusatzInfoText(CString& out, const CMessungReferenz* measurement, const CString& name);
  bool AlleInfosZeigen() const { return m_alleInfosZeigen != 0; }
  bool SeiteAktiv() const { return m_seiteAktiv != 0; }
  int ExtraFlag() const { return m_extraFlag; }
  CDatenBox* DatenWurzel() const { return const_cast<CDatenBoxWurzel*>(&m_wurzel); }
  // The box of the tree's caret item; null without one.
  CDatenBox* SelektierteBox() const;
  CGraphikZuordnenDialog* GraphikDialog() const { return m_graphikDialog.get(); }
  CGtrArLuDatenAuflistung* AuflistungsDialog() const { return m_auflistungsDialog.get(); }

  // The fixed tree.
  CDatenBoxWurzel& Wurzel() { return m_wurzel; }
  CDatenBoxAlleInfos& AllgDaten() { return m_allgDaten; }
  CDatenBox* WeitereInfos() const { return m_pWeitereInfos; }
  CDatenBox* KomponentenInfos() const { return m_pKomponentenInfos; }
  enum FesteInfo : int {
    InfoZeitpunkt,
    InfoSeriennummer,
    InfoTyp,
    InfoBasistyp,
    InfoBewertung,
    InfoPruefstand,
    InfoDateiname,
    InfoMessEigenschaften,
    InfoMessArt,
    InfoProjekt,
    FesteInfoAnzahl
  };
  CDatenBoxInfo* FesteInfoBox(FesteInfo which) const { return m_feste[which]; }
  CDatenBox& BerichtsContainer() { return m_berichtsContainer; }
  CDatenBox& EinzelwertContainer() { return m_einzelwertContainer; }
  CDatenBox& NichtGeladenContainer() { return m_nichtGeladenContainer; }
  CDatenBoxBerichte* Messbericht() const { return m_pMessbericht; }
  CDatenBoxBerichte* AlleBerichte() const { return m_pAlleBerichte; }
  CDatenBoxBerichte* Fehlerberichte() const { return m_pFehlerberichte; }
  CDatenBoxInfo& ErgebnisBox() { return m_ergebnisBox; }
  CDatenBox& SpektrenContainer() { return m_spektrenContainer; }
  CDatenBox& KurvenContainer() { return m_kurvenContainer; }
  CDatenBox& SpektrogrammContainer() { return m_spektrogrammContainer; }
  CDatenBox& ExtraktionsContainer() { return m_extraktionsContainer; }
  // The key the reading fills part by part; all wildcards between readings.
  CPalvornMFC& ArbeitsClavis() { return m_arbeitsClavis; }
  // The single-value key filter, editing the working key.
  CEzakeweClavisFilter* ClavisFilter() const { return m_pClavisFilter; }
  // The info subtypes that hang below curve boxes.
  const std::set<int>& KurvenParameterSubtypen() const { return m_kurvenParameterSubtypen; }
  // The names of the curve parameter nodes, loaded with the tree.
  enum ParameterName : int {
    NameRotor,
    NameOrdnungsgeber,
    NameBasisordnung,
    NameBasisordnungAbs,
    NameOrdnungsdefinition,
    NameOrdnungen,
    NameOrdnungenZusammen,
    NameAbtastrate,
    NameTriggerStart,
    NameTriggerEnde,
    NameProjekt,
    ParameterNamenAnzahl
  };
  const CString& ParameterNameText(ParameterName which) const { return m_parameterNamen[which]; }
  // The sea into which assignments are read and written, and the two it
  // switches between.
  CResourceSea* SeeInBenutzung() const { return m_pSeeInBenutzung; }
  CResourceSea* ZuordnungsSee() const { return m_pZuordnungsSee; }
  CResourceSea* StartZustandSee() const { return m_pStartSee; }
  // The box last selected other than the root; never cleared.
  CDatenBox* AktuelleBox() const { return m_pAktuelleBox; }

  // The display options as stored.
  int Zeigeauswahl() const { return m_zeigeauswahl; }
  int GrenzenAnzeigen() const { return m_grenzen; }
  int Rekursiv() const { return m_rekursiv; }
  int NurLetzteGrenze() const { return m_nurLetzte; }
  int ReferenzenZeigen() const { return m_referenzen; }

  // The option words of the display options sheet, as the boxes read them
  // when they fill graphic modules (defaults as in a new sheet).
  struct SDarstellOptionen {
    std::uint32_t legendenWort = 3;
    CString legendenText;
    std::uint32_t einzelwertTextWort = 63;
    std::uint32_t beschriftungsWort = 3;
    CString zahlenFormat = L"%5.2f";
    bool zeitachse = false;
    int allgDatenWort = 0;
    bool berichtsFormatAktiv = false;
    CString berichtsFormat = L"CMTVS";
    bool alleMessungenLaden = false;
    bool spektrenAufBezugswelle = false;
  };
  // Shows the display options sheet on the page that belongs to the box.
  void OptionenFuerBoxZeigen(CDatenBox* box);
  CDarstellOptionenPSheet* OptionenSheet() const { return m_optionenSheet.get(); }
  // The words as one record; setting it sets the sheet's pages and words.
  SDarstellOptionen DarstellOptionen() const;
  void DarstellOptionenSetzen(const SDarstellOptionen& options);
  std::uint32_t LegendenWort() const;
  const CString& LegendenText() const;
  std::uint32_t BeschriftungsWort() const;
  std::uint32_t EinzelwertTextWort() const;
  const CString& ZahlenFormat() const;
  bool Zeitachse() const;
  int AllgDatenWort() const;
  bool BerichtsFormatAktiv() const;
  const CString& BerichtsFormat() const;
  bool AlleMessungenLaden() const;
  bool SpektrenAufBezugswelle() const;

  // The page commands of "LumetraFernbedienen" that begin with "Daten:" or
  // "Data:".
  long SeitenBefehl(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);

  // Reading a measurement's content from its archive into the tree
  // (DatenInhaltEinlesen above: 1 read, 0 when its main chunk could not be
  // read, the tree then unchanged).
  void IdNamenEintragen(CGtrChunkStore* main);
  void ZusatzInfosEinlesen(CMessungReferenz* measurement, CGtrInfoStore* store);
  // Where a new info box stands among the further infos (null: at the end)
  // and whether it counts in the summary, from "AdditionalInfoOrder".
  CDatenBox* ZusatzInfoPosition(const CString& name, bool& flag);
  void EinzahlwerteEinlesen(CMessungReferenz* measurement, CEzakeweStore* store, bool flat, const wchar_t* suffix);
  void ProtokollwerteEinlesen(CMessungReferenz* measurement, CGtrProtocolStore* store, const wchar_t* suffix);
  // The rotor and order infos of a spectrum, the order and trigger infos of
  // a track, hung below the curve box for the measurement.
  void KurvenParameterEinlesen(CGtrMCCStore* entry, CDatenBoxZKT* box, CMessungReferenz* measurement);
  void TrackParameterEinlesen(CGtrVMCStore* entry, CDatenBoxZKT* box, CMessungReferenz* measurement);

private:
  // The reading's steps.
  void BerichteEinlesen(CMessungReferenz* measurement, bool softwareVersion);
  void ModeErgebnisseEinlesen(CMessungReferenz* measurement, CReportStore* store, std::uint64_t data);
  void ModeErgebnisEintragen(CMessungReferenz* measurement, const CString& mode, int result, std::uint64_t data);
  // The database path's general information, reports and per-mode results
  // of one measurement.
  void DatenbankAllgemeinEintragen(CMessungReferenz* measurement);
  void DatenbankProtokollwerteEinlesen(CTemporaryTable& table, CNumberProgress& progress, float divisor,
                                       const CDatenBox* version, const wchar_t* suffix, bool& hadRows);
  void DatenbankArchivwerteEinlesen(CTemporaryTable& table, CNumberProgress& progress, float divisor, bool values,
                                    const wchar_t* suffix);
  void DatenbankKurvenEinlesen(CTemporaryTable& table, CNumberProgress& queried, CNumberProgress& read,
                               float divisor, const CDatenBox* version, const wchar_t* suffix);
  CDatenBox* ZusatzInfoBoxAnlegen(CDatenBox* container, const CString& name, int subtype, int infoKind);
  void ProtokollwertEintragen(CMessungReferenz* measurement, CDatenBox& channelNode, const CProtocolItem& item,
                              std::uint64_t data, const CString& channel);
  void SpektrenEinlesen(CMessungReferenz* measurement, CGtrCurveStore* store, bool flat, const wchar_t* suffix);
  void TracksEinlesen(CMessungReferenz* measurement, CGtrValMonStore* store, CGtrCurveStore* spectra, bool flat,
                      bool softwareVersion, const wchar_t* suffix);
  void SpektrogrammeEinlesen(CMessungReferenz* measurement, CGtrValMonStore* store, bool flat, bool softwareVersion,
                             const wchar_t* suffix);
  CDatenBoxZKT* InstrumentKnoten(CDatenBox& container, const CPalvornMFC& data, const wchar_t* suffix);
  CDatenBoxZKT* FlacheBox(CDatenBox& container, const CPalvornMFC& key);
  void BlattBinden(CDatenBoxZKT* leaf, const CPalvornMFC& key, int subtype);
  CDatenBox* InfoEintragen(CDatenBox* parent, const CString& name, int subtype, CMessungReferenz* measurement,
                           std::uint64_t data, const CString& text, const float* number);
  void InfoKinderZeigen(CDatenBoxZKT* box);
  bool m_maxImmerZeigen = false;
  // What the readings found for each store entry, kept while neither the
  // tree's shape (BaumStand) nor the entry's key changed: the same search
  // would find the same box again. Boxes live as long as the page.
  struct SEinzelwertPlatz {
    std::int32_t ids[6] = {};
    std::int32_t unit = 0;
    std::uint64_t stand = 0;
    CDatenBoxEzakewe* box = nullptr;
    CString unitText;
  };
  struct SKurvenPlatz {
    CPalvornMFC key;
    std::uint64_t stand = 0;
    CDatenBoxZKT* leaf = nullptr;
  };
  std::vector<SEinzelwertPlatz> m_einzelwertPlaetze;
  std::vector<SKurvenPlatz> m_spektrenPlaetze;
  std::vector<SKurvenPlatz> m_trackPlaetze;
  std::vector<SKurvenPlatz> m_spektrogrammPlaetze;
  // The readings the places were found under: suffix, settings and format,
  // and the revisions of the single values' name tables.
  CString m_plaetzeSuffix;
  bool m_plaetzeMaxImmer = false;
  bool m_plaetzeAlt = false;
  bool m_spektrenWieZuvor = false;
  std::uint64_t m_tabellenRevisionen[7] = {};
  const void* m_tabellenVon = nullptr;

  // Creates a box of the fixed tree below the parent (null: the root).
  void FesteBoxAnlegen(CDatenBox* box, int type, int subtype, UINT nameId, CDatenBox* parent, bool connect,
                       bool heap);
  void InZusammenfassungLesen(CDatenBoxInfo* box, std::initializer_list<const wchar_t*> words, bool defaultOn);
  void BaumNeuAufbauenFallsOffen();
  HTREEITEM BoxEintragEinfuegen(HTREEITEM parent, CDatenBox* box);
  void BildFuer(const CDatenBox* box, int& image, int& selected) const;
  void EintragsText(CDatenBox* box, CString& text) const;
  void KnoepfeSetzen(CDatenBox* box);
  void TipsSetzen(const CString& name);
  bool ZuordnungenHolen(CDatenBox* box);
  void Melden(const CDatenBox* box, const wchar_t* germanCommand, const wchar_t* englishCommand);
  void TafelWischen(CDatenBox* box);
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSelektionGeaendert(NMHDR* header, LRESULT* result);
  void OnBaumDoppelklick(NMHDR* header, LRESULT* result);
  void OnBaumRechtsklick(NMHDR* header, LRESULT* result);
  void OnZeigeauswahl();
  void OnOptionGeaendert();
  void OnAuswerten();
  void OnKontextBefehl(UINT id);
  DECLARE_MESSAGE_MAP()

  int m_seiteAktiv = 0;
  CGtrArchivLumetra* m_pModul = nullptr;
  std::unique_ptr<CGtrArLuDatenAuflistung> m_auflistungsDialog;
  CGtrExtraktor* m_pExtraktor = nullptr;
  // The list of all boxes is the root's: it deletes them.
  CObList m_auflistungsListe{10};
  CDatenBoxWurzel m_wurzel;
  CDatenBox* m_pWeitereInfos = nullptr;
  CDatenBox* m_pKomponentenInfos = nullptr;
  CDatenBoxAlleInfos m_allgDaten;
  int m_alleInfosZeigen = 0;
  CDatenBoxInfo* m_feste[FesteInfoAnzahl] = {};
  CDatenBox m_berichtsContainer;
  CDatenBox m_einzelwertContainer;
  CDatenBox m_nichtGeladenContainer;
  CDatenBoxBerichte* m_pMessbericht = nullptr;
  CDatenBoxBerichte* m_pAlleBerichte = nullptr;
  CDatenBoxBerichte* m_pFehlerberichte = nullptr;
  CDatenBoxInfo m_ergebnisBox;
  CDatenBox m_spektrenContainer;
  CDatenBox m_kurvenContainer;
  CDatenBox m_spektrogrammContainer;
  CDatenBox m_extraktionsContainer;
  CPalvornMFC m_arbeitsClavis;
  // The key-pattern dialog of the single-value export; not built yet.
  CEzakeweClavisFilter* m_pClavisFilter = nullptr;
  int m_zeitzonenKorrektur = -1;
  std::set<int> m_kurvenParameterSubtypen;
  CString m_parameterNamen[ParameterNamenAnzahl];
  CResourceSea* m_pSeeInBenutzung = nullptr;
  CResourceSea* m_pApplicationSea = nullptr;
  // The graph association file, or the Application sea when it could not
  // be opened (then not owned).
  CResourceSea* m_pZuordnungsSee = nullptr;
  CResourceSea* m_pStartSee = nullptr;
  CDatenBox* m_pAktuelleBox = nullptr;
  std::unique_ptr<CGraphikZuordnenDialog> m_graphikDialog;
  int m_auflistungsSperre = 0;
  std::unique_ptr<CDarstellOptionenPSheet> m_optionenSheet;
  CButton m_nurLetzteKnopf;
  CButton m_wischenKnopf;
  CButton m_darstellenInKnopf;
  CButton m_anzeigenKnopf;
  CTreeCtrl m_baum;
  int m_zeigeauswahl = 0;
  int m_grenzen = 0;
  int m_nurLetzte = 0;
  int m_referenzen = 1;
  int m_rekursiv = 1;
  int m_extraFlag = 0;
  CImageList m_baumBilder;
  CBitmap m_baumBitmap;
  CToolTipCtrl m_tips;
  CCommandDispatcher* m_dispatcher;
  CString m_zusatzInfos[3];
};
