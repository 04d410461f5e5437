#include "fannulo/LibraryLoader.h"

#include "fannulo/fannulo.h"
#include "elsket/FilePaths.h"
#include "dovrane/Formatting.h"

#include <vector>

namespace {

// The libraries of the last LoadDll, the most recently loaded first.
std::vector<HMODULE>& Handles() {
  static std::vector<HMODULE> handles;
  return handles;
}

// What the last LoadDll did with each library, in list order.
std::vector<LoadDllEntry>& Report() {
  static std::vector<LoadDllEntry> report;
  return report;
}

// A library of the measuring side that this program never loads.
const wchar_t kSkipped[] = L"Morvessa";

}  // namespace

// A failing library is reported and the others are loaded all the same. An
// empty folder stays empty, so bare names are found by the system's search
// (the program's own folder first) rather than in the drive's root.
bool LoadDll(bool /*unused*/) {
  Handles().clear();
  Report().clear();
  CResourceSea* configuration = CSeaBase::ConfigurationSea();
  if (!configuration)
    return false;
  CString folder = configuration->LookupGetString(L"LoadDllPath", 0, CString());
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\' &&
      folder[folder.GetLength() - 1] != L'/')
    folder += L'\\';
  if (!configuration->IsListEntry(L"LoadDll")) {
    PrWin::Output(L"No 'LoadDLL' list in Configuration Sea!\n", PrWin::Configuration,
                  PrWin::Warning);
    return false;
  }
  bool all = true;
  CResourceList list(configuration, L"LoadDll");
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    const CString name = line ? line->GetString(0) : CString();
    if (name.IsEmpty())
      continue;
    if (name == kSkipped) {
      Report().push_back({name, LoadDllEntry::Skipped});
      continue;
    }
    const CString path = folder + name;
    // Dependencies of a library given with its folder are looked for there.
    const DWORD flags = FileIO::isAbsolutePath(path) ? LOAD_WITH_ALTERED_SEARCH_PATH : 0;
    HMODULE module = LoadLibraryExW(path, nullptr, flags);
    if (!module) {
      const DWORD error = GetLastError();
      PrWin::Output(CString(L"Unable to load library '") + path + L"'. Reason:  " +
                        FormatWinError(error) + L"\n",
                    PrWin::Configuration, PrWin::Error);
      all = false;
      Report().push_back({name, LoadDllEntry::Failed});
      continue;
    }
    Handles().insert(Handles().begin(), module);
    Report().push_back({name, LoadDllEntry::Loaded});
  }
  return all;
}

// The handles are forgotten once freed, so a second call cannot take a
// reference that belongs to someone else.
bool UnloadDll() {
  bool all = true;
  for (HMODULE module : Handles())
    if (!FreeLibrary(module))
      all = false;
  Handles().clear();
  return all;
}

std::vector<LoadDllEntry> LoadDllReport() { return Report(); }
