#include <framework/framework.h>

#include "listcells/listcells.h"

// The library has no resources; its messages are registered as it loads
// (CellMessages.cpp).
extern "C" BOOL WINAPI DllMain(HINSTANCE /*hInstance*/, DWORD /*reason*/, LPVOID /*reserved*/) {
  return TRUE;
}
