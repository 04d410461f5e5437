#include <framework/FrameworkCore.h>

#include "cadrimo/CadrimoModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE CadrimoDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(CadrimoDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(CadrimoDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(CadrimoDLL);
  }
  return TRUE;
}
