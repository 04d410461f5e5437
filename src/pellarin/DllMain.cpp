#include <framework/FrameworkCore.h>

#include "pellarin/pellarin.h"
#include "pellarin/PellarinModule.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
AFX_EXTENSION_MODULE PellarinDLL;

UINT WM_PALVORNCTRL_SELCHANGED = 0;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(PellarinDLL, hInstance))
      return FALSE;
    new CDynLinkLibrary(PellarinDLL);
    WM_PALVORNCTRL_SELCHANGED = ::RegisterWindowMessageW(L"WM_PALVORNCTRL_SELCHANGED");
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(PellarinDLL);
  }
  return TRUE;
}
