#include <framework/FrameworkCore.h>

#include "hovrandi/hovrandi.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
static AFX_EXTENSION_MODULE HovrandiDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(HovrandiDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(HovrandiDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(HovrandiDLL);
  }
  return TRUE;
}
