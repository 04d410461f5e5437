#include <framework/framework.h>

#include "sivrane/sivrane.h"
#include "sivrane/SivraneModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE SivraneDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(SivraneDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(SivraneDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(SivraneDLL);
  }
  return TRUE;
}
