#include <framework/framework.h>

#include "scope/scope.h"
#include "scope/ScopeModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE ScopeDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(ScopeDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(ScopeDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(ScopeDLL);
  }
  return TRUE;
}
