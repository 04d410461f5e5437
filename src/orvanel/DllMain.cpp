#include <framework/FrameworkCore.h>

#include "orvanel/OrvanelModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE OrvanelDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(OrvanelDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(OrvanelDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(OrvanelDLL);
  }
  return TRUE;
}
