/*
 * Keeps one module's data boxes as a tree, mirrors that tree in a tree control and sends the
 * selected box's data to the graph modules it is assigned to. DatenbaumAnlegen has to run before
 * the page window is used, because it opens the seas and creates the dialog and fixed boxes that
 * the later methods rely on. From then on BaumAufbauen fills the control, a selection becomes
 * m_pAktuelleBox, and a show command fetches missing assignments from m_pSeeInBenutzung, prepares
 * the data and passes it to the module. The option members are shared between the page's controls,
 * the flag word of a show command and the stored settings, so handlers read the controls first.
 */
#include "orvanel/data/GtrArLuDaten.h"

#include <fannulo/PrWin.h>
#include <gervanti/Progress.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <undrava/TamrelStrings.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cwchar>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DarstellOptionenPSheet.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxBerichte.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/data/EzakeweClavisFilter.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "orvanel/data/GtrArLuDatenAuflistung.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuDaten, CGtrArLuSeite)

namespace {

// Passed to both seas the page creates itself, the association sea and the start sea.
constexpr int kSeeHashGroesse = 4001;
// The longest path of the association file the page opens.
constexpr int kMaxPfad = 260;

// Searches by name only: empty key texts match any key.
const CPalvornMFC& KeinSchluessel() {
  // Callers pass the address of this key into the box searches, so it has to be an object that
  // outlives the call; the static is built on first use and shared by all searches.
  static const CPalvornMFC empty;
  return empty;
}

}  // namespace

// The sheet's words follow its pages' defaults from the start, so the boxes
// read sound options even before the settings are read.
CGtrArLuDaten::CGtrArLuDaten(CCommandDispatcher* dispatcher)
    : CGtrArLuSeite(IDD_GTRARLU_DATEN),
      m_auflistungsDialog(std::make_unique<CGtrArLuDatenAuflistung>(&m_auflistungsListe)),
      m_arbeitsClavis(CPalvornMFC::TheAsterisks()),
      m_kurvenParameterSubtypen{32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 48, 49, 50, 51, 52},
      m_optionenSheet(std::make_unique<CDarstellOptionenPSheet>(IDS_DATENBOX_DARSTELLOPTIONEN, this, 0)),
      m_dispatcher(dispatcher) {
  // The listing dialog has already received the address of m_auflistungsListe in the initialiser
  // list; here it also learns the page it belongs to.
  m_auflistungsDialog->DatenSeiteSetzen(this);
  // A plain pointer owned by the page and deleted in the destructor. Its target is the page's own
  // working key, so the filter must not be used after the page is gone.
  m_pClavisFilter = new CEzakeweClavisFilter;
  m_pClavisFilter->ZielSetzen(&m_arbeitsClavis);
  m_optionenSheet->OptionenUebernehmen();
  // Without a dispatcher the page takes no page commands and Melden announces nothing. The
  // destructor removes the client under the same condition.
  if (m_dispatcher)
    m_dispatcher->AddClient(CFernbedienung::kFernbedienen, this, &CGtrArLuDaten::SeitenBefehl, L"");
}

// No graph module may keep a deleted box among its users, and no box may
// outlive the seas its assignments came from.
CGtrArLuDaten::~CGtrArLuDaten() {
  // Unregistering comes first, so that no page command can reach a page whose boxes and dialogs
  // are already partly gone.
  if (m_dispatcher)
    m_dispatcher->RemoveClient(CFernbedienung::kFernbedienen, this);
  delete m_pStartSee;
  m_pStartSee = nullptr;
  // The sea in use may differ from the association sea, for instance be the start sea just
  // deleted; the pointer goes back to one that still exists before the assignments are released.
  if (m_pSeeInBenutzung != m_pZuordnungsSee)
    m_pSeeInBenutzung = m_pZuordnungsSee;
  m_wurzel.AlleGraphZuordnungenLoesen();
  // The listing holds plain box pointers put there by AuflistungFuellen, so it is emptied before
  // the boxes are deleted.
  m_auflistungsListe.RemoveAll();
  m_wurzel.AlleBoxenLoeschen();
  m_graphikDialog.reset();
  if (m_auflistungsDialog)
    m_auflistungsDialog->Schliessen();
  m_auflistungsDialog.reset();
  delete m_pClavisFilter;
  m_pClavisFilter = nullptr;
  m_optionenSheet.reset();
  // The association sea can be the Application sea itself, which belongs to the module. Only a sea
  // that DatenbaumAnlegen opened for the page is deleted here.
  if (m_pZuordnungsSee != m_pApplicationSea)
    delete m_pZuordnungsSee;
  m_pZuordnungsSee = nullptr;
  m_pSeeInBenutzung = nullptr;
}

// Sets up one fixed box: type, name, place in the tree, references, registration. A nameId of 0
// leaves the naming to the caller and a null parent means the root. Pass heap as true for boxes
// made with new, which are then registered with the root, and false for boxes that are members of
// the page and end with it.
void CGtrArLuDaten::FesteBoxAnlegen(CDatenBox* box, int type, int subtype, UINT nameId, CDatenBox* parent,
                                    bool connect, bool heap) {
  box->Init(type, subtype);
  if (nameId)
    box->NameSetzen(LoadDllString(nameId));
  (parent ? parent : &m_wurzel)->KindEinfuegen(box);
  // Without a module there are no measurements to refer to and the box gets no reference box here,
  // which is why DatenbaumAnlegen tests DatenReferenzBox() before it sets anything on one.
  if (m_pModul)
    box->DatenReferenzBoxZuordnen(&m_pModul->Messungen(), connect);
  if (heap)
    m_wurzel.BoxAnmelden(box);
}

// The first of the words with a line counts; without one the box keeps the
// default.
void CGtrArLuDaten::InZusammenfassungLesen(CDatenBoxInfo* box, std::initializer_list<const wchar_t*> words,
                                           bool defaultOn) {
  // Set before the early returns, so that a missing Application sea or a missing
  // "AdditionalInfoOrder" list still leaves a defined value.
  box->InZusammenfassungSetzen(defaultOn);
  if (!m_pApplicationSea)
    return;
  CResourceList list(m_pApplicationSea, L"AdditionalInfoOrder");
  if (list.Status() < 0)
    return;
  for (const wchar_t* word : words) {
    if (CResourceEntry* line = list.GetLineByKey(word)) {
      box->InZusammenfassungSetzen(line->GetBoolFb(1, defaultOn));
      return;
    }
  }
}

