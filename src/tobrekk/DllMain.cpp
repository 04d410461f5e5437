#include <framework/FrameworkCore.h>

#include "tobrekk/tobrekk.h"
#include "tobrekk/TobrekkModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE TobrekkDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(TobrekkDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(TobrekkDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    CModeCounter::AtLibraryDetach();  // before the static destructors, while the framework lives
    AfxTermExtensionModule(TobrekkDLL);
  }
  return TRUE;
}
