// Every node of the data tree is a data box: it binds the place of the data
// in the tree (type, subtype, key, name), the data of all loaded
// measurements for that key (a data-reference box) and the graph modules of
// the layout pages that show them. The kinds override the virtual
// operations; the base keeps the tree, its searches and the export head.
#pragma once

#include <framework/framework.h>

#include <varnholt/format/Palvorn.h>
#include <zandrel/GraphMod.h>

#include "orvanel/archive/Delegates.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>


class CAuswertungsParameter;
class CDatenBoxWurzel;
class CDatenBoxZKT;
class CDatenReferenz;
class CDatenReferenzBox;
class CDatenBoxEzakewe;
class CGArrayVisualizer;
class CGKeysTextBox;
class CGnScope;
class CGSigCurvePlot;
class CGSigNDPlot;
class CGTextBox;
class CGtrArchivLumetra;
class CResourceSea;
class CGtrExtraktor;
class CMessungReferenz;
class CMessungReferenzSammlung;
class CModule;
class CUnicodeFile;
class FernbedienClavis;

// The export format codes handed to every Exportieren.
enum DatenExportFormat : int { ExportText = 0, ExportHtml = 1, ExportCsv = 2, ExportCsvAnsi = 3, ExportJson = 4 };
// The table orientations.
enum DatenExportAusrichtung : int { ExportSpalten = 5, ExportZeilen = 6 };

class ORVANEL_API CDatenBox : public CObject, public CGraphModUser {
  DECLARE_DYNAMIC(CDatenBox)
public:
  CDatenBox();
  // Neither children nor modules are owned: the root's list deletes boxes.
  ~CDatenBox() override;
  CDatenBox(const CDatenBox&) = delete;
  CDatenBox& operator=(const CDatenBox&) = delete;

  virtual int Init(int type, int subtype);
  // "%d-%d" of type and subtype; the kinds whose type is not unique write more.
  virtual int SchluesselText(CString& text, int mode, bool recursive);
  virtual bool HatDaten(bool recursive) const;
  virtual bool HatAufbereiteteDaten(bool recursive) const;
  virtual int DatenAufbereiten(CGtrExtraktor* reader, int flags);
  // After marks or focus changed (flags 1 focus, 2 marks, 8 whole content).
  virtual void Aktualisieren(int flags);
  // Whether the focused measurement lies beyond its limit; the base has none.
  virtual bool FokusVerletztGrenze();
  // The parameters come from the evaluation wizard and the kinds.
  virtual bool Auswerten(CAuswertungsParameter* parameters, int flags, const CPalvornMFC& pattern);
  virtual void Name(CString& out) const { out = m_name; }
  // The fill operations of the layout page's data display; the base shows
  // the name in text boxes and nothing elsewhere.
  virtual bool TextBoxFuellen(CGTextBox* box, int flags);
  virtual bool KeysTextBoxFuellen(CGKeysTextBox* box, int flags);
  virtual bool SigCurvePlotFuellen(CGSigCurvePlot* plot, int flags, CString assignment);
  virtual bool ScopeFuellen(CGnScope* scope, int flags, CString assignment);
  virtual bool ArrayVisualizerFuellen(CGArrayVisualizer* visualizer, int flags, CString assignment);
  virtual bool NDPlotFuellen(CGSigNDPlot* plot, int flags, CString assignment);
  // Mode 1 reads and creates, 2 writes, 3 reads only.
  void GraphZuordnungenLookup(CResourceSea* sea, int mode, bool recursive);
  void OnGraphModDestruction(CGraphMod* module) override;
  long OnMessageFromGraphMod(unsigned long, void*, const wchar_t*, CGraphMod*) override { return 0; }
  // Writes the head of an export; false for an unknown format.
  virtual bool Exportieren(CUnicodeFile& file, int format, int orientation);
  // The export of the box chosen in the file dialog; a collection for the
  // single-value tables, the data check skipped when asked.
  void ExportDialog(CMessungReferenzSammlung* collection, bool skipDataCheck);
  // One file per box with prepared data below this one, into the folder
  // named by the chosen path; the number of files written.
  int MehrfachExport(const CString& chosen, int format, int orientation);