// Call this once per page: it allocates the start sea, the dialog and the fixed boxes without
// releasing earlier ones. A null module is allowed and gives a tree without seas, measurements or
// layout root.
void CGtrArLuDaten::DatenbaumAnlegen(CGtrArchivLumetra* module) {
  m_pModul = module;
  m_pExtraktor = module ? module->Extraktor() : nullptr;
  m_pApplicationSea = module ? module->ApplicationSea() : nullptr;
  CMessungReferenzSammlung* collection = module ? &module->Messungen() : nullptr;

  // The association file lies in the project folder; a path too long for
  // the system is treated like a file that cannot be opened.
  m_pZuordnungsSee = nullptr;
  if (m_pApplicationSea) {
    const CString name = m_pApplicationSea->LookupGetString(L"GraphAssociateSeaFile", 0, L"Associate.sea");
    CString folder = module && !module->ProjectPath().IsEmpty() ? module->ProjectPath() : CSeaBase::DefaultPath();
    // The separator is added only where it is missing: folder "D:\Projekt" and name
    // "Associate.sea" give "D:\Projekt\Associate.sea", and a folder that already ends in a slash
    // of either kind stays as it is. An empty folder leaves the bare file name.
    if (!folder.IsEmpty() && folder.Right(1) != L"\\" && folder.Right(1) != L"/")
      folder += L"\\";
    const CString path = folder + name;
    // The length test is strict, so at most 259 characters pass and the terminating null still
    // fits into 260.
    if (!name.IsEmpty() && path.GetLength() < kMaxPfad) {
      auto* sea = new CResourceSea(kSeeHashGroesse);
      // Ownership passes to m_pZuordnungsSee only when the file could be opened. Otherwise the sea
      // is deleted at once and the pointer stays null, which leads into the fallback below.
      if (sea->Create(path, false))
        m_pZuordnungsSee = sea;
      else
        delete sea;
    }
    if (!m_pZuordnungsSee) {
      // From here on both pointers are equal. The destructor and DarstellungsOptionenLookup
      // compare them to tell a borrowed sea from an owned one, so a change here must keep that
      // comparison meaningful.
      m_pZuordnungsSee = m_pApplicationSea;
      PrWin::Output(PrWin::General, L"%s",
                    L"Eintrag 'GraphAssociateSeaFile' im Applikationssee ungültig oder defekt!\n");
    }
  }
  // ZuordnungenHolen, the writing of the settings and the dialog's callback all reach the
  // assignments through this pointer. Without an Application sea it stays null and they skip the
  // lookup.
  m_pSeeInBenutzung = m_pZuordnungsSee;
  m_pStartSee = new CResourceSea(kSeeHashGroesse);
  m_pStartSee->Create();

  m_optionenSheet->SeitenAnlegen(m_pApplicationSea);
  // The page itself is the callback's data, which GraphikDialogRueckruf casts back. Until this
  // line has run the dialog pointer is null, so the methods that may be called earlier test it.
  m_graphikDialog = std::make_unique<CGraphikZuordnenDialog>(m_dispatcher, &CGtrArLuDaten::GraphikDialogRueckruf, this);
  if (module)
    m_graphikDialog->LayoutWurzelSetzen(module->LayoutWurzel());
  m_graphikDialog->AttachAppSea(m_pApplicationSea);
  m_graphikDialog->WurzelBoxSetzen(&m_wurzel);
  m_graphikDialog->Vorgabe(&m_wurzel);

  // The order has to match the enumeration that indexes m_parameterNamen. A zero entry loads
  // nothing; the "(abs.)" name is put together after the loop, because it needs the base name
  // loaded there: "X" becomes "X (abs.)".
  static constexpr UINT kParameterIds[ParameterNamenAnzahl] = {
      IDS_DATEN_ROTOR,   IDS_DATEN_ORDNUNGSGEBER,  IDS_DATEN_BASISORDNUNG,  0,
      IDS_DATEN_ORDNUNGSDEF, IDS_DATEN_ORDNUNGEN, IDS_DATEN_ORDNUNGEN_ZUS, IDS_DATEN_ABTASTRATE,
      IDS_DATEN_TRIGGER_START, IDS_DATEN_TRIGGER_ENDE, IDS_DATEN_PROJEKT};
  for (int i = 0; i < ParameterNamenAnzahl; ++i)
    if (kParameterIds[i])
      m_parameterNamen[i] = LoadDllString(kParameterIds[i]);
  m_parameterNamen[NameBasisordnungAbs].Format(L"%s (abs.)", m_parameterNamen[NameBasisordnung].GetString());

  // The root is initialised before the fixed boxes, since FesteBoxAnlegen inserts into it and
  // registers heap boxes with it.
  m_wurzel.Init(1, 0);
  m_wurzel.NameSetzen(LoadDllString(IDS_DATEN_INHALT));
  m_wurzel.ModulSetzen(module, module ? module->LayoutWurzel() : nullptr);
  m_wurzel.DatenReferenzBoxZuordnen(collection, false);
  m_wurzel.BaumNeuAufbauenSetzen(
      CVoidDelegate(new CClientVoidDelegate_Imp<CGtrArLuDaten>(this, &CGtrArLuDaten::BaumNeuAufbauenFallsOffen)));

  // Containers are type 2, and BildFuer and OptionenFuerBoxZeigen recognise them by their subtype.
  // Changing a subtype here therefore means changing it there as well.
  FesteBoxAnlegen(&m_allgDaten, 2, 16, IDS_DATEN_ALLGEMEINE_DATEN, nullptr, false, false);
  // Creates a fixed info box and enters it in m_feste under its index. BaumAufbauen uses five of
  // these entries without a null test. The box is returned so that a caller passing name id 0 can
  // name it afterwards.
  const auto info = [&](FesteInfo which, int subtype, UINT nameId, CDatenBox* parent) {
    auto* box = new CDatenBoxInfo;
    m_feste[which] = box;
    FesteBoxAnlegen(box, 3, subtype, nameId, parent, true, true);
    if (box->DatenReferenzBox())
      box->DatenReferenzBox()->InfoTypSetzen(which == InfoProjekt ? 1 : 0);
    return box;
  };
  info(InfoZeitpunkt, 1, IDS_SPALTE_ZEITPUNKT, &m_allgDaten);
  info(InfoSeriennummer, 2, IDS_SPALTE_SERIENNUMMER, &m_allgDaten);
  info(InfoTyp, 3, IDS_SPALTE_TYP, &m_allgDaten);
  info(InfoPruefstand, 5, IDS_SPALTE_PRUEFSTAND, &m_allgDaten);
  info(InfoBewertung, 4, IDS_RAPPORT_PRUEFERGEBNIS, &m_allgDaten);
  // These five boxes count in the summary unless the Application sea says otherwise, while the
  // further infos below start outside it. The order of the words matters: with both "$Zeitpunkt"
  // and "$Time" present, the "$Zeitpunkt" line decides.
  InZusammenfassungLesen(m_feste[InfoZeitpunkt], {L"$Zeitpunkt", L"$Time"}, true);
  InZusammenfassungLesen(m_feste[InfoSeriennummer], {L"$Seriennummer", L"$Serial"}, true);
  InZusammenfassungLesen(m_feste[InfoTyp], {L"$Typ", L"$Type"}, true);
  InZusammenfassungLesen(m_feste[InfoPruefstand], {L"$Prüfstand", L"$Bench", L"$Line"}, true);
  InZusammenfassungLesen(m_feste[InfoBewertung], {L"$Bewertung", L"$Result"}, true);

  m_pWeitereInfos = new CDatenBox;
  FesteBoxAnlegen(m_pWeitereInfos, 2, 17, IDS_EZAKEWE_SPEZIFIK, &m_allgDaten, false, true);
  m_pKomponentenInfos = new CDatenBox;
  FesteBoxAnlegen(m_pKomponentenInfos, 2, 56, IDS_DATEN_KOMPONENTEN, &m_allgDaten, false, true);
  info(InfoBasistyp, 44, IDS_BERICHT_BASISTYP, m_pWeitereInfos);
  info(InfoProjekt, 47, IDS_DATEN_PROJEKT, m_pWeitereInfos);
  info(InfoDateiname, 15, IDS_DATEN_DATEINAME, m_pWeitereInfos);
  CDatenBoxInfo* kind = info(InfoMessArt, 30, 0, m_pWeitereInfos);
  kind->NameSetzen(CGtrChunkInfo::MessArtName(-1));
  CDatenBoxInfo* flags = info(InfoMessEigenschaften, 46, 0, m_pWeitereInfos);
  flags->NameSetzen(L"Test Property Flags");
  InZusammenfassungLesen(m_feste[InfoBasistyp], {L"$Basistyp", L"$BaseType"}, false);
  InZusammenfassungLesen(m_feste[InfoDateiname], {L"$Dateiname", L"$FileName"}, false);
  InZusammenfassungLesen(m_feste[InfoProjekt], {L"$Projekt", L"$Project"}, false);
  InZusammenfassungLesen(m_feste[InfoMessArt], {L"$ArtDerMessung", L"$TestKind"}, false);
  InZusammenfassungLesen(m_feste[InfoMessEigenschaften], {L"$MessungEigenschaften", L"$TestProperties"}, false);

  FesteBoxAnlegen(&m_berichtsContainer, 2, 18, IDS_DATEN_BERICHTSTEXTE, nullptr, false, false);
  const auto report = [&](int subtype, UINT nameId) {
    auto* box = new CDatenBoxBerichte;
    FesteBoxAnlegen(box, 6, subtype, nameId, &m_berichtsContainer, true, true);
    return box;
  };
  // This box has to exist before the test report and the error reports are given it as their sum
  // box. The order in the control is independent of this one, as BaumAufbauen inserts the three by
  // hand.
  m_pAlleBerichte = report(31, IDS_DATEN_ALLE_BERICHTE);
  m_pMessbericht = report(12, IDS_DATEN_MESSBERICHT);
  if (m_pMessbericht->DatenReferenzBox())
    m_pMessbericht->DatenReferenzBox()->TypSetzen(1, 2);
  m_pFehlerberichte = report(14, IDS_DATEN_FEHLERBERICHTE);
  m_pMessbericht->SummenBoxSetzen(m_pAlleBerichte);
  m_pFehlerberichte->SummenBoxSetzen(m_pAlleBerichte);
  // A page member among heap boxes, hence false for heap. It has type 3 like the info boxes, and
  // BildFuer tells it apart by its address.
  FesteBoxAnlegen(&m_ergebnisBox, 3, 54, 0, &m_berichtsContainer, true, false);
  m_ergebnisBox.NameSetzen(TamrelStrings::ResultName(-1));
  if (m_ergebnisBox.DatenReferenzBox())
    m_ergebnisBox.DatenReferenzBox()->InfoTypSetzen(0);

  FesteBoxAnlegen(&m_einzelwertContainer, 2, 19, IDS_DATEN_EINZAHLKENNWERTE, nullptr, false, false);
  // Its own references only: the box the other containers share holds
  // every measurement of the root, and would show it for loaded ones.
  FesteBoxAnlegen(&m_nichtGeladenContainer, 2, 19, IDS_DATEN_NICHT_GELADEN, &m_einzelwertContainer, true, false);
  FesteBoxAnlegen(&m_spektrenContainer, 2, 20, IDS_ZKT_SPEKTREN, nullptr, false, false);
  FesteBoxAnlegen(&m_kurvenContainer, 2, 21, IDS_DATEN_MESSKURVEN, nullptr, false, false);
  FesteBoxAnlegen(&m_spektrogrammContainer, 2, 22, IDS_ZKT_SPEKTROGRAMME, nullptr, false, false);
  FesteBoxAnlegen(&m_extraktionsContainer, 2, 24, IDS_ZKT_EXTRAKTIONEN, nullptr, false, false);
}

// One routine for reading and writing, so both use the same key and positions: an instance "Daten"
// gives the key "Daten-DarstellungsOptionen" with the fields 0 to 4. Moving a position would make
// stored settings land in another option. A null sea ends the call, and then nothing is saved
// either.
void CGtrArLuDaten::DarstellungsOptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  const CString key = instance + L"-DarstellungsOptionen";
  sea->LookupInt(lookupMode, key, m_zeigeauswahl, 0);
  sea->LookupInt(lookupMode, key, m_grenzen, 1);
  sea->LookupInt(lookupMode, key, m_rekursiv, 2);
  sea->LookupInt(lookupMode, key, m_nurLetzte, 3);
  sea->LookupInt(lookupMode, key, m_referenzen, 4);
  // A read ends here. Only a write goes on to the option sheet, the assignments and the
  // association file.
  if (mode != lookup::write) {
    ZeitzonenKorrekturLesen();
    return;
  }
  if (m_pModul)
    m_optionenSheet->OptionenLookup(m_pModul->ApplicationSea(), lookup::write);
  // The position codes are renewed from the graph module tree before the assignments are written
  // to the sea in use; keep this order.
  m_wurzel.PositionsCodesErneuern(m_wurzel.GraphModWurzel());
  if (m_pSeeInBenutzung)
    m_wurzel.GraphZuordnungenLookup(m_pSeeInBenutzung, lookup::write, true);
  // The Application sea, standing in for a missing file, is saved with the
  // project.
  if (m_pZuordnungsSee && m_pZuordnungsSee != m_pApplicationSea) {
    // The text format follows the module's setting, and Unicode is used when there is no module.
    // At a global write protection status of 3 or more the file update is skipped.
    m_pZuordnungsSee->SaveAsUnicode(m_pModul ? m_pModul->SaveAsUnicode() : true);
    if (CSeaBase::GlobalWriteProtectionStatus() < 3)
      m_pZuordnungsSee->UpdateFile();
  }
}

