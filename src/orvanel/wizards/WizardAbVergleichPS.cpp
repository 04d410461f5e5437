// The A/B comparison wizard's sheet: its temporary tables, the groups of
// the collection, the loading and the settings.
#include "orvanel/wizards/WizardAbVergleichPS.h"

#include <fannulo/ResourceSea.h>
#include <gervanti/Progress.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/FensterManager.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/tables/TemporaryTable.h>

#include <set>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "resource.h"

namespace {

// Runs a wizard of four pages that compares four groups of measurements, with one temporary table
// per group holding the ids chosen for it. VergleichStarten reads the settings and makes the
// tables, ListeLaden and AufVierGruppenVerteilen change what they hold, and GruppenLaden loads
// their measurements and fills the result page. Schliessen writes the settings and drops the
// tables. Names, colours, list paths and sort column live in the pages, which the sheet reads and
// fills directly.
const wchar_t kOptionen[] = L"A/B-VergleichsWizard-Optionen";
const wchar_t kTabelleGM[] = L"A/B-VergleichsWizard-TabelleGM";
const wchar_t kLegendeGM[] = L"A/B-VergleichsWizard-LegendeGM";
const wchar_t kRapportIndex[] = L"A/B-VergleichsWizard-RapportIndex";
const wchar_t kSortierspalte[] = L"A/B-VergleichsWizard-Sortierspalte";
const wchar_t kGruppenFarben[] = L"A/B-VergleichsWizard-GruppenFarben";
const wchar_t kGruppenFarben2[] = L"A/B-VergleichsWizard-GruppenFarben2";
const wchar_t kListenMerken[] = L"A/B-VergleichsWizard-ListenMerken";
const wchar_t* const kListe[4] = {L"A/B-VergleichsWizard-Liste-A", L"A/B-VergleichsWizard-Liste-B",
                                  L"A/B-VergleichsWizard-Liste-C", L"A/B-VergleichsWizard-Liste-D"};

}  // namespace

IMPLEMENT_DYNAMIC(CWizardAbVergleichPS, CPropertySheet)

BEGIN_MESSAGE_MAP(CWizardAbVergleichPS, CPropertySheet)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWizardAbVergleichPS::CWizardAbVergleichPS(CGtrArchivLumetra* module, const wchar_t* caption, CWnd* parent,
                                           UINT firstPage)
    : CPropertySheet(caption, parent, firstPage) {
  Anlegen(module);
}

CWizardAbVergleichPS::CWizardAbVergleichPS(CGtrArchivLumetra* module, UINT caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage) {
  Anlegen(module);
}

// Shared by both constructors. The sheet owns the pages while AddPage just notes their addresses,
// so they must live as long as the window. The order of the AddPage calls sets the page numbers:
// SetActivePage(0) shows m_pArt.
void CWizardAbVergleichPS::Anlegen(CGtrArchivLumetra* module) {
  m_pModul = module;
  m_pFenster = std::make_unique<CFensterManager>(L"WizardAbVergleich", CFensterManager::FixedSizeWindow);
  m_art = 0;
  m_pArt = std::make_unique<CWizardAbVergleichPPArt>(this);
  m_pListen = std::make_unique<CWizardAbVergleichPPListen>(this);
  m_pFarben = std::make_unique<CWizardAbVergleichPPFarben>(this);
  m_pErgebnis = std::make_unique<CWizardAbVergleichPPErgebnis>(this);
  AddPage(m_pArt.get());
  AddPage(m_pListen.get());
  AddPage(m_pFarben.get());
  AddPage(m_pErgebnis.get());
}

CWizardAbVergleichPS::~CWizardAbVergleichPS() {
  // The window goes first, because OnDestroy still uses m_pFenster to save the position.
  if (GetSafeHwnd())
    DestroyWindow();
  m_pFenster.reset();
  TabellenLoeschen();
  // The pages are members and still exist here, so their boxes can release the graph assignments
  // before they are destroyed.
  if (m_pErgebnis) {
    m_pErgebnis->TabellenBox()->AlleGraphZuordnungenLoesen();
    m_pErgebnis->LegendenBox()->AlleGraphZuordnungenLoesen();
  }
}

BOOL CWizardAbVergleichPS::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  m_fensterExistiert = true;
  m_pFenster->PreferedPosition(this);
  m_pFenster->ReadMyPosition(this);
  return result;
}

void CWizardAbVergleichPS::OnDestroy() {
  // The position is taken while the window still exists, before the base class handles the
  // message.
  m_pFenster->CalcMyPosition(this);
  m_pFenster->SaveMyPosition(true);
  m_fensterExistiert = false;
  CPropertySheet::OnDestroy();
}

