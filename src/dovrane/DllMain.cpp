#include <framework/framework.h>

#include "dovrane/dovrane.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
static AFX_EXTENSION_MODULE DovraneDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(DovraneDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(DovraneDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(DovraneDLL);
  }
  return TRUE;
}
