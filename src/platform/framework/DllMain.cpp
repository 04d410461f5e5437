#include "framework/framework.h"

#include <cstdio>

#include "framework/FrameworkInternal.h"

namespace {

HINSTANCE g_frameworkInstance = nullptr;

}  // namespace

HINSTANCE AfxFrameworkInstance() { return g_frameworkInstance; }

void AfxSetFrameworkInstance(HINSTANCE hInstance) { g_frameworkInstance = hInstance; }

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    AfxSetFrameworkInstance(hInstance);
    // Number texts with two exponent digits in every library of the process.
    _set_output_format(_TWO_DIGIT_EXPONENT);
  }
  return TRUE;
}
