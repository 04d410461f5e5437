#include <framework/FrameworkCore.h>

#include "wessamir/wessamir.h"
#include "wessamir/WessamirModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE WessamirDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(WessamirDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(WessamirDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(WessamirDLL);
  }
  return TRUE;
}
