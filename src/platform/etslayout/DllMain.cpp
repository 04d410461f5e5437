#include <framework/framework.h>

#include "etslayout/etslayout.h"

// The kit has no resources and nothing to set up as it loads.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*hInstance*/, DWORD /*reason*/, LPVOID /*reserved*/) {
  return TRUE;
}