  // Label "%s %s" and the reference kind and sub-kind of the box's type.
  static int TypBeschreibung(int type, int subtype, CString& label, int& referenceKind, int& subKind);
  static int ContainerSubtypFuer(int type, int subtype);
  // The data-kind flags (1 single values, 2 tracks and shift force,
  // 4 spectra, 8 spectrograms) decide whether a box of type 4 or 5 takes part.
  static bool PasstZuDatenArt(int type, int subtype, int flags);

  // Null without a data-reference box; the measurement's one reference,
  // its place in the archive set when one (not 0) is given.
  virtual CDatenReferenz* NeueReferenz(CMessungReferenz* measurement, std::uint64_t filePosition);
  // The measurement's references out of this box and every box below it.
  void MessungEntfernen(CMessungReferenz* measurement);
  // Many at once, box by box: each box's table is read once for all of them.
  void MessungenEntfernen(std::span<CMessungReferenz* const> measurements);
  // What a kind of box keeps of a measurement beside its reference (curves,
  // reports): dropped before the reference goes.
  virtual void EigeneDatenEntfernen(CMessungReferenz* measurement);
  virtual void Leeren();

  void KindEinfuegen(CDatenBox* child, CDatenBox* position = nullptr);
  // The single-value box of the key below this box (with its parts; a sixth
  // part for further information when extraCount is 1 or more).
  CDatenBoxEzakewe* EzakeweBoxAnlegen(const CPalvornMFC& key, int extraCount);
  CDatenBox* EinfuegePosition(const CDatenBox* newBox) const;
  // The collection's data-reference box for the box's kind and key, or
  // without the flag the collection's shared empty one.
  void DatenReferenzBoxZuordnen(CMessungReferenzSammlung* collection, bool connect);
  // The info child of that subtype and name, made when there is none; its
  // key from the key source (this box without one).
  CDatenBox* InfoBoxAnlegen(const CString& name, int subtype, CDatenBox* keySource);
  // The child curve box of a compatible key, or a new one named by its level.
  CDatenBoxZKT* KurvenBoxAnlegen(const CPalvornMFC& key, int subtype, const wchar_t* suffix);
  // The first child, in list order, that the factories above take: a curve
  // box of a compatible key, the single-value box of the key, the info box
  // of that subtype and name (null when there is none).
  CDatenBoxZKT* KurvenKindSuchen(const CPalvornMFC& key);
  CDatenBoxEzakewe* EzakeweKindSuchen(const CPalvornMFC& key);
  CDatenBox* InfoKindSuchen(const CString& name, int subtype);
  // Counts every change of any tree's shape (a child added, a child's key
  // or name changed): what was found below a box holds while it stays.
  static std::uint64_t BaumStand();
  const CString& PfadName(CString& out, const CDatenBox* stop = nullptr) const;
  const CString& ExportPfadName(CString& out, const CDatenBox* stop, const wchar_t* separator) const;
  int AnzahlSichtbare(bool recursive) const;
  bool IstNachfahreVon(const CDatenBox* box) const;
  bool IstTyp(int type, int subtype) const { return m_typ == type && m_subtyp == subtype; }
  bool IstTypImBereich(int type, int lowest, int highest) const {
    return m_typ == type && m_subtyp >= lowest && m_subtyp <= highest;
  }
  bool IstTypInMenge(int type, std::span<const int> subtypes) const;
  bool IstTypInMenge(int type, std::initializer_list<int> subtypes) const {
    return IstTypInMenge(type, std::span<const int>(subtypes.begin(), subtypes.size()));
  }
  CDatenReferenz* DRefZurMessung(const CMessungReferenz* measurement) const;
  // The box or (with the flag) one of its direct children holds the measurement.
  bool HatMessung(const CMessungReferenz* measurement, bool children) const;
  // Sorts the references by the measurement list's sort column, flags untouched.
  void Sortieren();
  int ContainerSubtyp() const;