// Cancel and a successful Finish write the settings and let the tables go
// before the window closes.
BOOL CWizardAbVergleichPS::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDCANCEL) {
    Schliessen();
    DestroyWindow();
    return TRUE;
  }
  if (id == ID_WIZFINISH) {
    if (m_pErgebnis->OnWizardFinish()) {
      Schliessen();
      DestroyWindow();
    }
    // Finish counts as handled either way, so the base class does not close the window when the
    // result page refuses.
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

// Has to run before VergleichStarten, which makes the tables with this connection. Without a
// module the database pointer is null, and the methods that use it test for that.
void CWizardAbVergleichPS::DatenbankAnbinden(const CDatabaseConnectionData& connection) {
  m_verbindung = connection;
  m_pDatenbank = m_pModul ? m_pModul->SQLSeite() : nullptr;
}

void CWizardAbVergleichPS::TabellenLoeschen() {
  for (int g = 0; g < kGruppen; ++g) {
    // The groups are not owned here, so the pointers are just forgotten; GruppenAnlegen then makes
    // new ones.
    m_gruppen[g] = nullptr;
    m_tabellen[g].reset();
  }
}

BOOL CWizardAbVergleichPS::VergleichStarten() {
  CModule* layouts = m_pModul ? m_pModul->LayoutWurzel() : nullptr;
  // The boxes get their graph root before the settings are read, as that step looks up their
  // assignments.
  m_pErgebnis->TabellenBox()->GraphWurzelSetzen(m_pModul, layouts);
  m_pErgebnis->LegendenBox()->GraphWurzelSetzen(m_pModul, layouts);
  EinstellungenLookup(lookup::read_only);
  m_pArt->RadiosSetzen(m_art);
  m_pListen->Zuruecksetzen();
  CDialog3d::PumpWindowsMessages(0);
  for (int g = 0; g < kGruppen; ++g) {
    m_gruppen[g] = nullptr;
    // Released first, because otherwise the old table would still exist while the new one with the
    // same prefix is being made.
    m_tabellen[g].reset();
    CString prefix;
    prefix.Format(L"ABVergleich%d", g);
    m_tabellen[g] = std::make_unique<CTemporaryTable>(m_verbindung, prefix);
  }
  if (m_pDatenbank) {
    // Groups A and B start with the two query results; C and D get nothing here.
    m_pDatenbank->AbfrageErgebnisHolen(*m_tabellen[0], true);
    m_pDatenbank->AbfrageErgebnisHolen(*m_tabellen[1], false);
  }
  return SetActivePage(0);
}

void CWizardAbVergleichPS::Schliessen() {
  EinstellungenLookup(lookup::write);
  TabellenLoeschen();
}

// A group number out of range and a missing table both count as 0 rows, so callers need no test of
// their own.
int CWizardAbVergleichPS::GruppenAnzahl(int group) const {
  if (group < 0 || group >= kGruppen || !m_tabellen[group])
    return 0;
  return m_tabellen[group]->Rows();
}

int CWizardAbVergleichPS::ListeLaden(const CString& path, int group) {
  if (!m_pDatenbank || group < 0 || group >= kGruppen || !m_tabellen[group])
    return 0;
  if (m_pDatenbank->MesslisteLesen(*m_tabellen[group], path, false) == 0)
    return 0;
  // A measurement listed for several groups belongs to the first of them.
  for (int earlier = 0; earlier < group; ++earlier)
    if (m_tabellen[earlier])
      *m_tabellen[group] -= *m_tabellen[earlier];
  return m_tabellen[group]->Rows();
}

void CWizardAbVergleichPS::AufVierGruppenVerteilen() {
  CTemporaryTable* a = m_tabellen[0].get();
  if (!a || a->Rows() == 0)
    return;
  // All target tables are checked before the first change, so ids are not taken out of A without a
  // place to go.
  for (int g = 1; g < kGruppen; ++g)
    if (!m_tabellen[g])
      return;
  std::set<int> ids;
  // B may still hold the result of the second query from VergleichStarten.
  m_tabellen[1]->ClearTable(L"");
  a->ReadData(ids);
  // The last three ids (ascending, the table's key) go to B, C and D.
  std::vector<int> last(ids.begin(), ids.end());
  const std::size_t n = last.size();
  for (int g = 1; g < kGruppen; ++g) {
    const std::size_t fromEnd = static_cast<std::size_t>(kGruppen - g);  // 3, 2, 1
    // Ids 1 to 5 leave 1 and 2 in A and send 3 to B, 4 to C and 5 to D. With just two ids B is
    // skipped, C and D get one each and A ends up empty.
    if (n < fromEnd)
      continue;
    const int id = last[n - fromEnd];
    m_tabellen[g]->AddNewRow(id);
    a->RemoveRow(id);
  }
}

void CWizardAbVergleichPS::GruppenAnlegen() {
  CGtrArLuGruppen* groups = m_pModul ? m_pModul->GruppenSeite() : nullptr;
  if (!groups)
    return;
  for (int g = 0; g < kGruppen; ++g) {
    const CString& name = m_pFarben->m_name[g];
    // A group made by an earlier load is changed in place, so loading again after new names or
    // colours adds no second group.
    if (!m_gruppen[g])
      m_gruppen[g] = groups->GruppeNeuAnlegen(name, m_pFarben->m_kurvenFarbe[g], m_pFarben->m_grenzFarbe[g], 4);
    else
      groups->GruppeAendern(m_gruppen[g], name, m_pFarben->m_kurvenFarbe[g], m_pFarben->m_grenzFarbe[g], 4);
  }
}

bool CWizardAbVergleichPS::GruppenLaden() {
  // Comes first so that the groups carry the current names before measurements are loaded under
  // those names.
  GruppenAnlegen();
  if (!m_pDatenbank)
    return false;
  m_pDatenbank->AbfrageDialogVerbergen();
  bool complete = true;
  {
    CInterruptibleProgressBar bar;
    bar.Display();
    bar.Info(LoadDllString(IDS_DATEN_LESEN));
    bar.SetProgress(0.0f);
    CWaitCursor wait;
    try {
      m_pDatenbank->DatenbankMessungenEntfernen();
      std::unique_ptr<CContainerProgress> parts[kGruppen];
      // Each group gets a share, even one without a table, whose size is then 0. All shares are
      // made before the first load starts.
      for (int g = 0; g < kGruppen; ++g)
        parts[g] = std::make_unique<CContainerProgress>(bar.Progress(), static_cast<float>(GruppenAnzahl(g)));
      for (int g = 0; g < kGruppen; ++g)
        if (m_tabellen[g])
          m_pDatenbank->MessungenLaden(*m_tabellen[g], *parts[g], m_pFarben->m_name[g], nullptr);
    } catch (const CUserInterruption&) {
      // An interruption does not undo anything: the steps below still sort and show what has been
      // loaded, and the caller learns of it from the result false.
      complete = false;
    }
    bar.Close();
  }
  if (m_pModul) {
    m_pModul->NeueMessungenGeladen();
    // Sorted before the table and the legend are filled, so that both show the new order.
    m_pModul->Messungen().Sortieren(m_pErgebnis->m_sortierSpalte, 1);
  }
  m_pErgebnis->TabelleFuellen();
  m_pErgebnis->LegendeFuellen();
  return complete;
}

// Sorts and refills as at the end of GruppenLaden, but without reading from the database again.
void CWizardAbVergleichPS::AnzeigeAktualisieren() {
  if (m_pModul)
    m_pModul->Messungen().Sortieren(m_pErgebnis->m_sortierSpalte, 1);
  m_pErgebnis->TabelleFuellen();
  m_pErgebnis->LegendeFuellen();
}

// One routine serves reading and writing: the mode sets the direction and the values go in by
// reference. Keys and positions therefore cannot drift apart, but a changed position no longer
// matches settings already stored.
void CWizardAbVergleichPS::EinstellungenLookup(int mode) {
  CResourceSea* sea = m_pModul ? m_pModul->ApplicationSea() : nullptr;
  if (!sea)
    return;
  const auto m = static_cast<lookup::mode>(mode);
  sea->LookupInt(m, kOptionen, m_art, 0);
  m_pErgebnis->TabellenBox()->ZuordnungenLookup(sea, mode, kTabelleGM);
  m_pErgebnis->LegendenBox()->ZuordnungenLookup(sea, mode, kLegendeGM);
  sea->LookupInt(m, kRapportIndex, m_pErgebnis->m_rapportIndex, 0);
  sea->LookupInt(m, kSortierspalte, m_pErgebnis->m_sortierSpalte, 0);
  for (int g = 0; g < kGruppen; ++g) {
    // Two groups share a key with three fields each. Group 3 uses the second key with first = 3,
    // so name, curve colour and limit colour are fields 3, 4 and 5.
    const wchar_t* key = g < 2 ? kGruppenFarben : kGruppenFarben2;
    const std::size_t first = static_cast<std::size_t>(g % 2) * 3;
    sea->LookupString(m, key, m_pFarben->m_name[g], first);
    sea->LookupInt(m, key, m_pFarben->m_kurvenFarbe[g], first + 1);
    sea->LookupInt(m, key, m_pFarben->m_grenzFarbe[g], first + 2);
  }
  // The lookup works on an int, so the flag makes a detour through one; after writing it gets its
  // own value back.
  int remember = m_pListen->m_listenMerken ? 1 : 0;
  sea->LookupInt(m, kListenMerken, remember, 0);
  m_pListen->m_listenMerken = remember != 0;
  for (int g = 0; g < kGruppen; ++g) {
    // Each group's list key holds the title in field 0 and the path in field 1.
    sea->LookupString(m, kListe[g], m_pListen->m_titel[g], 0);
    sea->LookupString(m, kListe[g], m_pListen->m_pfad[g], 1);
  }
}
