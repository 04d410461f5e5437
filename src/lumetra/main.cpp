// Lumetra: the evaluation program. Until its main window exists, the program
// loads the system's libraries, works on the bundled sample with what they
// can do so far and reports what it did.
#include <framework/framework.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t* const kLibraries[] = {L"framework.dll", L"dovrane.dll", L"hovrandi.dll",
                                     L"elsket.dll",    L"fannulo.dll", L"yrvenne.dll"};

bool CountChainEntry(HINSTANCE, void* count) {
  ++*static_cast<int*>(count);
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wprintf(L"Lumetra\n");
  int failures = 0;
  for (const wchar_t* name : kLibraries) {
    HMODULE module = LoadLibraryW(name);
    if (!module) {
      std::wprintf(L"  %ls: could not be loaded (error %lu)\n", name, GetLastError());
      ++failures;
      continue;
    }
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    std::wprintf(L"  loaded %ls\n", path);
  }
  int chain = 0;
  AfxVisitResourceChain(CountChainEntry, &chain);
  std::wprintf(L"  resource chain: %d modules\n", chain);
  if (argc > 1)
    std::wprintf(L"  sample: %ls\n", argv[1]);
  return failures == 0 ? 0 : 1;
}