  CDatenBox* BoxZuTyp(int type, int subtype);
  // Without a name and key (null) the box itself; empty query texts match anything.
  CDatenBox* BoxFinden(const CPalvornMFC* key, const wchar_t* name, int type, int subtype);
  // An empty query text matches only an empty key part; null matches any.
  CDatenBox* BoxZuSchluessel(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                             const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor, int type,
                             int subtype);
  // As BoxFinden with the six parts of a key.
  CDatenBox* BoxZuClavis(const CPalvornMFC& key, const wchar_t* name, int type, int subtype);
  // As BoxZuSchluessel, and the name null or equal.
  CDatenBox* BoxZuNameUndSchluessel(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                    const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor,
                                    const wchar_t* name, int type, int subtype);

  // Graph assignment: position code in the graph module root -> module.
  void ZuordnungenLookup(CResourceSea* sea, int mode, const wchar_t* prefix);
  // Assigns the box to a module of the graph module root (false without one).
  bool GraphModZuordnen(CGraphMod* module);
  void GraphDatenZurueckziehen(const CString& code, CGraphMod* module, bool invalidate, bool forgetIndex);
  void AlleGraphenWischen(bool unregister);
  void AlleGraphZuordnungenLoesen();
  // The assignments to modules of that layout page (and to modules on no
  // page); an empty or null name all of them.
  void GraphZuordnungLoesen(const wchar_t* layoutName);
  void ZuordnungLoesen(CGraphMod* module);
  bool IstZugeordnet(const CGraphMod* module) const;
  // -1 without an index for the code.
  int QuellIndex(const CString& code) const;
  void QuellIndexSetzen(const CString& code, int index);
  void QuellIndexEntfernen(const CString& code);
  const CMapStringToPtr& GraphMods() const { return m_graphMods; }
  // The assigned modules with their position codes, in the map's order: a
  // list to walk while assignments are loosened.
  std::vector<std::pair<CString, CGraphMod*>> Zuordnungen() const;
  // The graphic assignment dialog edits the map in place.
  CMapStringToPtr& GraphModsZumAendern() { return m_graphMods; }
  void GraphModEntfernen(const CString& code) { m_graphMods.RemoveKey(code); }
  int KurvenFarbOption() const { return m_kurvenFarbOption; }
  void KurvenFarbOptionSetzen(int option) { m_kurvenFarbOption = option; }
  int GrenzFarbOption() const { return m_grenzFarbOption; }
  void GrenzFarbOptionSetzen(int option) { m_grenzFarbOption = option; }

  // The colour indices of a measurement's curves, limits (state 0 normal,
  // 1 marked, 2 focused) and reference curves, from the layout page's
  // standard colours, the measurement's group and the group mode.
  int KurvenFarbe(const CMessungReferenz* measurement, int option, int runningIndex) const;
  int GrenzFarbe(const CMessungReferenz* measurement, int option, int state) const;
  int ReferenzFarbe(const CMessungReferenz* measurement, int option, int state) const;
  // The measurement list (brought to the front while the sheet is open)
  // focuses or marks the measurement.
  bool MessungFokussieren(CMessungReferenz* measurement);
  bool MessungMarkieren(CMessungReferenz* measurement, bool mark);

  // Containers fill the page's context menu: 1 or 2 below the single-value
  // container (without or with data), 3 or 4 from it on; other boxes 0.
  virtual int KontextMenue(CMenu* menu);
  // A command of that menu (its id less 6000) with the module's measurement
  // collection; false when the box does not handle the code.
  virtual bool KontextBefehl(int code, CMessungReferenzSammlung* collection);
  // The colour table entry; an index past the table wraps around (stored
  // group colours may name entries of a longer table), black without one.
  COLORREF KurvenfarbeRgb(int index) const;
  // "<type label>\r\n<message>" with the number of visible references.
  virtual void InfoText(CString& out) const;
  // A second text for the info display; the base has none.
  virtual void ZusatzText(CString& out);
  // The info text in a message box.
  virtual void InfoZeigen();
  // Asks with the info text whether the data are to be shown.
  bool DatenAnzeigenFragen();

