// The library loader: loads the libraries that the Configuration sea lists
// (list "LoadDll", folder "LoadDllPath") and frees them again, and reports
// what it did with each of them.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

// The flag has no effect. True when every listed library was loaded.
FANNULO_API bool LoadDll(bool unused = false);
// Frees the loaded libraries, the last loaded first; false when any free failed.
FANNULO_API bool UnloadDll();

// One library of the list as the last LoadDll took it: its name as the list
// gives it, and whether it was loaded, skipped (a library of the measuring
// side) or failed to load.
struct LoadDllEntry {
  enum Outcome { Loaded, Skipped, Failed };
  CString name;
  Outcome outcome;
};
// The libraries of the last LoadDll in list order (lines without a name
// left out); empty before the first call and when there was no list.
FANNULO_API std::vector<LoadDllEntry> LoadDllReport();
