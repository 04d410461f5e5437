#include "framework/framework.h"

#include <cstdio>

BOOL WINAPI DllMain(HINSTANCE /*hInstance*/, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    // Number texts with two exponent digits in every library of the process.
    _set_output_format(_TWO_DIGIT_EXPONENT);
  }
  return TRUE;
}
