/*
 * Root module that owns the property sheet, its pages, the dialogs and the extractors, and passes
 * calls between them. Create builds and binds the parts, loads their settings from the application
 * sea and reads the archives; OnSpecialMode later writes the same settings back. Measurements live
 * in one shared collection, which the list, data and database pages work on through this module.
 * Display updates take one of two ways: with the sheet's window open a code is posted to the
 * message window, otherwise the data page is updated directly. Most methods rely on the parts made
 * in Create, so it has to run first.
 */
#include "orvanel/archive/GtrArchivLumetra.h"

#include <ambrosk/querydialog/ResultDbQueryDialog.h>
#include <cadrimo/LittleWindows.h>
#include <cadrimo/ModuleMaker.h>
#include <dovrane/LibMgr.h>
#include <elsket/FilePaths.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/StringClavis.h>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/FarbverwaltungDlg.h"
#include "orvanel/archive/GruppenVerwalterDlg.h"
#include "orvanel/archive/GtrArLuArchive.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GtrArLuListe.h"
#include "orvanel/archive/GtrArchivLumetraPSheet.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "orvanel/rapport/GtrArLuRapport.h"
#include "orvanel/rapport/Rapport.h"
#include "orvanel/wizards/WizardAuswertungPS.h"
#include "resource.h"

// Run-time creation uses the constructor without arguments, so whatever needs the instance name or
// the command dispatcher waits for Create.
IMPLEMENT_DYNCREATE(CGtrArchivLumetra, CModule)

static CModuleRegister s_registerGtrArchivLumetra(RUNTIME_CLASS(CGtrArchivLumetra), L"CGtrArchivLumetra");