void CGtrArLuDaten::ZeitzonenKorrekturLesen() {
  CResourceSea* sea = m_pModul ? m_pModul->ApplicationSea() : nullptr;
  // The present value is passed as the default, so a missing entry changes nothing, and neither
  // does a missing module or sea.
  if (sea)
    m_zeitzonenKorrektur = sea->LookupGetInt(L"ZeitzonenOrtszeitKorrektur", 1, m_zeitzonenKorrektur);
}

// ---------------------------------------------------------------------------
// The page window

BEGIN_MESSAGE_MAP(CGtrArLuDaten, CGtrArLuSeite)
ON_BN_CLICKED(IDC_DATEN_DARSTELLEN_IN, OnGraphAuswahl)
ON_BN_CLICKED(IDC_DATEN_ANZEIGEN, OnDatenAnzeigen)
ON_BN_CLICKED(IDC_DATEN_WISCHEN, OnTafelWischen)
ON_COMMAND(ID_DATEN_DARSTELLEN_IN, OnGraphAuswahl)
ON_COMMAND(ID_DATEN_ANZEIGEN, OnDatenAnzeigen)
ON_COMMAND(ID_DATEN_WEGWISCHEN, OnTafelWischen)
ON_NOTIFY(NM_DBLCLK, IDC_DATEN_BAUM, OnBaumDoppelklick)
ON_NOTIFY(NM_RCLICK, IDC_DATEN_BAUM, OnBaumRechtsklick)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_DATEN_BAUM, OnSelektionGeaendert)
ON_BN_CLICKED(IDC_DATEN_ALLE, OnZeigeauswahl)
ON_BN_CLICKED(IDC_DATEN_MARKIERTE, OnZeigeauswahl)
ON_BN_CLICKED(IDC_DATEN_UNMARKIERTE, OnZeigeauswahl)
ON_BN_CLICKED(IDC_DATEN_GRENZEN, OnOptionGeaendert)
ON_BN_CLICKED(IDC_DATEN_NUR_LETZTE, OnOptionGeaendert)
ON_BN_CLICKED(IDC_DATEN_REFERENZEN, OnOptionGeaendert)
ON_BN_CLICKED(IDC_DATEN_REKURSIV, OnOptionGeaendert)
ON_BN_CLICKED(IDC_DATEN_AUSWERTEN, OnAuswerten)
ON_COMMAND_RANGE(ID_DATEN_INFO, ID_DATEN_INFO + 99, OnKontextBefehl)
END_MESSAGE_MAP()

void CGtrArLuDaten::DoDataExchange(CDataExchange* pDX) {
  CGtrArLuSeite::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DATEN_NUR_LETZTE, m_nurLetzteKnopf);
  DDX_Control(pDX, IDC_DATEN_WISCHEN, m_wischenKnopf);
  DDX_Control(pDX, IDC_DATEN_DARSTELLEN_IN, m_darstellenInKnopf);
  DDX_Control(pDX, IDC_DATEN_ANZEIGEN, m_anzeigenKnopf);
  DDX_Control(pDX, IDC_DATEN_BAUM, m_baum);
  DDX_Check(pDX, IDC_DATEN_GRENZEN, m_grenzen);
  DDX_Check(pDX, IDC_DATEN_REFERENZEN, m_referenzen);
  // The value is the index of the pressed button counted from IDC_DATEN_ALLE, which must start the
  // group in the dialog template. DarstellungsFlags puts this index into the two lowest bits of
  // its word.
  DDX_Radio(pDX, IDC_DATEN_ALLE, m_zeigeauswahl);
  DDX_Check(pDX, IDC_DATEN_REKURSIV, m_rekursiv);
  DDX_Check(pDX, IDC_DATEN_NUR_LETZTE, m_nurLetzte);
}

BOOL CGtrArLuDaten::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  using namespace ETSLayout;
  CLayoutPane choice(Vertical);
  choice.Item(IDC_DATEN_ALLE).Item(IDC_DATEN_MARKIERTE).Item(IDC_DATEN_UNMARKIERTE);
  CLayoutPane buttons(Vertical);
  buttons.Item(IDC_DATEN_DARSTELLEN_IN, GrowWidth)
      .Item(IDC_DATEN_ANZEIGEN, GrowWidth)
      .Item(IDC_DATEN_WISCHEN, GrowWidth)
      .Group(IDC_DATEN_AUSWAHL, choice)
      .Item(IDC_DATEN_GRENZEN)
      .Item(IDC_DATEN_NUR_LETZTE, GrowNone, 8)
      .Item(IDC_DATEN_REFERENZEN)
      .Item(IDC_DATEN_REKURSIV)
      .Stretch()
      .Item(IDC_DATEN_AUSWERTEN, GrowWidth);
  SetLayout(CLayoutPane(Horizontal).Item(IDC_DATEN_BAUM, GrowBoth).Add(buttons));

  // The tips start with the name of the root's contents, and TipsSetzen replaces it on a
  // selection. If the tip window cannot be created the page works without tips, because later uses
  // test its handle.
  if (m_tips.Create(this)) {
    const CString contents = LoadDllString(IDS_DATEN_INHALT);
    m_tips.AddTool(&m_darstellenInKnopf, FormatDllString1(IDS_DATEN_DARSTELLEN_IN, contents));
    m_tips.AddTool(&m_anzeigenKnopf, FormatDllString1(IDS_DATEN_ANZEIGEN, contents));
    m_tips.AddTool(&m_wischenKnopf, FormatDllString1(IDS_DATEN_WEGWISCHEN, contents));
    m_tips.Activate(TRUE);
  }
  // The images belong to the page and not to the window, so a window created again reuses them.
  // Pictures are 15 pixels wide and magenta is transparent. BildFuer goes up to index 24, so the
  // strip needs at least 25 pictures, that is 375 pixels.
  if (!m_baumBilder.GetSafeHandle() && m_baumBilder.Create(15, 15, ILC_COLOR8 | ILC_MASK, 21, 5)) {
    m_baumBilder.SetBkColor(::GetSysColor(COLOR_WINDOW));
    if (m_baumBitmap.GetSafeHandle() ||
        m_baumBitmap.Attach(::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(IDB_DATEN_BAUM), IMAGE_BITMAP, 0,
                                         0, LR_CREATEDIBSECTION)))
      m_baumBilder.Add(&m_baumBitmap, RGB(255, 0, 255));
  }
  m_baum.SetImageList(&m_baumBilder, TVSIL_NORMAL);
  return result;
}

BOOL CGtrArLuDaten::OnSetActive() {
  // GrenzenZeigen uses this flag to decide whether the controls may be read or written, so it has
  // to follow activation and deactivation.
  m_seiteAktiv = 1;
  const BOOL result = CGtrArLuSeite::OnSetActive();
  BaumAufbauen();
  // "Only the last" has an effect only together with the limits, as DarstellungsFlags ignores it
  // without them; the button is enabled to match.
  if (m_nurLetzteKnopf.GetSafeHwnd())
    m_nurLetzteKnopf.EnableWindow(m_grenzen != 0);
  return result;
}

BOOL CGtrArLuDaten::OnKillActive() {
  m_seiteAktiv = 0;
  return CGtrArLuSeite::OnKillActive();
}

// The sheet's OK shows the selected box first.
void CGtrArLuDaten::OnOK() {
  OnDatenAnzeigen();
  CGtrArLuSeite::OnOK();
}

BOOL CGtrArLuDaten::PreTranslateMessage(MSG* pMsg) {
  // The tool tip window sees mouse messages only if they are relayed before they are dispatched.
  if (m_tips.GetSafeHwnd())
    m_tips.RelayEvent(pMsg);
  return CGtrArLuSeite::PreTranslateMessage(pMsg);
}

// Returns the box behind the selected entry, or null without a window or a selection. The entry
// holds a plain pointer, so after boxes have been deleted the tree must be rebuilt before the
// selection is used again.
CDatenBox* CGtrArLuDaten::SelektierteBox() const {
  if (!m_baum.GetSafeHwnd())
    return nullptr;
  HTREEITEM item = m_baum.GetSelectedItem();
  return item ? reinterpret_cast<CDatenBox*>(m_baum.GetItemData(item)) : nullptr;
}

// Target of the delegate given to the root. The data can change while the page has no window; then
// nothing is done, and OnSetActive builds the tree later.
void CGtrArLuDaten::BaumNeuAufbauenFallsOffen() {
  if (m_baum.GetSafeHwnd())
    BaumAufbauen();
}

// ---------------------------------------------------------------------------
// The tree control

