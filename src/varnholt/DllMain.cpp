#include <framework/FrameworkCore.h>

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE VarnholtDLL;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(VarnholtDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(VarnholtDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(VarnholtDLL);
  }
  return TRUE;
}
