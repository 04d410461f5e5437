// Lumetra: the evaluation program. Until its main window exists, the program
// opens the project named on its command line, loads the libraries its
// Configuration sea lists and reports what the project's seas hold; given a
// measurement archive as well, it lists the archive's measurements with
// their results.
#include <framework/framework.h>

#include <fannulo/fannulo.h>

#include <cstdio>

#include "dovrane/BuildInfo.h"
#include "elsket/FilePaths.h"
#include "elsket/CommandLine.h"
#include "varnholt/format/GtrExtraktor.h"

namespace {

const wchar_t* StyleName(PrWin::Style style) {
  switch (style & PrWin::LevelMask) {
    case PrWin::Notice: return L"notice";
    case PrWin::Warning: return L"warning";
    case PrWin::Error: return L"error";
    case PrWin::Fatal: return L"fatal";
    default: return L"message";
  }
}

// Messages of the libraries go to the console, one indented line each.
void PrintMessage(PrWin::Category, PrWin::Style style, const wchar_t* text) {
  CString line(text);
  line.TrimRight();
  line.Replace(L"\n", L" | ");
  std::wprintf(L"  [%ls] %ls\n", StyleName(style), line.GetString());
}

void PrintSea(const wchar_t* label, const CResourceSea* sea) {
  if (!sea) {
    std::wprintf(L"    %-14ls -\n", label);
    return;
  }
  const CString file = sea->IsFilebased() ? FileIO::getFileName(sea->Filename()) : CString(L"(in memory)");
  std::wprintf(L"    %-14ls %-20ls %3u entries\n", label, file.GetString(),
               static_cast<unsigned>(sea->NrEntries()));
}

// A single entry with its values, a list with its number of lines.
void PrintKey(const wchar_t* label, CResourceSea* sea, const wchar_t* key) {
  if (!sea)
    return;
  CString value;
  if (sea->IsListEntry(key)) {
    CResourceList list(sea, key);
    const auto lines = static_cast<unsigned>(list.NrElements());
    value.Format(L"list of %u line%s", lines, lines == 1 ? L"" : L"s");
  } else if (!sea->GetLine(key, value)) {
    value = L"(missing)";
  }
  std::wprintf(L"    %-14ls %ls: %ls\n", label, key, value.GetString());
}

// The libraries of the Configuration sea's list "LoadDll", as the loader took them.
void PrintLibraries() {
  std::wprintf(L"  libraries:");
  for (const LoadDllEntry& library : LoadDllReport()) {
    const wchar_t* state = library.outcome == LoadDllEntry::Loaded    ? L" (loaded)"
                           : library.outcome == LoadDllEntry::Skipped ? L" (skipped)"
                                                                      : L" (not loaded)";
    std::wprintf(L" %ls%ls", library.name.GetString(), state);
  }
  std::wprintf(L"\n");
}

// The measurements of an archive in file order, as the archive reader lists
// them (damaged parts are reported through the messages and stepped over).
bool PrintArchive(const CString& path) {
  CGtrExtraktor reader;
  reader.Initialisieren(true);
  if (!reader.ArchivOeffnen(path)) {
    std::wprintf(L"  the archive %ls could not be opened\n", path.GetString());
    return false;
  }
  const std::int64_t count = reader.ArchivBesichtigen();
  std::wprintf(L"  archive %ls: %lld measurement%ls\n", FileIO::getFileName(path).GetString(),
               static_cast<long long>(count), count == 1 ? L"" : L"s");
  for (INT_PTR i = 0; i < reader.AnzahlEintraege(); ++i) {
    const CGtrChunkInfo* entry = reader.EintragBeiIndex(static_cast<unsigned>(i));
    std::wprintf(L"    %-8ls %-12ls %-14ls %ls\n", entry->serial.GetString(), entry->type.GetString(),
                 entry->MessungArt().GetString(), entry->Bewertung().GetString());
  }
  reader.ArchivSchliessen();
  return true;
}

}  // namespace

int wmain(int, wchar_t**) {
  CWinApp app(L"Lumetra");
  app.SetRegistryKey(L"Korvan");
  PrWin::InstallOutputHandler(PrintMessage);

  std::wprintf(L"Lumetra\n");
  const CCommandLine arguments(GetCommandLineW());
  if (arguments.GetSize() < 2) {
    std::wprintf(L"  usage: lumetra <project base file .bse> [measurement archive .rdt]\n");
    return 2;
  }
  if (arguments[1] == L"-version") {
    std::wprintf(L"  build %ls, revision %d\n", BuildInfo::Datum().GetString(), BuildInfo::Revision());
    return 0;
  }
  const CString baseFile = arguments[1];
  if (!CSeaBase::Init(baseFile)) {
    std::wprintf(L"  the project %ls could not be opened\n", baseFile.GetString());
    return 1;
  }
  const bool libraries = LoadDll(false);

  std::wprintf(L"  project \"%ls\" in %ls%ls\n", CSeaBase::ProjectName().GetString(),
               CSeaBase::DefaultPath().GetString(),
               CSeaBase::GlobalWriteProtectionStatus() >= 2 ? L" (write-protected)" : L"");
  std::wprintf(L"  seas:\n");
  PrintSea(L"Base", CSeaBase::BaseSea());
  PrintSea(L"Application", CSeaBase::ApplicationSea());
  PrintSea(L"Preference", CSeaBase::PreferenceSea());
  PrintSea(L"Messages", CSeaBase::MessagesSea());
  PrintSea(L"Configuration", CSeaBase::ConfigurationSea());
  PrintSea(L"Status", CSeaBase::StatusSea());
  PrintSea(L"Locals", CSeaBase::LocalsSea());
  std::wprintf(L"  keys:\n");
  PrintKey(L"Application", CSeaBase::ApplicationSea(), L"StationName");
  PrintKey(L"Application", CSeaBase::ApplicationSea(), L"ArchivLumetra.MaxMeasurements");
  PrintKey(L"Preference", CSeaBase::PreferenceSea(), L"MainFrame-Fensterpos");
  PrintKey(L"Configuration", CSeaBase::ConfigurationSea(), L"BrisothModules");
  PrintKey(L"Base", const_cast<CResourceSea*>(CSeaBase::BaseSea()), L"LocalsRegKey");
  PrintLibraries();
  const bool archive = arguments.GetSize() < 3 || PrintArchive(arguments[2]);

  UnloadDll();
  CSeaBase::Cleanup();
  PrWin::UninstallOutputHandler();
  return libraries && archive ? 0 : 1;
}