namespace {

// Tells the infos that KinderEinfuegen hides unless all infos are wanted. The test for an empty
// name has to come before the access to the first character; a name such as "{abc}" counts as
// technical, an empty one does not.
bool IstTechnischeInfo(const CDatenBox& box) {
  const CString& name = box.NameText();
  return (!name.IsEmpty() && name[0] == L'{') || name == L"GeneralDbVersion" || name == L"CandidateDbVersion";
}

}  // namespace

void CGtrArLuDaten::BildFuer(const CDatenBox* box, int& image, int& selected) const {
  // Both pictures start at 19, and branches that set only one of them rely on that. The "(not
  // loaded)" container, type 2 below another container, therefore gets 19 and 16 when selected.
  image = selected = 19;
  const CDatenBox* parent = box->Eltern();
  switch (box->Typ()) {
  case 1:
    image = selected = 0;
    return;
  case 2:
    if (box->Subtyp() == 17 || box->Subtyp() == 56)
      image = selected = 2;
    else if (parent == &m_wurzel)
      image = selected = 1;
    else
      selected = 16;
    return;
  case 3: {
    // The cast depends on a rule of the tree: whatever is created with type 3 must be a
    // CDatenBoxInfo.
    auto* info = static_cast<const CDatenBoxInfo*>(box);
    const bool summary = info->InZusammenfassung();
    if (box->Subtyp() == 54 && box == &m_ergebnisBox) {
      image = 2;
      selected = 15;
    } else if (parent == &m_allgDaten) {
      image = summary ? 12 : 18;
      selected = 16;
    } else {
      // Kind 4 takes precedence over the summary: it gives picture 20 in either case, while other
      // kinds get 19 inside the summary and 18 outside it.
      const int kind = CDatenBoxInfo::InfoArt(box->NameText(), box->Subtyp());
      image = kind == 4 ? 20 : (summary ? 19 : 18);
      selected = 16;
    }
    return;
  }
  case 4:
    // Pictures of type 4 follow the level in the tree. Only level 4 also looks at the subtype: 0
    // gives 9 and 24, a positive one 18 and 23. Levels outside 1 to 5 take the default pair.
    switch (box->Ebene()) {
    case 1:
      image = selected = 1;
      break;
    case 2:
      image = 10;
      selected = 15;
      break;
    case 3:
      image = 3;
      selected = 21;
      break;
    case 4:
      image = box->Subtyp() > 0 ? 18 : 9;
      selected = box->Subtyp() > 0 ? 23 : 24;
      break;
    case 5:
      image = 6;
      selected = 22;
      break;
    default:
      image = 11;
      selected = 17;
      break;
    }
    return;
  case 5:
    if (box->Subtyp() == 0) {
      image = 6;
      selected = 22;
    } else {
      image = selected = 20;
    }
    return;
  case 6:
    // The three fixed report boxes are recognised by address; other boxes of type 6 keep picture
    // 19 and get 16 when selected.
    if (box == m_pMessbericht || box == m_pAlleBerichte || box == m_pFehlerberichte) {
      image = 8;
      selected = 13;
    } else {
      selected = 16;
    }
    return;
  default:
    selected = 16;
    return;
  }
}

// An info box shows its common text after its name; several texts ("***")
// are not worth a line.
void CGtrArLuDaten::EintragsText(CDatenBox* box, CString& text) const {
  // A box named "Typ" with the common text "A4" reads "Typ:  A4". Boxes of other types than 3 show
  // just their name.
  text = box->NameText();
  if (box->Typ() != 3)
    return;
  CString extra;
  box->ZusatzText(extra);
  if (!extra.IsEmpty() && extra != L"***")
    text += L":  " + extra;
}

// Links entry and box in both directions: the entry carries the box pointer for SelektierteBox,
// the box keeps the entry handle for BoxSelektieren and the marks. Entries are appended, so the
// order of calls is the order on screen.
HTREEITEM CGtrArLuDaten::BoxEintragEinfuegen(HTREEITEM parent, CDatenBox* box) {
  CString text;
  EintragsText(box, text);
  int image = 0;
  int selected = 0;
  BildFuer(box, image, selected);
  // State image 1 marks the current box and 0 means no mark, so the mark survives a rebuild of the
  // tree.
  const UINT state = box == m_pAktuelleBox ? INDEXTOSTATEIMAGEMASK(1) : 0;
  HTREEITEM item = m_baum.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE, text,
                                     image, selected, state, TVIS_STATEIMAGEMASK, reinterpret_cast<LPARAM>(box),
                                     parent, TVI_LAST);
  box->TreeItemSetzen(item);
  return item;
}

void CGtrArLuDaten::KinderEinfuegen(HTREEITEM parent, CDatenBox* box) {
  const CObList& children = box->Kinder();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(children.GetNext(pos));
    // Both skips come before the recursion, so a box left out takes everything below it out of the
    // control too. The data tree itself is not changed.
    if (child->Typ() == 3 && !m_alleInfosZeigen && IstTechnischeInfo(*child))
      continue;
    if (!child->HatDaten(true))
      continue;
    HTREEITEM item = BoxEintragEinfuegen(parent, child);
    // The parts of a single value hang below it and have no children.
    if (child->Typ() == 5 && child->Subtyp() != 0 && box->Typ() == 5)
      continue;
    KinderEinfuegen(item, child);
  }
}

