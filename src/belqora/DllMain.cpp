#include <framework/FrameworkCore.h>

#include "belqora/BelqoraModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE BelqoraDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(BelqoraDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(BelqoraDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(BelqoraDLL);
  }
  return TRUE;
}