  // Appends the box and its descendants, depth first, of exactly that type
  // and subtype (with data, matching the pattern, when asked).
  void BoxenSammeln(CObList& list, int type, int subtype, bool withData, const CPalvornMFC* pattern);
  // The same for any type; the flag asks for prepared data.
  void BoxenMitDatenSammeln(CObList& list, bool withData, const CPalvornMFC* pattern);
  // After modules were added or removed: every assignment under its module's current code.
  void PositionsCodesErneuern(CModule* graphModRoot);

  // Writes the tail: with the no-data flag "<path>: no data found." first.
  bool ExportAbschluss(CUnicodeFile& file, int format, int containerSubtype, bool noData);

  int Typ() const { return m_typ; }
  int Subtyp() const { return m_subtyp; }
  int Ebene() const { return m_ebene; }
  int ReferenzArt() const { return m_referenzArt; }
  int ReferenzUnterart() const { return m_referenzUnterart; }
  const CString& TypText() const { return m_typText; }
  const CString& NameText() const { return m_name; }
  void NameSetzen(const CString& name) {
    m_name = name;
    if (m_typ == 3)
      ElternIndexVeraltet();
  }
  const CPalvornMFC& Schluessel() const { return m_schluessel; }
  void SchluesselSetzen(const CPalvornMFC& key) {
    m_schluessel = key;
    ElternIndexVeraltet();
  }
  void SchluesselAlsFernbedienClavis(FernbedienClavis& out) const;
  bool SchluesselGebunden() const { return m_schluesselGebunden; }
  void SchluesselGebundenSetzen(bool on) { m_schluesselGebunden = on; }
  CDatenBox* Eltern() const { return m_pEltern; }
  CDatenBoxWurzel* Wurzel() const { return m_pWurzel; }
  const CObList& Kinder() const { return m_kinder; }
  CDatenReferenzBox* DatenReferenzBox() const { return m_pDatenReferenzBox; }
  // Ask ahead for what NeueReferenz reads of the box, for a reading walk
  // over boxes all over the heap: first the box's lines, then (once they
  // are there) its reference box. A derived box that reads more on
  // entering names its own under the same names.
  void VorholenZumReferenzieren() const;
  void VorholenZumReferenzierenDanach() const;
  void DatenReferenzBoxSetzen(CDatenReferenzBox* box) { m_pDatenReferenzBox = box; }
  bool DatenAufbereitet() const { return m_datenAufbereitet; }
  void DatenAufbereitetSetzen(bool on) { m_datenAufbereitet = on; }
  bool Ausgewertet() const { return m_ausgewertet; }
  void AusgewertetSetzen(bool on) { m_ausgewertet = on; }
  std::uint32_t DarstellOptionen() const { return m_darstellOptionen; }
  void DarstellOptionenSetzen(std::uint32_t options) { m_darstellOptionen = options; }
  int ArtWert(int i) const { return m_artWerte[i]; }
  void ArtWertSetzen(int i, int value) { m_artWerte[i] = value; }
  int ExportSpaltenGrenze() const { return m_exportSpaltenGrenze; }
  void ExportSpaltenGrenzeSetzen(int limit) { m_exportSpaltenGrenze = limit; }
  int ExportGenauigkeit() const { return m_exportGenauigkeit; }
  void ExportGenauigkeitSetzen(int precision) { m_exportGenauigkeit = precision; }
  CGtrArchivLumetra* Modul() const { return m_pModul; }
  void* TreeItem() const { return m_treeItem; }
  void TreeItemSetzen(void* item) { m_treeItem = item; }
  // The tree control is rebuilt: no box keeps its old item.
  void TreeItemsZuruecksetzen();
  CModule* GraphModWurzel() const { return m_pGraphModWurzel; }

protected:
  friend class CDatenBoxWurzel;
  // A reference whose measurement is not hidden and passes the mark filter
  // of the preparation flags (1 marked only, 2 unmarked only).
  static bool Gelistet(const CDatenReferenz* reference, int flags);
  template <class F>
  CDatenBox* TiefeZuerst(F&& matches);
  template <class F>
  bool EinKindMit(F&& test) const {
    for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
      if (test(*static_cast<const CDatenBox*>(m_kinder.GetNext(pos))))
        return true;
    return false;
  }
  const CString& PfadBilden(CString& out, const CDatenBox* stop, const wchar_t* separator,
                            bool belowContainers) const;

