#include <framework/framework.h>

#include "gervanti/gervanti.h"
#include "gervanti/GervantiModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE GervantiDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(GervantiDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(GervantiDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(GervantiDLL);
  }
  return TRUE;
}
