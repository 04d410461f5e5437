// The root module's borrowing of other projects: the Rapports a project may
// borrow, read from each borrowed project's Rapport store when the settings
// are read, and the loading of the owning project's store and layouts
// before one of its Rapports runs.
#include "orvanel/archive/ProjektAusleihen.h"

#include <elsket/FileOperations.h>
#include <elsket/FilePaths.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <cwchar>
#include <vector>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "orvanel/rapport/GtrArLuRapport.h"
#include "orvanel/rapport/RapportSpeicher.h"
#include "resource.h"

namespace {

constexpr unsigned kAusleihHashgroesse = 4001;
constexpr std::size_t kProjektLaenge = 260;

void AusleihMeldung(const wchar_t* format, const CString& argument, UINT icon) {
  CString text;
  text.Format(format, argument.GetString());
  AfxMessageBox(text, icon);
}

void AusleihOeffnenFehler(const CString& path) {
  AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path.GetString()), MB_ICONEXCLAMATION);
}

// The files of a borrowed project are only read: they are opened read-only,
// so that a wrong name is reported and never leaves an empty file behind in
// another project's folder.
std::unique_ptr<CResourceSea> AusleihSeeOeffnen(const CString& path) {
  auto sea = std::make_unique<CResourceSea>(kAusleihHashgroesse);
  if (path.IsEmpty() || !sea->Create(path.GetString(), true))
    return nullptr;
  return sea;
}

CString AbsolutGegen(CString path, const CString& folder) {
  if (!path.IsEmpty())
    FileIO::makePathAbsolute(path, folder.GetString());
  return path;
}

}  // namespace

CString Ausleihen::RapportName(const CString& name) {
  CString borrowed = name;
  borrowed.Replace(L' ', L'_');
  borrowed.Replace(L':', L'>');
  return borrowed;
}

// A Rapport is borrowed unless the second value of its "-Optionen" entry
// (under the borrowed form of its name) says otherwise; a missing entry or
// value reads 0.
int Ausleihen::RapportsAuflisten(CResourceSea& store, const CString& project,
                                 std::list<std::pair<CString, CString>>& list) {
  int count = 0;
  CResourceList lines(static_cast<const CResourceSea*>(&store), L"Rapports");
  for (bool more = lines.GotoHead(); more; more = lines.GotoNext()) {
    CResourceEntry* line = lines.GetCurrentLine();
    if (!line)
      continue;
    const CString name = RapportName(line->GetString(0));
    const CString options = name + L"-Optionen";
    int second = 0;
    store.LookupInt(lookup::read_only, options.GetString(), second, 1);
    if (second != 0)
      continue;
    list.emplace_back(name, project);
    ++count;
  }
  return count;
}

// ---------------------------------------------------------------------------
// Reading

std::unique_ptr<CResourceSea> CGtrArchivLumetra::ApplicationSeeAusleihen(const wchar_t* baseFile, CString& folder) {
  const CString base = baseFile ? baseFile : L"";
  const std::unique_ptr<CResourceSea> baseSea = AusleihSeeOeffnen(base);
  if (!baseSea) {
    AusleihOeffnenFehler(base);
    return nullptr;
  }
  folder = FileIO::getFilePath(base);
  const CString applicationFile = baseSea->LookupGetString(L"ApplicationFile", 0, CString());
  if (applicationFile.IsEmpty()) {
    AusleihMeldung(Ausleihen::kKeinApplicationFile, base, MB_ICONERROR);
    return nullptr;
  }
  const CString applicationPath = AbsolutGegen(applicationFile, folder);
  std::unique_ptr<CResourceSea> application = AusleihSeeOeffnen(applicationPath);
  if (!application) {
    AusleihOeffnenFehler(applicationPath);
    return nullptr;
  }
  // The locals only complete the borrowed settings: without them the
  // borrowing goes on.
  const CString locals = AbsolutGegen(baseSea->LookupGetString(L"LocalsFile", 0, CString()), folder);
  if (!locals.IsEmpty()) {
    if (FileIO::FileExists(locals.GetString()))
      application->MergeFile(locals.GetString(), true);
    else
      AusleihMeldung(Ausleihen::kLocalsFehlt, locals, MB_ICONERROR);
  }
  if (CResourceSea* messages = CSeaBase::MessagesSea())
    messages->LookupSetString(L"LumetraProjectPath", folder);
  return application;
}