  // The index of the children by key, name and kind, beside the ordered
  // list: built when a box has many children, renewed after a child's key
  // or name changed. The searches answer exactly as going through the list.
  struct SKinderIndex;
  SKinderIndex* KinderIndex();
  void ElternIndexVeraltet();
  void KinderIndexLoeschen();
  void KindIndexieren(CDatenBox* child, POSITION at);

  int m_typ = 0;
  int m_subtyp = 0;
  int m_referenzArt = 0;
  int m_referenzUnterart = 0;
  int m_ebene = 0;
  CString m_typText;
  CString m_name;
  CPalvornMFC m_schluessel;
  bool m_schluesselGebunden = false;
  CDatenReferenzBox* m_pDatenReferenzBox = nullptr;
  CDatenBox* m_pEltern = nullptr;
  CDatenBoxWurzel* m_pWurzel = nullptr;
  CObList m_kinder{10};
  SKinderIndex* m_pKinderIndex = nullptr;
  bool m_datenAufbereitet = false;
  std::uint32_t m_darstellOptionen = 1;
  CMapStringToPtr m_graphMods{10};
  CMapStringToPtr m_quellIndizes{10};
  int m_kurvenFarbOption = 0;
  int m_grenzFarbOption = 1;
  int m_artWerte[3] = {2, 4, 3};
  bool m_ausgewertet = false;
  void* m_treeItem = nullptr;
  CModule* m_pGraphModWurzel = nullptr;
  CGtrArchivLumetra* m_pModul = nullptr;
  int m_exportSpaltenGrenze = 16000;
  int m_exportGenauigkeit = -1;
};

// The root of a data tree: it owns the list of all boxes of the tree and
// deletes them when it is emptied or destroyed.
class ORVANEL_API CDatenBoxWurzel : public CDatenBox {
  DECLARE_DYNAMIC(CDatenBoxWurzel)
public:
  CDatenBoxWurzel(CGtrArchivLumetra* module = nullptr, CModule* graphModRoot = nullptr);
  ~CDatenBoxWurzel() override;

  // Takes the box into the list of all boxes (owned from now on).
  void BoxAnmelden(CDatenBox* box);
  void AlleBoxenLoeschen();
  std::size_t BoxAnzahl() const { return static_cast<std::size_t>(m_alleBoxen.GetCount()); }
  // Every box taken, in the order they were taken.
  const CObList& AlleBoxen() const { return m_alleBoxen; }
  // The data page binds its tree to the module after it was made.
  void ModulSetzen(CGtrArchivLumetra* module, CModule* graphModRoot);
  // Rebuilds the page's tree control after a box was added from outside
  // the reading (the extraction assistant); nothing without a binding.
  void BaumNeuAufbauenSetzen(const CVoidDelegate& rebuild) { m_baumNeuAufbauen = rebuild; }
  void BaumNeuAufbauen() const;

private:
  CObList m_alleBoxen{10};
  CVoidDelegate m_baumNeuAufbauen;
};

// How a kind's Auswerten reports a failed evaluation of one box; the
// evaluation pass counts it and goes on.
class ORVANEL_API CDatenBoxException {
public:
  explicit CDatenBoxException(const CString& text = CString()) : m_text(text) {}
  CDatenBoxException(int code, const CString& text) : m_text(text), m_code(code) {}
  const CString& Text() const { return m_text; }
  int Code() const { return m_code; }

private:
  CString m_text;
  int m_code = 0;
};