void CGtrArLuDaten::BaumAufbauen() {
  if (!m_baum.GetSafeHwnd())
    return;
  // Drawing is switched off while the entries are replaced. Every way out after this line has to
  // pass the matching call with TRUE, or the control stays frozen.
  m_baum.SendMessage(WM_SETREDRAW, FALSE, 0);
  m_baum.DeleteAllItems();
  // The old handles died with the entries. Boxes that are filtered out this time get no new one,
  // so without the reset BoxSelektieren would use a stale handle.
  m_wurzel.TreeItemsZuruecksetzen();

  HTREEITEM root = BoxEintragEinfuegen(TVI_ROOT, &m_wurzel);
  HTREEITEM general = BoxEintragEinfuegen(root, &m_allgDaten);
  // These five are inserted without asking for data, and in this order, which differs from the one
  // in which they were created.
  for (FesteInfo which : {InfoZeitpunkt, InfoSeriennummer, InfoTyp, InfoBewertung, InfoPruefstand})
    BoxEintragEinfuegen(general, m_feste[which]);
  // The two info containers always hold the fixed infos: like every other
  // node they are shown only with data.
  if (m_pWeitereInfos->HatDaten(true)) {
    // Read before KinderEinfuegen is called, which uses it to decide about technical infos.
    // Without an Application sea they stay hidden.
    m_alleInfosZeigen = m_pApplicationSea ? m_pApplicationSea->LookupGetInt(L"ZeigeAlleInfosImBaum", 0, 0) : 0;
    KinderEinfuegen(BoxEintragEinfuegen(general, m_pWeitereInfos), m_pWeitereInfos);
  }
  if (m_pKomponentenInfos->HatDaten(true))
    KinderEinfuegen(BoxEintragEinfuegen(general, m_pKomponentenInfos), m_pKomponentenInfos);
  if (m_berichtsContainer.HatDaten(true)) {
    HTREEITEM reports = BoxEintragEinfuegen(root, &m_berichtsContainer);
    BoxEintragEinfuegen(reports, m_pMessbericht);
    BoxEintragEinfuegen(reports, m_pAlleBerichte);
    BoxEintragEinfuegen(reports, m_pFehlerberichte);
    KinderEinfuegen(BoxEintragEinfuegen(reports, &m_ergebnisBox), &m_ergebnisBox);
  }
  for (CDatenBox* container : {&m_einzelwertContainer, &m_kurvenContainer, &m_spektrenContainer,
                               &m_spektrogrammContainer, &m_extraktionsContainer})
    if (container->HatDaten(true))
      KinderEinfuegen(BoxEintragEinfuegen(root, container), container);

  m_baum.Expand(root, TVE_EXPAND);
  m_baum.SendMessage(WM_SETREDRAW, TRUE, 0);
  m_baum.Invalidate();
  // A current box that was filtered out has no entry now, and then nothing is selected. Otherwise
  // selecting it sends the usual notification, so OnSelektionGeaendert brings buttons and
  // assignments up to date, and the listing is refilled because the set of boxes with data may
  // have changed.
  if (m_pAktuelleBox && m_pAktuelleBox->TreeItem()) {
    auto item = static_cast<HTREEITEM>(m_pAktuelleBox->TreeItem());
    m_baum.EnsureVisible(item);
    m_baum.SetItemState(item, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
    m_baum.SelectItem(item);
    AuflistungFuellen(m_pAktuelleBox, false);
    m_auflistungsDialog->Aktualisieren();
  }
}

bool CGtrArLuDaten::BoxSelektieren(CDatenBox* box) {
  // A box without an entry, such as one filtered out for lack of data, cannot be selected and
  // gives false. On a change of selection the control calls OnSelektionGeaendert, so the callers
  // need not refresh the buttons themselves.
  if (!box || !box->TreeItem() || !m_baum.GetSafeHwnd())
    return false;
  m_baum.SelectItem(static_cast<HTREEITEM>(box->TreeItem()));
  return true;
}

void CGtrArLuDaten::TipsSetzen(const CString& name) {
  if (!m_tips.GetSafeHwnd())
    return;
  m_tips.UpdateTipText(FormatDllString1(IDS_DATEN_DARSTELLEN_IN, name), &m_darstellenInKnopf);
  m_tips.UpdateTipText(FormatDllString1(IDS_DATEN_WEGWISCHEN, name), &m_wischenKnopf);
  m_tips.UpdateTipText(FormatDllString1(IDS_DATEN_ANZEIGEN, name), &m_anzeigenKnopf);
}

void CGtrArLuDaten::KnoepfeSetzen(CDatenBox* box) {
  if (!m_anzeigenKnopf.GetSafeHwnd())
    return;
  const CString& name = box->NameText();
  m_darstellenInKnopf.SetWindowText(FormatDllString1(IDS_DATEN_DARSTELLEN_IN, name));
  m_wischenKnopf.SetWindowText(FormatDllString1(IDS_DATEN_WEGWISCHEN, name));
  m_anzeigenKnopf.SetWindowText(FormatDllString1(IDS_DATEN_ANZEIGEN, name));
  TipsSetzen(name);
  const bool assigned = !box->GraphMods().IsEmpty();
  // With recursion a box with children can be shown even without an assignment of its own; without
  // recursion it needs both its own data and an assignment. The caller has to run ZuordnungenHolen
  // first, or an assignment known only to the sea is missed.
  const bool enable = m_rekursiv ? (!box->Kinder().IsEmpty() || assigned) : (box->HatDaten(false) && assigned);
  m_anzeigenKnopf.EnableWindow(enable);
}

// A box without assignments looks into the sea in use once more.
bool CGtrArLuDaten::ZuordnungenHolen(CDatenBox* box) {
  // Assignments already present are left alone, so a lookup cannot replace what was chosen in the
  // dialog. Both ways of showing a box go through here and show nothing for it on false.
  if (box->GraphMods().IsEmpty() && m_pSeeInBenutzung)
    box->GraphZuordnungenLookup(m_pSeeInBenutzung, 3, false);
  return !box->GraphMods().IsEmpty();
}

void CGtrArLuDaten::OnSelektionGeaendert(NMHDR*, LRESULT* result) {
  if (result)
    *result = 0;
  // The options are read from the controls first, because KnoepfeSetzen depends on m_rekursiv.
  UpdateData(TRUE);
  CDatenBox* box = SelektierteBox();
  if (!box)
    return;
  // The root does not become the current box. m_pAktuelleBox keeps the last box chosen below it,
  // which BaumAufbauen selects again. The mark is taken from the old entry before it is set on the
  // new one.
  if (box != &m_wurzel) {
    if (m_pAktuelleBox && m_pAktuelleBox->TreeItem())
      m_baum.SetItemState(static_cast<HTREEITEM>(m_pAktuelleBox->TreeItem()), 0, TVIS_STATEIMAGEMASK);
    m_pAktuelleBox = box;
    if (box->TreeItem())
      m_baum.SetItemState(static_cast<HTREEITEM>(box->TreeItem()), INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
  }
  ZuordnungenHolen(box);
  // During a Rapport the assignments are still fetched, but buttons and dialog are left as they
  // are.
  if (m_pModul && m_pModul->RapportLaeuft())
    return;
  KnoepfeSetzen(box);
  // An open assignment dialog follows the selection, and false keeps it from being brought to the
  // top.
  if (m_graphikDialog && m_graphikDialog->AufDemSchirm())
    m_graphikDialog->AufDenSchirm(m_pApplicationSea, box, false);
}

void CGtrArLuDaten::OnBaumDoppelklick(NMHDR*, LRESULT* result) {
  OnDatenAnzeigen();
  // A nonzero result stops the tree control from expanding or collapsing the entry on the double
  // click.
  if (result)
    *result = 1;
}

// ---------------------------------------------------------------------------
// Showing and wiping

std::uint32_t CGtrArLuDaten::DarstellungsFlags() const {
  // Works from the members, so the controls must have been read before. Choice 1 with limits, only
  // the last and no references gives 0x1 | 0x4 | 0x100 = 0x105; references add 0x200. Without the
  // limits the "only the last" option adds nothing.
  std::uint32_t flags = static_cast<std::uint32_t>(m_zeigeauswahl) & 3;
  if (m_grenzen) {
    flags |= 0x4;
    if (m_nurLetzte)
      flags |= 0x100;
  }
  if (m_referenzen)
    flags |= 0x200;
  return flags;
}

void CGtrArLuDaten::DarstellungAktualisieren(std::uint32_t flags) {
  // General data and reports are shown anew on every call. With 0x20 or 0x80, as the option
  // handlers pass them, the measurement containers follow completely; otherwise only the current
  // box, or the whole tree while there is none. The test looks at the flags passed in, not at the
  // combined word.
  const std::uint32_t word = DarstellungsFlags() | flags;
  BoxRekursivDarstellen(&m_allgDaten, word);
  BoxRekursivDarstellen(&m_berichtsContainer, word);
  if (flags & (0x20 | 0x80)) {
    for (CDatenBox* container : {&m_spektrenContainer, &m_kurvenContainer, &m_spektrogrammContainer,
                                 &m_einzelwertContainer, &m_extraktionsContainer})
      BoxRekursivDarstellen(container, word);
  } else {
    BoxRekursivDarstellen(m_pAktuelleBox ? m_pAktuelleBox : &m_wurzel, word);
  }
}

bool CGtrArLuDaten::SelektionDarstellen(std::uint32_t extraFlags) {
  CDatenBox* box = SelektierteBox();
  if (!box)
    return false;
  std::uint32_t flags = DarstellungsFlags() | extraFlags;
  if (m_extraFlag)
    flags |= 0x10;
  // The recursive walk passes silently over boxes without data or assignments. A leaf, or a box
  // shown without recursion, takes the single way with its messages to the user.
  if (m_rekursiv && !box->Kinder().IsEmpty()) {
    CWaitCursor wait;
    BoxRekursivDarstellen(box, flags);
  } else {
    BoxDarstellen(box, flags, true);
  }
  // True means that a box was selected, not that data appeared; OnDatenAnzeigen announces the
  // command on that basis.
  return true;
}

void CGtrArLuDaten::BoxDarstellen(CDatenBox* box, std::uint32_t flags, bool userMessages) {
  if (!box)
    return;
  const bool rapport = m_pModul && m_pModul->RapportLaeuft();
  CString path;
  box->PfadName(path);
  // Data is checked before assignments, so the assignment dialog does not open for a box that has
  // nothing to show.
  if (!box->HatDaten(false)) {
    if (userMessages) {
      const CString text = FormatDllString1(IDS_DATENBOX_KEINE_DATEN, path);
      // While a Rapport runs the text goes to the output, since a message box would hold up the
      // run until someone confirms it.
      if (rapport)
        PrWin::Output(PrWin::Configuration, L"%s\n", text);
      else
        AfxMessageBox(text);
    }
    return;
  }
  if (!ZuordnungenHolen(box)) {
    // Opens the assignment dialog for the user to choose graph modules. This call shows nothing;
    // the data appears with the next show command.
    if (userMessages)
      OnGraphAuswahl();
    return;
  }
  // The result decides: a positive count is handed to the module, 0 means no data, -1 nothing to
  // show, and anything lower a load error, which is reported even without userMessages.
  const int count = box->DatenAufbereiten(m_pExtraktor, static_cast<int>(flags));
  if (count > 0) {
    if (m_pModul)
      m_pModul->DatenZeigen(box, static_cast<int>(flags));
  } else if (count == 0) {
    if (userMessages) {
      const CString text = FormatDllString1(IDS_DATENBOX_KEINE_DATEN, path);
      if (rapport)
        PrWin::Output(PrWin::Configuration, L"%s\n", text);
      else
        AfxMessageBox(text, MB_ICONINFORMATION);
    }
  } else if (count == -1) {
    if (userMessages) {
      const CString text = LoadDllString(IDS_DATEN_NICHTS_ZU_ZEIGEN);
      if (rapport)
        PrWin::Output(PrWin::Configuration, L"%s: %s\n", path, text);
      else
        AfxMessageBox(path + L": " + text, MB_ICONINFORMATION);
    }
  } else {
    AfxMessageBox(FormatDllString1(IDS_DATEN_LADEFEHLER, path));
  }
}

void CGtrArLuDaten::BoxRekursivDarstellen(CDatenBox* box, std::uint32_t flags) {
  if (!box)
    return;
  // A box without data or assignments is passed over, but its children are still visited. Counts
  // of 0 and -1 are silent here, and a load error neither ends the walk nor skips the children.
  if (box->HatDaten(false) && ZuordnungenHolen(box)) {
    const int count = box->DatenAufbereiten(m_pExtraktor, static_cast<int>(flags));
    if (count < -1) {
      CString path;
      AfxMessageBox(FormatDllString1(IDS_DATEN_LADEFEHLER, box->PfadName(path)));
    } else if (count > 0 && m_pModul) {
      m_pModul->DatenZeigen(box, static_cast<int>(flags));
    }
  }
  const CObList& children = box->Kinder();
  for (POSITION pos = children.GetHeadPosition(); pos;)
    BoxRekursivDarstellen(static_cast<CDatenBox*>(children.GetNext(pos)), flags);
}

void CGtrArLuDaten::BoxAlsFernbedienung(const CDatenBox* box, FernbedienClavis& keys,
                                        FernbedienArgumente& arguments) const {
  // Both results are reset first, so a null box gives empty keys and arguments instead of
  // leftovers from an earlier call.
  keys = FernbedienClavis();
  arguments = FernbedienArgumente();
  if (!box)
    return;
  box->SchluesselAlsFernbedienClavis(keys);
  if (box->IstTyp(4, 7))
    keys.m_Location.Empty();
  arguments.m_Arg4.Format(L"%d", box->Typ());
  arguments.m_Arg5.Format(L"%d", box->Subtyp());
  // Boxes of types 1 to 3 give their own name, others that of the nearest container above them.
  // The test report box, type 6 and subtype 12, gives "6" and "12" and the name of the reports
  // container. Without a container above, the first argument stays empty.
  if (box->Typ() >= 1 && box->Typ() <= 3) {
    arguments.m_Arg1 = box->NameText();
  } else {
    for (const CDatenBox* b = box->Eltern(); b; b = b->Eltern())
      if (b->Typ() == 2) {
        arguments.m_Arg1 = b->NameText();
        break;
      }
  }
}

void CGtrArLuDaten::Melden(const CDatenBox* box, const wchar_t* germanCommand, const wchar_t* englishCommand) {
  if (!m_dispatcher)
    return;
  // Keys and arguments live on the stack, so the pointers handed over are valid only during the
  // call.
  FernbedienClavis keys;
  FernbedienArgumente arguments;
  BoxAlsFernbedienung(box, keys, arguments);
  CFernbedienung::TutEtwasMelden(m_dispatcher, CGtrArchivLumetra::RapportsAufDeutsch() ? germanCommand : englishCommand,
                                 &arguments, &keys);
}

void CGtrArLuDaten::OnDatenAnzeigen() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  // If the user interrupts the loading, the exception ends the whole show command quietly here,
  // and since it leaves before Melden the command is not announced.
  try {
    if (SelektionDarstellen(0))
      Melden(SelektierteBox(), L"Daten:OnDatenAnzeigen", L"Data:OnDisplayData");
  } catch (const CUserInterruption&) {
  }
}

void CGtrArLuDaten::TafelWischen(CDatenBox* box) {
  // Needs a module; OnTafelWischen checks for it before the walk starts. The children are wiped
  // regardless of m_rekursiv, so wiping a container clears everything below it.
  m_pModul->DatenWegwischen(box);
  const CObList& children = box->Kinder();
  for (POSITION pos = children.GetHeadPosition(); pos;)
    TafelWischen(static_cast<CDatenBox*>(children.GetNext(pos)));
}

void CGtrArLuDaten::OnTafelWischen() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  CDatenBox* box = SelektierteBox();
  if (!box || !m_pModul)
    return;
  TafelWischen(box);
  Melden(box, L"Daten:OnTafelWischen", L"Data:OnWipeTable");
}

