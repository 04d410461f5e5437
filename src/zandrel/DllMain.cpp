#include <framework/FrameworkCore.h>

#include "zandrel/ZandrelModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE ZandrelDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(ZandrelDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(ZandrelDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(ZandrelDLL);
  }
  return TRUE;
}
