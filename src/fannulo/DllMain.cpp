#include <framework/FrameworkCore.h>

#include "fannulo/fannulo.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
static AFX_EXTENSION_MODULE FannuloDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(FannuloDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(FannuloDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(FannuloDLL);
  }
  return TRUE;
}