void CGtrArLuDaten::OnGraphAuswahl() {
  CDatenBox* box = SelektierteBox();
  if (!box || !m_graphikDialog)
    return;
  // The assignments are fetched before the dialog opens, so that it shows those stored in the sea.
  // The layout root is taken from the module each time, as it may have changed since the dialog
  // was created.
  ZuordnungenHolen(box);
  if (m_pModul)
    m_graphikDialog->LayoutWurzelSetzen(m_pModul->LayoutWurzel());
  const bool rapport = m_pModul && m_pModul->RapportLaeuft();
  m_graphikDialog->AufDenSchirm(m_pApplicationSea, box, !rapport);
  // While a Rapport drives the dialog, its opening is not announced, even if the page did open it.
  if (m_graphikDialog->RapportModus() == 0)
    Melden(box, L"Daten:OnGraphAuswahl", L"Data:OnGraphSelect");
}

void CGtrArLuDaten::GraphikDialogRueckruf(int code, CDatenBox* box, void* data) {
  auto* page = static_cast<CGtrArLuDaten*>(data);
  // Cancel arrives with code 2 and changes nothing. The lookup on the sea in use is skipped while
  // a Rapport runs.
  if (code != 1 || !page)
    return;
  if (!(page->m_pModul && page->m_pModul->RapportLaeuft()) && page->m_pSeeInBenutzung)
    page->m_wurzel.GraphZuordnungenLookup(page->m_pSeeInBenutzung, 2, true);
  if (page->GetSafeHwnd() && box) {
    // The order matters: selecting can run KnoepfeSetzen, which may disable the show button, so
    // the button is enabled afterwards.
    page->BoxSelektieren(box);
    if (page->m_anzeigenKnopf.GetSafeHwnd())
      page->m_anzeigenKnopf.EnableWindow(TRUE);
  }
}

void CGtrArLuDaten::OnZeigeauswahl() {
  UpdateData(TRUE);
  DarstellungAktualisieren(0x80);
}

void CGtrArLuDaten::OnOptionGeaendert() {
  UpdateData(TRUE);
  if (m_nurLetzteKnopf.GetSafeHwnd())
    m_nurLetzteKnopf.EnableWindow(m_grenzen != 0);
  DarstellungAktualisieren(0x20);
  if (m_rekursiv && m_anzeigenKnopf.GetSafeHwnd())
    m_anzeigenKnopf.EnableWindow(TRUE);
}

void CGtrArLuDaten::OnAuswerten() {
  if (m_pModul)
    m_pModul->AuswerteAssistentStarten(false);
}

// ---------------------------------------------------------------------------
// The context menu

bool CGtrArLuDaten::KontextMenueBilden(CDatenBox* box, CMenu& menu) {
  if (!box || !menu.LoadMenu(IDR_DATEN_KONTEXT))
    return false;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return false;
  // Without an assignment there is nothing to show or wipe, so both entries are greyed.
  if (box->GraphMods().IsEmpty()) {
    popup->EnableMenuItem(ID_DATEN_ANZEIGEN, MF_BYCOMMAND | MF_GRAYED);
    popup->EnableMenuItem(ID_DATEN_WEGWISCHEN, MF_BYCOMMAND | MF_GRAYED);
  }
  // The text of the Info entry is read before the box changes the menu. If the box reports entries
  // of its own, an Info entry with that text follows them after a separator.
  CString info;
  popup->GetMenuString(ID_DATEN_INFO, info, MF_BYCOMMAND);
  if (box->KontextMenue(popup) > 0) {
    popup->AppendMenu(MF_SEPARATOR);
    popup->AppendMenu(MF_STRING, ID_DATEN_INFO, info);
  }
  return true;
}

void CGtrArLuDaten::OnBaumRechtsklick(NMHDR*, LRESULT* result) {
  if (result)
    *result = 0;
  // During a right click the control highlights the entry under the mouse without selecting it, so
  // that entry is asked for first. It is then selected, because the menu commands act on
  // SelektierteBox.
  HTREEITEM item = m_baum.GetDropHilightItem();
  if (!item)
    item = m_baum.GetSelectedItem();
  if (!item)
    return;
  m_baum.SelectItem(item);
  CMenu menu;
  if (!KontextMenueBilden(reinterpret_cast<CDatenBox*>(m_baum.GetItemData(item)), menu))
    return;
  // TRUE gives the rectangle of the label alone, and the popup needs screen coordinates. A label
  // from x = 200 to 300 on the screen puts the menu at 250, just below the text.
  CRect rect;
  m_baum.GetItemRect(item, &rect, TRUE);
  m_baum.ClientToScreen(&rect);
  menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, (rect.left + rect.right) / 2, rect.bottom, this);
}

void CGtrArLuDaten::OnKontextBefehl(UINT id) { KontextBefehl(id); }

void CGtrArLuDaten::KontextBefehl(UINT id) {
  CDatenBox* box = SelektierteBox();
  if (!box)
    return;
  if (id == ID_DATEN_INFO) {
    // Info prefers the listing of the boxes with data under this one. If none remains after the
    // filter, the box's own info text appears in a message box.
    AuflistungFuellen(box, false);
    if (!m_auflistungsListe.IsEmpty()) {
      m_auflistungsDialog->VergleichsModusSetzen(false);
      m_auflistungsDialog->Zeigen(box);
    } else {
      CString text;
      box->InfoText(text);
      AfxMessageBox(text, MB_ICONINFORMATION);
    }
  } else if (id > ID_DATEN_INFO && id < ID_DATEN_INFO + 100 && m_pModul) {
    // The box receives the distance from ID_DATEN_INFO, so ID_DATEN_INFO + 7 arrives as 7. The
    // range 1 to 99 has to agree with the one in the message map.
    box->KontextBefehl(static_cast<int>(id - ID_DATEN_INFO), &m_pModul->Messungen());
  }
}

void CGtrArLuDaten::AuflistungFuellen(CDatenBox* box, bool withoutData) {
  // While the lock is above zero the listing keeps its content, so callers must not expect it to
  // match their box. Otherwise it is replaced.
  if (m_auflistungsSperre > 0)
    return;
  m_auflistungsListe.RemoveAll();
  const CObList& all = m_wurzel.AlleBoxen();
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    // The walk uses the root's flat list of boxes instead of the tree. A null box lifts the
    // restriction to a subtree, and withoutData also lets in boxes that hold nothing.
    auto* b = static_cast<CDatenBox*>(all.GetNext(pos));
    if (!withoutData && !b->HatDaten(false))
      continue;
    if (box && !b->IstNachfahreVon(box))
      continue;
    // These kinds stay out of the listing whatever the arguments; among them are the three fixed
    // report boxes with subtypes 12, 14 and 31.
    if (b->IstTyp(4, 0) || b->IstTypInMenge(6, {12, 13, 14, 31}) || b->IstTypInMenge(5, {25, 26, 27, 28, 29, 45}))
      continue;
    m_auflistungsListe.AddTail(b);
  }
}

// ---------------------------------------------------------------------------
// Operations of the module

void CGtrArLuDaten::BaumAktualisieren(int code) {
  // A local type with a static function, because the walk has to call itself. A box is updated
  // before its children.
  struct Walk {
    static void Run(CDatenBox* box, int code) {
      box->Aktualisieren(code);
      const CObList& children = box->Kinder();
      for (POSITION pos = children.GetHeadPosition(); pos;)
        Run(static_cast<CDatenBox*>(children.GetNext(pos)), code);
    }
  };
  Walk::Run(&m_wurzel, code);
}