int CGtrArchivLumetra::AusleihRapportsErmitteln(const wchar_t* baseFile) {
  CString folder;
  CString storeFile;
  {
    const std::unique_ptr<CResourceSea> application = ApplicationSeeAusleihen(baseFile, folder);
    if (!application)
      return 0;
    storeFile = application->LookupGetString(CRapportSpeicher::kPfadSchluessel, 0, CString());
  }
  const CString storePath = AbsolutGegen(storeFile, folder);
  const std::unique_ptr<CResourceSea> store = AusleihSeeOeffnen(storePath);
  if (!store) {
    AusleihOeffnenFehler(storePath);
    return 0;
  }
  return Ausleihen::RapportsAuflisten(*store, CString(baseFile), m_borrowedRapports);
}

// Part of reading the module settings: while the project borrows, its own
// layouts and Rapports are not to be saved.
void CGtrArchivLumetra::AusgelieheneProjekteLesen() {
  CResourceSea* sea = m_pApplicationSea;
  if (!sea || m_borrowedProjects == 0)
    return;
  m_borrowedRapports.clear();
  std::vector<CString> projects;
  {
    CResourceList list(static_cast<const CResourceSea*>(sea), L"BorrowedProjectsList");
    for (bool more = list.GotoHead(); more; more = list.GotoNext())
      if (CResourceEntry* line = list.GetCurrentLine())
        projects.push_back(line->GetString(0));
  }
  for (const CString& project : projects)
    AusleihRapportsErmitteln(project);
  sea->LookupSetBool(L"SaveLayouts", false);
  sea->LookupSetBool(L"SaveRapports", false);
}

// ---------------------------------------------------------------------------
// Borrowing before a run

bool CGtrArchivLumetra::ProjektAusleihen(const wchar_t* baseFile) {
  const CString base = baseFile ? baseFile : L"";
  if (base == m_aktuellesGeliehenesProjekt)
    return true;
  CString folder;
  const std::unique_ptr<CResourceSea> application = ApplicationSeeAusleihen(base, folder);
  if (!application)
    return false;
  const CString storePath =
      AbsolutGegen(application->LookupGetString(CRapportSpeicher::kPfadSchluessel, 0, CString()), folder);

  // Loading a store names it in this project's Application sea; the project
  // keeps the name of its own store, or it would open the borrowed one as
  // its own next time.
  CResourceSea* own = m_pApplicationSea;
  CString ownStore;
  const bool hadOwnStore =
      own && own->LookupString(lookup::read_only, CRapportSpeicher::kPfadSchluessel, ownStore) == lookup::found;
  const bool loaded = m_pRapport->RapportSeeLaden(storePath.GetString());
  if (own) {
    CString now;
    const bool hasNow = own->LookupString(lookup::read_only, CRapportSpeicher::kPfadSchluessel, now) == lookup::found;
    if (!hadOwnStore && hasNow)
      own->Delete(CRapportSpeicher::kPfadSchluessel);
    else if (hadOwnStore && (!hasNow || now != ownStore))
      own->LookupSetString(CRapportSpeicher::kPfadSchluessel, ownStore);
  }
  if (!loaded)
    return false;

  m_pLayouts->AlleLayoutSeasSpeichern();
  m_pLayouts->OptionenLookup(lookup::read_only, InstanceName(), application.get());
  m_pLayouts->OffeneWiederOeffnen();
  LayoutsRapportsGeaendert();
  std::wcsncpy(m_aktuellesGeliehenesProjekt, base.GetString(), kProjektLaenge - 1);
  m_aktuellesGeliehenesProjekt[kProjektLaenge - 1] = L'\0';
  return true;
}

// The Rapport's parameters follow its name behind the first blank.
bool CGtrArchivLumetra::ProjektZumRapportAusleihen(const wchar_t* command) {
  const CString text = command ? command : L"";
  const int blank = text.Find(L' ');
  const CString name = blank < 0 ? text : text.Left(blank);
  for (const auto& [rapport, project] : m_borrowedRapports) {
    if (rapport != name)
      continue;
    if (!project.IsEmpty())
      return ProjektAusleihen(project);
    break;
  }
  AusleihMeldung(Ausleihen::kRapportUnbekannt, name, MB_ICONERROR);
  return false;
}
