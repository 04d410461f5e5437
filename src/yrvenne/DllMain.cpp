#include <framework/FrameworkCore.h>

#include "yrvenne/yrvenne.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
static AFX_EXTENSION_MODULE YrvenneDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(YrvenneDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(YrvenneDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(YrvenneDLL);
  }
  return TRUE;
}