void CGtrArLuDaten::KomplettEntleeren() {
  m_wurzel.Leeren();
  // The correction is read again from the Application sea, so an entry changed in the meantime
  // applies to the data that comes next.
  ZeitzonenKorrekturLesen();
}

void CGtrArLuDaten::MessungEntfernen(CMessungReferenz* measurement) {
  if (measurement)
    m_wurzel.MessungEntfernen(measurement);
}

void CGtrArLuDaten::MessungenEntfernen(std::span<CMessungReferenz* const> measurements) {
  m_wurzel.MessungenEntfernen(measurements);
}

// Gives 0 for no limits, 1 for limits and 2 for only the last ones. On the active page the
// controls are read first, so that a change not yet taken over counts; reading them is not const
// in MFC, hence the cast.
int CGtrArLuDaten::GrenzenZeigen() const {
  if (m_seiteAktiv && GetSafeHwnd())
    const_cast<CGtrArLuDaten*>(this)->UpdateData(TRUE);
  if (!m_grenzen)
    return 0;
  return m_nurLetzte ? 2 : 1;
}

void CGtrArLuDaten::GrenzenZeigen(int option) {
  // The counterpart of the reader: 2 sets both members, 1 only the limits, 0 and below neither. A
  // value above 2 counts as 1. The controls are written only on the active page.
  m_grenzen = option > 0 ? 1 : 0;
  m_nurLetzte = option == 2 ? 1 : 0;
  if (m_seiteAktiv && GetSafeHwnd())
    UpdateData(FALSE);
}

unsigned CGtrArLuDaten::GraphikFehlerAnzahl() const {
  return m_graphikDialog ? m_graphikDialog->FehlerAnzahl() : 0;
}

void CGtrArLuDaten::LeiseFehlermeldungen(bool quiet) {
  // Also restarts the error count that GraphikFehlerAnzahl returns, so read the count before
  // calling this again.
  if (m_graphikDialog)
    m_graphikDialog->LeiseSetzen(quiet);
}

namespace {

void EinmalAnhaengen(CStringList& list, const CString& text) {
  // Keeps the order of first appearance, which a set would lose; the comparison is exact, so
  // spellings that differ in case stay separate.
  if (!list.Find(text))
    list.AddTail(text);
}

}  // namespace

void CGtrArLuDaten::ModesUndDatenAuflisten(CStringList& modes, CStringList& names) const {
  // Looks two levels down: the children of a container give the modes, their children the names.
  // The "(not loaded)" container sits among the modes without being one and is skipped. The lists
  // are not emptied first, so results add to what the caller has in them.
  for (const CDatenBox* container : {&m_einzelwertContainer, &m_kurvenContainer, &m_spektrenContainer,
                                     &m_spektrogrammContainer}) {
    const CObList& modeNodes = container->Kinder();
    for (POSITION pos = modeNodes.GetHeadPosition(); pos;) {
      auto* mode = static_cast<const CDatenBox*>(modeNodes.GetNext(pos));
      if (mode == &m_nichtGeladenContainer || !mode->HatDaten(true))
        continue;
      EinmalAnhaengen(modes, mode->NameText());
      const CObList& below = mode->Kinder();
      for (POSITION p = below.GetHeadPosition(); p;) {
        auto* child = static_cast<const CDatenBox*>(below.GetNext(p));
        if (child->HatDaten(true))
          EinmalAnhaengen(names, child->NameText());
      }
    }
  }
}

CDatenBox* CGtrArLuDaten::BoxFinden(int type, int subtype, const CString& name, const FernbedienClavis& keys) {
  // The subtype picks the search. Subtype 6 goes by name with a key that matches anything; the
  // listed info subtypes go by type alone, so 47 finds the project box. Only the rest use the
  // keys, and for them the name is ignored.
  if (subtype == 6)
    return m_allgDaten.BoxFinden(&KeinSchluessel(), name, type, subtype);
  if ((subtype >= 1 && subtype <= 5) || subtype == 44 || subtype == 47 || subtype == 53)
    return m_allgDaten.BoxZuTyp(type, subtype);
  const CPalvornMFC key(keys.m_Mode, keys.m_Channel, keys.m_Location, keys.m_Instrument, keys.m_Parameter,
                        keys.m_Sensor);
  return m_wurzel.BoxFinden(&key, L"", type, subtype);
}

namespace {

void SichtbareTexte(std::set<CString>& texts, const CDatenBox* box) {
  // Emptied first, so a missing box or missing references give an empty set. The set drops
  // duplicates and sorts the texts.
  texts.clear();
  const CDatenReferenzBox* references = box ? box->DatenReferenzBox() : nullptr;
  if (!references)
    return;
  // The walk starts at the first visible reference and ends at -1.
  for (int i = references->ErsterSichtbarerIndex(); i >= 0;)
    if (const CDatenReferenz* reference = references->NächsteSichtbareReferenz(i))
      texts.insert(reference->TextWert());
}

}  // namespace

void CGtrArLuDaten::PruefstaendeAuflisten(std::set<CString>& texts) {
  SichtbareTexte(texts, m_feste[InfoPruefstand]);
}

void CGtrArLuDaten::TypenAuflisten(std::set<CString>& texts) { SichtbareTexte(texts, m_feste[InfoTyp]); }

void CGtrArLuDaten::InfoTexteAuflisten(std::set<CString>& texts, CDatenBox* info) { SichtbareTexte(texts, info); }

bool CGtrArLuDaten::MessungHatDatenInMode(const CMessungReferenz* measurement, const CString& mode, int kind) {
  // No mode means no restriction, so the measurement passes whatever the kind. This test therefore
  // stands before the one on the kind.
  if (mode.IsEmpty())
    return true;
  CDatenBox* container = nullptr;
  switch (kind) {
  case 0:
    container = &m_spektrogrammContainer;
    break;
  case 1:
    container = &m_kurvenContainer;
    break;
  case 2:
    container = &m_spektrenContainer;
    break;
  default:
    return false;
  }
  CDatenBox* box =
      container->BoxZuNameUndSchluessel(mode, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -1, 0);
  // The search can return the container itself. That counts as not found, because the container
  // would answer for measurements of other modes as well.
  if (box == container)
    box = nullptr;
  return box && box->HatMessung(measurement, true);
}

bool CGtrArLuDaten::MessungHatEigenschaft(const CMessungReferenz* measurement, const CString& name,
                                          const CString& value) {
  // As with the modes, an empty name restricts nothing. A named info that is missing, or that has
  // no reference for this measurement, counts as not fulfilled; otherwise the text has to equal
  // the value exactly.
  if (name.IsEmpty())
    return true;
  CDatenBox* info = m_pWeitereInfos ? m_pWeitereInfos->BoxFinden(&KeinSchluessel(), name, 3, 0) : nullptr;
  CDatenReferenz* reference = info ? info->DRefZurMessung(measurement) : nullptr;
  return reference && reference->TextWert() == value;
}

bool CGtrArLuDaten::MessungenZusatzInfosSetzen(const CString& name, int slot) {
  // The slots 0 to 3 are valid, and the check has to come before the casts to unsigned. An empty
  // or unknown name clears the slot and returns false, so an empty name is the way to reset one.
  if (slot > 3 || slot < 0)
    return false;
  CDatenBox* info = !name.IsEmpty() && m_pWeitereInfos
                        ? m_pWeitereInfos->BoxFinden(&KeinSchluessel(), name, 3, 0)
                        : nullptr;
  if (info && info != m_pWeitereInfos && info->DatenReferenzBox()) {
    info->DatenReferenzBox()->MessungenExtraInfoSetzen(static_cast<unsigned>(slot));
    return true;
  }
  if (m_wurzel.DatenReferenzBox())
    m_wurzel.DatenReferenzBox()->MessungenExtraInfoLeeren(static_cast<unsigned>(slot));
  return false;
}

int CGtrArLuDaten::ArchivVergleichStarten() {
  // An open listing is closed before its list is exchanged. The comparison also takes boxes
  // without data. The dialog object is shared with the Info command, which is why each of them
  // sets the comparison mode before showing it.
  m_auflistungsDialog->Schliessen();
  AuflistungFuellen(&m_wurzel, true);
  m_auflistungsDialog->VergleichsBoxSetzen(m_feste[InfoZeitpunkt]);
  m_auflistungsDialog->VergleichsModusSetzen(true);
  m_auflistungsDialog->Zeigen(nullptr);
  return m_auflistungsDialog->Gezeigt() ? 1 : 0;
}

int CGtrArLuDaten::FehlerberichteFuerMessung(const CMessungReferenz* measurement,
                                             CTypedPtrList<CObList, CRdbFehlerBerichtEintrag*>& list) {
  // Returns 0 and leaves the list alone when the data tree has not been set up yet.
  return m_pAlleBerichte ? m_pAlleBerichte->BerichteZurMessung(measurement, list) : 0;
}

const CString& CGtrArLuDaten::ZusatzInfoText(CString& out, const CMessungReferenz* measurement,
                                             const CString& name) {
  out.Empty();
  // "WaveFileName" is looked up under subtype 53, other names under 6.
  const int subtype = name == L"WaveFileName" ? 53 : 6;
  CDatenBox* info =
      m_pWeitereInfos ? m_pWeitereInfos->BoxFinden(&KeinSchluessel(), name, 3, subtype) : nullptr;
  // An info that does not exist is reported to the user. An existing info without a reference for
  // this measurement just leaves the text empty. Either way the result is the caller's own string.
  if (!info || info == m_pWeitereInfos) {
    AfxMessageBox(FormatDllString1(IDS_DATEN_ZUSATZINFO_FEHLT, name), MB_ICONSTOP);
    return out;
  }
  if (CDatenReferenz* reference = info->DRefZurMessung(measurement))
    out = reference->TextWert();
  return out;
}

