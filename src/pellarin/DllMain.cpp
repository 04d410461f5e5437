#include <framework/FrameworkCore.h>

#include "pellarin/pellarin.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
static AFX_EXTENSION_MODULE PellarinDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(PellarinDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(PellarinDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(PellarinDLL);
  }
  return TRUE;
}
