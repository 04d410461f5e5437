#include "undrava/UndravaModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded and keeps the module handle
// from which the name tables load their texts.
AFX_EXTENSION_MODULE UndravaDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(UndravaDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(UndravaDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(UndravaDLL);
  }
  return TRUE;
}