void CGtrArLuDaten::ZusatzInfoSetzen(unsigned slot, const CString& title) {
  // Titles exist for the slots 0 to 2; a higher slot is ignored.
  if (slot < 3)
    m_zusatzInfos[slot] = title;
}

// The containers are told by their kind; the "(not loaded)" container below
// the single values is of the same kind but opens on the first page.
void CGtrArLuDaten::OptionenFuerBoxZeigen(CDatenBox* box) {
  // The curves page is also the fallback: it opens for a null box, for boxes that are no
  // containers and for containers without a case below, such as the spectra with subtype 20.
  int page = CDarstellOptionenPSheet::Kurven;
  if (box && box->Typ() == 2) {
    const CDatenBox* parent = box->Eltern();
    const bool belowSameKind = parent && parent->IstTyp(2, box->Subtyp());
    // The single values container hangs below the root, which is type 1, so its 19 counts. The
    // container below it has a parent of type 2 with the same 19, which turns the value into 0 and
    // leads to the default.
    switch (belowSameKind ? 0 : box->Subtyp()) {
    case 19:
      page = CDarstellOptionenPSheet::Einzelwerte;
      break;
    case 16:
      page = CDarstellOptionenPSheet::AllgDaten;
      break;
    case 18:
      page = CDarstellOptionenPSheet::Berichte;
      break;
    case 22:
      page = CDarstellOptionenPSheet::Spektrogramme;
      break;
    default:
      break;
    }
  }
  m_optionenSheet->StartSeiteSetzen(page);
  m_optionenSheet->DoModal();
}

CGtrArLuDaten::SDarstellOptionen CGtrArLuDaten::DarstellOptionen() const {
  // The legend, the labels, the value texts and the number format come from the sheet's stored
  // words, the other options directly from the page members. DarstellOptionenSetzen takes the same
  // structure back.
  SDarstellOptionen options;
  options.legendenWort = LegendenWort();
  options.legendenText = LegendenText();
  options.einzelwertTextWort = EinzelwertTextWort();
  options.beschriftungsWort = BeschriftungsWort();
  options.zahlenFormat = ZahlenFormat();
  options.zeitachse = Zeitachse();
  options.allgDatenWort = AllgDatenWort();
  options.berichtsFormatAktiv = BerichtsFormatAktiv();
  options.berichtsFormat = BerichtsFormat();
  options.alleMessungenLaden = AlleMessungenLaden();
  options.spektrenAufBezugswelle = SpektrenAufBezugswelle();
  return options;
}

// The pages take what the words say, so that the next rebuild keeps them;
// the words themselves are kept as given, bits the pages do not know too.
void CGtrArLuDaten::DarstellOptionenSetzen(const SDarstellOptionen& options) {
  CDarstellOptionenPSheet& sheet = *m_optionenSheet;
  // Turns a bit into the 0 or 1 that the check box members hold. A legend word of 0x45, for
  // example, is 0x1 + 0x4 + 0x40 and switches on origin, time and additional info.
  const auto on = [](std::uint32_t word, std::uint32_t bit) { return (word & bit) ? 1 : 0; };
  CDarstellOptionenKurvenPP& k = sheet.KurvenSeite();
  const std::uint32_t legend = options.legendenWort;
  k.m_ursprung = on(legend, 0x1);
  k.m_seriennummer = on(legend, 0x2);
  k.m_zeitpunkt = on(legend, 0x4);
  k.m_typ = on(legend, 0x8);
  k.m_pruefstand = on(legend, 0x10);
  k.m_datenName = on(legend, 0x20);
  k.m_zusatzInfo = on(legend, 0x40);
  k.m_kurvenNameInTiteln = on(legend, 0x400);
  k.m_spektrenAufBezugswelle = options.spektrenAufBezugswelle ? 1 : 0;
  k.m_zusatzText = options.legendenText;

  CDarstellOptionenProtokollPP& p = sheet.EinzelwertSeite();
  const std::uint32_t text = options.einzelwertTextWort;
  p.m_werte = on(text, 0x1);
  p.m_grenzen = on(text, 0x2);
  p.m_positionen = on(text, 0x4);
  p.m_messungId = on(text, 0x8);
  p.m_tabellenkopf = on(text, 0x10);
  p.m_mwStdAbw = on(text, 0x20);
  const std::uint32_t label = options.beschriftungsWort;
  p.m_beschriftungMode = on(label, 0x1);
  p.m_beschriftungKanal = on(label, 0x2);
  p.m_beschriftungInstrument = on(label, 0x4);
  p.m_beschriftungSensor = on(label, 0x8);
  const CString& format = options.zahlenFormat;
  // Only formats of the form "%5.3f" are taken apart: from the fourth character on "3f" remains,
  // and the conversion stops at the letter and gives 3. Another format leaves the number of digits
  // alone but is still passed to the sheet below.
  if (format.Left(3) == L"%5." && format.Right(1) == L"f")
    p.m_nachkommastellen = _wtoi(format.Mid(3).GetString());

  CDarstellOptionenAllgdatenPP& a = sheet.AllgDatenSeite();
  // This is the reverse of AllgDatenWort. The word 0x9B sets both identifier bits and the running
  // number, gives (0x9B >> 2) & 3 = 2 table columns and (0x9B >> 7) & 3 = 1 for the summary.
  const auto general = static_cast<std::uint32_t>(options.allgDatenWort);
  a.m_bezeichnungVoran = on(general, 0x1);
  a.m_uebereinander = on(general, 0x2);
  a.m_tabellenSpalten = static_cast<int>((general >> 2) & 3);
  a.m_laufendeNummer = on(general, 0x10);
  a.m_zusammenfassung = static_cast<int>((general >> 7) & 3);

  sheet.BerichtSeite().m_projektFormat = options.berichtsFormatAktiv ? 1 : 0;
  sheet.BerichtSeite().m_format = options.berichtsFormat;
  sheet.SpektrogrammSeite().m_alleMessungenLaden = options.alleMessungenLaden ? 1 : 0;
  sheet.SpektrogrammSeite().m_zeitachse = options.zeitachse ? 1 : 0;
  // The word for the general data is not handed over here, because AllgDatenWort builds it from
  // the page members set above.
  sheet.WorteSetzen(legend, options.legendenText, text, label, format);
}

std::uint32_t CGtrArLuDaten::LegendenWort() const { return m_optionenSheet->LegendenWort(); }
const CString& CGtrArLuDaten::LegendenText() const { return m_optionenSheet->LegendenText(); }
std::uint32_t CGtrArLuDaten::BeschriftungsWort() const { return m_optionenSheet->BeschriftungsWort(); }
std::uint32_t CGtrArLuDaten::EinzelwertTextWort() const { return m_optionenSheet->EinzelwertTextWort(); }
const CString& CGtrArLuDaten::ZahlenFormat() const { return m_optionenSheet->ZahlenFormat(); }
bool CGtrArLuDaten::Zeitachse() const { return m_optionenSheet->SpektrogrammSeite().m_zeitachse == 1; }

// Two lines count only with the identifier in front.
int CGtrArLuDaten::AllgDatenWort() const {
  const CDarstellOptionenAllgdatenPP& a = m_optionenSheet->AllgDatenSeite();
  int word = 0;
  if (a.m_bezeichnungVoran)
    word = a.m_uebereinander ? 3 : 1;
  // The columns take bits 2 and 3, so their value must stay within 0 to 3 or it would spill into
  // the running number's bit. Two columns, a running number and summary 1 without identifier give
  // 8 + 16 + 128 = 152.
  word |= a.m_tabellenSpalten * 4;
  if (a.m_laufendeNummer > 0)
    word |= 16;
  word |= a.m_zusammenfassung << 7;
  return word;
}

bool CGtrArLuDaten::BerichtsFormatAktiv() const { return m_optionenSheet->BerichtSeite().m_projektFormat == 1; }
const CString& CGtrArLuDaten::BerichtsFormat() const { return m_optionenSheet->BerichtSeite().m_format; }
bool CGtrArLuDaten::AlleMessungenLaden() const {
  return m_optionenSheet->SpektrogrammSeite().m_alleMessungenLaden == 1;
}
bool CGtrArLuDaten::SpektrenAufBezugswelle() const {
  return m_optionenSheet->KurvenSeite().m_spektrenAufBezugswelle == 1;
}

namespace {

// The first info box of that subtype below the box, depth first.
bool InfoBoxHaeltMessung(CDatenBox* box, int subtype, const CMessungReferenz* measurement, bool& found) {
  CDatenBox* info = box ? box->BoxZuTyp(3, subtype) : nullptr;
  // Tells the caller whether the box exists at all, since false alone could also mean that it
  // lacks the measurement.
  found = info != nullptr;
  return info && info->HatMessung(measurement, true);
}

}  // namespace

bool CGtrArLuDaten::MessungHatRotorInfo(CDatenBoxZKT* box, const CMessungReferenz* measurement) const {
  bool found = false;
  // Subtype 32 decides as soon as such a box exists, even if it does not hold the measurement.
  // Only when there is none does the box of subtype 43 count.
  const bool holds = InfoBoxHaeltMessung(box, 32, measurement, found);
  return found ? holds : InfoBoxHaeltMessung(box, 43, measurement, found);
}

bool CGtrArLuDaten::MessungHatOrdnungsgeber(CDatenBoxZKT* box, const CMessungReferenz* measurement) const {
  // Required by the helper but not used: with a single subtype, a missing box and a missing
  // measurement both mean false.
  bool found = false;
  return InfoBoxHaeltMessung(box, 35, measurement, found);
}
