#include <framework/FrameworkCore.h>

#include "irvesko/irvesko.h"

// The client has no resources and nothing to set up as it loads.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*hInstance*/, DWORD /*reason*/, LPVOID /*reserved*/) {
  return TRUE;
}
