#include <framework/FrameworkCore.h>

#include "dovrane/dovrane.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
static AFX_EXTENSION_MODULE ElsketDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(ElsketDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(ElsketDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(ElsketDLL);
  }
  return TRUE;
}