namespace {

const wchar_t* const kWaveEditorProgramm = L"WunekWavEditor.exe";

// Tells full names from those that still need a search path. "D:\Mess\a" passes by its colon at
// index 1 and "\\srv\a" by its two leading backslashes, while "Mess\a" fails. The length test
// comes first so that index 1 is not read in a shorter name.
bool ArchivNameIstAbsolut(const CString& name) {
  return (name.GetLength() >= 2 && name[1] == L':') || name.Left(2) == L"\\\\";
}

// A folder of the same name does not count as a file; a path whose attributes can't be read counts
// as absent.
bool DateiExistiert(const CString& path) {
  const DWORD attributes = ::GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool OrdnerExistiert(const CString& path) {
  const DWORD attributes = ::GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

CGtrArchivLumetra::CGtrArchivLumetra() : CModule(L"", 12) {}

// The module owns the parts, and the sheet does not delete the pages added to it, so each is
// deleted here by hand.
CGtrArchivLumetra::~CGtrArchivLumetra() {
  // The window is destroyed before any page object goes, because the pages still receive
  // WM_DESTROY and handle it in their own WindowProc.
  if (m_pSheet && m_pSheet->GetSafeHwnd())
    m_pSheet->DestroyWindow();
  delete m_pSheet;
  delete m_pWizard;
  delete m_pFarbverwaltung;
  delete m_pGruppenVerwalter;
  delete m_pListe;
  delete m_pGruppen;
  delete m_pArchive;
  delete m_pDaten;
  delete m_pSQL;
  delete m_pRapport;
  delete m_pLayouts;
  delete m_pExtraktor;
  delete m_pExtraktor2;
  if (m_pMessageWindow && m_pMessageWindow->GetSafeHwnd())
    m_pMessageWindow->DestroyWindow();
  delete m_pMessageWindow;
  // Takes back the four registrations made in Create, under the same names. The last one contains
  // the instance name, so it matches only while that name is unchanged. Without this the
  // dispatcher would keep pointers to a deleted module.
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    dispatcher->RemoveClient(L"SetSpecialMode", this);
    dispatcher->RemoveClient(L"LumetraFernbedienen", this);
    dispatcher->RemoveClient(L"ArchivLumetraControl", this);
    dispatcher->RemoveClient(InstanceName() + L"-InternKommando", this);
  }
}

// ---------------------------------------------------------------------------
// Creation

void CGtrArchivLumetra::AttachApplicationSea(CResourceSea* sea, const wchar_t* projectPath) {
  // Works only ahead of Create: a sea set here stops Create from taking the global one with its
  // default path. A null path is stored as an empty one.
  m_pApplicationSea = sea;
  m_projectPath = projectPath ? projectPath : L"";
}

// Order matters here: settings of the module, then the parts, then the sheet's pages, then the
// parts' own options, and the archives after that. A new part has to be made and bound before its
// options are looked up.
void CGtrArchivLumetra::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  // Fallback for a module that was given no sea of its own. The Unicode choice is taken from the
  // base sea in this branch only.
  if (!m_pApplicationSea) {
    m_pApplicationSea = CSeaBase::ApplicationSea();
    m_projectPath = CSeaBase::DefaultPath();
    if (const CResourceSea* base = CSeaBase::BaseSea())
      m_saveAsUnicode = base->IsUnicodeFile();
  }
  CCommandDispatcher* dispatcher = CommandDispatcher();
  // Includes the instance name so that several instances of this module do not receive each
  // other's internal commands.
  const CString intern = instanceName + L"-InternKommando";
  if (dispatcher) {
    dispatcher->AddClient(L"SetSpecialMode", this, &CGtrArchivLumetra::OnSpecialMode, L"CGtrArchivLumetra");
    dispatcher->AddClient(L"LumetraFernbedienen", this, &CGtrArchivLumetra::OnFernbedienung, L"CGtrArchivLumetra");
    dispatcher->AddClient(L"ArchivLumetraControl", this, &CGtrArchivLumetra::OnExternesKommando,
                          L"CGtrArchivLumetra");
    dispatcher->AddClient(intern, this, &CGtrArchivLumetra::OnInternesKommando, L"CGtrArchivLumetra");
  }
  Informieren(lookup::read);
  WaveFilesUpdateSettings();

  m_pExtraktor = new CGtrExtraktor;
  m_pExtraktor->Initialisieren(true);

  m_pSheet = new CGtrArchivLumetraPSheet(LoadDllString(IDS_ERWEITERTE_FUNKTIONEN), nullptr, 0);
  m_pSheet->ModulSetzen(this);

  // Each page is bound to the module before it is added to the sheet, so it can already reach the
  // module when its window is made.
  m_pLayouts = new CGtrArLuLayouts(dispatcher);
  m_pLayouts->ModulAnbinden(this);
  m_pListe = new CGtrArLuListe;
  m_pListe->ModulAnbinden(this);
  m_pGruppen = new CGtrArLuGruppen;
  m_pGruppen->ModulAnbinden(this);
  m_pDaten = new CGtrArLuDaten(dispatcher);
  m_pDaten->DatenbaumAnlegen(this);
  m_pArchive = new CGtrArLuArchive(dispatcher);
  m_pArchive->ModulAnbinden(this);
  m_pSQL = new CGtrArLuSQL;
  m_pSQL->ModulAnbinden(this);
  m_pRapport = new CGtrArLuRapport(dispatcher);
  m_pRapport->RapportSeeOeffnen(this);

  // The order of these calls is the order of the tabs.
  m_pSheet->AddPage(m_pListe);
  m_pSheet->AddPage(m_pGruppen);
  m_pSheet->AddPage(m_pDaten);
  m_pSheet->AddPage(m_pArchive);
  m_pSheet->AddPage(m_pLayouts);
  m_pSheet->AddPage(m_pRapport);
  // The database page object exists in either case and other methods use it without its tab; only
  // the tab depends on the setting. DatenbankSeiteZeigen adds or removes it later.
  if (m_datenbankSeiteGezeigt == 1)
    m_pSheet->AddPage(m_pSQL);

  m_pFarbverwaltung = new CFarbverwaltungDlg(this, nullptr);
  m_pGruppenVerwalter = new CGruppenVerwalterDlg(nullptr);
  m_pGruppenVerwalter->ModulAnbinden(this);

  // Reading covers the same parts that OnSpecialMode writes. A part with new options needs a call
  // in both places, or its settings are lost or never loaded.
  const CString& instance = InstanceName();
  m_pLayouts->OptionenLookup(lookup::read, instance, m_pApplicationSea);
  m_pArchive->SeaLookup(lookup::read, instance, m_pApplicationSea);
  m_pDaten->DarstellungsOptionenLookup(lookup::read, instance, m_pApplicationSea);
  m_pRapport->OptionenLookup(lookup::read, instance, m_pApplicationSea);
  m_pListe->OptionenLookup(lookup::read, instance, m_pApplicationSea);
  m_pGruppen->OptionenLookup(lookup::read, instance, m_pApplicationSea);
  m_pGruppenVerwalter->OptionenLookup(lookup::read, instance, m_pApplicationSea);

  // Comes after the lookups, since the archive page needs its stored settings first and
  // NeueMessungenGeladen passes titles from the list page on to the data page.
  m_pArchive->ArchiveNeuEinlesen();
  NeueMessungenGeladen();

  // Codes posted through InterneMeldung arrive at this window, which is given the internal
  // command's name for its callback. Until it exists, InterneMeldung drops what it is given.
  m_pMessageWindow = new CLittleMessageWindow;
  m_pMessageWindow->Create(dispatcher);
  m_pMessageWindow->SetCallback(intern, 0, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Settings

void CGtrArchivLumetra::Informieren(int mode) {
  // One routine for both directions: the mode decides whether the lookups fill the members or
  // store them. Without a sea the members keep their values.
  CResourceSea* sea = m_pApplicationSea;
  if (!sea)
    return;
  const auto m = static_cast<lookup::mode>(mode);
  // The first two values hold nothing any more and are written as 1.
  int ersterWert = 1;
  int zweiterWert = 1;
  sea->LookupInt(m, L"ArchivLumetra-Optionen", ersterWert, 0);
  sea->LookupInt(m, L"ArchivLumetra-Optionen", zweiterWert, 1);
  sea->LookupBool(m, L"ArchivLumetra-Optionen", m_autoRefresh, 2);
  sea->LookupInt(m, L"BorrowedProjects", m_borrowedProjects);
  m_ymbraConnections.SeaLookup(sea, L"OstrelConnection", m);
  // After a lookup that isn't a write, the working copy follows the list's active connection. With
  // no active one the old copy stays.
  if (m != lookup::write) {
    if (const COstrelConnectionInfo* active = m_ymbraConnections.ActiveConnection())
      m_ymbraConnection = *active;
  }
  sea->LookupBool(m, L"OstrelConnectionPreferred", m_preferYmbra);
  // The wave settings are only written here. Reading them is left to WaveFilesUpdateSettings,
  // which also supplies the defaults and checks the paths.
  if (m == lookup::write) {
    sea->LookupSetBool(L"OpenWavesInWWE", m_wavesImEditor, 0);
    sea->LookupSetString(L"OpenWavesInWWE", m_waveEditorOrdner, 1);
    sea->LookupSetString(L"OpenWavesInWWE", m_soundOrdner, 2);
  }
  if (m == lookup::read)
    AusgelieheneProjekteLesen();
}

void CGtrArchivLumetra::WaveFilesUpdateSettings() {
  CResourceSea* sea = m_pApplicationSea;
  // Defaults are set first, so an entry absent from the sea, or an absent sea, does not leave
  // values of the previous project behind.
  m_wavesImEditor = false;
  m_waveEditorOrdner = L"C:\\Program Files\\Korvan\\WunekWavEditor\\";
  m_soundOrdner = L"D:\\Sound\\";
  if (sea) {
    sea->LookupBool(lookup::read, L"OpenWavesInWWE", m_wavesImEditor, 0);
    sea->LookupString(lookup::read, L"OpenWavesInWWE", m_waveEditorOrdner, 1);
    sea->LookupString(lookup::read, L"OpenWavesInWWE", m_soundOrdner, 2);
  }
  // Both folders are brought into shape before use, because the program name is appended below
  // without a separator of its own.
  FileIO::ensureLimitedPath(m_waveEditorOrdner);
  FileIO::ensureLimitedPath(m_soundOrdner);
  // Cut to 259 characters, which with the closing null fills the 260 of MAX_PATH. The editor
  // counts as usable only if its program file and the sound folder both exist; m_wavesImEditor,
  // the user's wish, is kept apart from that.
  const CString editor = (m_waveEditorOrdner + kWaveEditorProgramm).Left(259);
  m_waveEditorNutzbar = DateiExistiert(editor) && OrdnerExistiert(m_soundOrdner);
}

void CGtrArchivLumetra::NeueProjektEinstellungen() {
  if (const CResourceSea* base = CSeaBase::BaseSea())
    m_saveAsUnicode = base->IsUnicodeFile();
  if (m_pApplicationSea) {
    // Only the time zone changes; the present time format is handed back as it is.
    const int zone = m_pApplicationSea->LookupGetInt(L"ZeitzonenOrtszeitKorrektur", 0, 1);
    m_messungen.ZeitFormatSetzen(m_messungen.ZeitFormat(), static_cast<CMessungReferenzSammlung::Zeitzone_e>(zone));
  }
  m_pDaten->ZeitzonenKorrekturLesen();
  // The list's texts depend on the zone, so a visible list is filled again, after the data page
  // has read the same correction.
  if (m_pListe->FensterExistiert())
    m_pListe->ListeFuellen();
}

// ---------------------------------------------------------------------------
// Phases and commands

long CGtrArchivLumetra::OnSpecialMode(std::uint32_t code, const void*, const wchar_t*, const void*) {
  // Codes 1 and 4 are acted on, others are ignored, and the result is 0 in each case. Code 1 opens
  // the dialog if this instance's own entry in the sea is not 0.
  if (code == 1) {
    if (m_pApplicationSea && m_pApplicationSea->LookupGetInt(InstanceName() + L"-BeimStartOffen", 0, 0) != 0)
      OnPopupDialog();
  } else if (code == 4) {
    // Set for the whole of the writing, so that code called on the way can tell that a save is
    // under way. An early return added below would leave it set.
    m_fileSaveRunning = true;
    const CString& instance = InstanceName();
    Informieren(lookup::write);
    // The database page is given no sea, unlike the parts after it.
    m_pSQL->SeaLookup(lookup::write);
    m_pArchive->SeaLookup(lookup::write, instance, m_pApplicationSea);
    m_pLayouts->OptionenLookup(lookup::write, instance, m_pApplicationSea);
    m_pDaten->DarstellungsOptionenLookup(lookup::write, instance, m_pApplicationSea);
    m_pRapport->OptionenLookup(lookup::write, instance, m_pApplicationSea);
    m_pListe->OptionenLookup(lookup::write, instance, m_pApplicationSea);
    m_pGruppen->OptionenLookup(lookup::write, instance, m_pApplicationSea);
    m_pGruppenVerwalter->OptionenLookup(lookup::write, instance, m_pApplicationSea);
    m_fileSaveRunning = false;
  }
  return 0;
}

void CGtrArchivLumetra::InterneMeldung(std::uint32_t code) {
  // The code is posted, not sent: the caller carries on and the work is done later from the
  // message loop, when the caller's changes are complete. Without a window the code is lost.
  if (m_pMessageWindow && m_pMessageWindow->GetSafeHwnd())
    m_pMessageWindow->PostPrivateMeassge(code);
}

// ---------------------------------------------------------------------------
// Archives and measurements

bool CGtrArchivLumetra::ArchivLaden(const wchar_t* file, bool add) {
  // With add false this call removes: a given name takes out that archive, a null or empty one
  // takes out all of them. "Nothing named" therefore has a large effect.
  if (add)
    return m_pArchive->ArchivHinzufuegen(file, true, nullptr);
  if (file && *file)
    return m_pArchive->ArchivEntfernen(file);
  m_pArchive->AlleEntfernen();
  return true;
}

void CGtrArchivLumetra::ArchivLadenAbschliessen() {
  // Sorting and the handlers come first, so that the display is renewed from a collection in its
  // final order.
  NeueMessungenGeladen();
  ListeNeuDarstellen(false);
}

void CGtrArchivLumetra::AlleArchiveEntfernen() { m_pArchive->AlleEntfernen(); }

void CGtrArchivLumetra::ArchivLadenInteraktiv() {
  // Brings the archive page to the front so the user sees the result there. Without the sheet's
  // window the loading dialog still runs.
  if (SheetFensterExistiert() && m_pSheet->GetActivePage() != m_pArchive)
    m_pSheet->SetActivePage(m_pArchive);
  m_pArchive->ArchiveLadenMitDialog();
}

void CGtrArchivLumetra::ArchivOrdnerLadenInteraktiv() {
  if (SheetFensterExistiert() && m_pSheet->GetActivePage() != m_pArchive)
    m_pSheet->SetActivePage(m_pArchive);
  m_pArchive->OrdnerLaden();
}

CMessungReferenz* CGtrArchivLumetra::ArchivMessungLaden(const wchar_t* file, std::uint64_t entry) {
  return m_pArchive->MessungAusArchivLaden(file, entry);
}

int CGtrArchivLumetra::ArchivIdZu(const wchar_t* file) const { return m_messungen.ArchivId(CString(file)); }

CString CGtrArchivLumetra::ArchivNameZu(int id) const { return m_messungen.ArchivName(id); }

void CGtrArchivLumetra::ArchivInfo(int id) { AfxMessageBox(ArchivNameZu(id), MB_ICONINFORMATION); }

void CGtrArchivLumetra::ArchivListeBereinigen(int id) {
  // A single measurement with this id is enough to keep the archive, so the search stops at the
  // first one found.
  for (std::uint64_t i = 0; i < m_messungen.Anzahl(); ++i) {
    if (m_messungen.Messung(i)->ArchivId() == id)
      return;
  }
  // The file is dealt with while the id is still in the archive list; the next call takes it out.
  m_pArchive->ArchivDateiLoeschenFallsLeer(id);
  m_pArchive->ArchivEntfernen(id, false);
}

void CGtrArchivLumetra::ArchivMessungenMarkieren(int id) {
  // Adds marks and takes none away, so earlier marks on measurements of other archives remain.
  for (std::uint64_t i = 0; i < m_messungen.Anzahl(); ++i) {
    if (m_messungen.Messung(i)->ArchivId() == id)
      m_messungen.Messung(i)->Markieren(true);
  }
}

void CGtrArchivLumetra::ArchivMessungenZuGruppe(int id, int group) {
  for (std::uint64_t i = 0; i < m_messungen.Anzahl(); ++i) {
    if (m_messungen.Messung(i)->ArchivId() == id)
      m_messungen.Messung(i)->GruppeSetzen(group);
  }
}

void CGtrArchivLumetra::GruppenAlleLoesen() {
  // A group of -1 means that the measurement belongs to none.
  for (std::uint64_t i = 0; i < m_messungen.Anzahl(); ++i)
    m_messungen.Messung(i)->GruppeSetzen(-1);
}

void CGtrArchivLumetra::ArchiveAuflisten(CStringList& list) { m_pArchive->ArchiveAuflisten(list); }

bool CGtrArchivLumetra::ArchiveAusDatenbankLaden(const std::set<int>& ids) {
  // False means that there is no connection. True says only that the loading was called, not that
  // any of the ids was found.
  if (!m_pSQL->VerbindungOk())
    return false;
  m_pSQL->IdentsLaden(ids);
  return true;
}

// Absolute names are passed on as they stand; a relative one is completed by the database page.
// After false, name may already hold the incomplete name, so callers must go by the result.
bool CGtrArchivLumetra::ArchivNamenNennen(const CMessungReferenz* measurement, CString& name) {
  if (!measurement || !measurement->ArchivNamenNennen(name))
    return false;
  if (ArchivNameIstAbsolut(name))
    return true;
  return m_pSQL->ArchivPfadNachfragen(name);
}

void CGtrArchivLumetra::NeueMessungenGeladen() {
  // The list page holds the titles of the three extra columns; the collection and the data page
  // are given the same ones, slot by slot, so that headings and values match.
  for (unsigned slot = 0; slot < 3; ++slot) {
    const CString& title = m_pListe->ZusatzInfoName(slot);
    m_messungen.ExtraInfoTitelSetzen(slot, title);
    m_pDaten->ZusatzInfoSetzen(slot, title);
  }
  // Sorted before the handlers are told, so they find the final order. They get 1 here and 0 from
  // KomplettEntleeren.
  m_messungen.Sortieren(-1, -1);
  CallMessungenGeladenHandler(1);
}

void CGtrArchivLumetra::KomplettEntleeren() {
  m_pSQL->DatenbankMessungenEntfernen();
  m_pArchive->AlleEntfernen();
  m_pDaten->KomplettEntleeren();
  m_pLayouts->AlleSeitenWischen();
  // The same choice as in ListeNeuDarstellen(false): direct updates without the sheet's window,
  // otherwise code 2 for later.
  if (!SheetFensterExistiert()) {
    m_pDaten->DarstellungAktualisieren(32);
    m_pDaten->BaumAktualisieren(3);
  } else {
    InterneMeldung(2);
  }
  CallMessungenGeladenHandler(0);
}

void CGtrArchivLumetra::MessungenEntfernenExtern(std::set<int> ids) {
  if (ids.empty())
    return;
  // Works on ids because the caller may hold ids whose measurements are already gone; those are
  // skipped. Sorting and redrawing wait until after the loop and so run once for the whole set.
  for (int id : ids) {
    if (CMessungReferenz* m = m_messungen.FindeMessungId(id))
      MessungEntfernen(m);
  }
  // The removals make the stored order stale. It is invalidated first so that Sortieren does not
  // take it for current.
  m_messungen.SortierungInvalidieren();
  m_messungen.Sortieren(-1, -1);
  m_pDaten->DarstellungAktualisieren(128);
  if (SheetFensterExistiert())
    m_pListe->ListeFuellen();
}

void CGtrArchivLumetra::MessungEntfernen(CMessungReferenz* measurement) {
  if (!measurement)
    return;
  // The data page lets go of the measurement before the collection drops it; the other way round
  // its tree could still refer to a removed one.
  m_pDaten->MessungEntfernen(measurement);
  m_messungen.MessungEntfernen(measurement);
}

void CGtrArchivLumetra::MessungenEntfernen(std::span<CMessungReferenz* const> measurements) {
  // Same order as for a single measurement. Sorting and redrawing are not done here, so the caller
  // has to see to them, as MessungenEntfernenExtern does.
  m_pDaten->MessungenEntfernen(measurements);
  m_messungen.MessungenEntfernen(measurements);
}

CString CGtrArchivLumetra::MessungTitel(const CMessungReferenz* measurement) {
  // Null stands for the focused measurement; if there is none either, the text asking to load
  // archives is returned. Otherwise type T1, serial number 0815 and time text 12:30 give
  // "T1_0815_12:30".
  if (!measurement)
    measurement = m_messungen.FokusMessung();
  if (!measurement)
    return LoadDllString(IDS_ARCHIVE_LADEN);
  CString title;
  title.Format(L"%s_%s_%s", measurement->TypName().GetString(), measurement->Seriennummer().GetString(),
               measurement->ZeitText().GetString());
  return title;
}

// Counts the visible measurements only, so it can be smaller than the Anzahl that the loops above
// run to.
int CGtrArchivLumetra::AnzahlMessungen() const { return static_cast<int>(m_messungen.AnzahlSichtbare()); }

// ---------------------------------------------------------------------------
// Data requests: they search the data page's tree. The key's parts are
// taken by name: its own order (mode, instrument, channel, ...) is not the
// tree's.

bool CGtrArchivLumetra::GetCurveDataForBox(CStringClavis& key, CString& name, CDatenReferenzBox*& box,
                                           CSigCurveListContainer& curves) {
  CDatenBox* root = m_pDaten->DatenWurzel();
  CDatenBox* found = root->BoxZuSchluessel(key.Mode(), key.Channel(), key.Location(), key.Instrument(),
                                           key.Parameter(), key.Sensor(), 4, 0);
  // On failure name, box and curves are left as the caller passed them.
  if (!found)
    return false;
  found->Name(name);
  box = found->DatenReferenzBox();
  // The data is prepared before the curve lists are fetched from the box. For a box of another
  // class curves stays unchanged although the result is true.
  found->DatenAufbereiten(Extraktor2(), 16);
  if (found->IsKindOf(RUNTIME_CLASS(CDatenBoxZKT)))
    curves = static_cast<CDatenBoxZKT*>(found)->KurvenListen();
  return true;
}

bool CGtrArchivLumetra::GetSelektiertenClavis(CStringClavis& key, CString& name, int& type, int& subtype,
                                              CDatenReferenzBox*& box) {
  // While the data page has a window, its selection replaces the remembered box, even by null if
  // nothing with data is selected. Once the window is gone the last remembered box goes on
  // answering.
  if (m_pDaten->FensterExistiert()) {
    CDatenBox* selected = m_pDaten->SelektierteBox();
    m_pLetzteBox = selected && selected->HatDaten(false) ? selected : nullptr;
  }
  if (!m_pLetzteBox)
    return false;
  const CPalvornMFC& k = m_pLetzteBox->Schluessel();
  key.Assign(k.Mode(), k.Instrument(), k.Channel(), k.Location(), k.Parameter(), k.Sensor());
  m_pLetzteBox->Name(name);
  type = m_pLetzteBox->Typ();
  subtype = m_pLetzteBox->Subtyp();
  box = m_pLetzteBox->DatenReferenzBox();
  return true;
}

bool CGtrArchivLumetra::DatenboxSelektionOK() const {
  // A quick check only: with the page's window open it is true even if nothing is selected, and
  // GetSelektiertenClavis can still return false.
  return !m_messungen.IsEmpty() && (m_pDaten->FensterExistiert() || m_pLetzteBox != nullptr);
}

int CGtrArchivLumetra::DatenInhaltEinlesen(CMessungReferenz* measurement, const wchar_t* archive,
                                           const wchar_t* suffix) {
  return m_pDaten->DatenInhaltEinlesen(measurement, archive, suffix);
}

int CGtrArchivLumetra::FehlerberichteFuerMessung(const CMessungReferenz* measurement,
                                                 CTypedPtrList<CObList, CRdbFehlerBerichtEintrag*>& list) {
  return m_pDaten->FehlerberichteFuerMessung(measurement, list);
}

bool CGtrArchivLumetra::DatenMessungHatEigenschaft(const CMessungReferenz* measurement, const CString& name,
                                                   const CString& value) {
  return m_pDaten->MessungHatEigenschaft(measurement, name, value);
}

bool CGtrArchivLumetra::DatenMessungHatDatenInMode(const CMessungReferenz* measurement, const CString& mode,
                                                   int kind) {
  return m_pDaten->MessungHatDatenInMode(measurement, mode, kind);
}

void CGtrArchivLumetra::DatenMessungenZusatzInfosSetzen(const CString& name, int slot) {
  m_messungen.ExtraInfoTitelSetzen(static_cast<unsigned>(slot), name);
  m_pDaten->ZusatzInfoSetzen(static_cast<unsigned>(slot), name);
}

CString CGtrArchivLumetra::ListeZusatzInfoSpalte(unsigned n) const {
  // The titles of the extra columns start at index 15 of the collection's titles, so n = 0 gives
  // 15 and n = 2 gives 17.
  return m_messungen.InfoTitel(static_cast<int>(n + 15));
}

// ---------------------------------------------------------------------------
// List, display and groups

void CGtrArchivLumetra::ListeNeuDarstellen(bool keepSelection) {
  if (SheetFensterExistiert()) {
    // Code 1 keeps the selection and code 2 does not. Without a window there is no selection to
    // keep, and the data page is updated at once.
    InterneMeldung(keepSelection ? 1 : 2);
  } else {
    m_pDaten->DarstellungAktualisieren(32);
    m_pDaten->BaumAktualisieren(3);
  }
}

void CGtrArchivLumetra::ListeNeueSortierung(int column, bool ascending) {
  // The new order is set first, as the updates below and the refilled list show the measurements
  // in that order.
  m_pListe->SortierungSetzen(column, ascending);
  m_pDaten->DarstellungAktualisieren(40);
  m_pDaten->BaumAktualisieren(7);
  if (SheetFensterExistiert())
    m_pListe->ListeFuellen();
}

void CGtrArchivLumetra::ListeAlleMarkenLoeschen() {
  // Asks for the list page's own window, not the sheet's: a sheet creates a page's window when the
  // page is first shown, so the sheet can be open without it.
  if (m_pListe->FensterExistiert())
    m_pListe->MarkierungenAufheben();
  else
    m_pListe->AlleMarkenLoeschen();
}

void CGtrArchivLumetra::DarstellungAktualisierenNurMarken(int what, unsigned flags) {
  // A value of 32 leaves the tree alone and adds 128 to the flags; other values add 32 and go to
  // the tree as well. With flags 8, what = 32 gives 136, and what = 3 gives 40 plus a tree update
  // with 3.
  if (what == 32) {
    m_pDaten->DarstellungAktualisieren(flags | 128);
  } else {
    m_pDaten->DarstellungAktualisieren(flags | 32);
    m_pDaten->BaumAktualisieren(what);
  }
}

void CGtrArchivLumetra::DarstellungAktualisieren(unsigned flags) { m_pDaten->DarstellungAktualisieren(flags); }

bool CGtrArchivLumetra::GetProjectModified() const {
  // Gathered from the four parts that keep a modified state. Changes elsewhere count only if they
  // go through SetProjectModified.
  return m_pGruppen->Modified() || m_pGruppenVerwalter->Modified() || m_pLayouts->GetProjectModified() ||
         m_pRapport->GetProjectModified();
}

// The module has no modified flag of its own and borrows the group manager's, which
// GetProjectModified asks.
void CGtrArchivLumetra::SetProjectModified() { m_pGruppenVerwalter->SetModified(true); }

void CGtrArchivLumetra::FarbtabelleAktualisiert(bool resetWidths) {
  m_pLayouts->FarbtabelleAktualisiert(resetWidths);
  m_pGruppen->FarbtabelleLesen(m_pApplicationSea);
  m_pGruppenVerwalter->FarbtabelleLesen(m_pApplicationSea);
}

COLORREF CGtrArchivLumetra::FarbeZuIndex(int index) const { return m_pLayouts->FarbeZuIndex(index); }

void CGtrArchivLumetra::FarbverwaltungOeffnen() { m_pFarbverwaltung->AufDenSchirm(); }

bool CGtrArchivLumetra::GruppenVerwalterSichtbar() const { return m_pGruppenVerwalter->Sichtbar(); }

void CGtrArchivLumetra::ZeigeGruppenVerwalter(bool show) { m_pGruppenVerwalter->Zeigen(show); }

void CGtrArchivLumetra::GruppenVerwalterAktualisieren(bool full) {
  // A hidden manager is not updated. When shown, full rebuilds its list and otherwise just the
  // rows are renewed.
  if (!m_pGruppenVerwalter->Sichtbar())
    return;
  if (full)
    m_pGruppenVerwalter->ListeAktualisieren();
  else
    m_pGruppenVerwalter->ZeilenAktualisieren();
}

void CGtrArchivLumetra::GruppenSeiteAktualisieren(bool) {
  if (m_pGruppen->FensterExistiert())
    m_pGruppen->Aktualisieren();
}

CMessungGruppenInfo* CGtrArchivLumetra::GruppeFuerMarkierteMessungen() {
  CMessungGruppenInfo* group = m_pGruppenVerwalter->GruppeFuerMarkierteMessungen();
  // The group page is renewed whatever the manager returned, null included.
  GruppenSeiteAktualisieren(false);
  return group;
}

CMessungGruppenInfo* CGtrArchivLumetra::NeueGruppe() {
  CMessungGruppenInfo* group = m_pGruppenVerwalter->NeueGruppe();
  GruppenSeiteAktualisieren(false);
  return group;
}

unsigned CGtrArchivLumetra::ListeWelcheSpaltenZeigen() const { return m_pListe->WelcheSpaltenZeigen(); }

// ---------------------------------------------------------------------------
// Layouts and rapports

CModule* CGtrArchivLumetra::LayoutWurzel() { return m_pLayouts ? m_pLayouts->LayoutWurzel() : nullptr; }

void CGtrArchivLumetra::DatenZeigen(CDatenBox* box, int flags) {
  m_pLayouts->DatenZeigen(box, static_cast<unsigned>(flags));
}

void CGtrArchivLumetra::DatenWegwischen(CDatenBox* box) { m_pLayouts->DatenWegwischen(box); }

// Dissolves the data tree's assignments to the modules of one layout (all of
// them for an empty name) and keeps the association sea in step.
void CGtrArchivLumetra::GraphikZuordnungenLoesen(const wchar_t* graph) {
  if (!m_pDaten)
    return;
  CDatenBox* tree = m_pDaten->DatenWurzel();
  tree->GraphZuordnungLoesen(graph);
  // Written after the tree has changed, so the sea receives the new state. Without an association
  // sea the change stays in the tree.
  if (CResourceSea* sea = m_pDaten->ZuordnungsSee())
    tree->GraphZuordnungenLookup(sea, lookup::write, true);
}

bool CGtrArchivLumetra::LayoutLaden(const wchar_t* file) {
  CLayoutViewContainer* page = m_pLayouts->LayoutLaden(file, L"");
  return page != nullptr;
}

bool CGtrArchivLumetra::LayoutOeffnen(const wchar_t* name, int index, bool open) {
  // A name takes precedence; the index counts only when the name is null or empty.
  if (name && *name)
    return m_pLayouts->LayoutOeffnen(name, open);
  return m_pLayouts->LayoutOeffnenNachIndex(index, open);
}

bool CGtrArchivLumetra::LayoutWischen(const wchar_t* name, int index) { return m_pLayouts->LayoutWischen(name, index); }
void CGtrArchivLumetra::AlleLayoutsOeffnen() { m_pLayouts->AlleLayoutsOeffnen(); }
void CGtrArchivLumetra::AlleLayoutsSchliessen() { m_pLayouts->AlleLayoutsSchliessen(); }
void CGtrArchivLumetra::AlleSeitenErneuern() { m_pLayouts->AlleSeitenErneuern(); }
void CGtrArchivLumetra::AlleSeitenWischen() { m_pLayouts->AlleSeitenWischen(); }
bool CGtrArchivLumetra::LayoutsAuflisten(NamenListe& list) { return m_pLayouts->LayoutsAuflisten(list); }
bool CGtrArchivLumetra::RapportsAuflisten(NamenListe& list) { return m_pRapport->RapportsAuflisten(list); }
bool CGtrArchivLumetra::RapportLaeuft() const { return m_pRapport->RapportLaeuft(); }
int CGtrArchivLumetra::RapportLaeuftAbbruchFragen() { return m_pRapport->RapportLaeuftAbbruchFragen(); }
void CGtrArchivLumetra::RapportSollDrucken(bool print) { m_pRapport->RapportSollDrucken(print); }

bool CGtrArchivLumetra::RapportsAufDeutsch() {
  // Compares the primary language, so regional variants count too: 0x0407 for Germany and 0x0807
  // for Switzerland both reduce to 0x07.
  return PRIMARYLANGID(AfxGetUserDefaultLanguage()) == LANG_GERMAN;
}

// ---------------------------------------------------------------------------
// Database

int CGtrArchivLumetra::DatenbankAssistentRufen() {
  // The preference read from the settings decides between the database page's assistant and the
  // query dialog. The latter must exist; otherwise the user gets a message and the result is 0.
  if (!m_preferYmbra)
    return m_pSQL->DatenbankAssistentRufen();
  if (!m_pResultDbQueryDialog) {
    AfxMessageBox(L"YMBRA Query Interface not initialized!");
    return 0;
  }
  // The tables are filled from the current connection before the dialog appears.
  // ShowYmbraQueryDialog leaves this step out and shows the dialog as it stands.
  m_pResultDbQueryDialog->InitIdNameTables(m_ymbraConnection);
  m_pResultDbQueryDialog->AufDenSchirm();
  return 1;
}

void CGtrArchivLumetra::ShowYmbraQueryDialog() {
  if (m_pResultDbQueryDialog)
    m_pResultDbQueryDialog->AufDenSchirm();
}

void CGtrArchivLumetra::DbSchnellabfrageStarten() {
  // The items and connection kept in the module are used only on the preferred way; the other one
  // leaves the choice to the database page.
  if (!m_preferYmbra)
    m_pSQL->OnSchnellabfrage();
  else
    m_pSQL->SchnellabfrageStarten(m_ymbraItems, m_ymbraConnection);
}

void CGtrArchivLumetra::ShowOstrelConnectionList() {
  m_ymbraConnections.ShowSelectionDialog(nullptr);
  if (const COstrelConnectionInfo* active = m_ymbraConnections.ActiveConnection()) {
    // This is a copy, so the queries keep using it until it is renewed here or by Informieren.
    m_ymbraConnection = *active;
    SetProjectModified();
  }
}

// The receiver reads the text after the message arrives, so the buffer is
// the module's own and outlives the call.
void CGtrArchivLumetra::DatenbankVerbindungInfoUpdate() {
  // AfxGetMainWnd needs a current MFC thread, so that is asked first.
  CWnd* main = AfxGetThread() ? AfxGetMainWnd() : nullptr;
  if (!main || !main->GetSafeHwnd())
    return;
  _snwprintf(m_verbindungsInfo, kVerbindungsInfoLaenge, L"%s: %s", LoadDllString(IDS_VERBINDUNG_ERGEBNISDB).GetString(),
             m_pSQL->VerbindungsText().GetString());
  // _snwprintf writes no closing null when the text fills the buffer, so the last place is set by
  // hand and a long text is cut.
  m_verbindungsInfo[kVerbindungsInfoLaenge - 1] = L'\0';
  main->PostMessage(kVerbindungsInfoMeldung, 1, reinterpret_cast<LPARAM>(m_verbindungsInfo));
}

void CGtrArchivLumetra::DatenbankVerzeichnisseOrganisieren() { m_pSQL->ArchivSuchpfadeOrganisieren(); }

void CGtrArchivLumetra::DatenbankSeiteZeigen(bool show) {
  // The flag says whether the tab is in the sheet. Without this test a repeated call would add the
  // same page twice or remove one that isn't there.
  if (show == (m_datenbankSeiteGezeigt != 0))
    return;
  if (show)
    m_pSheet->AddPage(m_pSQL);
  else
    m_pSheet->RemovePage(m_pSQL);
  m_datenbankSeiteGezeigt = show ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Wizard and dialogs

void CGtrArchivLumetra::AuswerteAssistentStarten(bool database) {
  // Made at the first call and reused until the module goes.
  if (!m_pWizard)
    m_pWizard = new CWizardAuswertungPS(this, L"Auswerte-Assistent");
  m_pWizard->ModulSetzen(this);
  m_pWizard->AuswerteWurzelSetzen(m_pDaten->DatenWurzel());
  // Wizard mode has to be chosen before the window is created, so it is left out while one exists.
  // The data root is set at each start.
  if (!m_pWizard->GetSafeHwnd())
    m_pWizard->SetWizardMode();
  m_pWizard->DatenbankSetzen(database);
  m_pWizard->Anzeigen();
}

void CGtrArchivLumetra::ArchivVergleichRufen() {}

void CGtrArchivLumetra::UnsichtbarMachen(bool hide) {
  m_pDaten->GraphikDialog()->UnsichtbarMachen(hide);
  // Hiding leaves the window in existence: DialogIstOffen stays true while DialogIstSichtbar turns
  // false.
  if (SheetFensterExistiert())
    m_pSheet->ShowWindow(hide ? SW_HIDE : SW_SHOW);
}

// ---------------------------------------------------------------------------
// The sheet

bool CGtrArchivLumetra::SheetFensterExistiert() const { return m_pSheet && m_pSheet->GetSafeHwnd(); }

void CGtrArchivLumetra::DialogZeigen() {
  // An existing window is brought back rather than created a second time; this also undoes
  // UnsichtbarMachen for both the sheet and the graphics dialog.
  if (SheetFensterExistiert()) {
    m_pSheet->BringWindowToTop();
    m_pDaten->GraphikDialog()->UnsichtbarMachen(false);
    m_pSheet->ShowWindow(SW_SHOW);
    return;
  }
  // Must last until Create has returned, since the sheet is created with this library's resources
  // current.
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  // Takes effect only before creation: clearing these flags gives the sheet an Apply button and no
  // Help button.
  m_pSheet->m_psh.dwFlags &= ~static_cast<DWORD>(PSH_NOAPPLYNOW | PSH_HASHELP);
  m_pSheet->Create(AfxGetMainWnd(), static_cast<DWORD>(-1));
}

void CGtrArchivLumetra::DialogSchliessen() {
  if (!SheetFensterExistiert())
    return;
  m_pRapport->RapportEditorSchliessen();
  // Posted, so the window still exists when this returns and DialogIstOffen can be true for a
  // while yet.
  m_pSheet->PostMessage(WM_CLOSE);
}

bool CGtrArchivLumetra::DialogIstOffen() const { return SheetFensterExistiert(); }

bool CGtrArchivLumetra::DialogIstSichtbar() const { return SheetFensterExistiert() && m_pSheet->IsWindowVisible(); }

// Needs the sheet object but not its window, so it can be set before the dialog is shown.
void CGtrArchivLumetra::DialogSchliessenVerboten(bool forbidden) { m_pSheet->SchliessenVerboten(forbidden); }

void CGtrArchivLumetra::OnDialogOK() {
  // Only the active page is told from here; the graphics dialog and the rapport editor are
  // separate windows and have to be closed too.
  if (CPropertyPage* page = m_pSheet->GetActivePage())
    page->OnOK();
  m_pDaten->GraphikDialog()->FensterSchliessen();
  m_pRapport->RapportEditorSchliessen();
}

void CGtrArchivLumetra::OnDialogCancel() {
  if (CPropertyPage* page = m_pSheet->GetActivePage())
    page->OnCancel();
  m_pDaten->GraphikDialog()->FensterSchliessen();
  m_pRapport->RapportEditorSchliessen();
}

void CGtrArchivLumetra::OnDialogClose() {
  // Other methods ask these flags before they touch a page's controls, so they are cleared at
  // closing without waiting for each page's WM_DESTROY. The database page is included even if its
  // tab isn't in the sheet.
  for (CGtrArLuSeite* page : {static_cast<CGtrArLuSeite*>(m_pListe), static_cast<CGtrArLuSeite*>(m_pGruppen),
                              static_cast<CGtrArLuSeite*>(m_pDaten), static_cast<CGtrArLuSeite*>(m_pArchive),
                              static_cast<CGtrArLuSeite*>(m_pLayouts), static_cast<CGtrArLuSeite*>(m_pRapport),
                              static_cast<CGtrArLuSeite*>(m_pSQL)})
    page->FensterFlagLoeschen();
  m_pDaten->GraphikDialog()->FensterSchliessen();
  m_pRapport->RapportEditorSchliessen();
}

CGtrExtraktor* CGtrArchivLumetra::Extraktor2() {
  // A second extractor apart from the one made in Create, built at first use. The module keeps
  // ownership, so callers must not delete it.
  if (!m_pExtraktor2) {
    m_pExtraktor2 = new CGtrExtraktor;
    m_pExtraktor2->Initialisieren(true);
  }
  return m_pExtraktor2;
}
