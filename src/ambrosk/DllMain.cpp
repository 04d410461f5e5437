#include <framework/FrameworkCore.h>

#include "ambrosk/ambrosk.h"
#include "ambrosk/AmbroskModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE AmbroskDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(AmbroskDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(AmbroskDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(AmbroskDLL);
  }
  return TRUE;
}
