// The library loader: loads the libraries that the Configuration sea lists
// (list "LoadDll", folder "LoadDllPath") and frees them again.
#pragma once

// The flag has no effect. True when every listed library was loaded.
FANNULO_API bool LoadDll(bool unused = false);
// Frees the loaded libraries, the last loaded first; false when any free failed.
FANNULO_API bool UnloadDll();
